/*
 * Builds the report hub's window and turns a choice in one of its lists into an opened report form
 * or a message. On each show the form's tag picks the page, and with it the month, folder and
 * period settings. A list click, the print button or a print-all button then leads to executaItem,
 * which gathers the period, entity and codes through filtros() and opens the item's target. The
 * period lives in dtIni and DtFim, the output path in ArquivoCSV and the checked vínculo codes in
 * ving and vinc, so the month, folder and code handlers must have run before a report reads them.
 */
#include "shell/main/TFrmAnexos.h"
#include "platform/ui/PaintNow.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "core/modules/funcoes.h"
#include "platform/data/TFDQuery.h"
#include "platform/sys/Convert.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ProgressBar.h"
#include "shell/main/RegrasPrincipal.h"
#include "shell/main/TFrmPrincipalMA.h"
#include "shell/main/TfrmAguardeVista.h"
#include "shell/main/Tfrmaguarde.h"
#include "shell/main/Tfrmcal.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace RegrasAnexos;
using vesko::ui::Icon;
using vesko::ui::MessageKind;
using vesko::ui::namedLabel;
using vesko::ui::showMessageBox;

// The constructor leaves this pointer alone, so the code that creates the hub has to set it. The
// destructor takes care of clearing it.
TFrmAnexos *FrmAnexos = nullptr;

namespace {

// The object name is set apart from the visible text, so a caption can change without breaking a
// look-up by name. The parent owns the button.
QPushButton *botao(const QString &texto, const QString &nome, QWidget *pai) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

// Freezes the hub's re-entry into a focus-out handler while that handler shows a message or a
// look-up: the focus leaving the edit for the message box must not run the check a second time.
class Guarda {
public:
    // m_livre must take the old value of the flag before the body raises it. With the flag down,
    // the first guard gets m_livre = true; a second one built while the first lives finds it
    // raised and gets false, and its handler returns at once.
    explicit Guarda(bool &flag) : m_flag(flag), m_livre(!flag) { m_flag = true; }
    // Only the guard that raised the flag lowers it. If a nested guard lowered it too, the outer
    // handler would lose its protection while its message or look-up is still open.
    ~Guarda() {
        if (m_livre)
            m_flag = false;
    }
    bool livre() const { return m_livre; }

private:
    bool &m_flag;
    bool m_livre;
};

// One flag serves both vínculo handlers, so while the group is being checked, leaving the code
// edit starts no check either, and the other way round.
bool g_saindo = false;

} // namespace

// The widgets are built first and do not need the data module; without DM the form still exists,
// but Qr is not created and qrCliente is not opened.
TFrmAnexos::TFrmAnexos(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("FrmAnexos"));
    setWindowTitle(QStringLiteral("FrmAnexos"));
    montaTela();
    // Creation: the query of the vínculo checks, and the installation record the periods come from.
    if (DM) {
        Qr = std::make_unique<vesko::data::TFDQuery>(QStringLiteral("Qr"), &DM->Conexao);
        if (!DM->qrCliente.Active())
            DM->qrCliente.Open();
    }
}

// The pointer is cleared only when it still points at this instance, so destroying an older hub
// does not wipe out the pointer to a newer one.
TFrmAnexos::~TFrmAnexos() {
    if (FrmAnexos == this)
        FrmAnexos = nullptr;
}

// Builds one two-column list owned by pai. The page given here only chooses the column titles; the
// rows come from itens.
QTreeWidget *TFrmAnexos::lista(const QString &nome, Pagina pagina, const QList<Item> &itens, QWidget *pai) {
    auto *l = new QTreeWidget(pai);
    l->setObjectName(nome);
    l->setRootIsDecorated(false);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setHeaderLabels(ColunasDaLista(pagina));
    // The number column takes what its title and numbers need (fitted when the form shows), leaving
    // the rest to the descriptions, the longest of which are what the user reads to choose.
    l->header()->setStretchLastSection(true);
    // Rows are added in the order of the rules' list, and the handlers use a row's position as its
    // index into that list. Sorting, filtering or inserting rows here would make a click open a
    // different item.
    for (const Item &item : itens)
        new QTreeWidgetItem(l, {item.coluna1, item.coluna2});
    return l;
}

void TFrmAnexos::montaTela() {
    PgPrinc = new QTabWidget(this);
    PgPrinc->setObjectName(QStringLiteral("PgPrinc"));
    // The pages stay hidden until FormShow has read the tag and knows which one to present.
    PgPrinc->setVisible(false);

    Ts09 = new QWidget(PgPrinc);
    Ts09->setObjectName(QStringLiteral("Ts09"));
    PG = new QTabWidget(Ts09);
    PG->setObjectName(QStringLiteral("PG"));
    (new QVBoxLayout(Ts09))->addWidget(PG);

    tbMensais = new QWidget(PG);
    tbMensais->setObjectName(QStringLiteral("tbMensais"));
    lstMensais = lista(QStringLiteral("lstMensais"), Mensais, ItensMensais(), tbMensais);
    btnImprimirTodosMensais =
        botao(QStringLiteral("&Imprimir Todos"), QStringLiteral("btnImprimirTodosMensais"), tbMensais);
    Barra = new QWidget(tbMensais);
    Barra->setObjectName(QStringLiteral("Barra"));
    ProgressBar1 = new vesko::ui::ProgressBar(Barra);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    (new QHBoxLayout(Barra))->addWidget(ProgressBar1);
    auto *colunaMensais = new QVBoxLayout(tbMensais);
    colunaMensais->addWidget(lstMensais, 1);
    auto *rodapeMensais = new QHBoxLayout;
    rodapeMensais->addWidget(Barra, 1);
    rodapeMensais->addWidget(btnImprimirTodosMensais);
    colunaMensais->addLayout(rodapeMensais);

    tbAnuais = new QWidget(PG);
    tbAnuais->setObjectName(QStringLiteral("tbAnuais"));
    lstAnuais = lista(QStringLiteral("lstAnuais"), Anuais, ItensAnuais(), tbAnuais);
    btnImprimirTodosAnuais =
        botao(QStringLiteral("Imprimir Todos"), QStringLiteral("btnImprimirTodosAnuais"), tbAnuais);
    auto *colunaAnuais = new QVBoxLayout(tbAnuais);
    colunaAnuais->addWidget(lstAnuais, 1);
    colunaAnuais->addWidget(btnImprimirTodosAnuais, 0, Qt::AlignRight);

    tbDemonstrativos = new QWidget(PG);
    tbDemonstrativos->setObjectName(QStringLiteral("tbDemonstrativos"));
    lst092005 = lista(QStringLiteral("lst092005"), Demonstrativos, ItensDemonstrativos(), tbDemonstrativos);
    (new QVBoxLayout(tbDemonstrativos))->addWidget(lst092005);

    // The calendar annexes' tab was never shown; it is kept with its list.
    tbCalendarios = new QWidget(PG);
    tbCalendarios->setObjectName(QStringLiteral("tbCalendarios"));
    lstCalen = lista(QStringLiteral("lstCalen"), Mensais, ItensCalendario(), tbCalendarios);
    (new QVBoxLayout(tbCalendarios))->addWidget(lstCalen);

    PG->addTab(tbMensais, QStringLiteral("Mensais"));
    PG->addTab(tbAnuais, QStringLiteral("Anuais"));
    PG->addTab(tbDemonstrativos, QStringLiteral("Demonstrativos"));
    PG->addTab(tbCalendarios, QStringLiteral("Calendarios"));
    // Index 3 is the fourth tab added above, so this call depends on the order of the addTab
    // calls. mostraSomente hides the tab again whenever it picks another inner tab.
    PG->setTabVisible(3, false);

    Ts46 = new QWidget(PgPrinc);
    Ts46->setObjectName(QStringLiteral("Ts46"));
    List46 = lista(QStringLiteral("List46"), IN46, ItensIN46(), Ts46);
    (new QVBoxLayout(Ts46))->addWidget(List46);
    Ts52 = new QWidget(PgPrinc);
    Ts52->setObjectName(QStringLiteral("Ts52"));
    List52 = lista(QStringLiteral("List52"), IN52, ItensIN52(), Ts52);
    (new QVBoxLayout(Ts52))->addWidget(List52);
    PgPrinc->addTab(Ts09, QStringLiteral("     IN 09/2005     "));
    PgPrinc->addTab(Ts46, QStringLiteral("      IN 46/2017      "));
    PgPrinc->addTab(Ts52, QStringLiteral("IN 52/2017"));

    // Filters.
    auto *grpVinculo = new QGroupBox(QStringLiteral("Vinc Receita/Despesa"), this);
    grpVinculo->setObjectName(QStringLiteral("grpVinculo"));
    editvincpre = new QLineEdit(grpVinculo);
    editvincpre->setObjectName(QStringLiteral("editvincpre"));
    editvinccod = new QLineEdit(grpVinculo);
    editvinccod->setObjectName(QStringLiteral("editvinccod"));
    LGRUPO = namedLabel(QString(), QStringLiteral("LGRUPO"), grpVinculo);
    LCODIGO = namedLabel(QString(), QStringLiteral("LCODIGO"), grpVinculo);
    btnconsultaPre = botao(QStringLiteral("..."), QStringLiteral("btnconsultaPre"), grpVinculo);
    auto *gradeVinculo = new QGridLayout(grpVinculo);
    gradeVinculo->addWidget(editvincpre, 0, 0);
    gradeVinculo->addWidget(LGRUPO, 0, 1);
    gradeVinculo->addWidget(btnconsultaPre, 0, 2);
    gradeVinculo->addWidget(editvinccod, 1, 0);
    gradeVinculo->addWidget(LCODIGO, 1, 1);
    gradeVinculo->setColumnStretch(1, 1);

    PnCaminho = new QGroupBox(QStringLiteral("Informe a pasta onde os arquivos serão salvos"), this);
    PnCaminho->setObjectName(QStringLiteral("PnCaminho"));
    edCaminho = new QLineEdit(PnCaminho);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    edCaminho->setToolTip(HintCaminho());
    btnAbrir = botao(QStringLiteral("..."), QStringLiteral("btnAbrir"), PnCaminho);
    auto *linhaCaminho = new QHBoxLayout(PnCaminho);
    linhaCaminho->addWidget(edCaminho, 1);
    linhaCaminho->addWidget(btnAbrir);
    PnCaminho->setVisible(false);

    grpMes = new QGroupBox(QStringLiteral("Mês"), this);
    grpMes->setObjectName(QStringLiteral("grpMes"));
    cboMes = new QComboBox(grpMes);
    cboMes->setObjectName(QStringLiteral("cboMes"));
    cboMes->addItems(Meses());
    (new QHBoxLayout(grpMes))->addWidget(cboMes);

    GrpFonteRecurso = new QGroupBox(QStringLiteral(" Fonte de Recurso "), this);
    GrpFonteRecurso->setObjectName(QStringLiteral("GrpFonteRecurso"));
    auto *gradeFonte = new QGridLayout(GrpFonteRecurso);
    const QStringList titulos{QStringLiteral("IdUso:"), QStringLiteral("Grupo:"), QStringLiteral("Código:"),
                              QStringLiteral("Detalh.:")};
    // Row i of the grid, edFontes, lblFontes and Fontes() all share one index, which the button's
    // lambda captures by value. filtros() reads positions 0 to 3 as use, group, code and detail,
    // so the order of Fontes() must match these titles, and there must be a title for each source.
    for (int i = 0; i < Fontes().size(); ++i) {
        const Fonte &f = Fontes().at(i);
        auto *edit = new QLineEdit(GrpFonteRecurso);
        edit->setObjectName(f.edit);
        // The edits have no exit signal of their own here; eventFilter watches their FocusOut and
        // calls EdFonteExit with the edit's position.
        edit->installEventFilter(this);
        auto *descricao = namedLabel(QString(), f.label, GrpFonteRecurso);
        auto *b = botao(QStringLiteral("..."), f.botao, GrpFonteRecurso);
        connect(b, &QPushButton::clicked, this, [this, i] { btnFonteClick(i); });
        gradeFonte->addWidget(new QLabel(titulos.at(i), GrpFonteRecurso), i, 0);
        gradeFonte->addWidget(edit, i, 1);
        gradeFonte->addWidget(b, i, 2);
        gradeFonte->addWidget(descricao, i, 3);
        edFontes << edit;
        lblFontes << descricao;
    }
    gradeFonte->setColumnStretch(3, 1);
    GrpFonteRecurso->setVisible(false);

    btnEntidade = botao(QStringLiteral("Entidade"), QStringLiteral("btnEntidade"), this);
    btnImprimir = botao(QStringLiteral("Dados / Imprimir"), QStringLiteral("btnImprimir"), this);

    auto *filtros = new QVBoxLayout;
    filtros->addWidget(grpVinculo);
    filtros->addWidget(PnCaminho);
    filtros->addWidget(grpMes);
    filtros->addWidget(GrpFonteRecurso);
    filtros->addWidget(btnEntidade);
    filtros->addStretch(1);
    auto *meio = new QHBoxLayout;
    meio->addWidget(PgPrinc, 1);
    meio->addLayout(filtros);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(meio, 1);
    layout->addWidget(btnImprimir, 0, Qt::AlignRight);

    editvincpre->installEventFilter(this);
    editvinccod->installEventFilter(this);
    // activated fires only when the user picks a month. The setCurrentIndex calls in FormShow
    // therefore leave the period and DATACARGO as they are, and a period for the page has to be
    // applied separately.
    connect(cboMes, &QComboBox::activated, this, [this] { cboMesChange(); });
    connect(lstMensais, &QTreeWidget::itemClicked, this, [this] { lstMensaisClick(); });
    connect(List46, &QTreeWidget::itemClicked, this, [this] { List46Click(); });
    connect(List52, &QTreeWidget::itemClicked, this, [this] { List52Click(); });
    // These two lists pass the clicked row on and run it at once, whereas a click on the monthly,
    // IN 46 or IN 52 list only prepares the choice for the print button.
    connect(lst092005, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { lst092005Click(lst092005->indexOfTopLevelItem(item)); });
    connect(lstCalen, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { lstCalenClick(lstCalen->indexOfTopLevelItem(item)); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnAbrir, &QPushButton::clicked, this, [this] { btnAbrirClick(); });
    connect(btnEntidade, &QPushButton::clicked, this, [this] { btnEntidadeClick(); });
    connect(btnconsultaPre, &QPushButton::clicked, this, [this] { btnconsultaPreClick(); });
    connect(btnImprimirTodosMensais, &QPushButton::clicked, this, [this] { btnImprimirTodosMensaisClick(); });
    connect(btnImprimirTodosAnuais, &QPushButton::clicked, this, [this] { btnImprimirTodosAnuaisClick(); });
}

// --- showing and periods ----------------------------------------------------------------------------

void TFrmAnexos::onShow() {
    FormShow();
}

// Leaves one outer tab visible and, when abaInterna is given, one inner tab. With a null
// abaInterna the inner tabs keep their earlier state, which does not matter for the pages that
// have none.
void TFrmAnexos::mostraSomente(QWidget *aba, QWidget *abaInterna) {
    for (int i = 0; i < PgPrinc->count(); ++i)
        PgPrinc->setTabVisible(i, PgPrinc->widget(i) == aba);
    PgPrinc->setCurrentWidget(aba);
    if (abaInterna) {
        for (int i = 0; i < PG->count(); ++i)
            PG->setTabVisible(i, PG->widget(i) == abaInterna);
        PG->setCurrentWidget(abaInterna);
    }
}

// The filter edits take no more than their columns hold: a longer code exists nowhere, and typing it
// would only end in the database's refusal.
void TFrmAnexos::limitaAsColunas() {
    if (!DM || !DM->Conexao.Connected())
        return;
    // An unknown or non-positive column length leaves the edit's limit untouched; a limit of 0
    // would block typing altogether.
    auto limita = [](QLineEdit *edit, std::optional<int> tamanho) {
        if (tamanho && *tamanho > 0)
            edit->setMaxLength(*tamanho);
    };
    vesko::data::TFDConnection &c = DM->Conexao;
    limita(editvincpre, c.textColumnLength(QStringLiteral("VINGRUPO"), QStringLiteral("VINGRUPO")));
    limita(editvinccod, c.textColumnLength(QStringLiteral("VINCODIGO"), QStringLiteral("VINCODIGO")));
    for (int i = 0; i < Fontes().size(); ++i)
        limita(edFontes.at(i), c.textColumnLength(Fontes().at(i).tabela, Fontes().at(i).codigo));
}

// Resets the filters, then applies what ApresentacaoDaPagina answers for the tag, so the tag must
// be set before the form is shown. A page that is not visible ends here with the month at the
// first entry and the period unchanged.
void TFrmAnexos::FormShow() {
    limitaAsColunas();
    for (QLabel *l : lblFontes)
        l->clear();
    GrpFonteRecurso->setVisible(false);
    cboMes->setCurrentIndex(0);

    const Apresentacao a = ApresentacaoDaPagina(tag());
    PgPrinc->setVisible(a.visivel);
    if (!a.visivel)
        return;
    // Any outer name other than Ts46 and Ts52 falls back to Ts09, and an unknown inner name gives
    // nullptr, which mostraSomente takes as no inner tab to choose.
    QWidget *aba = a.aba == QLatin1String("Ts46") ? Ts46 : a.aba == QLatin1String("Ts52") ? Ts52 : Ts09;
    QWidget *interna = a.abaInterna == QLatin1String("tbMensais")          ? tbMensais
                       : a.abaInterna == QLatin1String("tbAnuais")         ? tbAnuais
                       : a.abaInterna == QLatin1String("tbDemonstrativos") ? tbDemonstrativos
                                                                           : nullptr;
    mostraSomente(aba, interna);
    grpMes->setVisible(a.mostraMes);
    // Replaces the first entry selected above with the page's own month. An index of -1 leaves the
    // box without a month, the state that mesInformado refuses.
    cboMes->setCurrentIndex(a.mes);
    PnCaminho->setVisible(a.mostraCaminho);
    // The period here comes from AnoExercicio, while the list clicks and the month box work from
    // the installation record's MEXER. A page without anoInteiro keeps the period it had before.
    if (a.anoInteiro)
        aplicaPeriodo(AnoInteiro(vesko::convert::strToInt(AnoExercicio)));
}

void TFrmAnexos::aplicaPeriodo(const Periodo &periodo) {
    dtIni = periodo.dtIni;
    DtFim = periodo.DtFim;
}

// Opens qrCliente when it is closed, so callers need not care about its state. Without the data
// module the year falls back to AnoExercicio.
QString TFrmAnexos::anoInstalacao() const {
    if (!DM)
        return AnoExercicio;
    if (!DM->qrCliente.Active())
        DM->qrCliente.Open();
    return DM->qrCliente.FieldByName(u"MEXER")->AsString();
}

void TFrmAnexos::anoInteiroDaInstalacao() {
    aplicaPeriodo(AnoInteiro(vesko::convert::strToInt(anoInstalacao())));
}

// Works out the period from the month's name and the installation year. DATACARGO goes to the data
// module as well, where the signatories' date is kept; the next click on the monthly list reopens
// CdsCargos.
void TFrmAnexos::cboMesChange() {
    if (cboMes->currentIndex() < 0)
        return;
    const Periodo p = PeriodoDoMes(cboMes->currentText(), vesko::convert::strToInt(anoInstalacao()));
    aplicaPeriodo(p);
    if (DM)
        DM->DATACARGO = p.DATACARGO;
}

// A tree can have a current item that is not selected, so both are tested. The answer is the row's
// position, or -1 when nothing is chosen, which ImprimeItem treats as no choice.
int TFrmAnexos::indice(QTreeWidget *lista) const {
    QTreeWidgetItem *atual = lista->currentItem();
    return atual && atual->isSelected() ? lista->indexOfTopLevelItem(atual) : -1;
}

// Besides answering, it warns and moves the focus to the month box, so a caller only has to stop
// on false.
bool TFrmAnexos::mesInformado() {
    if (cboMes->currentIndex() >= 0)
        return true;
    showMessageBox(CaptionValidacao(), MensagemSemMes(), Icon::Warning);
    cboMes->setFocus();
    return false;
}

void TFrmAnexos::lstMensaisClick() {
    // The signatories are recomputed for the date and entity now chosen.
    if (DM) {
        // The data set has to be closed first: opening one that is already open would not run it
        // again.
        DM->CdsCargos.Close();
        DM->CdsCargos.Open();
    }
    // The source-of-funds filters matter to one annex only, so choosing any other row hides them
    // again. Their texts are not cleared, and filtros() still reads them.
    GrpFonteRecurso->setVisible(indice(lstMensais) == kItemAnexoIII);
    // The result is ignored on purpose of the flow: a click only gives an early warning, and
    // ImprimeItem makes the check that stops the report.
    mesInformado();
}

// Choosing an item sets the period back to the whole installation year, replacing a month picked
// earlier. A month picked after the click narrows it again, so the last of the two actions
// decides.
void TFrmAnexos::List46Click() {
    anoInteiroDaInstalacao();
}

void TFrmAnexos::List52Click() {
    anoInteiroDaInstalacao();
}

// The range test covers the -1 that indexOfTopLevelItem gives for an item that is not a top-level
// row.
void TFrmAnexos::lst092005Click(int i) {
    if (i >= 0 && i < ItensDemonstrativos().size())
        executaItem(ItensDemonstrativos().at(i));
}

void TFrmAnexos::lstCalenClick(int i) {
    if (i >= 0 && i < ItensCalendario().size())
        executaItem(ItensCalendario().at(i));
}

// The bar's panel works opposite to the flag: it is enabled while editing is off and disabled
// while editing is on.
void TFrmAnexos::DefineEdicao(bool habilitada) {
    Barra->setEnabled(!habilitada);
}

// --- dispatch -------------------------------------------------------------------------------------

void TFrmAnexos::btnImprimirClick() {
    QWidget *aba = PgPrinc->currentWidget();
    if (aba == Ts09) {
        if (PG->currentWidget() == tbMensais)
            ImprimeItem(NomePaginaMensais(), indice(lstMensais));
        else if (PG->currentWidget() == tbAnuais)
            ImprimeItem(NomePaginaAnuais(), indice(lstAnuais));
        // the demonstratives open on their click
    } else if (aba == Ts46) {
        ImprimeItem(NomePagina46(), indice(List46));
    } else if (aba == Ts52) {
        ImprimeItem(NomePagina52(), indice(List52));
    }
}

// Takes a page name in any case, finds its items and runs number i. An unknown page returns
// silently; a missing or out-of-range choice also does, except on TS52, which shows a warning.
void TFrmAnexos::ImprimeItem(const QString &pagina, int i) {
    const QString nome = pagina.toUpper();
    const bool mensais = nome == QLatin1String("TBMENSAIS");
    // Both inner pages live inside Ts09, so a request for one of them is dropped while another
    // outer page is showing.
    if ((mensais || nome == QLatin1String("TBANUAIS")) && PgPrinc->currentWidget() != Ts09)
        return;
    const QList<Item> *itens = ItensDaPagina(nome);
    if (!itens)
        return;
    if (i < 0 || i >= itens->size()) {
        if (nome == QLatin1String("TS52"))
            Mensagem(MensagemOpcaoInvalida(), DialogType::Warning);
        return;
    }
    // A monthly annex is the month's: without one its period would silently be the whole year.
    if (mensais && itens->at(i).tipo == Tipo::Formulario && !mesInformado())
        return;
    executaItem(itens->at(i));
}

// Takes a snapshot of the screen and the globals at the moment of the call. It is const and does
// not open qrCliente: with the query closed, empresaInstalacao stays empty and the year comes from
// AnoExercicio.
Filtros TFrmAnexos::filtros() const {
    Filtros f;
    f.dtIni = dtIni;
    f.DtFim = DtFim;
    f.mes = cboMes->currentIndex() < 0 ? QString() : cboMes->currentText();
    f.indiceMes = cboMes->currentIndex();
    f.codEmpresa = CodEmpresa;
    f.nomeEmpresa = NomeEmpresa;
    f.grupoVinculo = editvincpre->text();
    f.codigoVinculo = editvinccod->text();
    // The look-up's confirmed codes travel next to the raw texts of the edits, and CamposPara has
    // both to draw on.
    f.ving = ving;
    f.vinc = vinc;
    f.fonIndUso = edFontes.at(0)->text();
    f.fonGrupo = edFontes.at(1)->text();
    f.fonCodigo = edFontes.at(2)->text();
    f.fonRo = edFontes.at(3)->text();
    if (DM && DM->qrCliente.Active()) {
        f.empresaInstalacao = DM->qrCliente.FieldByName(u"EMPRESA")->AsString();
        f.anoInstalacao = DM->qrCliente.FieldByName(u"MEXER")->AsString();
    } else {
        f.anoInstalacao = AnoExercicio;
    }
    return f;
}

// Message items end inside the switch. For a form the order is folder check, installation record,
// wait window, then the form, so an invalid folder stops everything before a window appears.
void TFrmAnexos::executaItem(const Item &item) {
    switch (item.tipo) {
    case Tipo::Informacao:
        showMessageBox(item.caption, item.texto, Icon::Information);
        return;
    case Tipo::Simples:
        vesko::ui::showPlainMessage(item.texto);
        return;
    case Tipo::Formulario:
        break;
    }
    if (item.arquivo && !PreparaArquivoCSV(item.coluna1, false))
        return;
    if (item.pasta) {
        if (!ValidaPasta())
            return;
        // ValidaPasta leaves the path as typed in ArquivoCSV; these items work on a whole folder,
        // so the path is cut down to its folder part.
        ArquivoCSV = PastaDe(ArquivoCSV);
    }
    // Must come before filtros(), which reads the installation's entity and year only from an open
    // query.
    if (DM && !DM->qrCliente.Active())
        DM->qrCliente.Open();

    // The wait window has two owners in view, the pointer and the Qt parent. The pointer destroys
    // it at the end of this method, and a destroyed child removes itself from its parent, so it is
    // deleted once.
    std::unique_ptr<TForm> espera;
    if (item.espera == Espera::Calculando)
        espera = std::make_unique<Tfrmcal>(this);
    else if (item.espera == Espera::Aguarde)
        espera = std::make_unique<Tfrmaguarde>(this);
    if (espera) {
        espera->show();
        // openForm follows at once, before the event loop has a turn, so without this forced
        // painting the window could stay blank during the work.
        vesko::ui::paintNow(espera.get());
    }
    vesko::forms::openForm(item.alvo, CamposPara(item, filtros()));
    if (espera)
        espera->close();
    if (item.liberaAguardeVista && frmAguardeVista)
        delete frmAguardeVista;
}

// --- IN 52/2017 output folder ----------------------------------------------------------------------

bool TFrmAnexos::ValidaPasta() {
    const QString caminho = CaminhoDigitado(edCaminho->text());
    const QString pasta = PastaDe(caminho);
    if (!pasta.isEmpty() && QDir(pasta).exists()) {
        ArquivoCSV = caminho;
        return true;
    }
    Mensagem(MensagemPastaInvalida(), DialogType::Warning);
    btnAbrirClick();
    return false;
}

// Builds the item's file path from the checked path and the item's code. With mostraEspera the
// wait window is still open on return; executaItem deletes it after an item marked
// liberaAguardeVista.
bool TFrmAnexos::PreparaArquivoCSV(const QString &codigo, bool mostraEspera) {
    if (!ValidaPasta())
        return false;
    // ValidaPasta has just reset ArquivoCSV from the edit, so each item's name starts from the
    // typed path and not from the name made for the item before it.
    ArquivoCSV = ArquivoDoItem(ArquivoCSV, codigo);
    if (mostraEspera) {
        frmAguardeVista = new TfrmAguardeVista(this);
        frmAguardeVista->show();
        vesko::ui::paintNow(frmAguardeVista);
    }
    return true;
}

void TFrmAnexos::btnAbrirClick() {
    const vesko::forms::FormResult r = vesko::forms::openResultForm(QStringLiteral("TfrmOpenDiretorio"));
    const QString pasta =
        vesko::forms::fieldValue(r.values, QStringLiteral("DiretorioSelecionado")).toString();
    // The modal result is not consulted; an empty answer or a folder that does not exist leaves
    // the edit and ArquivoCSV as they were.
    if (!pasta.isEmpty() && QDir(pasta).exists()) {
        edCaminho->setText(pasta);
        ArquivoCSV = pasta;
    }
}

// --- entity and filters ----------------------------------------------------------------------------

void TFrmAnexos::btnEntidadeClick() {
    // The chooser's answer changes the global entity, which filtros() reads later, so the main
    // window's display is refreshed right after it. A cancelled choice keeps the current entity.
    RegrasPrincipal::AplicaEntidadeEscolhida(vesko::forms::openResultForm(QStringLiteral("TFrmEntidade")));
    if (FrmPrincipalMA)
        FrmPrincipalMA->MostraEntidade();
}

// A confirmed look-up fills the edits, the descriptions and the codes ving and vinc together, so
// they agree without a further query. Any other result changes none of them; the focus returns to
// the group edit either way.
void TFrmAnexos::btnconsultaPreClick() {
    const vesko::forms::FormResult r = vesko::forms::openResultForm(QStringLiteral("TFrmPesquisaVinculo"));
    if (r.modalResult == mrOk) {
        auto valor = [&r](const char *campo) {
            return vesko::forms::fieldValue(r.values, QString::fromLatin1(campo)).toString();
        };
        editvincpre->setText(valor("vingrupo"));
        editvinccod->setText(valor("vincodigo"));
        LGRUPO->setText(valor("vinGRUPONOME"));
        LCODIGO->setText(valor("vinCODIGONOME"));
        ving = valor("vingrupo");
        vinc = valor("vincodigo");
    }
    editvincpre->setFocus();
}

// The typed codes are bound as texts wider than the columns: a code too long for its column is a code
// that does not exist, not a database error.
void TFrmAnexos::editvincpreExit() {
    Guarda guarda(g_saindo);
    if (!guarda.livre())
        return;
    const QString grupo = editvincpre->text();
    if (EstaEmBranco(grupo)) {
        LGRUPO->clear();
        return;
    }
    Qr->Close();
    Qr->setSQL(QStringLiteral(
        "SELECT VINGRUPO, VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = CAST(:VINGRUPO AS VARCHAR(100))"));
    Qr->ParamByName(u"VINGRUPO")->setAsString(grupo);
    Qr->Open();
    if (!Qr->IsEmpty()) {
        LGRUPO->setText(Qr->FieldByName(u"VINGRUPONOME")->AsString());
        // The code is taken from the row and not from the edit, so ving holds the value as the
        // table has it.
        ving = Qr->FieldByName(u"VINGRUPO")->AsString();
        Qr->Close();
        return;
    }
    Qr->Close();
    Mensagem(MensagemGrupoInvalido(), DialogType::Warning);
    ving.clear();
    LGRUPO->clear();
    editvincpre->clear();
    btnconsultaPreClick();
}

// Works like the group check, but a code exists only within a group, so the query pairs it with
// the text now in editvincpre. The same code can be accepted under one group and refused under
// another. A refused code is cleared without opening the look-up.
void TFrmAnexos::editvinccodExit() {
    Guarda guarda(g_saindo);
    if (!guarda.livre())
        return;
    const QString codigo = editvinccod->text();
    if (EstaEmBranco(codigo)) {
        LCODIGO->clear();
        return;
    }
    Qr->Close();
    Qr->setSQL(QStringLiteral(
        "SELECT VINCODIGO, VINCODIGONOME FROM VINCODIGO "
        "WHERE VINGRUPO = CAST(:VINGRUPO AS VARCHAR(100)) AND VINCODIGO = CAST(:VINCODIGO AS VARCHAR(100))"));
    Qr->ParamByName(u"VINGRUPO")->setAsString(editvincpre->text());
    Qr->ParamByName(u"VINCODIGO")->setAsString(codigo);
    Qr->Open();
    if (!Qr->IsEmpty()) {
        LCODIGO->setText(Qr->FieldByName(u"VINCODIGONOME")->AsString());
        vinc = Qr->FieldByName(u"VINCODIGO")->AsString();
        Qr->Close();
        return;
    }
    Qr->Close();
    Mensagem(MensagemCodigoInvalido(), DialogType::Warning);
    LCODIGO->clear();
    vinc.clear();
    editvinccod->clear();
}

// The look-up form receives its SQL, table and field from the source at index i, so one form
// serves all the sources.
void TFrmAnexos::btnFonteClick(int i) {
    const Fonte &f = Fontes().at(i);
    const vesko::forms::FormResult r = vesko::forms::openResultForm(
        QStringLiteral("TFrmPesquisaFon"), {{QStringLiteral("SQL"), SqlListaFonte(f)},
                                            {QStringLiteral("TABELA"), f.tabela},
                                            {QStringLiteral("CAMPO"), f.campo}});
    if (r.modalResult != mrOk)
        return;
    edFontes.at(i)->setText(vesko::forms::fieldValue(r.values, f.codigo).toString());
    // Giving the edit the focus means that leaving it later raises FocusOut, and EdFonteExit then
    // fetches the description of the chosen code.
    edFontes.at(i)->setFocus();
}

// Shows the description of a source code. Unlike the vínculo checks it refuses nothing: an unknown
// code stays in the edit and its description goes blank.
void TFrmAnexos::EdFonteExit(int i) {
    const QString codigo = edFontes.at(i)->text();
    if (codigo.isEmpty() || !DM)
        return;
    // This query belongs to the data module and is shared, so it is closed before its SQL is
    // replaced and again once the text has been read.
    vesko::data::TFDQuery &qr = DM->qrAtualiza;
    qr.Close();
    qr.setSQL(SqlDescricaoFonte(Fontes().at(i)));
    qr.ParamByName(u"CODIGO")->setAsString(codigo);
    qr.Open();
    lblFontes.at(i)->setText(qr.IsEmpty() ? QString() : qr.Fields(0)->AsString());
    qr.Close();
}

// "Imprimir Todos" runs every item of its list in turn, the way "Dados / Imprimir" runs one: the
// monthly annexes after the month check, the information boxes left out.
void TFrmAnexos::btnImprimirTodosMensaisClick() {
    if (!mesInformado())
        return;
    // This is the index of the last row, so the run covers rows 0 to 18 and the bar needs 18 + 1 =
    // 19 parts. The monthly list must hold at least that many items.
    constexpr int kUltimoAnexo = 18;
    ProgressBar1->setTotalParts(kUltimoAnexo + 1);
    ProgressBar1->setPartsComplete(0);
    for (int i = 0; i <= kUltimoAnexo; ++i) {
        // Moves the selection along with the run, so the list shows which annex is being produced.
        lstMensais->setCurrentItem(lstMensais->topLevelItem(i));
        if (ItensMensais().at(i).tipo == Tipo::Formulario)
            ImprimeItem(NomePaginaMensais(), i);
        // Advances for skipped rows too; otherwise the bar would end short of its 19 parts.
        ProgressBar1->incPartsByOne();
    }
}

// Runs the whole annual list, its length taken from the rules, so a new item joins without a
// change here. No month is asked for, as ImprimeItem demands one only on the monthly page.
void TFrmAnexos::btnImprimirTodosAnuaisClick() {
    for (int i = 0; i < ItensAnuais().size(); ++i) {
        lstAnuais->setCurrentItem(lstAnuais->topLevelItem(i));
        ImprimeItem(NomePaginaAnuais(), i);
    }
}

// Stands in for exit handlers on the filter edits. The event is always passed on to TForm, so the
// edit still handles its own loss of focus after the check has run.
bool TFrmAnexos::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == editvincpre)
            editvincpreExit();
        else if (watched == editvinccod)
            editvinccodExit();
        else if (const auto at = edFontes.indexOf(static_cast<QLineEdit *>(watched)); at >= 0)
            EdFonteExit(int(at));
    }
    return TForm::eventFilter(watched, event);
}
