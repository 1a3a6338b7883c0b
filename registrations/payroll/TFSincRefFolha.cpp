/*
 * Lists payroll commitments and their liquidations in two grid forms where the payroll reference
 * and identifier are completed. CondicaoFolha picks the rows by expense category and goes into the
 * SELECTs of both forms. Each form loads its rows through a Cadeia whose cds the grid edits, and
 * btnOKClick finishes the open cell, submits the row and passes the dataset to SalvaComplemento.
 * The liquidation form can also copy both values from the commitments and save straight
 * afterwards; SelectEmpenhosFolha supplies the rows for that copy as well as the commitment form's
 * list.
 */
#include "registrations/payroll/TFSincRefFolha.h"

#include "core/components/TEvDateEdit.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridEditing.h"
#include "registrations/grids/CaixaEntidade.h"
#include "registrations/grids/Cadeia.h"
#include "registrations/grids/PecasTela.h"
#include "registrations/grids/SalvaComplemento.h"
#include "registrations/grids/TFComplemento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vesko::data;

namespace {

const char *const kPadroesFolha[] = {
    "3.1.90.92.04%", "3.1.90.92.11%", "3.1.90.04%",    "3.1.95.04%",    "3.1.95.11%",
    "3.1.96.04%",    "3.1.96.13%",    "3.1.80.04%",    "3.1.90.04.01%", "3.1.90.04.99%",
    "3.1.90.16%",    "3.1.90.11%",    "3.1.90.01%",    "3.1.90.03%",
};

// The text ends in where, so a condition has to follow. PRODU arrives cut to 1024 characters and
// is kept read-only in the form. The joins are inner ones: a liquidation without its DESPES and
// DESDIS rows is not listed.
const QString kSelectLiquidacoes = QStringLiteral(
    "select S.EMPRESA, D.NEMPG, D.CATEC, substring(D.PRODU from 1 for 1024) as PRODU, S.CODLO, L.PKEMP, "
    "L.NUMSUB, L.DATAE, L.VADEM, L.REFFOLHA, L.FOLHA_ID_UNIDADE "
    "from VIEWLIQ L join DESPES D on D.PKEMP = L.PKEMP join DESDIS S on S.FICHA = D.FICHA where ");
// Kept apart from the SELECT so that further conditions can go between the two.
const QString kOrdemLiquidacoes = QStringLiteral(" order by S.EMPRESA, D.NEMPG, L.NUMSUB");

QWidget *titulo(const QString &texto, QWidget *pai) {
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QStringLiteral("pnlTitulo"));
    l->setWordWrap(true);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The grid and its sort handler refer to cds without owning it, so the dataset has to stay alive
// while the grid uses it; both forms detach the grid in their destructors.
vesko::ui::DataSetGrid *grade(QWidget *pai, TClientDataSet &cds, const QList<vesko::ui::GridColumn> &colunas) {
    auto *g = new vesko::ui::DataSetGrid(pai);
    g->setObjectName(QStringLiteral("DBGrid1"));
    g->setDataSet(&cds);
    g->setCellPainter(CoresComplemento);
    g->setColumns(colunas);
    QObject::connect(g, &vesko::ui::DataSetGrid::titleClicked, pai,
                     [&cds](const QString &campo) { OrdenaGrid(&cds, &cds, campo); });
    return g;
}

// Reads the dataset's current row; commitment 120 with liquidation 2 gives "Empenho 120,
// liquidação 2".
QString descreveLiquidacao(TClientDataSet &ds) {
    return QStringLiteral("Empenho ") + ds.FieldByName(u"NEMPG")->AsString() + QStringLiteral(", liquidação ") +
           ds.FieldByName(u"NUMSUB")->AsString();
}

// The court's payroll layout takes the reference as MM/AAAA and the payroll's identifier in at most ten
// characters, fewer than the suite's columns hold: the user is told while typing, not when the
// court's file is made.
void limitaReferencias(Cadeia &cadeia) {
    // MM/AAAA takes 2 + 1 + 4 = 7 characters.
    cadeia.limite(QStringLiteral("REFFOLHA"), 7);
    cadeia.limite(QStringLiteral("FOLHA_ID_UNIDADE"), 10);
}

} // namespace

QString CondicaoFolha() {
    QStringList partes;
    for (const char *p : kPadroesFolha)
        partes << QStringLiteral("D.CATEC like '%1'").arg(QLatin1String(p));
    return u'(' + partes.join(QStringLiteral(" or ")) + u')';
}

// The text stops after the condition, with no order by, so callers can add an and clause, an order
// or both. The import uses it as it is.
QString SelectEmpenhosFolha() {
    return QStringLiteral("select S.EMPRESA, D.PKEMP, D.NEMPG, D.DATAE, D.CATEC, D.VADEM, "
                          "substring(D.PRODU from 1 for 1024) as PRODU, S.CODLO, D.REFFOLHA, D.FOLHA_ID_UNIDADE "
                          "from DESPES D join DESDIS S on S.FICHA = D.FICHA where ") +
           CondicaoFolha();
}

// ---- liquidations ------------------------------------------------------------------------------------

TFSincRefFolhaLiq::TFSincRefFolhaLiq(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("FSincRefFolhaLiq"));
    setWindowTitle(QStringLiteral("SINC"));
    resize(1100, 600);
    // The liquidation is found by its commitment, its number and the reference it had, as the suite
    // keeps it; nothing but the two references is written.
    m_liquidacao = std::make_unique<Cadeia>(QStringLiteral("Liquidacao"), &DM->Conexao, UpdateMode::WhereKeyOnly,
                                            QStringLiteral("VIEWLIQ"), QStringLiteral("PKEMP;NUMSUB;REFFOLHA"),
                                            QStringLiteral("FOLHA_ID_UNIDADE"));
    m_liquidacao->formato({QStringLiteral("VADEM")}, QStringLiteral(",#0.00"));
    limitaReferencias(*m_liquidacao);
    // The two selected fields missing from this list, REFFOLHA and FOLHA_ID_UNIDADE, are the ones
    // the import fills in.
    m_liquidacao->somenteLeitura({QStringLiteral("EMPRESA"), QStringLiteral("NEMPG"), QStringLiteral("CATEC"),
                                  QStringLiteral("PRODU"), QStringLiteral("CODLO"), QStringLiteral("PKEMP"),
                                  QStringLiteral("NUMSUB"), QStringLiteral("DATAE"), QStringLiteral("VADEM")});
    // In this form the commitments only supply values to btnImportarClick, which opens them, reads
    // them and closes them without changing a row.
    m_empenho = std::make_unique<Cadeia>(QStringLiteral("Empenho"), &DM->Conexao, UpdateMode::WhereKeyOnly,
                                         QStringLiteral("DESPES"), QStringLiteral("PKEMP"),
                                         QStringLiteral("REFFOLHA;FOLHA_ID_UNIDADE"));
    limitaReferencias(*m_empenho);

    caixa = new CaixaEntidade(this);
    cbUO = new QComboBox(this);
    cbUO->setObjectName(QStringLiteral("cbUO"));
    // Hidden until SaiEntidade finds an entity chosen, since the units listed belong to one
    // entity.
    cbUO->setVisible(false);
    edDe = new TEvDateEdit(this);
    edDe->setObjectName(QStringLiteral("edDe"));
    edAte = new TEvDateEdit(this);
    edAte->setObjectName(QStringLiteral("edAte"));
    btPesquisar = NovoBotao(QStringLiteral("Filtrar"), QStringLiteral("btPesquisar"), this);
    chFiltro = new QCheckBox(QStringLiteral("somente empenhos/liquidações sem ID Folha informada"), this);
    chFiltro->setObjectName(QStringLiteral("chFiltro"));
    // REFFOLHA is loaded but has no column: in this form it changes through the import alone.
    DBGrid1 = grade(this, m_liquidacao->cds,
                    {{QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                     {QStringLiteral("NEMPG"), QStringLiteral("Empenho")},
                     {QStringLiteral("DATAE"), QStringLiteral("Data Liquid.")},
                     {QStringLiteral("VADEM"), QStringLiteral("Valor Liq.")},
                     {QStringLiteral("CATEC"), QStringLiteral("Categoria")},
                     {QStringLiteral("PRODU"), QStringLiteral("Histórico")},
                     {QStringLiteral("FOLHA_ID_UNIDADE"), QStringLiteral("ID Folha")}});
    btnOK = NovoBotao(QStringLiteral("&OK"), QStringLiteral("btnOK"), this);
    btnVoltar = NovoBotao(QStringLiteral("&Voltar"), QStringLiteral("btnVoltar"), this);
    btnImportar = NovoBotao(QStringLiteral("Empenho"), QStringLiteral("btnImportar"), this);
    setCancelButton(btnVoltar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo(QStringLiteral("Complemento de informações de Referência da Folha - para "
                                            "Liquidações ( MM / AAAA )"),
                             this));
    auto *pesquisa = new QHBoxLayout;
    pesquisa->addWidget(caixa, 1);
    pesquisa->addWidget(new QLabel(QStringLiteral("UO:"), this));
    pesquisa->addWidget(cbUO);
    pesquisa->addWidget(new QLabel(QStringLiteral("De:"), this));
    pesquisa->addWidget(edDe);
    pesquisa->addWidget(new QLabel(QStringLiteral("Até:"), this));
    pesquisa->addWidget(edAte);
    pesquisa->addWidget(btPesquisar);
    layout->addLayout(pesquisa);
    layout->addWidget(chFiltro);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(LinhaBotoes({btnImportar}, {btnOK, btnVoltar}));

    connect(caixa, &CaixaEntidade::entidadeEscolhida, this, [this] { SaiEntidade(); });
    // Only an emptied text is acted on, so the unit query does not run at each keystroke; a chosen
    // entity arrives through entidadeEscolhida.
    connect(caixa->edEntidade, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            SaiEntidade();
    });
    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
    connect(chFiltro, &QCheckBox::clicked, this, [this] { chFiltroClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { close(); });
    connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
}

TFSincRefFolhaLiq::~TFSincRefFolhaLiq() {
    // The grid is deleted with the child widgets, after the form's own members, so it must stop
    // using the dataset of m_liquidacao before that.
    DBGrid1->setDataSet(nullptr);
}

void TFSincRefFolhaLiq::onShow() {
    centreOnScreen();
    FormShow();
}

// Loads the payroll liquidations of all entities, whatever the search fields hold.
void TFSincRefFolhaLiq::FormShow() {
    m_liquidacao->abre(kSelectLiquidacoes + CondicaoFolha() + kOrdemLiquidacoes);
}

// The units of the entity's payroll commitments; none (and no unit filter) without an entity.
void TFSincRefFolhaLiq::SaiEntidade() {
    // The old units are removed first, so none of the former entity's stay behind when the new one
    // has no units or the entity was cleared.
    cbUO->clear();
    const QString empresa = caixa->entidade();
    cbUO->setVisible(!empresa.isEmpty());
    if (empresa.isEmpty())
        return;
    TFDQuery q(QStringLiteral("sqlUO"), &DM->Conexao);
    // A unit is matched on its three parts, PODER, ORGAO and UNIDADE; distinct is needed because
    // several commitments can share one unit.
    q.setSQL(QStringLiteral("select distinct U.CODLO from DESPES D join DESDIS S on S.FICHA = D.FICHA "
                            "join TABUNIDADE U on U.PODER = S.PODER and U.ORGAO = S.ORGAO and U.UNIDADE = S.UNIDADE "
                            "where S.EMPRESA = :EMPRESA and ") +
             CondicaoFolha() + QStringLiteral(" order by U.CODLO"));
    q.ParamByName(u"EMPRESA")->setAsString(empresa);
    q.Open();
    // The blank first item stands for no choice of unit: btPesquisarClick adds no CODLO condition
    // for it.
    cbUO->addItem(QString());
    for (q.First(); !q.Eof(); q.Next())
        cbUO->addItem(q.FieldByName(u"CODLO")->AsString());
    q.Close();
}

// Each filter adds its condition and its parameter together, so that the text and the bound values
// stay matched. With entity 3, no unit and only a start date, the added text is " and S.EMPRESA =
// :EMPRESA and L.DATAE >= :DE" with two parameters; with nothing filled in, the full list comes
// back.
void TFSincRefFolhaLiq::btPesquisarClick() {
    QString condicoes;
    Cadeia::Parametros p;
    const QString empresa = caixa->entidade();
    if (!empresa.isEmpty()) {
        condicoes += QStringLiteral(" and S.EMPRESA = :EMPRESA");
        p.push_back({QStringLiteral("EMPRESA"), empresa});
        // The unit counts only within an entity. isHidden() tells whether the combo itself was
        // hidden, while isVisible() would also be false whenever the form is not on screen.
        if (!cbUO->isHidden() && !cbUO->currentText().trimmed().isEmpty()) {
            condicoes += QStringLiteral(" and S.CODLO = :CODLO");
            p.push_back({QStringLiteral("CODLO"), cbUO->currentText().trimmed()});
        }
    }
    // The two dates are inclusive bounds and independent of each other, so one alone leaves the
    // other side open.
    if (!edDe->DateEmpty()) {
        condicoes += QStringLiteral(" and L.DATAE >= :DE");
        p.push_back({QStringLiteral("DE"), edDe->Date()});
    }
    if (!edAte->DateEmpty()) {
        condicoes += QStringLiteral(" and L.DATAE <= :ATE");
        p.push_back({QStringLiteral("ATE"), edAte->Date()});
    }
    m_liquidacao->abre(kSelectLiquidacoes + CondicaoFolha() + condicoes + kOrdemLiquidacoes, p);
}

void TFSincRefFolhaLiq::chFiltroClick() {
    // Null needs its own test, as comparing it with = is never true in SQL. This list is built
    // from the payroll condition and the check box alone, without the entity, unit and dates of
    // the search.
    const QString semId = chFiltro->isChecked()
                              ? QStringLiteral(" and (L.FOLHA_ID_UNIDADE is null or L.FOLHA_ID_UNIDADE = '')")
                              : QString();
    m_liquidacao->abre(kSelectLiquidacoes + CondicaoFolha() + semId + kOrdemLiquidacoes);
    DBGrid1->setFocus();
}

// A list saved whole is read again with the filter typed; a refused row keeps the list as it is, so
// the row stays with what the user typed.
bool TFSincRefFolhaLiq::btnOKClick() {
    // What the open cell holds is part of what is saved; a refused text stops the save there.
    if (!vesko::ui::finishEditingIn(*this))
        return false;
    // SalvaComplemento works on the dataset and not on the grid, so the cell has to be finished
    // and the row submitted before it is called.
    DBGrid1->dataSetModel()->submit();
    const bool salvo = SalvaComplemento({&m_liquidacao->cds}, descreveLiquidacao);
    if (salvo)
        btPesquisarClick();
    return salvo;
}

// Copies the reference and the identifier from each commitment to its liquidations in the loaded
// list, then saves. A liquidation that the last search left out is not in liq and is not changed.
void TFSincRefFolhaLiq::btnImportarClick() {
    vesko::ui::Message pergunta;
    pergunta.kind = vesko::ui::MessageKind::MessageBox;
    pergunta.caption = QStringLiteral("Importar ?");
    pergunta.text = QStringLiteral("Importar ID Folha das notas de empenho?");
    pergunta.icon = vesko::ui::Icon::Question;
    pergunta.buttons = {vesko::ui::Button::Yes, vesko::ui::Button::No};
    // No is the default button, and any answer but Yes leaves before a row is read or changed.
    pergunta.defaultButton = vesko::ui::Button::No;
    if (vesko::ui::dialogs().show(pergunta) != vesko::ui::Button::Yes)
        return;
    m_empenho->abre(SelectEmpenhosFolha());
    TClientDataSet &emp = m_empenho->cds;
    TClientDataSet &liq = m_liquidacao->cds;
    // With no commitments the loop does nothing and the save at the end is skipped.
    const bool algum = !emp.IsEmpty();
    // Keeps the grid from following the filter and the cursor while the loop moves them.
    liq.DisableControls();
    // The loop takes over the filter of liq for its own matching, so the previous text and state
    // are noted here and put back afterwards.
    const QString filtroAnterior = liq.Filter();
    const bool filtradoAntes = liq.Filtered();
    for (emp.First(); !emp.Eof(); emp.Next()) {
        const QString ref = emp.FieldByName(u"REFFOLHA")->AsString();
        const QString id = emp.FieldByName(u"FOLHA_ID_UNIDADE")->AsString();
        // Entity 1 and commitment 250 give "EMPRESA = 1 and NEMPG = 250", which leaves only that
        // commitment's liquidations to walk through. This replaces any earlier filter, so rows
        // that one had hidden are filled in too.
        liq.setFilter(QStringLiteral("EMPRESA = %1 and NEMPG = %2")
                          .arg(emp.FieldByName(u"EMPRESA")->AsLargeInt())
                          .arg(emp.FieldByName(u"NEMPG")->AsLargeInt()));
        liq.setFiltered(true);
        // The two edited fields are not part of the filter, so posting a row does not drop it from
        // the set being walked.
        for (liq.First(); !liq.Eof(); liq.Next()) {
            liq.Edit();
            // A blank value in the commitment is not copied, so it does not erase what the
            // liquidation already has.
            if (!ref.trimmed().isEmpty())
                liq.FieldByName(u"REFFOLHA")->setAsString(ref);
            if (!id.trimmed().isEmpty())
                liq.FieldByName(u"FOLHA_ID_UNIDADE")->setAsString(id);
            liq.Post();
        }
    }
    liq.setFilter(filtroAnterior);
    liq.setFiltered(filtradoAntes);
    liq.First();
    liq.EnableControls();
    if (algum) {
        emp.Close();
        // The save covers every pending change in the list, edits typed before the import
        // included.
        btnOKClick();
    }
}

// ---- commitments -------------------------------------------------------------------------------------

TFSincRefFolha::TFSincRefFolha(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("FSincRefFolha"));
    setWindowTitle(QStringLiteral("SINC"));
    resize(1100, 600);
    // Here the same Cadeia feeds the grid and writes the rows. The key is PKEMP alone, so REFFOLHA
    // plays no part in finding the row, unlike in the liquidation form.
    m_empenho = std::make_unique<Cadeia>(QStringLiteral("Empenho"), &DM->Conexao, UpdateMode::WhereKeyOnly,
                                         QStringLiteral("DESPES"), QStringLiteral("PKEMP"),
                                         QStringLiteral("REFFOLHA;FOLHA_ID_UNIDADE"));
    limitaReferencias(*m_empenho);
    m_empenho->formato({QStringLiteral("VADEM")}, QStringLiteral(",#0.00"));
    // PKEMP has no column in the grid but has to stay in the SELECT, as it identifies the row to
    // write.
    m_empenho->somenteLeitura({QStringLiteral("EMPRESA"), QStringLiteral("PKEMP"), QStringLiteral("NEMPG"),
                               QStringLiteral("DATAE"), QStringLiteral("CATEC"), QStringLiteral("VADEM"),
                               QStringLiteral("PRODU"), QStringLiteral("CODLO")});
    caixa = new CaixaEntidade(this);
    btPesquisar = NovoBotao(QStringLiteral("Filtrar"), QStringLiteral("btPesquisar"), this);
    chFiltro = new QCheckBox(QStringLiteral("somente empenhos sem Referência da Folha informada"), this);
    chFiltro->setObjectName(QStringLiteral("chFiltro"));
    // Both payroll fields have a column here, so either can be typed, within the lengths set by
    // limitaReferencias.
    DBGrid1 = grade(this, m_empenho->cds,
                    {{QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA")},
                     {QStringLiteral("NEMPG"), QStringLiteral("Empenho")},
                     {QStringLiteral("DATAE"), QStringLiteral("Data Emissão")},
                     {QStringLiteral("VADEM"), QStringLiteral("Valor")},
                     {QStringLiteral("CATEC"), QStringLiteral("Categoria")},
                     {QStringLiteral("PRODU"), QStringLiteral("Histórico")},
                     {QStringLiteral("REFFOLHA"), QStringLiteral("Ref. MM/AAAA")},
                     {QStringLiteral("FOLHA_ID_UNIDADE"), QStringLiteral("ID Folha")}});
    btnOK = NovoBotao(QStringLiteral("&OK"), QStringLiteral("btnOK"), this);
    btnVoltar = NovoBotao(QStringLiteral("&Voltar"), QStringLiteral("btnVoltar"), this);
    setCancelButton(btnVoltar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo(QStringLiteral("Complemento de informações de Referência da Folha - para "
                                            "Empenhos ( MM / AAAA )"),
                             this));
    auto *pesquisa = new QHBoxLayout;
    pesquisa->addWidget(caixa, 1);
    pesquisa->addWidget(btPesquisar);
    layout->addLayout(pesquisa);
    layout->addWidget(chFiltro);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(LinhaBotoes({}, {btnOK, btnVoltar}));
    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
    connect(chFiltro, &QCheckBox::clicked, this, [this] { chFiltroClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { close(); });
}

TFSincRefFolha::~TFSincRefFolha() {
    // As in the liquidation form, the grid outlives the form's own members and is detached before
    // they go.
    DBGrid1->setDataSet(nullptr);
}

void TFSincRefFolha::onShow() {
    centreOnScreen();
    FormShow();
}

void TFSincRefFolha::FormShow() {
    m_empenho->abre(SelectEmpenhosFolha() + QStringLiteral(" order by S.EMPRESA, D.NEMPG"));
}

void TFSincRefFolha::btPesquisarClick() {
    const QString empresa = caixa->entidade();
    // Without an entity the search falls back to the full list, so the parameter is bound only
    // when its condition is in the text.
    if (empresa.isEmpty()) {
        FormShow();
        return;
    }
    // The and can follow directly because SelectEmpenhosFolha ends in a parenthesised condition.
    m_empenho->abre(SelectEmpenhosFolha() + QStringLiteral(" and S.EMPRESA = :EMPRESA order by S.EMPRESA, D.NEMPG"),
                    {{QStringLiteral("EMPRESA"), empresa}});
}

// The test here is on REFFOLHA, whereas the check box of the liquidation form tests
// FOLHA_ID_UNIDADE. Unticking the box loads the commitments of all entities again, without the
// entity searched for.
void TFSincRefFolha::chFiltroClick() {
    m_empenho->abre(SelectEmpenhosFolha() +
                    (chFiltro->isChecked() ? QStringLiteral(" and (D.REFFOLHA is null or D.REFFOLHA = '')")
                                           : QString()) +
                    QStringLiteral(" order by S.EMPRESA, D.NEMPG"));
    DBGrid1->setFocus();
}

bool TFSincRefFolha::btnOKClick() {
    // What the open cell holds is part of what is saved; a refused text stops the save there.
    if (!vesko::ui::finishEditingIn(*this))
        return false;
    // The row is handed to the dataset before the save reads it. The list is not loaded again
    // afterwards, so a row filled in while the check box is on stays in view.
    DBGrid1->dataSetModel()->submit();
    return SalvaComplemento({&m_empenho->cds}, [](TClientDataSet &ds) {
        return QStringLiteral("Empenho ") + ds.FieldByName(u"NEMPG")->AsString();
    });
}
