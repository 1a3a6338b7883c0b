/*
 * A screen for completing the CODIGO_TCE of DESPES_RETENCAO_SALDO rows, one entity at a time. A
 * search opens the entity's rows in a client dataset shown by the grid, where codes can be typed
 * by hand or filled in bulk from the previous year's database. Both paths change that same dataset
 * and end in salva, which commits the open cell and hands the rows to SalvaComplemento. The bulk
 * fill needs a search first, because it walks the rows already loaded.
 */
#include "registrations/withholding/TFSAEConsignacao.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/GridEditing.h"
#include "registrations/grids/CaixaEntidade.h"
#include "registrations/grids/Cadeia.h"
#include "registrations/grids/PecasTela.h"
#include "registrations/grids/TFComplemento.h"
#include "registrations/withholding/TravaEntidade.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vesko::data;

namespace {

const QString kSelect = QStringLiteral(
    "select CODRETENCAO, EMPRESA, CODLO, FICHA_EXTRA, NEMPG, ANO_EMPENHO, NUMLIQ, VALORRETIDO, CODIGO_TCE "
    "from DESPES_RETENCAO_SALDO where EMPRESA = :EMPRESA order by EMPRESA, ANO_EMPENHO desc, NEMPG");

// Serves twice: these fields are made read-only in the dataset and become the grid's first
// columns. CODIGO_TCE is selected but left out of this list, so it stays open to input.
const QStringList kLeitura{QStringLiteral("CODRETENCAO"), QStringLiteral("EMPRESA"),     QStringLiteral("CODLO"),
                           QStringLiteral("FICHA_EXTRA"), QStringLiteral("NEMPG"),       QStringLiteral("ANO_EMPENHO"),
                           QStringLiteral("NUMLIQ"),      QStringLiteral("VALORRETIDO")};

} // namespace

// Joins the prefix, two digits of the year and three numbers requested at widths 8, 4 and 3. With
// year 2022, commitment 12345678, ficha 1234 and liquidation 123 the result is
// CONS22123456781234123, 21 characters. The year must come with four digits, since mid(2, 2) takes
// the third and fourth.
QString CodigoConsignacao(const QString &anoEmpenho, const QString &empenho, const QString &fichaExtra,
                          const QString &numLiq) {
    return QStringLiteral("CONS") + anoEmpenho.mid(2, 2) + CompletaZeros(empenho, 8) +
           CompletaZeros(fichaExtra, 4) + CompletaZeros(numLiq, 3);
}

TFSAEConsignacao::TFSAEConsignacao(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("FSAEConsignacao"));
    setWindowTitle(QStringLiteral("Complemento do Código de Consignação de Exercícios Anteriores"));
    resize(980, 540);
    m_consignacao = std::make_unique<Cadeia>(QStringLiteral("Consignacao"), &DM->Conexao, UpdateMode::WhereAll,
                                             QStringLiteral("DESPES_RETENCAO_SALDO"), QString());
    m_consignacao->somenteLeitura(kLeitura);

    caixa = new CaixaEntidade(this);
    btPesquisar = NovoBotao(QStringLiteral("Pesquisar"), QStringLiteral("btPesquisar"), this);
    lbAtualizar = new QLabel(this);
    lbAtualizar->setObjectName(QStringLiteral("lbAtualizar"));
    DBGrid1 = new vesko::ui::DataSetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(&m_consignacao->cds);
    DBGrid1->setCellPainter(CoresComplemento);
    QList<vesko::ui::GridColumn> colunas;
    for (const QString &c : kLeitura)
        colunas.append({c, c});
    colunas.append({QStringLiteral("CODIGO_TCE"), QStringLiteral("CODIGO_TCE")});
    DBGrid1->setColumns(colunas);
    connect(DBGrid1, &vesko::ui::DataSetGrid::titleClicked, this, [this](const QString &campo) {
        OrdenaGrid(&m_consignacao->cds, &m_consignacao->cds, campo);
    });
    btnOK = NovoBotao(QStringLiteral("&Salvar"), QStringLiteral("btnOK"), this);
    btnFechar = NovoBotao(QStringLiteral("&Fechar"), QStringLiteral("btnFechar"), this);
    btnAtualizar = NovoBotao(QStringLiteral("Atualizar Código_TCE"), QStringLiteral("btnAtualizar"), this);
    setCancelButton(btnFechar);

    auto *layout = new QVBoxLayout(this);
    auto *pesquisa = new QHBoxLayout;
    pesquisa->addWidget(caixa, 1);
    pesquisa->addWidget(btPesquisar);
    layout->addLayout(pesquisa);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(lbAtualizar);
    layout->addLayout(LinhaBotoes({btnAtualizar}, {btnOK, btnFechar}));

    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
}

// The dataset belongs to a member, destroyed before the base class deletes the child widgets.
// Detaching the grid first keeps it from holding a pointer to a dataset that is gone.
TFSAEConsignacao::~TFSAEConsignacao() {
    DBGrid1->setDataSet(nullptr);
}

// Besides answering, moves the focus to the entity field when it is empty, so callers can simply
// return.
bool TFSAEConsignacao::semEntidade() {
    if (!caixa->entidade().isEmpty())
        return false;
    caixa->edEntidade->setFocus();
    return true;
}

void TFSAEConsignacao::btPesquisarClick() {
    if (semEntidade())
        return;
    m_consignacao->abre(kSelect, {{QStringLiteral("EMPRESA"), caixa->entidade()}});
}

bool TFSAEConsignacao::salva(bool mostraSucesso) {
    // What the open cell holds is part of what is saved; a refused text stops the save there.
    if (!vesko::ui::finishEditingIn(*this))
        return false;
    // Runs after the open editor has been closed, so that the value just typed is in the model
    // when it is submitted.
    DBGrid1->dataSetModel()->submit();
    auto trava = std::make_shared<TravaEntidade>();
    trava->empresa = caixa->entidade();
    OpcoesSalva opcoes;
    opcoes.mostraSucesso = mostraSucesso;
    return SalvaComplemento({&m_consignacao->cds},
                            [](TClientDataSet &ds) {
                                // Names a row for the save's messages, for example "Empenho
                                // 123/2021".
                                return QStringLiteral("Empenho ") + ds.FieldByName(u"NEMPG")->AsString() +
                                       QStringLiteral("/") + ds.FieldByName(u"ANO_EMPENHO")->AsString();
                            },
                            TravaEntidade::Levantando(trava, opcoes));
}

// Without an entity there are no locks to lift: the save stops and says so.
bool TFSAEConsignacao::btnOKClick() {
    // The order matters: an empty entity skips this return and goes on to salva, while a filled
    // one with a closed dataset ends here silently.
    if (!semEntidade() && !m_consignacao->cds.Active())
        return false; // nothing was searched, so nothing was typed
    return salva(true);
}

// Fills the blank codes of the loaded rows and saves them at once. Returns true only when the save
// succeeded; the earlier exits leave the rows untouched.
bool TFSAEConsignacao::btnAtualizarClick() {
    if (semEntidade()) {
        Mensagem(MensagemFalhaRelacionamento(TravaEntidade::SemEntidade()), DialogType::Error);
        return false;
    }
    TClientDataSet &cds = m_consignacao->cds;
    if (!cds.Active()) {
        btPesquisar->setFocus();
        return false;
    }
    const int ano = AnoExercicio.toInt();
    // The database wanted is that of the year before the current exercise: 2023 when AnoExercicio
    // is 2024.
    if (!DM->AbreConexaoAnoAnterior(QString::number(ano - 1), QStringLiteral("1"), false)) {
        MensagemComBotoes(QStringLiteral("Para essa Atualização, é necessário a base do exercício anterior!"),
                          DialogType::Information, {vesko::ui::Button::Ok});
        return false;
    }
    TFDQuery ant(QStringLiteral("SqlAnt"), &DM->ConexaoAnt);
    // Takes at most one match per commitment and entity. Rows whose EXTRA is null are left out
    // too, because in SQL the comparison with 'S' is then not true.
    ant.setSQL(QStringLiteral("select first 1 D.PKEMP from DESPES D join DESDIS S on S.FICHA = D.FICHA "
                              "where D.NEMPG = :NEMPG and S.EMPRESA = :EMPRESA and S.EXTRA <> 'S'"));
    lbAtualizar->setText(QStringLiteral("Atualizando registros da empresa: ") + caixa->entidade());
    // The loop below keeps the event loop from running, so the text is painted now instead of
    // waiting for a scheduled update.
    lbAtualizar->repaint();
    // Keeps the grid from following every row of the loop; it must be matched by the
    // EnableControls after it.
    cds.DisableControls();
    cds.First();
    while (!cds.Eof()) {
        // Codes already present are kept, whether typed or saved earlier; a code made only of
        // spaces counts as blank.
        if (cds.FieldByName(u"CODIGO_TCE")->AsString().trimmed().isEmpty()) {
            const QString nempg = cds.FieldByName(u"NEMPG")->AsString();
            // The query is reopened for each row, so it is closed before its parameters change.
            ant.Close();
            ant.ParamByName(u"NEMPG")->setAsString(nempg);
            ant.ParamByName(u"EMPRESA")->setAsString(cds.FieldByName(u"EMPRESA")->AsString());
            ant.Open();
            // Without a match in the previous year, the row's own number stands in, cut to the 8
            // characters the code reserves for it.
            const QString empenho = ant.IsEmpty() ? nempg.left(8) : ant.FieldByName(u"PKEMP")->AsString();
            ant.Close();
            cds.Edit();
            cds.FieldByName(u"CODIGO_TCE")
                ->setAsString(CodigoConsignacao(cds.FieldByName(u"ANO_EMPENHO")->AsString(), empenho,
                                                cds.FieldByName(u"FICHA_EXTRA")->AsString(),
                                                cds.FieldByName(u"NUMLIQ")->AsString()));
            cds.Post();
        }
        cds.Next();
    }
    cds.First();
    cds.EnableControls();
    // The save's own success message is turned off because this method shows one at the end. If
    // the save fails, the dataset stays open with the filled codes.
    const bool salvo = salva(false);
    lbAtualizar->clear();
    if (!salvo)
        return false;
    // After a successful save the screen returns to its starting state, ready for another entity.
    cds.Close();
    caixa->edEntidade->clear();
    MensagemComBotoes(QStringLiteral("Atualização Registrada com Sucesso!"), DialogType::Information,
                      {vesko::ui::Button::Ok});
    return true;
}
