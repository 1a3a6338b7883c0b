/*
 * Links payment orders to the number of a commitment or liquidation, with a search dialog to find
 * that number. TFrmExtra loads the orders of the chosen entity into the Extra data set and shows
 * them in a grid. F2 on that grid opens TFrmBuscaExtra, which shares the same data module but
 * fills its own data set, Busca. When the dialog is accepted, its codigo() is written into the
 * current order's CODIGO_VESKO. The change stays in memory until btnokClick passes it to
 * SalvaCorrelacao.
 */
#include "registrations/correlations/TFrmExtra.h"

#include "core/errors/TrataErrosServicos.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/GridEditing.h"
#include "registrations/correlations/TFrmCorrelacaoTransferencia.h"
#include "registrations/grids/CaixaEntidade.h"
#include "registrations/grids/PecasTela.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace vesko::data;

// ---- look-up ----------------------------------------------------------------------------------------

TFrmBuscaExtra::TFrmBuscaExtra(TDmDePara &dm, const QString &empresa, QWidget *parent)
    : TForm(parent), m_dm(dm), m_empresa(empresa) {
    setObjectName(QStringLiteral("FrmBuscaExtra"));
    setWindowTitle(QStringLiteral("Pesquisa de Empenhos/Liquidações"));
    resize(820, 480);
    auto *titulo = new QLabel(QStringLiteral("Naturezas de Despesa/Receita"), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    edEmpenho = new QLineEdit(this);
    edEmpenho->setObjectName(QStringLiteral("edEmpenho"));
    // Sends the field's key presses through eventFilter first, which turns Enter and the arrows
    // into focus moves.
    edEmpenho->installEventFilter(this);
    rbEmpenho = new QRadioButton(QStringLiteral("Empenho"), this);
    rbEmpenho->setObjectName(QStringLiteral("rbEmpenho"));
    rbLiquidacao = new QRadioButton(QStringLiteral("Liquidação"), this);
    rbLiquidacao->setObjectName(QStringLiteral("rbLiquidacao"));
    // Both radio buttons have the same parent, so Qt makes them exclusive and one is checked from
    // the start. That lets empenho() test a single button to tell the two kinds apart.
    rbLiquidacao->setChecked(true);
    btPesquisar = NovoBotao(QStringLiteral("Pesquisar"), QStringLiteral("btPesquisar"), this);
    DBGrid1 = new vesko::ui::DataSetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSet(&m_dm.Busca.cds);
    // codigo() builds its result from four of these fields: DATAE and NEMPG for a commitment;
    // DATAE, PKEMP and NUMSUB for a liquidation.
    DBGrid1->setColumns({{QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA")},
                         {QStringLiteral("NEMPG"), QStringLiteral("NEMPG")},
                         {QStringLiteral("NUMSUB"), QStringLiteral("NUMSUB")},
                         {QStringLiteral("DATAE"), QStringLiteral("DATAE")},
                         {QStringLiteral("VADEM"), QStringLiteral("VADEM")},
                         {QStringLiteral("NOME"), QStringLiteral("NOME")},
                         {QStringLiteral("PKEMP"), QStringLiteral("PKEMP")}});
    const BotoesBusca botoes = MontaBotoesBusca(*this, DBGrid1);
    btnok = botoes.btnok;
    btnCancelar = botoes.btnCancelar;
    BtnSair = botoes.BtnSair;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    auto *pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(QStringLiteral("Número do Empenho:"), this));
    pesquisa->addWidget(edEmpenho);
    pesquisa->addWidget(rbEmpenho);
    pesquisa->addWidget(rbLiquidacao);
    pesquisa->addWidget(btPesquisar);
    layout->addLayout(pesquisa);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes.linha);
    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
}

// The data module belongs to the caller and lives on after this dialog, so the grid is detached
// from the shared Busca data set before it is destroyed.
TFrmBuscaExtra::~TFrmBuscaExtra() {
    DBGrid1->setDataSet(nullptr);
}

// Enter and Down go to the next widget, Up to the previous one. Returning true consumes the key,
// so Enter does not also reach the line edit or the dialog. Other keys fall through to TForm.
bool TFrmBuscaExtra::eventFilter(QObject *watched, QEvent *event) {
    if (watched == edEmpenho && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (k == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

// The checked button decides which kind of record is searched, within the entity given at
// construction; the number is passed as typed.
void TFrmBuscaExtra::btPesquisarClick() {
    m_dm.CarregaBusca(empenho(), m_empresa, edEmpenho->text());
}

bool TFrmBuscaExtra::empenho() const {
    return rbEmpenho->isChecked();
}

// Works on the row the cursor is on, which is the one selected in the grid. With no search made or
// no rows found it returns an empty string, and TFrmExtra::BuscaCodigo takes that as nothing
// chosen.
QString TFrmBuscaExtra::codigo() const {
    const TClientDataSet &cds = m_dm.Busca.cds;
    if (!cds.Active() || cds.IsEmpty())
        return QString();
    const QDate data = cds.FieldByName(u"DATAE")->AsDate();
    return empenho() ? NumeroEmpenhoSAE(data, cds.FieldByName(u"NEMPG")->AsString())
                     : NumeroLiquidacaoSAE(data, cds.FieldByName(u"PKEMP")->AsString(),
                                           cds.FieldByName(u"NUMSUB")->AsString());
}

// ---- family pay -------------------------------------------------------------------------------------

TFrmExtra::TFrmExtra(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("FrmExtra"));
    setWindowTitle(QStringLiteral("Correlação Salário Família/Maternidade"));
    resize(900, 560);
    // Has to exist before the grid is bound to its Extra data set below.
    DmDePara = std::make_unique<TDmDePara>(AnoExercicio.toInt());
    auto *titulo = new QLabel(QStringLiteral("Correlação Salário Família/Maternidade"), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    auto *f2 = new QLabel(QStringLiteral("Pressione o F2 para pesquisar os empenhos/liquidações"), this);
    caixa = new CaixaEntidade(this);
    btPesquisar = NovoBotao(QStringLiteral("Pesquisar"), QStringLiteral("btPesquisar"), this);
    DBGrid2 = new vesko::ui::DataSetGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSet(&DmDePara->Extra.cds);
    // Lets this form see F2 before the grid can treat it as an editing key.
    DBGrid2->installEventFilter(this);
    btnok = NovoBotao(QStringLiteral("&Confirmar"), QStringLiteral("btnok"), this);
    BtnSair = NovoBotao(QStringLiteral("Sair (Esc)"), QStringLiteral("BtnSair"), this);
    setCancelButton(BtnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(NotaSomenteLeitura(QStringLiteral("Este correlacionamento é necessário para a geração correta dos campos 18 e "
                                          "19 do item 1.11, conforme exigido pelo SAE.\n\nO campo \"CÓDIGO (F2)\" "
                                          "deverá ser preenchido com o código do empenho de restos à pagar "
                                          "(Incorporado) ou com o código da liquidação de um empenho da categoria "
                                          "econômica \"3.1.XX.XX.XX\""),
                           this));
    auto *pesquisa = new QHBoxLayout;
    pesquisa->addWidget(caixa, 1);
    pesquisa->addWidget(btPesquisar);
    layout->addLayout(pesquisa);
    layout->addWidget(f2);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(LinhaBotoes({}, {btnok, BtnSair}));
    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { close(); });
}

// DmDePara is destroyed before the base class deletes the grid, so the grid must let go of the
// data set here.
TFrmExtra::~TFrmExtra() {
    DBGrid2->setDataSet(nullptr);
}

void TFrmExtra::btPesquisarClick() {
    {
        // The inner block ends the wait notice as soon as the load is done, before the columns are
        // laid out.
        Aguarde aguarde(QStringLiteral("Pesquisando as ordens de pagamento"));
        DmDePara->CarregaCodigosExtra(caixa->entidade());
    }
    // Set after each load, when the data set has its fields. The caption of CODIGO_VESKO tells the
    // user which key opens the search.
    DBGrid2->setColumns({{QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), 100},
                         {QStringLiteral("ORDPGSEQ"), QStringLiteral("ORD.PGTO"), 100},
                         {QStringLiteral("DTPAG"), QStringLiteral("DT.PGTO"), 100},
                         {QStringLiteral("BALCO_TCE"), QStringLiteral("COD.CONTABIL"), 100},
                         {QStringLiteral("CODIGO_VESKO"), QStringLiteral("CODIGO (F2)"), 100}});
}

bool TFrmExtra::eventFilter(QObject *watched, QEvent *event) {
    if (watched == DBGrid2 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        BuscaCodigo();
        return true;
    }
    return TForm::eventFilter(watched, event);
}

// Returns true only when a code was written to the current order. A cancelled search, or one
// accepted without a row, leaves the order as it was.
bool TFrmExtra::BuscaCodigo() {
    TClientDataSet &cds = DmDePara->Extra.cds;
    if (!cds.Active() || cds.IsEmpty())
        return false;
    // Opened for the entity now chosen in caixa, so the search is limited to the same entity the
    // user sees there.
    TFrmBuscaExtra busca(*DmDePara, caixa->entidade(), this);
    if (busca.exec() != mrOk || busca.codigo().isEmpty())
        return false;
    // Edit and Post record the change in memory only; it reaches the database when btnokClick
    // saves.
    cds.Edit();
    cds.FieldByName(u"CODIGO_VESKO")->setAsString(busca.codigo());
    cds.Post();
    return true;
}

// Closes the open cell, submits the grid's model and posts the row, in that order, so that the
// last typed value is in the change count. The result is false for a closed data set and true for
// an open one without changes.
bool TFrmExtra::btnokClick() {
    // What the open cell holds is part of what is saved; a refused text stops the save there.
    if (!vesko::ui::finishEditingIn(*this))
        return false;
    DBGrid2->dataSetModel()->submit();
    TClientDataSet &cds = DmDePara->Extra.cds;
    if (!cds.Active())
        return false;
    if (cds.State() == DataSetState::Edit || cds.State() == DataSetState::Insert)
        cds.Post();
    if (cds.ChangeCount() <= 0)
        return true;
    // The lambda names a row by its order number: ORDPGSEQ 15 gives "Ordem de pagamento 15".
    return SalvaCorrelacao({&DmDePara->Extra.cds},
                           [](TClientDataSet &ds) {
                               return QStringLiteral("Ordem de pagamento ") + ds.FieldByName(u"ORDPGSEQ")->AsString();
                           },
                           QStringLiteral("Erro ao salvar o correlacionamento da despesa."));
}
