/*
 * Keeps the register of spending authorisers: a read-only grid and a set of edits share one client
 * dataset over VESKO_ORDENADOR. Inserting or altering puts the dataset in an editing state,
 * confirming checks the edits, posts the row and hands it to grava, and deleting goes to grava as
 * well. That method is the one place where pending changes reach the database, and it ends the
 * transaction either way. New rows get their code on posting, from the highest code in the table,
 * so each inserted row has to be saved before the next is posted. The import from the previous
 * year follows that same cycle row by row.
 */
#include "registrations/authorisers/TFrmOrdenador.h"
#include "core/errors/DatabaseCauses.h"

#include "core/components/TEvCheckCPF.h"
#include "core/modules/BaseDados.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/TCadCli.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDQuery.h"
#include "platform/ui/AskOnClose.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ColumnWidths.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vesko::data;

namespace {

const QString kConfirmaExclusao = QStringLiteral("Deseja realmente excluir o registro?");

void caixaOK(const QString &texto, vesko::ui::Icon icone) {
    vesko::ui::showMessageBox(QStringLiteral("OK"), texto, icone);
}

} // namespace

TFrmOrdenador::TFrmOrdenador(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("FrmOrdenador"));
    setWindowTitle(QStringLiteral("SINC"));
    resize(980, 560);

    // Query, provider and client dataset each point to the one before, so they are built in this
    // order.
    m_sql = std::make_unique<TFDQuery>(QStringLiteral("sqlOrdenador"), DM ? &DM->Conexao : nullptr);
    m_sql->setSQL(QStringLiteral("SELECT * FROM VESKO_ORDENADOR"));
    m_dsp = std::make_unique<TDataSetProvider>(QStringLiteral("dspOrdenador"), m_sql.get());
    m_dsp->setOptions(ProviderOption::AllowCommandText | ProviderOption::UseQuoteChar);
    // With WhereAll an update looks for the row by its old column values, so a row that another
    // station changed in the meantime is not found and the save is refused instead of overwriting
    // it.
    m_dsp->setUpdateMode(UpdateMode::WhereAll);
    m_cds = std::make_unique<TClientDataSet>(QStringLiteral("cdsOrdenador"));
    m_cds->setProvider(m_dsp.get());
    // Gives a new row its code at the last moment: a highest code of 41 gives 42, and an empty
    // table gives 1. The query sees only what has reached the database, so two rows posted without
    // a save between them would get the same code. Edited rows keep theirs.
    m_cds->BeforePost = [](TDataSet &ds) {
        if (ds.State() != DataSetState::Insert)
            return;
        // CdsAux is shared through the data module, so it is closed before its SQL changes and
        // again once the number is read.
        DM->CdsAux.Close();
        DM->CdsAux.setSQL(QStringLiteral("select COALESCE(max(codigo),0)+1 as seq from vesko_ordenador"));
        DM->CdsAux.Open();
        ds.FieldByName(u"CODIGO")->setValue(Value(DM->CdsAux.Fields(0)->AsLargeInt()));
        DM->CdsAux.Close();
    };

    auto *titulo = new QLabel(QStringLiteral("   Ordenadores de Despesa"), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    titulo->setFont(negrito);

    DBGrid1 = new vesko::ui::DataSetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Changes go through the edits below, where the checks of BtnOkClick apply.
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSet(m_cds.get());
    vesko::ui::GridColours cores;
    cores.odd = QColor(239, 239, 230);
    cores.even = QColor(247, 247, 239);
    cores.selected = QColor(247, 222, 156);
    DBGrid1->setColours(cores);
    DBGrid1->setColumns({{QStringLiteral("CPF"), QStringLiteral("CPF")},
                         {QStringLiteral("NOME"), QStringLiteral("Nome")},
                         {QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
                         {QStringLiteral("BAIRRO"), QStringLiteral("Bairro")},
                         {QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
                         {QStringLiteral("CEP"), QStringLiteral("CEP")},
                         {QStringLiteral("UF"), QStringLiteral("UF")},
                         {QStringLiteral("EMAIL"), QStringLiteral("E-mail")},
                         {QStringLiteral("FONE"), QStringLiteral("Celular")},
                         {QStringLiteral("DTINI"), QStringLiteral("DTINI")},
                         {QStringLiteral("DTFIM"), QStringLiteral("DTFIM")}});
    // Every officer's data side by side, the longer values wrapping, where the screen is narrow.
    vesko::ui::shareViewWidth(DBGrid1);

    auto *painel = new QGridLayout;
    int linha = 0;
    // Creates one edit, stores it in the member passed by reference and binds it to its column.
    // The order of the calls below is the order on the screen.
    const auto campo = [&](vesko::ui::DBEdit *&edit, const char *nome, const char *rotulo, const char *coluna,
                           const char *mascara) {
        edit = new vesko::ui::DBEdit(this);
        edit->setObjectName(QString::fromLatin1(nome));
        // Without a mask the field's own size holds: a longer text is refused with a message, never
        // cut as a pasted text would be.
        if (mascara)
            edit->setEditMask(QString::fromLatin1(mascara));
        edit->setDataSource(m_cds.get(), QString::fromLatin1(coluna));
        edit->installEventFilter(this);
        // Two fields share a grid row, each taking a label column and an edit column: the sixth,
        // edUF, has linha 5 and lands in row 2, columns 2 and 3.
        painel->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha / 2, (linha % 2) * 2);
        painel->addWidget(edit, linha / 2, (linha % 2) * 2 + 1);
        ++linha;
    };
    // The 0 after the first semicolon keeps the mask's own characters out of the stored value, so
    // the CPF is held as bare digits. The dates use 1 and keep their slashes.
    campo(edCPF, "edCPF", "CPF", "CPF", "000\\.000\\.000\\-00;0;_");
    campo(edNome, "edNome", "Nome", "NOME", nullptr);
    campo(edEndereco, "edEndereco", "Endereço", "ENDERECO", nullptr);
    campo(edBairro, "edBairro", "Bairro", "BAIRRO", nullptr);
    campo(edCidade, "edCidade", "Cidade", "CIDADE", nullptr);
    campo(edUF, "edUF", "UF", "UF", nullptr);
    edUF->setUpperCase(true);
    campo(edFone, "edFone", "Celular", "FONE", "!\\(99\\) 99999-9999;0;_");
    campo(edEmail, "edEmail", "E-mail", "EMAIL", nullptr);
    campo(edCEP, "edCEP", "Cep", "CEP", "00000\\-000;0;_");
    campo(edDtIni, "edDtIni", "Data Inicial", "DTINI", "!99/99/9999;1;_");
    campo(edDtFim, "edDtFim", "Data Final", "DTFIM", "!99/99/9999;1;_");

    const auto botao = [this](QPushButton *&b, const char *nome, const char *texto) {
        b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
    };
    // These calls fill the button members, so they have to come before the connections that use
    // them.
    botao(BtnIncluir, "BtnIncluir", "&Inserir");
    botao(BtnAlterar, "BtnAlterar", "&Alterar");
    botao(BtnExcluir, "BtnExcluir", "&Excluir");
    botao(BtnOk, "BtnOk", "&Confirmar");
    botao(BtnCancel, "BtnCancel", "Cancela&r");
    botao(BtnSair, "BtnSair", "Sair (Esc)");
    botao(btnImportar, "btnImportar", "Importar");
    setCancelButton(BtnSair);
    connect(BtnIncluir, &QPushButton::clicked, this, [this] { BtnIncluirClick(); });
    connect(BtnAlterar, &QPushButton::clicked, this, [this] { BtnAlterarClick(); });
    connect(BtnExcluir, &QPushButton::clicked, this, [this] { BtnExcluirClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { close(); });
    connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    // An authoriser being typed in ("Incluir", "Alterar") is not dropped by closing the window.
    vesko::ui::askToSaveOnClose(
        *this,
        [this] {
            const DataSetState s = m_cds->State();
            return s == DataSetState::Edit || s == DataSetState::Insert;
        },
        [this] { return BtnOkClick(); });

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BtnIncluir, BtnAlterar, BtnExcluir, BtnOk, BtnCancel, btnImportar, BtnSair})
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(painel);
    layout->addLayout(botoes);
}

TFrmOrdenador::~TFrmOrdenador() {
    // The grid is a child widget and is deleted by the base destructor, after the members of this
    // class are gone. Detaching it here keeps it from reaching a dataset that no longer exists.
    DBGrid1->setDataSet(nullptr);
}

void TFrmOrdenador::onShow() {
    centreOnScreen();
    FormShow();
}

// Shows the form with editing off and reads the table afresh, so rows saved by other stations
// appear each time it opens.
void TFrmOrdenador::FormShow() {
    DesabilitaEdicao(this);
    m_cds->Close();
    m_cds->Open();
}

// Enter and the arrows walk the edits like a form on paper; only digits reach the CPF.
bool TFrmOrdenador::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Down) {
            // Returning true ends the event here, so the key moves the focus and does not also act
            // on the edit.
            focusNextChild();
            return true;
        }
        if (tecla->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
        // Only digits are typed into the CPF; a paste (Ctrl+V, Shift+Ins) goes through the mask, which
        // reads "529.982.247-25" as its digits.
        // A shortcut is told by its Ctrl or Alt, whatever text the keyboard layout gives the key ("v" or
        // the control character of Ctrl+V).
        const bool atalho = (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
                            tecla->matches(QKeySequence::Paste) ||
                            (!tecla->text().isEmpty() && !tecla->text().at(0).isPrint());
        // A printable character that is not a digit is swallowed. Keys without text, such as Home
        // or the side arrows, pass on and still move within the field.
        if (watched == edCPF && !atalho && !tecla->text().isEmpty() && tecla->key() != Qt::Key_Backspace &&
            !tecla->text().at(0).isDigit())
            return true;
    }
    return TForm::eventFilter(watched, event);
}

void TFrmOrdenador::BtnIncluirClick() {
    HabilitaEdicao(this);
    m_cds->Append();
    // Only a placeholder: BeforePost replaces it with the real code, so a cancelled insert uses up
    // no number.
    m_cds->FieldByName(u"CODIGO")->setValue(Value(qint64(0)));
    m_cds->FieldByName(u"DB")->setValue(Value(qint64(DM->CADCLI->DB())));
    edCPF->setFocus();
}

void TFrmOrdenador::BtnAlterarClick() {
    HabilitaEdicao(this);
    m_cds->Edit();
    for (vesko::ui::DBEdit *e : findChildren<vesko::ui::DBEdit *>())
        e->refresh();
    edCPF->setFocus();
}

// Hands back the result of the check, so that calls can be chained with ||. On failure it shows
// the message and puts the cursor in the field to be corrected.
bool TFrmOrdenador::verifica(vesko::ui::DBEdit *edit, bool ok, const QString &mensagem) {
    if (ok)
        return true;
    caixaOK(mensagem, vesko::ui::Icon::Warning);
    edit->setFocus();
    return false;
}

// Sends the pending changes of the dataset and commits them, or rolls back and shows mensagemErro
// followed by the cause when one is known. The row has to be posted or deleted beforehand. With
// nothing pending it still commits and returns true.
bool TFrmOrdenador::grava(const QString &mensagemErro) {
    TFDConnection &conexao = DM->Conexao;
    // A transaction already open is joined, so the commit or rollback below also ends whatever was
    // done in it before.
    if (!conexao.InTransaction())
        conexao.StartTransaction();
    ErrosGravacao = 0;
    // Why the database refused the row (another station holds it, a key already there), so the
    // message says what to do.
    QString causa;
    // The handler writes into a local variable by reference, so it is removed again below before
    // this method returns; left in place, it would later write to a variable that is gone. If
    // several rows are refused, the last cause is the one shown.
    m_cds->OnReconcileError = [&causa](vesko::data::TClientDataSet &, const vesko::Error &e, vesko::data::UpdateKind,
                                       vesko::data::ReconcileAction &acao) {
        causa = userCause(e);
        acao = vesko::data::ReconcileAction::Skip;
    };
    try {
        // With -1 there is no limit of errors: the rows are all tried and the result is the number
        // refused.
        if (m_cds->ChangeCount() > 0)
            ErrosGravacao = m_cds->ApplyUpdates(-1);
    } catch (const vesko::Error &e) {
        // A thrown error counts as one refusal, so both kinds of failure meet in the same test
        // below.
        ErrosGravacao = 1;
        causa = userCause(e);
    }
    m_cds->OnReconcileError = {};
    if (ErrosGravacao != 0) {
        // Also undoes the rows that were accepted in the same batch, so a save takes effect whole
        // or not at all.
        conexao.Rollback();
        caixaOK(causa.isEmpty() ? mensagemErro : mensagemErro + QStringLiteral("\r\r") + causa,
                vesko::ui::Icon::Error);
        return false;
    }
    conexao.Commit();
    return true;
}

bool TFrmOrdenador::BtnOkClick() {
    // The checks come before anything reaches the database.
    const QString cpf = edCPF->text().trimmed();
    // The checks stop at the first failure, so one message appears at a time. The empty test looks
    // at digits only, so the dots and blanks of the mask do not pass for a CPF, and it comes
    // before the validity test so that an empty field gets its own message.
    if (!verifica(edCPF, !SomenteNumeros(cpf).isEmpty(), QStringLiteral("CPF não pode ser vazio!!!")) ||
        !verifica(edCPF, TEvCheckCPF::IsValid(edCPF->text()), QStringLiteral("CPF Inválido!!!")) ||
        !verifica(edNome, !edNome->text().trimmed().isEmpty(), QStringLiteral("Nome não pode ser vazio!!!")))
        return false;
    // A term that ends before it starts names nobody on any day.
    const TField *inicio = m_cds->FieldByName(u"DTINI");
    const TField *fim = m_cds->FieldByName(u"DTFIM");
    // A term from 01/03 to 28/02 of the same year is refused, one that starts and ends on the same
    // day passes, and so does one with either date missing.
    if (!verifica(edDtFim, inicio->IsNull() || fim->IsNull() || fim->AsDate() >= inicio->AsDate(),
                  QStringLiteral("A data final não pode ser anterior à data inicial.")))
        return false;
    // Posting an insert triggers the numbering in BeforePost. Outside an editing state there is
    // nothing to post, and grava deals with whatever is still pending.
    if (m_cds->State() == DataSetState::Edit || m_cds->State() == DataSetState::Insert)
        m_cds->Post();
    if (!grava(QStringLiteral("Erro ao gravar!!!")))
        return false;
    // Reached only after a successful save; when it fails, the edits stay enabled for a
    // correction.
    DesabilitaEdicao(this);
    for (vesko::ui::DBEdit *e : findChildren<vesko::ui::DBEdit *>())
        e->refresh();
    return true;
}

// Drops the row being typed: an open transaction is rolled back first, then reopening the dataset
// discards its local changes and reads the table again.
void TFrmOrdenador::BtnCancelClick() {
    DesabilitaEdicao(this);
    if (DM->Conexao.InTransaction())
        DM->Conexao.Rollback();
    m_cds->Close();
    m_cds->Open();
}

void TFrmOrdenador::BtnExcluirClick() {
    // Without a current row there is nothing to delete, so the question is not even asked.
    if (!m_cds->Active() || m_cds->IsEmpty())
        return;
    // No is the default button, so a hasty Enter keeps the row.
    if (Pergunta(kConfirmaExclusao, DialogType::Confirmation, {vesko::ui::Button::Yes, vesko::ui::Button::No},
                 vesko::ui::Button::No) != int(vesko::ui::Button::Yes))
        return;
    // Removes the row from the client dataset only; grava carries the deletion to the database.
    m_cds->Delete();
    grava(QStringLiteral("Erro ao Excluir!!!"));
}

// The terms still open at the end of the previous year go on into this one, from 1 January to
// 31 December; an authoriser already registered is left as it is.
void TFrmOrdenador::btnImportarClick() {
    const int exercicio = DM->CADCLI->Exercicio().toInt();
    // For the year 2024 this opens the data of 2023; when that fails, nothing is imported.
    if (!DM->AbreConexaoAnoAnterior(QString::number(exercicio - 1), QStringLiteral("1"), true))
        return;
    TClientDataSet &ant = DM->CdsAuxAnt;
    ant.Close();
    ant.setCommandText(QStringLiteral(
        "select cpf, nome, endereco, bairro, cidade, uf, cep, email, fone from VESKO_ORDENADOR "
        "where dtfim >= :FIM order by cpf"));
    ant.Params().Clear();
    // In 2024 the limit is 31/12/2023: a term ending that day is taken and one ending on
    // 30/12/2023 is not. A row without an end date is not selected either, since a comparison with
    // NULL does not hold.
    ant.Params().CreateParam(FieldType::Date, QStringLiteral("FIM"))->setValue(Value(QDate(exercicio - 1, 12, 31)));
    ant.Open();
    const QStringList copiados{QStringLiteral("CPF"),    QStringLiteral("NOME"),  QStringLiteral("ENDERECO"),
                               QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"), QStringLiteral("UF"),
                               QStringLiteral("CEP"),    QStringLiteral("EMAIL"), QStringLiteral("FONE")};
    for (ant.First(); !ant.Eof(); ant.Next()) {
        const QString cpf = ant.FieldByName(u"CPF")->AsString();
        // The search covers the rows added by this loop too, so a CPF that appears twice in the
        // previous year is copied once.
        if (m_cds->Locate(QStringLiteral("CPF"), Value(cpf), LocateOption::CaseInsensitive))
            continue;
        m_cds->Append();
        m_cds->FieldByName(u"CODIGO")->setValue(Value(qint64(0)));
        m_cds->FieldByName(u"DB")->setValue(Value(qint64(DM->CADCLI->DB())));
        // CODIGO, DB and the two dates are not in the list: they belong to the current year and
        // are set separately.
        for (const QString &c : copiados)
            m_cds->FieldByName(c)->setValue(ant.FieldByName(c)->AsValue());
        m_cds->FieldByName(u"DTINI")->setAsDate(QDate(exercicio, 1, 1));
        m_cds->FieldByName(u"DTFIM")->setAsDate(QDate(exercicio, 12, 31));
        m_cds->Post();
        // Saved one by one because the next code is read from the table. A refusal ends the
        // import, while the rows before it are already committed and stay.
        if (!grava(QStringLiteral("Erro ao gravar!!!")))
            break;
        DesabilitaEdicao(this);
    }
    ant.Close();
}

void RegistraTFrmOrdenador() {
    vesko::forms::registerForm(QStringLiteral("TFrmOrdenador"), [](const QVariantMap &) {
        // The form lives inside the lambda, so each opening starts with a new dataset and the
        // destructor runs as soon as exec returns.
        TFrmOrdenador form(QApplication::activeWindow());
        return form.exec();
    });
}
