/*
 * Builds one editable grid form out of a MembroComplemento description, so that the screens share
 * a single implementation. Rows travel from m_sql through m_dsp into m_cds and on to DBGrid1;
 * FormShow reopens that chain and preparaCampos sets up the fields after each open. Edits stay in
 * m_cds until btnOKClick hands them to salvaOrgao or SalvaComplemento, with m_salvando keeping
 * posts made during the save from starting another one. RegistraComplementos makes the forms
 * available by class name.
 */
#include "registrations/grids/TFComplemento.h"

#include "core/errors/TrataErrosServicos.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/DataErrors.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDQuery.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/GridEditing.h"
#include "registrations/grids/SalvaComplemento.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vesko::data;

namespace {

// Empty parts are dropped, so an empty list yields no names at all instead of one blank name;
// "A;B" yields A and B.
QStringList campos(const char *lista) {
    return QString::fromLatin1(lista).split(u';', Qt::SkipEmptyParts);
}

const QString kAtivaGuarda = QStringLiteral("ALTER TRIGGER TU_TABORGAO_BLOQUEIO_ENTIDADE ACTIVE; ");
const QString kDesativaGuarda = QStringLiteral("ALTER TRIGGER TU_TABORGAO_BLOQUEIO_ENTIDADE INACTIVE; ");

} // namespace

vesko::ui::CellColours CoresComplemento(const QModelIndex &indice, bool selecionada) {
    // Selection is tested before the stripe. Otherwise row 0 gives 0 % 2 == 0 and is beige, and
    // row 1 is off-white.
    if (selecionada)
        return {QColor(255, 182, 108), Qt::black};
    // Record numbers start at 1, so the first row is an odd one.
    return {(indice.row() % 2 == 0) ? QColor(218, 218, 197) : QColor(249, 249, 247), Qt::black};
}

// Only a reference to membro is kept, so the description has to outlive the form. No rows are read
// here: the chain is wired and the handlers are set, and the SELECT runs in FormShow.
TFComplemento::TFComplemento(const MembroComplemento &membro, QWidget *parent)
    : TForm(parent), m_membro(membro) {
    setWindowTitle(QString::fromUtf8(membro.caption));
    resize(900, 520);

    m_sql = std::make_unique<TFDQuery>(QStringLiteral("sqlBanco"), DM ? &DM->Conexao : nullptr);
    m_dsp = std::make_unique<TDataSetProvider>(QStringLiteral("dspBanco"), m_sql.get());
    m_dsp->setOptions(ProviderOption::IncFieldProps | ProviderOption::AutoRefresh |
                      ProviderOption::PropogateChanges | ProviderOption::AllowCommandText);
    m_dsp->setUpdateMode(membro.modo);
    if (*membro.tabela) {
        // The name is copied into the handler, which the provider calls after this block has
        // ended.
        const QString tabela = QString::fromLatin1(membro.tabela);
        m_dsp->OnGetTableName = [tabela](TDataSetProvider &, QString &nome) { nome = tabela; };
    }
    m_cds = std::make_unique<TClientDataSet>(QStringLiteral("cdsBanco"));
    m_cds->setProvider(m_dsp.get());
    // The fields are set up after each open because FormShow closes the dataset and loads it
    // again.
    m_cds->AfterOpen = [this](TDataSet &) { preparaCampos(); };
    // The rows belong to the suite's registrations: this screen only completes them.
    m_cds->BeforeInsert = [](TDataSet &) { Abort(); };
    m_cds->BeforeDelete = [](TDataSet &) { Abort(); };
    if (membro.salvaAoGravar)
        m_cds->AfterPost = [this](TDataSet &) {
            // submit() in btnOKClick and Post() in salvaOrgao can post a row themselves; without
            // this test that post would start a second save inside the first.
            if (!m_salvando)
                btnOKClick();
        };
    if (*membro.filtro) {
        m_cds->setFilter(QString::fromLatin1(membro.filtro));
        m_cds->setFiltered(true);
    }

    auto *titulo = new QLabel(QString::fromUtf8(membro.titulo), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    titulo->setFont(negrito);

    DBGrid1 = new vesko::ui::DataSetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(m_cds.get());
    // The organ screen paints its cells black on white, the selected one included; the other
    // screens use the striped painter.
    if (membro.orgao)
        DBGrid1->setCellPainter([](const QModelIndex &, bool) {
            return vesko::ui::CellColours{Qt::white, Qt::black};
        });
    else
        DBGrid1->setCellPainter(CoresComplemento);
    QList<vesko::ui::GridColumn> colunas;
    for (const ColunaComplemento &c : membro.colunas)
        colunas.append({QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo)});
    DBGrid1->setColumns(colunas);
    if (membro.ordenaTitulo)
        connect(DBGrid1, &vesko::ui::DataSetGrid::titleClicked, this,
                [this](const QString &campo) { OrdenaGrid(m_cds.get(), m_cds.get(), campo); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    // CkOpcao stays null on screens without this text, which is why FormShow tests the pointer
    // before reading its state.
    if (*membro.opcaoTexto) {
        CkOpcao = new QCheckBox(QString::fromUtf8(membro.opcaoTexto), this);
        CkOpcao->setObjectName(QStringLiteral("CkOpcao"));
        // clicked, unlike toggled, is not emitted by setChecked(), so setting the box from code
        // does not reload the list.
        connect(CkOpcao, &QCheckBox::clicked, this, [this] { CkOpcaoClick(); });
        layout->addWidget(CkOpcao);
    }
    layout->addWidget(DBGrid1, 1);
    if (*membro.legenda) {
        auto *legenda = new QLabel(QString::fromUtf8(membro.legenda).replace(u'\r', u'\n'), this);
        legenda->setObjectName(QStringLiteral("lblLegenda"));
        legenda->setWordWrap(true);
        layout->addWidget(legenda);
    }

    btnOK = new QPushButton(QString::fromUtf8(membro.botaoOk), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btncancelar = new QPushButton(QString::fromUtf8(membro.botaoVoltar), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    setCancelButton(btncancelar);
    // The cell being typed is finished first; a refused text stops the save. (A save on post runs
    // from inside the grid's own commit, which has finished the cell already.)
    // A post the dataset refuses inside the save (a required column left empty) is told by the
    // application's handler and the window stays with the rows as typed.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        vesko::ui::runHandled(this, [this] {
            if (vesko::ui::finishEditingIn(*this))
                btnOKClick();
        });
    });
    connect(btncancelar, &QPushButton::clicked, this, [this] { btncancelarClick(); });
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOK);
    botoes->addWidget(btncancelar);
    layout->addLayout(botoes);
}

TFComplemento::~TFComplemento() {
    // The grid is a child widget, deleted by the QWidget base only after the members, m_cds among
    // them, are gone; it has to let go of the dataset first.
    DBGrid1->setDataSet(nullptr);
}

void TFComplemento::onShow() {
    centreOnScreen();
    FormShow();
}

// Unsaved edits are lost here, since the rows are read anew. A screen without a check box passes
// false to the SELECT builder.
void TFComplemento::FormShow() {
    m_cds->Close();
    m_cds->setCommandText(m_membro.sql(CkOpcao && CkOpcao->isChecked()));
    m_cds->Open();
    m_cds->First();
}

void TFComplemento::CkOpcaoClick() {
    // A new list: what was typed and not saved goes with the old one.
    FormShow();
}

// Hides every field first and then shows the ones listed in colunas. A field in both chave and
// naoGravados counts as a key, because chave is tested first; one in neither keeps the flags it
// came with.
void TFComplemento::preparaCampos() {
    const QStringList chave = campos(m_membro.chave);
    const QStringList naoGravados = campos(m_membro.naoGravados);
    for (int i = 0; i < m_cds->FieldCount(); ++i) {
        TField *f = m_cds->Fields(i);
        f->setVisible(false);
        // A key field carries InUpdate as well as InWhere, so it locates the row and can itself be
        // changed.
        if (chave.contains(f->FieldName(), Qt::CaseInsensitive))
            f->setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey);
        else if (naoGravados.contains(f->FieldName(), Qt::CaseInsensitive))
            f->setProviderFlags({});
    }
    for (const ColunaComplemento &c : m_membro.colunas) {
        // A column whose field the SELECT does not return is skipped without an error.
        if (TField *f = m_cds->FindField(QString::fromLatin1(c.campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(c.titulo));
            f->setReadOnly(!c.editavel);
            if (c.formato)
                f->setDisplayFormat(QString::fromLatin1(c.formato));
        }
    }
}

// Describes the current row by its first two columns found in the dataset: labels Banco and Nome
// with values 1 and Central give "Banco 1, Nome Central". A column that is missing does not use up
// one of the two places.
QString TFComplemento::descreve(TClientDataSet &ds) const {
    QStringList partes;
    for (const ColunaComplemento &c : m_membro.colunas) {
        if (partes.size() == 2)
            break;
        if (TField *f = ds.FindField(QString::fromLatin1(c.campo)))
            partes << f->DisplayLabel() + QStringLiteral(" ") + f->AsString().trimmed();
    }
    return partes.join(QStringLiteral(", "));
}

// m_salvando goes up before submit(), since submitting can post the current row and fire
// AfterPost, which would call this method again.
bool TFComplemento::btnOKClick() {
    m_salvando = true;
    DBGrid1->dataSetModel()->submit();
    bool salvo = false;
    try {
        salvo = m_membro.orgao ? salvaOrgao()
                               : SalvaComplemento({m_cds.get()}, [this](TClientDataSet &ds) { return descreve(ds); });
    } catch (...) {
        // When the save throws, the flag is cleared before the exception goes on; otherwise later
        // posts on a save-at-once screen would no longer save.
        m_salvando = false;
        throw;
    }
    m_salvando = false;
    // Saved values can put a row outside the filter, so it is applied again. After a failed save
    // the view is left as it was.
    if (salvo && *m_membro.filtro)
        m_cds->Refilter();
    return salvo;
}

// The suite's guard refuses any change to a locked entity's organs, the court codes included; the
// codes are saved with the guard off, and the guard is back on whatever happens after. Firebird
// applies a trigger's switch only when its own statement commits, so the switch cannot share the
// save's transaction: for the moment of the save the guard is off for every session.
bool TFComplemento::salvaOrgao() {
    TFDConnection &conexao = DM->Conexao;
    DM->QRAUX.Close();
    DM->CdsAux.Close();
    DM->CdsAux.setSQL(kDesativaGuarda);
    DM->CdsAux.ExecSQL();
    int erros = 0;
    try {
        // The pending row is posted inside the try, so that a refused post also reaches the
        // handler that puts the guard back.
        if (m_cds->State() == DataSetState::Edit || m_cds->State() == DataSetState::Insert)
            m_cds->Post();
        // A transaction already open is joined, so its earlier work is committed or rolled back
        // together with the codes.
        if (!conexao.InTransaction())
            conexao.StartTransaction();
        // -1 sets no limit on errors, so the remaining rows are still tried after one fails. One
        // refusal among five changes gives erros = 1 and rolls back the whole transaction; with no
        // changes erros stays 0 and the save counts as successful.
        if (m_cds->ChangeCount() > 0)
            erros = m_cds->ApplyUpdates(-1);
        if (erros > 0)
            conexao.Rollback();
        else
            conexao.Commit();
    } catch (...) {
        // The save's transaction is ended before the trigger is switched, which keeps the switch
        // apart from the codes.
        if (conexao.InTransaction())
            conexao.Rollback();
        DM->CdsAux.setSQL(kAtivaGuarda);
        DM->CdsAux.ExecSQL();
        throw;
    }
    // The guard goes back on before either message is shown, because a dialog waiting for the user
    // would leave it off in the meantime.
    DM->CdsAux.setSQL(kAtivaGuarda);
    DM->CdsAux.ExecSQL();
    if (erros > 0) {
        MensagemComBotoes(QStringLiteral("Erro ao Gravar o Registro!!!\rNão permitido a gravação do registro! "
                                         "Verifique a trava da entidade !"),
                          DialogType::Information, {vesko::ui::Button::Ok});
        return false;
    }
    MensagemComBotoes(QStringLiteral("Informações Salvas com Sucesso!"), DialogType::Information,
                      {vesko::ui::Button::Ok});
    return true;
}

void TFComplemento::btncancelarClick() {
    // Nothing is saved here; changes still held in m_cds go with the form.
    setModalResult(mrCancel);
    close();
}

// The class name serves twice: as the key of the description and, without its leading T, as the
// object name, so TFSAEBanco becomes FSAEBanco. The lookup result is dereferenced at once, so each
// class listed needs a description that MembroComplementoDe finds.
#define VESKO_MEMBRO(Classe)                                                                         \
    Classe::Classe(QWidget *parent) : TFComplemento(*MembroComplementoDe(QStringLiteral(#Classe)), parent) { \
        setObjectName(QStringLiteral(#Classe).mid(1));                                               \
    }
VESKO_MEMBRO(TFSAEFornecedor)
VESKO_MEMBRO(TFSAEBanco)
VESKO_MEMBRO(TFSAEBancoCredor)
VESKO_MEMBRO(TFSAEPrecatorio)
VESKO_MEMBRO(TFSAEConvenio)
VESKO_MEMBRO(TFSAEConvenioParc)
VESKO_MEMBRO(TFSAEConvenioReceitParc)
VESKO_MEMBRO(TFSINCOrgao)
#undef VESKO_MEMBRO

namespace {

// A new form is built for each request and lives on the stack until exec() returns, so no edits
// carry over to the next opening. The parameters passed in are ignored.
template <typename Form> void registraModal(const char *classe) {
    vesko::forms::registerForm(QString::fromLatin1(classe), [](const QVariantMap &) {
        Form form(QApplication::activeWindow());
        return form.exec();
    });
}

} // namespace

void RegistraComplementos() {
    registraModal<TFSAEFornecedor>("TFSAEFornecedor");
    registraModal<TFSAEBanco>("TFSAEBanco");
    registraModal<TFSAEBancoCredor>("TFSAEBancoCredor");
    registraModal<TFSAEPrecatorio>("TFSAEPrecatorio");
    registraModal<TFSAEConvenio>("TFSAEConvenio");
    registraModal<TFSAEConvenioParc>("TFSAEConvenioParc");
    registraModal<TFSAEConvenioReceitParc>("TFSAEConvenioReceitParc");
    // Over the dimmed backdrop, like the other relationship screens of the SINC group.
    vesko::forms::registerForm(QStringLiteral("TFSINCOrgao"), [](const QVariantMap &) {
        TFSINCOrgao form(QApplication::activeWindow());
        return MostraModalComFundo(&form);
    });
}
