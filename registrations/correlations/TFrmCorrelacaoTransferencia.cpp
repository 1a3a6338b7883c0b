/*
 * Links cash transfers to the SAE numbers of commitments and liquidations. The main screen owns
 * the data module and shows two transfer lists, one per tab; F2 on a row opens a search dialog
 * over the module's EmpLiq dataset and copies the chosen pair of numbers into that row. Those
 * copies stay in the datasets until the confirm button or closing the window saves both lists
 * together. The search dialog filters the shared dataset and clears that filter when destroyed, so
 * the choice is read while the dialog is alive.
 */
#include "registrations/correlations/TFrmCorrelacaoTransferencia.h"

#include "core/components/TEvDateEdit.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/ui/AskOnClose.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/GridEditing.h"
#include "registrations/grids/PecasTela.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace vesko::data;

namespace {

// Builds the grid of either tab. The two lists differ only in the field that holds the transfer
// number, so that name is a parameter and the other columns are common to both datasets.
vesko::ui::DataSetGrid *gradeTransferencias(const QString &nome, const QString &numero, TClientDataSet &cds,
                                           QWidget *pai) {
    auto *g = new vesko::ui::DataSetGrid(pai);
    g->setObjectName(nome);
    g->setDataSet(&cds);
    g->setColumns({{numero, QStringLiteral("Código Transf.")},
                   {QStringLiteral("DTTRANSF"), QStringLiteral("Data transf.")},
                   {QStringLiteral("ENTIDADEORIGEM"), QStringLiteral("Entidade origem")},
                   {QStringLiteral("CONTAORIGEM"), QStringLiteral("Conta origem")},
                   {QStringLiteral("DET_ORIGEM"), QStringLiteral("Det. Origem")},
                   {QStringLiteral("ENTIDADEDESTINO"), QStringLiteral("Entidade destino")},
                   {QStringLiteral("CONTADESTINO"), QStringLiteral("Conta destino")},
                   {QStringLiteral("DET_DESTINO"), QStringLiteral("Det. destino")},
                   {QStringLiteral("EMP_TCE"), QStringLiteral("Empenho TCE (F2)")},
                   {QStringLiteral("LIQ_TCE"), QStringLiteral("Liquidação TCE (F2)")}});
    // Only the two columns that F2 fills are handed to the painter as editable ones.
    g->setCellPainter(PintaEditaveis(g, {QStringLiteral("EMP_TCE"), QStringLiteral("LIQ_TCE")}));
    return g;
}

// Names a row in the save messages. One function serves both lists: it tries NTRANSF first and
// falls back to TRANSFENTIDADE when the dataset lacks that field. A row with NTRANSF 15 becomes
// "Transferência 15"; with neither field only the word remains.
QString descreveTransferencia(TClientDataSet &ds) {
    const TField *n = ds.FindField(u"NTRANSF");
    if (!n)
        n = ds.FindField(u"TRANSFENTIDADE");
    return QStringLiteral("Transferência ") + (n ? n->AsString() : QString());
}

} // namespace

bool SalvaCorrelacao(const std::vector<TClientDataSet *> &conjuntos, const DescreveLinha &descreve,
                     const QString &cabecalho) {
    OpcoesSalva opcoes;
    opcoes.sucesso = QStringLiteral("Salvo com sucesso!");
    opcoes.cabecalho = cabecalho;
    return SalvaComplemento(conjuntos, descreve, opcoes);
}

// Works list by list and skips one that was never opened, so it can be called whatever the screen
// managed to load.
void DescartaCorrelacao(const std::vector<TClientDataSet *> &conjuntos) {
    for (TClientDataSet *cds : conjuntos) {
        if (!cds->Active())
            continue;
        // A row still in edit or insert is not yet among the posted changes, so it is cancelled
        // first; CancelUpdates then drops the changes already posted but not saved.
        if (cds->State() == DataSetState::Edit || cds->State() == DataSetState::Insert)
            cds->Cancel();
        cds->CancelUpdates();
    }
}

// ---- look-up ----------------------------------------------------------------------------------------

TFrmPesquisaEmpLiq::TFrmPesquisaEmpLiq(TDmDePara &dm, QWidget *parent) : TForm(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmPesquisaEmpLiq"));
    setWindowTitle(QStringLiteral("FrmPesquisaEmpLiq"));
    resize(980, 520);
    auto *titulo = new QLabel(QStringLiteral("Empenhos e liquidações de restos à pagar"), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    edEmpenho = new QLineEdit(this);
    edEmpenho->setObjectName(QStringLiteral("edEmpenho"));
    edLiquidacao = new QLineEdit(this);
    edLiquidacao->setObjectName(QStringLiteral("edLiquidacao"));
    edDataEmp = new TEvDateEdit(this);
    edDataEmp->setObjectName(QStringLiteral("edDataEmp"));
    edDataLiq = new TEvDateEdit(this);
    edDataLiq->setObjectName(QStringLiteral("edDataLiq"));
    chLiquidados = new QCheckBox(QStringLiteral("Apenas empenhos liquidados"), this);
    chLiquidados->setObjectName(QStringLiteral("chLiquidados"));
    btPesquisar = NovoBotao(QStringLiteral("Pesquisar"), QStringLiteral("btPesquisar"), this);
    dbgEmpLiq = new vesko::ui::DataSetGrid(this);
    dbgEmpLiq->setObjectName(QStringLiteral("dbgEmpLiq"));
    dbgEmpLiq->setReadOnly(true);
    dbgEmpLiq->setDataSet(&m_dm.EmpLiq.cds);
    dbgEmpLiq->setColumns({{QStringLiteral("EMP_SAE"), QStringLiteral("Empenho SAE")},
                           {QStringLiteral("LIQ_SAE"), QStringLiteral("Liquidação SAE")},
                           {QStringLiteral("NEMPG"), QStringLiteral("Nº Empenho")},
                           {QStringLiteral("NUMLIQ"), QStringLiteral("Nº Liquidação")},
                           {QStringLiteral("DTEMP"), QStringLiteral("Data Emp")},
                           {QStringLiteral("DTLIQ"), QStringLiteral("Data Liq.")},
                           {QStringLiteral("CATEC"), QStringLiteral("Categ. Econômica")},
                           {QStringLiteral("VADEM"), QStringLiteral("Valor Emp/Liq")},
                           {QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor")}});
    const BotoesBusca botoes = MontaBotoesBusca(*this, dbgEmpLiq);
    btnok = botoes.btnok;
    btnCancelar = botoes.btnCancelar;
    BtnSair = botoes.BtnSair;

    auto *pesquisa = new QGroupBox(QStringLiteral("Pesquisa"), this);
    auto *g = new QGridLayout(pesquisa);
    g->addWidget(new QLabel(QStringLiteral("Nº Empenho"), pesquisa), 0, 0);
    g->addWidget(edEmpenho, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Nº Liquidação"), pesquisa), 0, 1);
    g->addWidget(edLiquidacao, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Emp"), pesquisa), 0, 2);
    g->addWidget(edDataEmp, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Data Liq"), pesquisa), 0, 3);
    g->addWidget(edDataLiq, 1, 3);
    g->addWidget(chLiquidados, 1, 4);
    g->addWidget(btPesquisar, 1, 5);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(pesquisa);
    layout->addWidget(dbgEmpLiq, 1);
    layout->addLayout(botoes.linha);
    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
}

// The EmpLiq dataset outlives this dialog, and the next search would otherwise start with the old
// criteria still hiding rows while its boxes are blank.
TFrmPesquisaEmpLiq::~TFrmPesquisaEmpLiq() {
    dbgEmpLiq->setDataSet(nullptr);
    m_dm.EmpLiq.cds.OnFilterRecord = {};
    m_dm.EmpLiq.cds.setFiltered(false);
}

void TFrmPesquisaEmpLiq::onShow() {
    centreOnScreen();
    FormShow();
}

// The full list is loaded at each showing; the criteria then narrow it in memory, with no further
// load per search.
void TFrmPesquisaEmpLiq::FormShow() {
    m_dm.CarregaEmpLiq();
}

// Builds one predicate from the filled criteria, and a row must meet all of them. Numbers are
// compared whole, unlike a prefix search: "12" does not find "123". With commitment "120" typed
// and the liquidated box ticked, a row with NEMPG 120 but a blank NUMLIQ passes the first test and
// is dropped by the last.
void TFrmPesquisaEmpLiq::btPesquisarClick() {
    const QString empenho = edEmpenho->text().trimmed();
    const QString liquidacao = edLiquidacao->text().trimmed();
    // An empty date box becomes an invalid QDate, which the tests below read as "no criterion".
    const QDate dataEmp = edDataEmp->DateEmpty() ? QDate() : edDataEmp->Date();
    const QDate dataLiq = edDataLiq->DateEmpty() ? QDate() : edDataLiq->Date();
    const bool liquidados = chLiquidados->isChecked();
    TClientDataSet &cds = m_dm.EmpLiq.cds;
    // The old filter goes off before anything else, so the early return for blank criteria leaves
    // the whole list visible.
    cds.setFiltered(false);
    if (empenho.isEmpty() && liquidacao.isEmpty() && !dataEmp.isValid() && !dataLiq.isValid() && !liquidados) {
        cds.OnFilterRecord = {};
        return;
    }
    // The criteria are captured by value because the predicate stays on the dataset after this
    // method returns. Editing a box afterwards changes nothing until the search button is pressed
    // again.
    cds.OnFilterRecord = [=](TDataSet &ds) {
        if (!empenho.isEmpty() && ds.FieldByName(u"NEMPG")->AsString().trimmed() != empenho)
            return false;
        if (!liquidacao.isEmpty() && ds.FieldByName(u"NUMLIQ")->AsString().trimmed() != liquidacao)
            return false;
        if (dataEmp.isValid() && ds.FieldByName(u"DTEMP")->AsDate() != dataEmp)
            return false;
        // A commitment without a liquidation has no DTLIQ, so null is tested before the date is
        // read and such a row never matches a liquidation date.
        if (dataLiq.isValid() && (ds.FieldByName(u"DTLIQ")->IsNull() || ds.FieldByName(u"DTLIQ")->AsDate() != dataLiq))
            return false;
        // A row counts as liquidated only when it has both a liquidation number and a date.
        if (liquidados &&
            (ds.FieldByName(u"NUMLIQ")->AsString().trimmed().isEmpty() || ds.FieldByName(u"DTLIQ")->IsNull()))
            return false;
        return true;
    };
    cds.setFiltered(true);
    // Puts the cursor on the first match, since the current row is what the caller takes as the
    // choice.
    cds.First();
}

// ---- transfers --------------------------------------------------------------------------------------

TFrmCorrelacaoTransferencia::TFrmCorrelacaoTransferencia(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("FrmCorrelacaoTransferencia"));
    setWindowTitle(QStringLiteral("FrmCorrelacaoTransferencia"));
    resize(1100, 600);
    // The module must exist before the grids are built, because they are bound to its datasets. A
    // year text that is not a number would give 0 here.
    DmDePara = std::make_unique<TDmDePara>(AnoExercicio.toInt());
    auto *titulo = new QLabel(
        QStringLiteral("Correlação das transferências envolvendo conta Caixa com os Empenhos/Liquidações"), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    auto *nota = NotaSomenteLeitura(QStringLiteral(
        "Este correlacionamento é necessário para a geração correta dos campos 23 e 24 do item 1.14, conforme "
        "exigido pelo SAE.\n\nO campo \"Nº EMPENHO/LIQUIDAÇÃO\" deverá ser preenchido com o código do empenho de "
        "restos à pagar (Incorporado) ou com o código da liquidação de um empenho de restos à pagar, conforme "
        "orientado no layout do SAE."),
        this);
    pgTransferencias = new QTabWidget(this);
    pgTransferencias->setObjectName(QStringLiteral("pgTransferencias"));
    dbgTransferencias = gradeTransferencias(QStringLiteral("dbgTransferencias"), QStringLiteral("NTRANSF"),
                                            DmDePara->Transf.cds, pgTransferencias);
    dbgTransfentidade = gradeTransferencias(QStringLiteral("dbgTransfentidade"), QStringLiteral("TRANSFENTIDADE"),
                                            DmDePara->Transfentidade.cds, pgTransferencias);
    pgTransferencias->addTab(dbgTransferencias, QStringLiteral("Zadiva da mesma entidade"));
    pgTransferencias->addTab(dbgTransfentidade, QStringLiteral("Entre entidades"));
    // The screen watches the key presses of both grids, so F2 reaches eventFilter before the grid
    // handles it.
    dbgTransferencias->installEventFilter(this);
    dbgTransfentidade->installEventFilter(this);
    btnok = NovoBotao(QStringLiteral("&Confirmar"), QStringLiteral("btnok"), this);
    BtnSair = NovoBotao(QStringLiteral("Sair (Esc)"), QStringLiteral("BtnSair"), this);
    setCancelButton(BtnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(nota);
    layout->addWidget(pgTransferencias, 1);
    layout->addLayout(LinhaBotoes({}, {btnok, BtnSair}));
    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { close(); });
}

// The module is a member and is destroyed right after this body, while the grids, as child
// widgets, live until the QWidget base is destroyed. Without detaching them they would point at
// datasets that no longer exist.
TFrmCorrelacaoTransferencia::~TFrmCorrelacaoTransferencia() {
    dbgTransferencias->setDataSet(nullptr);
    dbgTransfentidade->setDataSet(nullptr);
}

void TFrmCorrelacaoTransferencia::onShow() {
    centreOnScreen();
    FormShow();
}

// Both lists are loaded although one tab shows at a time, because the save covers both.
void TFrmCorrelacaoTransferencia::FormShow() {
    DmDePara->CarregaTransferencias();
    DmDePara->CarregaTransfentidade();
    pgTransferencias->setCurrentIndex(0);
}

// The grid that received F2 decides which list gets the numbers. Returning true consumes the key,
// so the grid's own handling of F2 does not run, even when the search was cancelled or there was
// no transfer to fill.
bool TFrmCorrelacaoTransferencia::eventFilter(QObject *watched, QEvent *event) {
    if ((watched == dbgTransferencias || watched == dbgTransfentidade) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        BuscaEmpLiq(watched == dbgTransferencias ? DmDePara->Transf.cds : DmDePara->Transfentidade.cds);
        return true;
    }
    return TForm::eventFilter(watched, event);
}

// Answers true only when a pair of numbers was written. An empty transfer list is turned away
// before the dialog opens, since there would be no current row to edit.
bool TFrmCorrelacaoTransferencia::BuscaEmpLiq(TClientDataSet &transferencias) {
    if (!transferencias.Active() || transferencias.IsEmpty())
        return false;
    // The dialog stays in scope to the end of the method. Its destructor lifts the filter from
    // EmpLiq, which could move the current row, so the fields are copied before that.
    TFrmPesquisaEmpLiq busca(*DmDePara, this);
    if (busca.exec() != mrOk)
        return false;
    TClientDataSet &escolha = DmDePara->EmpLiq.cds;
    // The dialog can be accepted with a search that matched nothing, which leaves no row to copy
    // from.
    if (!escolha.Active() || escolha.IsEmpty())
        return false;
    // Both numbers are replaced together, so the transfer never keeps the liquidation of an
    // earlier choice beside a new commitment. Post only settles the row in the dataset; the
    // database is written by btnokClick.
    transferencias.Edit();
    transferencias.FieldByName(u"EMP_TCE")->setAsString(escolha.FieldByName(u"EMP_SAE")->AsString());
    transferencias.FieldByName(u"LIQ_TCE")->setAsString(escolha.FieldByName(u"LIQ_SAE")->AsString());
    transferencias.Post();
    return true;
}

// The order matters: the open cell is finished first, then each grid's model submits its pending
// row, and only then are the datasets saved. A false answer covers both a refused cell and a
// failed save, and closeEvent relies on it.
bool TFrmCorrelacaoTransferencia::btnokClick() {
    // What the open cell holds is part of what is saved; a refused text stops the save there.
    if (!vesko::ui::finishEditingIn(*this))
        return false;
    // Both models are submitted, whichever tab is in front, as the hidden one may also hold an
    // unfinished row.
    dbgTransferencias->dataSetModel()->submit();
    dbgTransfentidade->dataSetModel()->submit();
    return SalvaCorrelacao({&DmDePara->Transf.cds, &DmDePara->Transfentidade.cds}, descreveTransferencia,
                           QStringLiteral("Erro ao salvar o correlacionamento. "));
}

// Closing saves as "Confirmar" does; when the database refuses a row, the user chooses between
// staying with the rows as typed and leaving them unsaved.
void TFrmCorrelacaoTransferencia::closeEvent(QCloseEvent *event) {
    // This runs at every close, including the one from BtnSair. An ignored event keeps the window
    // open with its rows.
    if (!btnokClick()) {
        if (!vesko::ui::leaveUnsaved(*this)) {
            event->ignore();
            return;
        }
        // Discarding comes only after the user agreed to leave, and drops the pending changes of
        // both lists before the window closes.
        DescartaCorrelacao({&DmDePara->Transf.cds, &DmDePara->Transfentidade.cds});
    }
    TForm::closeEvent(event);
}
