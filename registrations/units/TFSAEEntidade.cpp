#include "registrations/units/TFSAEEntidade.h"

#include "core/errors/TrataErrosServicos.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/DataErrors.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDQuery.h"
#include "platform/ui/AskOnClose.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/DialogService.h"
#include "registrations/grids/SalvaComplemento.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace vesko::data;

namespace {

const QString kMascaraCPF = QStringLiteral("000\\.000\\.000\\-00;1;_");
const QString kMascaraData = QStringLiteral("!99/99/9999;1;_");

void atencao(const QString &texto) {
    vesko::ui::showMessageBox(QStringLiteral("Atenção"), texto, vesko::ui::Icon::Error);
}

QString cpfFormatado(const QString &cpf) {
    const QString d = SomenteNumeros(cpf);
    if (d.size() != 11)
        return cpf;
    return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

// The two period lists name their table and columns by kind; nothing else is ever put in the text.
QString tabelaPeriodo(const QString &tipo) {
    return tipo == QLatin1String("ATESTADOR") ? QStringLiteral("TABUNIDADE_ATESTADOR")
                                              : QStringLiteral("TABUNIDADE_LIQUIDANTE");
}

// The cursor onto the cell of a refused value; where the cell's editor still holds the refused text,
// the keyboard goes into it, for the user to correct the text there. Taken from that editor, the
// keyboard would hand the same text to the field again and have it refused a second time.
void focaColuna(vesko::ui::DataSetGrid *grid, const QString &campo) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->fieldNameAt(c).compare(campo, Qt::CaseInsensitive) == 0) {
            const int linha = std::max(0, grid->currentIndex().row());
            grid->setCurrentIndex(grid->model()->index(linha, c));
            if (QWidget *editor = grid->indexWidget(grid->currentIndex()))
                editor->setFocus();
            else
                grid->setFocus();
            return;
        }
}

QList<vesko::ui::GridColumn> colunasPeriodo(const QString &tipo) {
    return {{tipo + QStringLiteral("_CPF"), QStringLiteral("CPF")},
            {QStringLiteral("DT_INICIO"), QStringLiteral("Início")},
            {QStringLiteral("DT_FIM"), QStringLiteral("Fim")},
            {tipo + QStringLiteral("_NOME"), QStringLiteral("Nome")}};
}

// The period tables' own key, the one thing that tells their rows apart.
QString chavePeriodo(const QString &tipo) {
    return QStringLiteral("PK_") + tabelaPeriodo(tipo);
}

} // namespace

TFSAEEntidade::TFSAEEntidade(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("FSAEEntidade"));
    setWindowTitle(QStringLiteral("Relacionamento das Unidades Orçamentárias (QUVA - SAE/SINC)"));
    resize(1000, 640);
    TFDConnection *conexao = DM ? &DM->Conexao : nullptr;

    m_sqlEntidade = std::make_unique<TFDQuery>(QStringLiteral("sqlEntidade"), conexao);
    m_sqlEntidade->setSQL(QStringLiteral(
        "select (select first 1 d.empresa from DESDIS d where d.codlo = u.codlo order by d.empresa) as EMPRESA, "
        "u.poder, u.orgao, u.unidade, u.nome, u.codlo, u.codaudesp, u.atestador_cpf, u.liquidante_cpf, "
        "u.cod_tesouro from TABUNIDADE u where u.poder <> '99' order by 1, 2, 3"));
    m_dspEntidade = std::make_unique<TDataSetProvider>(QStringLiteral("dspEntidade"), m_sqlEntidade.get());
    m_dspEntidade->setUpdateMode(UpdateMode::WhereKeyOnly);
    m_dspEntidade->OnGetTableName = [](TDataSetProvider &, QString &t) { t = QStringLiteral("TABUNIDADE"); };
    m_cdsEntidade = std::make_unique<TClientDataSet>(QStringLiteral("cdsEntidade"));
    m_cdsEntidade->setProvider(m_dspEntidade.get());
    m_cdsEntidade->AfterOpen = [](TDataSet &ds) {
        for (int i = 0; i < ds.FieldCount(); ++i) {
            TField *f = ds.Fields(i);
            const QString n = f->FieldName().toUpper();
            f->setVisible(n == u"EMPRESA" || n == u"NOME" || n == u"CODLO" || n == u"LIQUIDANTE_CPF");
            f->setReadOnly(n == u"EMPRESA" || n == u"NOME" || n == u"CODLO");
            if (n == u"PODER" || n == u"ORGAO" || n == u"UNIDADE")
                f->setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey);
        }
    };
    m_cdsEntidade->BeforeInsert = [](TDataSet &) { Abort(); };
    m_cdsEntidade->BeforeDelete = [](TDataSet &) { Abort(); };
    m_cdsEntidade->BeforeScroll = [this](TDataSet &) {
        if (!m_recarregando && !m_importando && !trocaDeUnidade())
            Abort();
    };
    m_cdsEntidade->AfterScroll = [this](TDataSet &) {
        if (!m_recarregando)
            recarregaPeriodos();
    };
    m_cdsEntidade->AfterPost = [this](TDataSet &) {
        if (!m_salvando && !m_importando)
            btnOKClick();
    };

    const auto periodos = [&](std::unique_ptr<TFDQuery> &sql, std::unique_ptr<TDataSetProvider> &dsp,
                              std::unique_ptr<TClientDataSet> &cds, const QString &tipo, UpdateMode modo) {
        const QString tabela = tabelaPeriodo(tipo);
        sql = std::make_unique<TFDQuery>(QStringLiteral("sql") + tipo, conexao);
        sql->setSQL(QStringLiteral("select * from ") + tabela);
        dsp = std::make_unique<TDataSetProvider>(QStringLiteral("dsp") + tipo, sql.get());
        dsp->setUpdateMode(modo);
        dsp->OnGetTableName = [tabela](TDataSetProvider &, QString &t) { t = tabela; };
        cds = std::make_unique<TClientDataSet>(QStringLiteral("cds") + tipo);
        cds->setProvider(dsp.get());
        // Only the periods of the unit the upper grid stands on.
        cds->OnFilterRecord = [this](TDataSet &ds) {
            if (!m_cdsEntidade->Active() || m_cdsEntidade->IsEmpty())
                return false;
            for (const char16_t *campo : {u"PODER", u"ORGAO", u"UNIDADE"})
                if (ds.FieldByName(campo)->AsString().trimmed() !=
                    m_cdsEntidade->FieldByName(campo)->AsString().trimmed())
                    return false;
            return true;
        };
        cds->setFiltered(true);
    };
    periodos(m_sqlAtestador, m_dspAtestador, m_cdsAtestador, QStringLiteral("ATESTADOR"), UpdateMode::WhereKeyOnly);
    periodos(m_sqlLiquidante, m_dspLiquidante, m_cdsLiquidante, QStringLiteral("LIQUIDANTE"), UpdateMode::WhereAll);

    auto *titulo = new QLabel(
        QStringLiteral("  Relacionamento do Códigos da Unidade Orçamentária com os Códigos do SAE/SINC"), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    titulo->setFont(negrito);

    DBGrid1 = new vesko::ui::DataSetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(m_cdsEntidade.get());
    DBGrid1->setColumns({{QStringLiteral("EMPRESA"), QStringLiteral("Empresa")},
                         {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade")},
                         {QStringLiteral("CODLO"), QStringLiteral("Cód. Unidade")},
                         {QStringLiteral("LIQUIDANTE_CPF"), QStringLiteral("CPF Ordenador")}});
    // The treasury unit (set by "Definir a Unidade do Tesouro") stands out in red.
    DBGrid1->setCellPainter([this](const QModelIndex &indice, bool selecionada) {
        vesko::ui::CellColours c{Qt::white, Qt::black};
        if (selecionada)
            return c;
        const auto &linhas = m_cdsEntidade->viewRows();
        if (indice.row() >= 0 && size_t(indice.row()) < linhas.size()) {
            const TField *tesouro = m_cdsEntidade->FindField(QStringLiteral("COD_TESOURO"));
            if (tesouro && !m_cdsEntidade->valueIn(*tesouro, *linhas[size_t(indice.row())]).toString().trimmed().isEmpty())
                c.text = Qt::red;
        }
        return c;
    });
    connect(DBGrid1, &vesko::ui::DataSetGrid::titleClicked, this,
            [this](const QString &campo) { OrdenaGrid(m_cdsEntidade.get(), m_cdsEntidade.get(), campo); });

    const auto gradePeriodo = [this](vesko::ui::DataSetGrid *&grade, const char *nome, TClientDataSet &cds,
                                     const QString &tipo) {
        grade = new vesko::ui::DataSetGrid(this);
        grade->setObjectName(QString::fromLatin1(nome));
        grade->setDataSet(&cds);
        grade->setColumns(colunasPeriodo(tipo));
        grade->setColumnMask(tipo + QStringLiteral("_CPF"), kMascaraCPF);
        grade->setColumnMask(QStringLiteral("DT_INICIO"), kMascaraData);
        grade->setColumnMask(QStringLiteral("DT_FIM"), kMascaraData);
        grade->installEventFilter(this);
        // The check sits on the field, so a CPF typed, pasted, picked with F2 or set by any code is
        // refused the same way; the fields come anew with every opening.
        cds.AfterOpen = [this, grade, tipo](TDataSet &ds) {
            ds.FieldByName(tipo + QStringLiteral("_CPF"))->OnValidate = [this, grade](TField &f) {
                verificaCPF(grade, f);
            };
        };
    };
    gradePeriodo(DBGrid2, "DBGrid2", *m_cdsAtestador, QStringLiteral("ATESTADOR"));
    gradePeriodo(DBGrid3, "DBGrid3", *m_cdsLiquidante, QStringLiteral("LIQUIDANTE"));
    DBGrid1->installEventFilter(this);

    m_cdsAtestador->BeforePost = [this](TDataSet &) {
        validaLinha(*m_cdsAtestador, DBGrid2, QStringLiteral("ATESTADOR"));
    };
    m_cdsLiquidante->BeforePost = [this](TDataSet &) {
        validaLinha(*m_cdsLiquidante, DBGrid3, QStringLiteral("LIQUIDANTE"));
    };
    m_cdsAtestador->AfterPost = [this](TDataSet &) {
        SalvaComplemento({m_cdsAtestador.get()}, {});
    };

    auto *nota = new QLabel(
        QStringLiteral("NOTA DE ESCLARECIMENTO: Utilize as listas abaixo para informar períodos específicos para "
                       "Atestadores/ORDENADORES (exemplo: substituições). Caso nada seja informado nas listas "
                       "abaixo, prevalecerão os Atestadores/ORDENADORES informados acima."),
        this);
    nota->setObjectName(QStringLiteral("lblNota"));
    nota->setWordWrap(true);
    lblAtestador = new QLabel(QStringLiteral("ATESTADOR"), this);
    auto *lblOrdenador = new QLabel(QStringLiteral("ORDENADOR"), this);
    auto *tesouro = new QLabel(QStringLiteral("■ Unidade do Tesouro"), this);
    tesouro->setStyleSheet(QStringLiteral("color: red"));

    CkOpcao = new QCheckBox(QStringLiteral(" Relacionar somente códigos com identificação da Empresa"), this);
    CkOpcao->setObjectName(QStringLiteral("CkOpcao"));
    CkOpcao->setChecked(true);
    connect(CkOpcao, &QCheckBox::clicked, this, [this] { CkOpcaoClick(); });

    btnOK = new QPushButton(QStringLiteral("&Salvar"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnImportar = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btncancelar = new QPushButton(QStringLiteral("&Voltar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    setCancelButton(btncancelar);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { close(); });
    // Authoriser periods typed and not saved are not dropped by "Voltar" or the close box without
    // asking, as moving to another unit already asks: "Não" drops them.
    vesko::ui::askToSaveOnClose(
        *this,
        [this] {
            for (TClientDataSet *cds : {m_cdsLiquidante.get(), m_cdsEntidade.get()}) {
                if (!cds->Active())
                    continue;
                const DataSetState s = cds->State();
                if (cds->ChangeCount() > 0 || ((s == DataSetState::Edit || s == DataSetState::Insert) && cds->Modified()))
                    return true;
            }
            return false;
        },
        [this] {
            try {
                return btnOKClick();
            } catch (const AbortError &) {
                return false; // a period refused with its message: the window stays with it
            }
        });

    auto *listas = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(lblAtestador);
    esquerda->addWidget(DBGrid2);
    auto *direita = new QVBoxLayout;
    direita->addWidget(lblOrdenador);
    direita->addWidget(DBGrid3);
    listas->addLayout(esquerda);
    listas->addLayout(direita);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(tesouro);
    botoes->addWidget(CkOpcao);
    botoes->addStretch(1);
    botoes->addWidget(btnOK);
    botoes->addWidget(btnImportar);
    botoes->addWidget(btncancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(DBGrid1, 2);
    layout->addWidget(nota);
    layout->addLayout(listas, 1);
    layout->addLayout(botoes);
}

TFSAEEntidade::~TFSAEEntidade() {
    m_recarregando = true;
    for (vesko::ui::DataSetGrid *g : {DBGrid1, DBGrid2, DBGrid3})
        g->setDataSet(nullptr);
}

void TFSAEEntidade::onShow() {
    centreOnScreen();
    FormShow();
}

void TFSAEEntidade::FormShow() {
    CkOpcaoClick();
    DM->QRAUX.Close();
    DM->QRAUX.setSQL(QStringLiteral("select mexer from cadcli"));
    DM->QRAUX.Open();
    m_exercicio = DM->QRAUX.IsEmpty() ? 0 : DM->QRAUX.Fields(0)->AsString().trimmed().toInt();
    DM->QRAUX.Close();
    // The court stopped asking for attesters in 2023.
    const bool atestador = m_exercicio < 2023;
    DBGrid2->setVisible(atestador);
    lblAtestador->setVisible(atestador);
}

void TFSAEEntidade::CkOpcaoClick() {
    m_recarregando = true;
    m_cdsEntidade->Close();
    m_cdsEntidade->setFilter(CkOpcao->isChecked() ? QStringLiteral("EMPRESA > 0") : QString());
    m_cdsEntidade->setFiltered(CkOpcao->isChecked());
    m_cdsEntidade->Open();
    m_cdsEntidade->First();
    m_recarregando = false;
    recarregaPeriodos();
}

void TFSAEEntidade::recarregaPeriodos() {
    for (TClientDataSet *cds : {m_cdsAtestador.get(), m_cdsLiquidante.get()}) {
        cds->Close();
        cds->Open();
    }
}

// Moving to another unit reloads its periods from the database: authoriser periods typed and not
// saved would go with the old list, so the user says what becomes of them first.
bool TFSAEEntidade::trocaDeUnidade() {
    TClientDataSet &cds = *m_cdsLiquidante;
    if (!cds.Active())
        return true;
    const bool editando = cds.State() == DataSetState::Edit || cds.State() == DataSetState::Insert;
    if (!editando && cds.ChangeCount() == 0)
        return true;
    const int r = Pergunta(QStringLiteral("Os períodos de ordenador desta unidade ainda não foram salvos.\r"
                                          "Deseja salvá-los antes de mudar de unidade?"),
                           DialogType::Confirmation,
                           {vesko::ui::Button::Yes, vesko::ui::Button::No, vesko::ui::Button::Cancel},
                           vesko::ui::Button::Yes);
    if (r == int(vesko::ui::Button::Yes)) {
        try {
            return btnOKClick();
        } catch (const AbortError &) {
            return false;
        }
    }
    if (r == int(vesko::ui::Button::No)) {
        if (editando)
            cds.Cancel();
        cds.CancelUpdates();
        return true;
    }
    return false;
}

void TFSAEEntidade::verificaCPF(vesko::ui::DataSetGrid *grid, const TField &campo) {
    const QString cpf = SomenteNumeros(campo.AsString());
    if (cpf.isEmpty() || ValidaCPF(cpf))
        return;
    // Said once the grid has finished with the refused text: a message box opened inside the grid's
    // commit let Enter move the cell, and the editor go, while the commit still ran. The box taking
    // the focus from the editor, and the cursor put back on the cell once it closes, judge the text
    // again: that is the same refusal, said once. Whether the window has the keyboard back by then
    // is the window manager's affair, so the refusal lasts until the cursor is back.
    if (m_cpfRecusado)
        Abort();
    m_cpfRecusado = true;
    QTimer::singleShot(0, grid, [this, grid, nome = campo.FieldName()] {
        atencao(QStringLiteral("CPF Inválido !!!"));
        focaColuna(grid, nome);
        m_cpfRecusado = false;
    });
    Abort();
}

void TFSAEEntidade::validaLinha(TClientDataSet &cds, vesko::ui::DataSetGrid *grid, const QString &tipo) {
    if (cds.State() == DataSetState::Insert) {
        DM->CdsAux.Close();
        DM->CdsAux.setSQL(QStringLiteral("SELECT GEN_ID(GEN_") + tabelaPeriodo(tipo) +
                          QStringLiteral("_ID, 1) AS CODIGO FROM RDB$DATABASE"));
        DM->CdsAux.Open();
        cds.FieldByName(u"ID")->setValue(Value(DM->CdsAux.Fields(0)->AsLargeInt()));
        DM->CdsAux.Close();
    }
    for (const char16_t *campo : {u"PODER", u"ORGAO", u"UNIDADE"})
        cds.FieldByName(campo)->setValue(m_cdsEntidade->FieldByName(campo)->AsValue());
    const TField *ini = cds.FieldByName(u"DT_INICIO");
    const TField *fim = cds.FieldByName(u"DT_FIM");
    const auto recusa = [&](const QString &campo, const std::function<void()> &mostra) {
        mostra();
        focaColuna(grid, campo);
        Abort();
    };
    if (ini->IsNull())
        recusa(QStringLiteral("DT_INICIO"), [] { Mensagem(QStringLiteral("Data de início inválida!"), DialogType::Error); });
    if (fim->IsNull())
        recusa(QStringLiteral("DT_FIM"), [] { Mensagem(QStringLiteral("Data de fim inválida!"), DialogType::Error); });
    const QDate inicio = ini->AsDate(), termino = fim->AsDate();
    if (inicio > termino || inicio.year() != m_exercicio || termino.year() != m_exercicio)
        recusa(QStringLiteral("DT_INICIO"), [] { Mensagem(QStringLiteral("Período inválido!"), DialogType::Error); });
    if (!ValidaPeriodo(tipo, cds.FieldByName(chavePeriodo(tipo))->AsValue(), inicio, termino))
        recusa(QStringLiteral("DT_INICIO"), [] { atencao(QStringLiteral("Período inválido !!")); });
    if (tipo == QLatin1String("LIQUIDANTE") &&
        !Valida(cds.FieldByName(u"LIQUIDANTE_CPF")->AsString(), inicio, termino))
        recusa(QStringLiteral("DT_INICIO"), [] { atencao(QStringLiteral("Período inválido !!!")); });
}

bool TFSAEEntidade::ValidaPeriodo(const QString &tipo, const Value &chave, const QDate &inicio, const QDate &fim) {
    const QString pk = chavePeriodo(tipo);
    TFDQuery q(QStringLiteral("qPeriodo"), &DM->Conexao);
    q.setSQL(QStringLiteral("select %1, DT_INICIO, DT_FIM from %2 "
                            "where PODER = :PODER and ORGAO = :ORGAO and UNIDADE = :UNIDADE")
                 .arg(pk, tabelaPeriodo(tipo)));
    for (const char16_t *campo : {u"PODER", u"ORGAO", u"UNIDADE"})
        q.ParamByName(campo)->setValue(m_cdsEntidade->FieldByName(campo)->AsValue());
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        // The row is known by its key: the suite leaves the ID of its own periods empty and two rows
        // may share one, and a period skipped by its ID would let two officers sign for the same days.
        if (!chave.isNull() && compareValues(q.FieldByName(pk)->AsValue(), chave) == 0)
            continue;
        const QDate a = q.FieldByName(u"DT_INICIO")->AsDate(), b = q.FieldByName(u"DT_FIM")->AsDate();
        // Bounds count: periods that share a day overlap.
        if ((a <= inicio && inicio <= b) || (a <= fim && fim <= b) || (inicio < a && fim > b))
            return false;
    }
    return true;
}

bool TFSAEEntidade::Valida(const QString &cpf, const QDate &inicio, const QDate &fim) {
    TFDQuery q(QStringLiteral("qOrdenador"), &DM->Conexao);
    q.setSQL(QStringLiteral("select first 1 DTINI, DTFIM from VESKO_ORDENADOR where CPF = :CPF"));
    q.ParamByName(u"CPF")->setValue(Value(QString(cpf).remove(u'-').remove(u'.')));
    q.Open();
    if (q.IsEmpty())
        return true;
    const QDate de = q.FieldByName(u"DTINI")->AsDate(), ate = q.FieldByName(u"DTFIM")->AsDate();
    return de.isValid() && ate.isValid() && de <= inicio && inicio <= ate && fim <= ate;
}

bool TFSAEEntidade::btnOKClick() {
    if (m_salvando)
        return false;
    // A CPF still being typed is judged before anything is saved; a refused one stops the save.
    if (!vesko::ui::finishEditingIn(*this))
        return false;
    m_salvando = true;
    bool salvo = false;
    try {
        // A period the checks refused has been said, and waits to be corrected.
        salvo = vesko::ui::confirmRows({DBGrid1, DBGrid3}) &&
                SalvaComplemento({m_cdsLiquidante.get(), m_cdsEntidade.get()}, {});
    } catch (...) {
        m_salvando = false;
        throw;
    }
    m_salvando = false;
    return salvo;
}

void TFSAEEntidade::apagaPeriodo(TClientDataSet &cds, bool pergunta) {
    if (!cds.Active() || cds.IsEmpty())
        return;
    if (pergunta && Pergunta(QStringLiteral("Deseja realmente excluir o registro?"), DialogType::Confirmation,
                             {vesko::ui::Button::Yes, vesko::ui::Button::No},
                             vesko::ui::Button::No) != int(vesko::ui::Button::Yes))
        return;
    cds.Delete();
    // An attester period goes from the database at once, in a transaction of its own.
    if (&cds == m_cdsAtestador.get())
        SalvaComplemento({&cds}, {}, false);
}

void TFSAEEntidade::LocalizaOrdenadorUnidade() {
    const vesko::forms::FormResult r = vesko::forms::openResultForm(QStringLiteral("TFLocalizaOrdenador"));
    if (r.modalResult != TForm::mrOk)
        return;
    m_cdsEntidade->Edit();
    m_cdsEntidade->FieldByName(u"LIQUIDANTE_CPF")->setAsString(r.values.value(QStringLiteral("CPF")).toString());
    m_cdsEntidade->Post();
}

void TFSAEEntidade::LocalizaOrdenadorPeriodo() {
    const vesko::forms::FormResult r = vesko::forms::openResultForm(QStringLiteral("TFLocalizaOrdenador"));
    if (r.modalResult != TForm::mrOk)
        return;
    TClientDataSet &cds = *m_cdsLiquidante;
    if (cds.State() == DataSetState::Browse)
        cds.Edit();
    try {
        cds.FieldByName(u"LIQUIDANTE_CPF")
            ->setAsString(cpfFormatado(r.values.value(QStringLiteral("CPF")).toString()));
    } catch (const AbortError &) {
        return; // the CPF was refused, and the user told so
    }
    cds.FieldByName(u"LIQUIDANTE_NOME")->setAsString(r.values.value(QStringLiteral("NOME")).toString());
}

// Enter walks a period row column by column, then on to the next row, opening a new one after the
// last, so a list of periods is typed without the mouse.
void TFSAEEntidade::avancaColuna(vesko::ui::DataSetGrid *grid) {
    QAbstractItemModel *modelo = grid->model();
    const QModelIndex atual = grid->currentIndex();
    if (!modelo || !atual.isValid())
        return;
    QHeaderView *cabecalho = grid->horizontalHeader();
    // The columns as the user sees them, left to right.
    QList<int> colunas;
    for (int v = 0; v < cabecalho->count(); ++v)
        if (!cabecalho->isSectionHidden(cabecalho->logicalIndex(v)))
            colunas << cabecalho->logicalIndex(v);
    const int posicao = colunas.indexOf(atual.column());
    if (posicao >= 0 && posicao + 1 < colunas.size()) {
        grid->setCurrentIndex(modelo->index(atual.row(), colunas[posicao + 1]));
        return;
    }
    TDataSet *ds = grid->dataSet();
    grid->dataSetModel()->submit();
    if (!ds || ds->State() != DataSetState::Browse)
        return; // the row was refused: it stays where it is
    if (atual.row() + 1 >= modelo->rowCount())
        ds->Append();
    grid->setCurrentIndex(modelo->index(std::min(atual.row() + 1, modelo->rowCount() - 1), colunas.value(0)));
}

bool TFSAEEntidade::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn && (watched == DBGrid2 || watched == DBGrid3)) {
        // A list without periods opens one for typing.
        TDataSet *ds = static_cast<vesko::ui::DataSetGrid *>(watched)->dataSet();
        if (ds && ds->Active() && ds->IsEmpty() && ds->State() == DataSetState::Browse && !m_cdsEntidade->IsEmpty())
            ds->Append();
    } else if (event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_F2 && watched == DBGrid1) {
            LocalizaOrdenadorUnidade();
            return true;
        }
        if (tecla->key() == Qt::Key_F2 && watched == DBGrid3) {
            LocalizaOrdenadorPeriodo();
            return true;
        }
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
            (watched == DBGrid2 || watched == DBGrid3)) {
            avancaColuna(static_cast<vesko::ui::DataSetGrid *>(watched));
            return true;
        }
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier) &&
            (watched == DBGrid2 || watched == DBGrid3)) {
            apagaPeriodo(watched == DBGrid2 ? *m_cdsAtestador : *m_cdsLiquidante, watched == DBGrid3);
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

// Brings the court codes and the people of each unit from the previous year's database, for the
// units the list shows; the last unit's post saves them all.
void TFSAEEntidade::btnImportarClick() {
    if (!DM->AbreConexaoAnoAnterior(QString::number(AnoExercicio.toInt() - 1), QStringLiteral("1"), true))
        return;
    TClientDataSet &ant = DM->CdsAuxAnt;
    ant.Close();
    ant.Params().Clear();
    ant.setCommandText(QStringLiteral("select poder, orgao, unidade, codaudesp, atestador_cpf, liquidante_cpf "
                                      "from tabunidade where poder <> '99' order by poder, orgao, unidade"));
    ant.Open();
    m_importando = true;
    m_recarregando = true; // the periods are read again once, at the end
    const auto termina = [this, &ant] {
        m_importando = false;
        m_recarregando = false;
        ant.Close();
    };
    try {
        const int total = ant.RecordCount();
        int n = 0;
        for (ant.First(); !ant.Eof(); ant.Next()) {
            const bool ultimo = ++n == total;
            std::vector<Value> chave;
            for (const char16_t *campo : {u"PODER", u"ORGAO", u"UNIDADE"})
                chave.push_back(ant.FieldByName(campo)->AsValue());
            if (!m_cdsEntidade->Locate(QStringLiteral("PODER;ORGAO;UNIDADE"), chave, LocateOption::CaseInsensitive))
                continue;
            m_cdsEntidade->Edit();
            for (const char16_t *campo : {u"CODAUDESP", u"ATESTADOR_CPF", u"LIQUIDANTE_CPF"})
                if (!ant.FieldByName(campo)->IsNull())
                    m_cdsEntidade->FieldByName(campo)->setValue(ant.FieldByName(campo)->AsValue());
            // The last unit's post saves the whole import.
            if (ultimo)
                m_importando = false;
            m_cdsEntidade->Post();
        }
    } catch (...) {
        termina();
        throw;
    }
    termina();
    recarregaPeriodos();
}

void RegistraTFSAEEntidade() {
    vesko::forms::registerForm(QStringLiteral("TFSAEEntidade"), [](const QVariantMap &) {
        TFSAEEntidade form(QApplication::activeWindow());
        return MostraModalComFundo(&form);
    });
}
