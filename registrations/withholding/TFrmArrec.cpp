/*
 * Form that lists the ISS and IRRF receipts without commitment and lets the user edit one column,
 * the adjusted value VAREC_TCE. "Pesquisar" loads the rows into the client dataset behind the
 * grid, for one entity or for the whole table. A row is checked when it is posted, so a refused
 * value stays in the grid and never reaches the save. "Confirmar" closes the open cell, posts the
 * row and hands the dataset to SalvaComplemento, with the entity's locks lifted around the write.
 */
#include "registrations/withholding/TFrmArrec.h"

#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/DataErrors.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/GridEditing.h"
#include "registrations/grids/CaixaEntidade.h"
#include "registrations/grids/Cadeia.h"
#include "registrations/grids/PecasTela.h"
#include "registrations/withholding/TravaEntidade.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace vesko::data;

namespace {

// The text names :EMPRESA only when comEntidade is true, so the caller has to pass that parameter
// in exactly the same case. The join to DESFOR is a left one: a receipt whose creditor is not
// registered is still listed, with NOME empty.
QString selectArrec(bool comEntidade) {
    return QStringLiteral(
               "select D.EMPRESA, R.NLANC, R.DTLAN, D.CODRE, R.HISTO, R.CONTA, R.VAREC, F.NOME, R.VAREC_TCE, R.PK_RECEIT "
               "from RECEIT R join RECDIS D on D.FICHA = R.FICHA left join DESFOR F on F.CODIF = R.CODIF "
               "where (D.CODRE starting with '1118.02.3.1' or D.CODRE starting with '1113.03.1.1') "
               "and R.VAREC is not null and R.VAREC <> 0 and R.PKEMP is null") +
           (comEntidade ? QStringLiteral(" and D.EMPRESA = :EMPRESA") : QString()) +
           QStringLiteral(" order by D.EMPRESA, R.NLANC");
}

} // namespace

TFrmArrec::TFrmArrec(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("FrmArrec"));
    setWindowTitle(QStringLiteral("Manutenção de Valores do ISS e IRRF"));
    // The update finds its row by PK_RECEIT alone and writes VAREC_TCE alone. PK_RECEIT therefore
    // has to stay in the select, although the grid has no column for it.
    resize(1000, 560);
    // An entry (NLANC) may hold several receipt rows: each adjusted value goes to its own row.
    m_arrec = std::make_unique<Cadeia>(QStringLiteral("Arrec"), &DM->Conexao, UpdateMode::WhereKeyOnly,
                                       QStringLiteral("RECEIT"), QStringLiteral("PK_RECEIT"),
                                       QStringLiteral("VAREC_TCE"));
    // These are the selected fields other than VAREC_TCE; a field added to the select for display
    // belongs here too, or it becomes editable.
    m_arrec->somenteLeitura({QStringLiteral("EMPRESA"), QStringLiteral("NLANC"), QStringLiteral("DTLAN"),
                             QStringLiteral("CODRE"), QStringLiteral("HISTO"), QStringLiteral("CONTA"),
                             QStringLiteral("VAREC"), QStringLiteral("NOME"), QStringLiteral("PK_RECEIT")});
    m_arrec->formato({QStringLiteral("VAREC"), QStringLiteral("VAREC_TCE")}, QStringLiteral("###,###,#0.00"));
    TClientDataSet &cds = m_arrec->cds;
    // Runs before a changed row is accepted into the client dataset, so the comparison needs no
    // trip to the database.
    cds.BeforePost = [this](TDataSet &ds) {
        TField *ajuste = ds.FieldByName(u"VAREC_TCE");
        // An empty adjustment passes, which lets the user clear one, and so does an equal one: a
        // receipt of 150,00 takes 150,00 and refuses 150,01.
        if (!ajuste->IsNull() && ajuste->AsCurrency() > ds.FieldByName(u"VAREC")->AsCurrency()) {
            Mensagem(QStringLiteral("Valor do Ajuste Não Deve ser Maior que o Valor da Arrecadação !"),
                     DialogType::Warning);
            // The return to the cell is queued before Abort(), because Abort() leaves the handler
            // at once and cancels the post.
            voltaAoAjuste();
            Abort();
        }
    };
    auto *titulo = new QLabel(QStringLiteral("Manutenção de Valores do ISS e IRRF"), this);
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    auto *nota = new QLabel(QStringLiteral("Essa manutenção é necessária para a geração correta dos valores de ISS "
                                           "e IRRF, conforme exigido pelo SAE."),
                            this);
    nota->setWordWrap(true);
    caixa = new CaixaEntidade(this);
    btPesquisar = NovoBotao(QStringLiteral("Pesquisar"), QStringLiteral("btPesquisar"), this);
    DBGrid2 = new vesko::ui::DataSetGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSet(&cds);
    DBGrid2->setColumns({{QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                         {QStringLiteral("NLANC"), QStringLiteral("Nro Lanç.")},
                         {QStringLiteral("DTLAN"), QStringLiteral("Data Lanc.")},
                         {QStringLiteral("CODRE"), QStringLiteral("Categoria")},
                         {QStringLiteral("HISTO"), QStringLiteral("Histórico")},
                         {QStringLiteral("CONTA"), QStringLiteral("Conta Banc.")},
                         {QStringLiteral("NOME"), QStringLiteral("Concessor")},
                         {QStringLiteral("VAREC"), QStringLiteral("Valor Original")},
                         {QStringLiteral("VAREC_TCE"), QStringLiteral("Valor Ajustado")}});
    DBGrid2->setCellPainter(PintaEditaveis(DBGrid2, {QStringLiteral("VAREC_TCE")}));
    DBGrid2->installEventFilter(this);
    connect(DBGrid2, &vesko::ui::DataSetGrid::titleClicked, this,
            [this](const QString &campo) { OrdenaGrid(&m_arrec->cds, &m_arrec->cds, campo); });
    btnok = NovoBotao(QStringLiteral("&Confirmar"), QStringLiteral("btnok"), this);
    BtnSair = NovoBotao(QStringLiteral("Sair (Esc)"), QStringLiteral("BtnSair"), this);
    setCancelButton(BtnSair);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(nota);
    auto *pesquisa = new QHBoxLayout;
    pesquisa->addWidget(caixa, 1);
    pesquisa->addWidget(btPesquisar);
    layout->addLayout(pesquisa);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(LinhaBotoes({}, {btnok, BtnSair}));
    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { close(); });
}

TFrmArrec::~TFrmArrec() {
    // The grid is a child widget, destroyed by the base class after m_arrec is already gone.
    // Detaching it first keeps it from reaching into a dataset that no longer exists.
    DBGrid2->setDataSet(nullptr);
}

bool TFrmArrec::eventFilter(QObject *watched, QEvent *event) {
    // Ctrl+Delete would delete the receipt's row: the receipts belong to the suite.
    if (watched == DBGrid2 && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Delete && k->modifiers().testFlag(Qt::ControlModifier))
            return true;
    }
    return TForm::eventFilter(watched, event);
}

// The refused value is the user's to correct: the cursor stays on its cell, whatever was clicked to
// leave the row (the grid puts the highlight back on the row once the click is over).
void TFrmArrec::voltaAoAjuste() {
    // A zero timer runs once the current event has been handled, so the click that left the row
    // cannot undo the move. With the grid as context, the call is dropped if the grid is destroyed
    // in the meantime.
    QTimer::singleShot(0, DBGrid2, [this] {
        vesko::data::DataSetModel *m = DBGrid2->dataSetModel();
        // By the time this runs the dataset may be detached or have no current row; then there is
        // no cell to return to.
        const int coluna = m ? m->columnOf(u"VAREC_TCE") : -1;
        if (coluna < 0 || m->currentRow() < 0)
            return;
        DBGrid2->setCurrentIndex(m->index(m->currentRow(), coluna));
        DBGrid2->setFocus();
    });
}

void TFrmArrec::btPesquisarClick() {
    const QString empresa = caixa->entidade();
    Cadeia::Parametros p;
    // Without an entity the parameter list stays empty, to match the query text built without its
    // condition.
    if (!empresa.isEmpty())
        p.push_back({QStringLiteral("EMPRESA"), empresa});
    Aguarde aguarde(QStringLiteral("Pesquisando as arrecadações"));
    m_arrec->abre(selectArrec(!empresa.isEmpty()), p);
}

// The receipts of one entity are saved with that entity's locks lifted; without an entity typed
// there is no lock to lift ("Pesquisar" then lists every entity), and the save says so.
bool TFrmArrec::btnokClick() {
    if (!m_arrec->cds.Active())
        return false;
    // What the open cell holds is part of what is saved; a refused text stops the save there.
    if (!vesko::ui::finishEditingIn(*this))
        return false;
    // An adjusted value above its receipt's has been said, and waits in its cell to be corrected.
    if (!vesko::ui::confirmRows({DBGrid2}))
        return false;
    // This only places the cursor where the entity is missing. The save still goes on, and it is
    // the lifting of the locks that refuses the empty entity with its message.
    if (caixa->entidade().isEmpty())
        caixa->edEntidade->setFocus();
    // Shared, because the step that lifts the locks stores the old dates in it and the step that
    // puts them back reads them later.
    auto trava = std::make_shared<TravaEntidade>();
    trava->empresa = caixa->entidade();
    OpcoesSalva opcoes;
    opcoes.cabecalho = QStringLiteral("Erro ao gravar atualizações:");
    // The second argument names a row in messages, for example "Lançamento 123" for the receipt
    // with NLANC 123.
    return SalvaComplemento({&m_arrec->cds},
                            [](TClientDataSet &ds) {
                                return QStringLiteral("Lançamento ") + ds.FieldByName(u"NLANC")->AsString();
                            },
                            TravaEntidade::Levantando(trava, opcoes));
}
