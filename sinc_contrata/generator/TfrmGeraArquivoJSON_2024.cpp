/*
 * Builds the SINC-Contrata generator window in code and acts as the screen its data module works
 * through. The constructor lays out the widgets, wraps the status list, bars and label in adapters
 * and hands them, with itself, to the module. Clicks and filtered focus, key and mouse events then
 * go to the module, which reads the fields and drives the controls back through the TelaContrata
 * overrides. A run is started from a click and pumps window messages while it works, so emExecucao
 * and closeEvent keep the window locked and alive until it ends. Errors come back through an
 * observer that fills the grid.
 */
#include "sinc_contrata/generator/TfrmGeraArquivoJSON_2024.h"

#include "core/components/TEvDateEdit.h"
#include "core/modules/ExecucaoEmAndamento.h"
#include "platform/ui/ColumnWidths.h"
#include "platform/ui/DialogService.h"
#include "sinc/generator/QtScreen.h"
#include "sinc/generator/SincWindowSpec.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The object name matters beyond styling: foco() finds controls by it. With auto-default off,
// Enter does not press the button if the window sits in a dialog.
QPushButton *botao(QWidget *pai, const QString &nome, const QString &texto) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Only picks the module; the protected constructor does the work, so a variant differs by the
// module it passes in.
TfrmGeraArquivoJSON_2024::TfrmGeraArquivoJSON_2024(QWidget *parent,
                                                   TDM_GeraArquivoJSON_2024::Servicos servicos)
    : TfrmGeraArquivoJSON_2024(parent, std::make_unique<TDM_GeraArquivoJSON_2024>(std::move(servicos))) {}

TfrmGeraArquivoJSON_2022::TfrmGeraArquivoJSON_2022(QWidget *parent, TDM_GeraArquivoJSON_2024::Servicos servicos)
    : TfrmGeraArquivoJSON_2024(parent, std::make_unique<TDM_GeraArquivoJSON_2022>(std::move(servicos))) {
    // Runs after the base constructor has set the 2024 name, so this one prevails.
    setObjectName(QStringLiteral("frmGeraArquivoJSON_2022"));
}

// The module is moved in before the body runs because montaTela() already needs it, for the file
// list and the button connections.
TfrmGeraArquivoJSON_2024::TfrmGeraArquivoJSON_2024(QWidget *parent, std::unique_ptr<TDM_GeraArquivoJSON_2024> dm)
    : QWidget(parent), _DM_GeraArquivoJSON(std::move(dm)) {
    setObjectName(QStringLiteral("frmGeraArquivoJSON_2024"));
    // An accepted close destroys the window and its module with it, so callers must not keep a
    // plain pointer past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    montaTela();
    // The adapters wrap widgets that montaTela() has just created, so they cannot be made earlier.
    // LigaTela receives plain pointers to them; the members own them for as long as the window
    // lives.
    m_lista = std::make_unique<vesko::sinc::qt::StatusList>(lstStatus);
    m_parte = std::make_unique<vesko::sinc::qt::ProgressBar>(GParte);
    m_todos = std::make_unique<vesko::sinc::qt::ProgressBar>(GTodos);
    m_status = std::make_unique<vesko::sinc::qt::Control>(lblStatus);
    m_janela = std::make_unique<vesko::sinc::qt::Window>(this, [](bool) {});
    _DM_GeraArquivoJSON->LigaTela(
        this, {m_janela.get(), m_lista.get(), m_parte.get(), m_todos.get(), m_status.get()});
    // Gives the window a heading before it is first shown; showEvent sets both texts again after
    // _Show(), in case the year has changed.
    pTitulo->setText(TDM_GeraArquivoJSON_2024::titulo(_DM_GeraArquivoJSON->run().exercicio));
    // The window's title names it among the main window's windows, as the heading does inside it.
    setWindowTitle(QStringLiteral("SINC - CONTRATA - ") + _DM_GeraArquivoJSON->run().exercicio);
}

// Balances an inicia() still open if the window is destroyed during a run; otherwise the main
// window would go on refusing navigation.
TfrmGeraArquivoJSON_2024::~TfrmGeraArquivoJSON_2024() {
    if (m_executando)
        vesko::forms::ExecucaoEmAndamento::instancia().termina();
}

void TfrmGeraArquivoJSON_2024::montaTela() {
    resize(860, 620);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(4);
    pTitulo = new QLabel(this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    // The title and the period share a row: the height goes to the status and error lists.
    auto *linhaTitulo = new QHBoxLayout;
    linhaTitulo->addWidget(pTitulo, 1);
    raiz->addLayout(linhaTitulo);
    auto *periodo = new QWidget(this);
    auto *hp = new QHBoxLayout(periodo);
    hp->setContentsMargins(0, 0, 0, 0);
    hp->addWidget(new QLabel(QStringLiteral("Período:"), periodo));
    edDataIni = new TEvDateEdit(periodo);
    edDataIni->setObjectName(QStringLiteral("edDataIni"));
    edDataFim = new TEvDateEdit(periodo);
    edDataFim->setObjectName(QStringLiteral("edDataFim"));
    hp->addWidget(edDataIni);
    hp->addWidget(edDataFim);
    linhaTitulo->addWidget(periodo, 1);
    // eventFilter uses these for the default dates and for moving between fields with Enter and
    // the arrow keys.
    for (QWidget *w : {static_cast<QWidget *>(edDataIni), static_cast<QWidget *>(edDataFim)})
        w->installEventFilter(this);

    PgGerar = new QTabWidget(this);
    PgGerar->setObjectName(QStringLiteral("PgGerar"));
    // Created without a parent: addTab() below makes the tab widget its owner. This page must be
    // added first, since mostraSelecao() addresses it as index 0.
    auto *tbGerar = new QWidget;
    tbGerar->setObjectName(QStringLiteral("tbGerar"));
    auto *g = new QVBoxLayout(tbGerar);
    auto *local = new QGroupBox(QStringLiteral("Local onde serão salvos os arquivos gerados:"), tbGerar);
    auto *hl = new QHBoxLayout(local);
    edCaminho = new QLineEdit(local);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir = botao(local, QStringLiteral("btnAbrir"), QStringLiteral("..."));
    hl->addWidget(edCaminho);
    hl->addWidget(btnAbrir);
    auto *quadros = new QHBoxLayout;
    quadros->addWidget(local, 3);
    g->addLayout(quadros);
    auto *grupo = new QGroupBox(QStringLiteral("Grupo Entidade"), tbGerar);
    auto *hg = new QHBoxLayout(grupo);
    edEmpresa = new QLineEdit(grupo);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    // The group can only come from the lookup, which also fills the description beside it. The
    // field still takes focus, and that focus is what triggers the end date correction in
    // eventFilter.
    edEmpresa->setReadOnly(true);
    edEmpresa->installEventFilter(this);
    btnEntidade = botao(grupo, QStringLiteral("btnEntidade"), QStringLiteral("..."));
    lblNome = new QLabel(grupo);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    hg->addWidget(edEmpresa);
    hg->addWidget(btnEntidade);
    hg->addWidget(lblNome, 1);
    quadros->addWidget(grupo, 2);
    btnselecionaarq =
        botao(tbGerar, QStringLiteral("btnselecionaarq"), QStringLiteral("Selecionar Arquivos"));
    lblStatus = new QLabel(QStringLiteral("..."), tbGerar);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->installEventFilter(this);
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(btnselecionaarq);
    opcoes->addSpacing(24);
    opcoes->addWidget(lblStatus, 1);
    g->addLayout(opcoes);
    PgGerar->addTab(tbGerar, QStringLiteral("Gerar"));

    auto *tbSelecionar = new QWidget;
    tbSelecionar->setObjectName(QStringLiteral("tbSelecionar"));
    auto *gs = new QGridLayout(tbSelecionar);
    BtnMarcar = botao(tbSelecionar, QStringLiteral("BtnMarcar"), QStringLiteral("Marcar Todos"));
    BtnDesmarcar = botao(tbSelecionar, QStringLiteral("BtnDesmarcar"), QStringLiteral("Desmarcar Todos"));
    BtnFecharSelecao =
        botao(tbSelecionar, QStringLiteral("BtnFecharSelecao"), QStringLiteral("Fechar Seleção"));
    const QList<DefinicaoArquivo> &lista = _DM_GeraArquivoJSON->arquivos();
    // The files in four columns, in order down each: in two, the seventeen of 2024 on made the page,
    // and the window with it, taller than a 1024 x 768 screen holds with the bar of buttons in sight.
    constexpr int kColunas = 4;
    // Rounds up so that no file is left without a cell. Seventeen files give (17 + 3) / 4 = 5
    // rows, seven give 2. An empty list gives 0, but then the loop that divides by it does not
    // run.
    const int linhas = (int(lista.size()) + kColunas - 1) / kColunas;
    gs->setVerticalSpacing(2);
    gs->addWidget(BtnMarcar, 0, 0);
    gs->addWidget(BtnDesmarcar, 0, 1);
    gs->addWidget(BtnFecharSelecao, 0, 2);
    for (int i = 0; i < lista.size(); ++i) {
        auto *ch = new QCheckBox(lista[i].caption, tbSelecionar);
        // The first seven boxes are named with a capital, Ch0 to Ch6, the later ones in lower case
        // from ch7. Lookups by object name are case-sensitive, so the difference has to be
        // respected.
        ch->setObjectName((i < 7 ? QStringLiteral("Ch%1") : QStringLiteral("ch%1")).arg(i));
        ch->setChecked(true);
        // The position in this list is the box number used by marcado() and marca(), and equals
        // the file's index in arquivos(); keep both in the same order.
        caixas.append(ch);
        // Row 0 holds the buttons, so files start at row 1 and fill each column downwards. With 5
        // rows, file 7 lands in row 3 of column 1 and file 16 in row 2 of column 3.
        gs->addWidget(ch, 1 + i % linhas, i / linhas);
    }
    PgGerar->addTab(tbSelecionar, QStringLiteral("Selecionar"));
    // The tabs take what their controls need and no more; the rest of the height goes to the lists.
    PgGerar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    raiz->addWidget(PgGerar);

    RzSplitter1 = new QSplitter(Qt::Vertical, this);
    RzSplitter1->setObjectName(QStringLiteral("RzSplitter1"));
    // Lets painelErros(100) shrink the error pane to nothing, in spite of the pane's minimum
    // height.
    RzSplitter1->setChildrenCollapsible(true);
    auto *superior = new QWidget(RzSplitter1);
    auto *vs = new QVBoxLayout(superior);
    vs->setContentsMargins(0, 0, 0, 0);
    lstStatus = new QTreeWidget(superior);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    lstStatus->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"),
                                QStringLiteral("Data"), QStringLiteral("Tamanho"),
                                QStringLiteral("Arquivo Gerado em...")});
    lstStatus->setRootIsDecorated(false);
    lstStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The file's name wide, the counts narrow; each widens to what the run writes in it.
    const int larguras[] = {300, 60, 80, 80, 200};
    for (int i = 0; i < 5; ++i)
        lstStatus->setColumnWidth(i, larguras[i]);
    vs->addWidget(lstStatus, 1);
    GParte = new QProgressBar(superior);
    GParte->setObjectName(QStringLiteral("GParte"));
    GTodos = new QProgressBar(superior);
    GTodos->setObjectName(QStringLiteral("GTodos"));
    // The legend and the two bars share a row.
    auto *legenda = new QHBoxLayout;
    for (const QString &texto : SincWindowSpec::legend())
        legenda->addWidget(new QLabel(texto, superior));
    legenda->addSpacing(12);
    legenda->addWidget(GParte, 1);
    legenda->addWidget(GTodos, 1);
    vs->addLayout(legenda);
    auto *inferior = new QWidget(RzSplitter1);
    auto *vi = new QVBoxLayout(inferior);
    vi->setContentsMargins(0, 0, 0, 0);
    vi->addWidget(new QLabel(QStringLiteral("Loq de Erros - Arquivos Exportados"), inferior));
    DBGridLog = new QTableView(inferior);
    DBGridLog->setObjectName(QStringLiteral("DBGridLog"));
    // mostraErros() builds its rows from the same column list, which keeps cells under their
    // headings.
    const auto colunas = SincWindowSpec::errorGridColumns();
    m_modeloErros = new QStandardItemModel(0, int(colunas.size()), this);
    for (int i = 0; i < colunas.size(); ++i)
        m_modeloErros->setHeaderData(i, Qt::Horizontal, colunas[i].title, Qt::DisplayRole);
    DBGridLog->setModel(m_modeloErros);
    DBGridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridLog->horizontalHeader()->setStretchLastSection(true);
    DBGridLog->verticalHeader()->hide();
    vi->addWidget(DBGridLog, 1);
    // Six rows at least in each list; the splitter hands out the rest and the user moves it.
    vesko::ui::keepRowsInSight(lstStatus, 6);
    vesko::ui::keepRowsInSight(DBGridLog, 6);
    // The error and its solution are read beside the record they are about, on a 1024 screen too.
    vesko::ui::shareViewWidth(DBGridLog);
    RzSplitter1->setStretchFactor(0, 1);
    RzSplitter1->setStretchFactor(1, 1);
    raiz->addWidget(RzSplitter1, 1);

    auto *barra = new QHBoxLayout;
    btnGeraArq = botao(this, QStringLiteral("btnGeraArq"), QStringLiteral("Gerar Arquivos"));
    btnVisualizar = botao(this, QStringLiteral("btnVisualizar"), QStringLiteral("Imprimir Erros"));
    btnVisualizar->setVisible(false);
    // Must stay a direct child of the window: emExecucao() disables the other direct children, and
    // a button inside one of those would be disabled along with it.
    BitParar = botao(this, QStringLiteral("BitParar"), QStringLiteral("Cancelar"));
    BtnSair = botao(this, QStringLiteral("BtnSair"), QStringLiteral("Sair"));
    for (QPushButton *b : {btnGeraArq, btnVisualizar, BitParar, BtnSair})
        barra->addWidget(b);
    raiz->addLayout(barra);

    // The lambdas below hold this reference; it stays valid because the window owns the module and
    // does not replace it.
    TDM_GeraArquivoJSON_2024 &dm = *_DM_GeraArquivoJSON;
    connect(btnselecionaarq, &QPushButton::clicked, this, [this] { mostraSelecao(true); });
    connect(BtnFecharSelecao, &QPushButton::clicked, this, [this] { mostraSelecao(false); });
    connect(BtnMarcar, &QPushButton::clicked, this, [&dm] { dm._CHECKBOX(1); });
    connect(BtnDesmarcar, &QPushButton::clicked, this, [&dm] { dm._CHECKBOX(2); });
    // GerarArquivos() returns only when the run is over, so the print button appears after the
    // first run and stays visible from then on.
    connect(btnGeraArq, &QPushButton::clicked, this, [this, &dm] {
        dm.GerarArquivos();
        btnVisualizar->setVisible(true);
    });
    // During a run this click arrives through the messages the run itself pumps. It only raises a
    // flag; the run stops when it next looks at it, between files.
    connect(BitParar, &QPushButton::clicked, this, [&dm] {
        dm.Cancela();
        QApplication::processEvents();
    });
    connect(BtnSair, &QPushButton::clicked, this, &QWidget::close);
    connect(btnEntidade, &QPushButton::clicked, this, &TfrmGeraArquivoJSON_2024::procuraEntidade);
    connect(btnVisualizar, &QPushButton::clicked, this, [&dm] { dm._Imprimir(); });
    dm.Erros().addObserver([this] { mostraErros(); });
    connect(btnAbrir, &QPushButton::clicked, this, &TfrmGeraArquivoJSON_2024::abrePasta);
}

void TfrmGeraArquivoJSON_2024::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again, but the module's opening steps
    // belong to the first one. The flag is set before _Show() so that a show event raised inside
    // it does not start them again.
    if (m_mostrado)
        return;
    m_mostrado = true;
    _DM_GeraArquivoJSON->_Show();
    pTitulo->setText(TDM_GeraArquivoJSON_2024::titulo(_DM_GeraArquivoJSON->run().exercicio));
    setWindowTitle(QStringLiteral("SINC - CONTRATA - ") + _DM_GeraArquivoJSON->run().exercicio);
}

void TfrmGeraArquivoJSON_2024::closeEvent(QCloseEvent *event) {
    // A run in progress keeps its window until it ends; "Cancelar" stops it after the current file.
    if (_DM_GeraArquivoJSON->executando()) {
        event->ignore();
        return;
    }
    // Read while the splitter still exists, since accepting the close leads to the window's
    // deletion.
    _DM_GeraArquivoJSON->_SalvarParametros(percentualSuperior());
    QWidget::closeEvent(event);
}

// Clamps the share to 0..100 and turns it into heights: 70 of a 600 pixel splitter gives 420 and
// 180. The height counts as at least 1, so the two sizes are never both zero.
void TfrmGeraArquivoJSON_2024::painelErros(int percentual) {
    const int total = qMax(1, RzSplitter1->height());
    const int superior = total * qBound(0, percentual, 100) / 100;
    RzSplitter1->setSizes({superior, total - superior});
}

// The inverse of painelErros(): sizes 420 and 180 give 70, rounded down. A collapsed error pane
// has size 0 and gives 100, which is also the answer when the splitter has no sizes yet.
int TfrmGeraArquivoJSON_2024::percentualSuperior() const {
    const QList<int> tamanhos = RzSplitter1->sizes();
    const int total = tamanhos.value(0) + tamanhos.value(1);
    return total > 0 ? tamanhos.value(0) * 100 / total : 100;
}

// The grid follows the error list: rows appended as the writers add them, emptied with a new run.
void TfrmGeraArquivoJSON_2024::mostraErros() {
    const QList<SincErrorRow> &linhas = _DM_GeraArquivoJSON->Erros().rows();
    // Fewer errors than grid rows means the list was emptied, so the grid starts over. Only the
    // counts are compared: rows already shown are not refreshed, and the grid depends on being
    // notified of the emptying before the list grows back.
    if (linhas.size() < m_modeloErros->rowCount())
        m_modeloErros->removeRows(0, m_modeloErros->rowCount());
    // Starts at the first row not yet shown: with 3 in the grid and 5 in the list, only indexes 3
    // and 4 are added.
    for (qsizetype i = m_modeloErros->rowCount(); i < linhas.size(); ++i) {
        const SincErrorRow &r = linhas.at(i);
        QList<QStandardItem *> itens;
        for (const auto &coluna : SincWindowSpec::errorGridColumns())
            itens << new QStandardItem(SincWindowSpec::errorGridText(r, coluna.field));
        // The model takes ownership of the items.
        m_modeloErros->appendRow(itens);
    }
}

// Applies the field rules without subclassing the controls. Focus and double-click events still
// reach their widget through the final return; only the navigation keys are consumed. It can be
// called while montaTela() is still creating widgets, which works because the pointers compared
// here start as null.
bool TfrmGeraArquivoJSON_2024::eventFilter(QObject *watched, QEvent *event) {
    TDM_GeraArquivoJSON_2024 &dm = *_DM_GeraArquivoJSON;
    // Leaving an empty start date fills in today, so the module is given a date either way. An
    // empty end date is left alone and not reported; it is settled when the group field gains
    // focus.
    if (event->type() == QEvent::FocusOut && watched == edDataIni) {
        if (edDataIni->DateEmpty())
            edDataIni->SetDate(QDate::currentDate());
        dm._edDataIniChange(edDataIni->Date());
    } else if (event->type() == QEvent::FocusOut && watched == edDataFim) {
        if (!edDataFim->DateEmpty())
            dm._edDataFimChange(edDataFim->Date());
    } else if (event->type() == QEvent::FocusIn && watched == edEmpresa) {
        // Brings the end up to the start when it is empty or earlier: a start on the 10th with an
        // end on the 1st becomes the 10th to the 10th. SetDate alone is not relied on to tell the
        // module, hence the explicit call.
        if (edDataFim->DateEmpty() || edDataFim->Date() < edDataIni->Date()) {
            edDataFim->SetDate(edDataIni->Date());
            dm._edDataFimChange(edDataFim->Date());
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == lblStatus) {
        dm.AbreArquivoSelecionado();
    } else if (event->type() == QEvent::KeyPress && (watched == edDataIni || watched == edDataFim)) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            // Returning true keeps the key from the date field, which would otherwise handle it as
            // well.
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmGeraArquivoJSON_2024::procuraEntidade() {
    // A cancelled lookup leaves the previous group and description untouched.
    if (const auto escolha = _DM_GeraArquivoJSON->_Procurar_Entidade()) {
        edEmpresa->setText(escolha->grupo);
        lblNome->setText(escolha->descricao);
    }
    // Done after a cancel too; gaining focus also runs the end date correction in eventFilter.
    edEmpresa->setFocus();
}

void TfrmGeraArquivoJSON_2024::abrePasta() {
    const auto pasta =
        vesko::ui::dialogs().folderName(QStringLiteral("Selecione o Diretório"), edCaminho->text());
    // A cancelled dialog or a folder that does not exist keeps the current path. Text typed
    // straight into the field does not pass through this check.
    if (pasta && QDir(*pasta).exists())
        edCaminho->setText(*pasta);
}

QString TfrmGeraArquivoJSON_2024::caminho() const {
    return edCaminho->text().trimmed();
}
QString TfrmGeraArquivoJSON_2024::grupo() const {
    return edEmpresa->text().trimmed();
}
QDate TfrmGeraArquivoJSON_2024::dataIni() const {
    // The module recognises an empty field by an invalid QDate, so emptiness is translated here
    // and not left to what the control's Date() gives.
    return edDataIni->DateEmpty() ? QDate() : edDataIni->Date();
}
QDate TfrmGeraArquivoJSON_2024::dataFim() const {
    return edDataFim->DateEmpty() ? QDate() : edDataFim->Date();
}
void TfrmGeraArquivoJSON_2024::setDataIni(QDate data) {
    edDataIni->SetDate(data);
}
void TfrmGeraArquivoJSON_2024::setDataFim(QDate data) {
    edDataFim->SetDate(data);
}
void TfrmGeraArquivoJSON_2024::setCaminho(const QString &c) {
    edCaminho->setText(c);
}
bool TfrmGeraArquivoJSON_2024::marcado(int box) const {
    // value() gives null for a number outside the list, so asking about a box this variant does
    // not have answers false; marca() ignores such a number in the same way.
    return caixas.value(box) && caixas[box]->isChecked();
}
void TfrmGeraArquivoJSON_2024::marca(int box, bool m) {
    if (caixas.value(box))
        caixas[box]->setChecked(m);
}

void TfrmGeraArquivoJSON_2024::foco(const QString &controle) {
    // Searches all descendants by object name; an unknown name does nothing.
    if (QWidget *w = findChild<QWidget *>(controle))
        w->setFocus();
}

void TfrmGeraArquivoJSON_2024::mostraSelecao(bool selecionar) {
    // Only the page shown claims height: the layout boxes' page is taller than "Gerar".
    PgGerar->widget(0)->setSizePolicy(QSizePolicy::Preferred, selecionar ? QSizePolicy::Ignored : QSizePolicy::Preferred);
    PgGerar->widget(1)->setSizePolicy(QSizePolicy::Preferred, selecionar ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // Shows one page at a time, the indexes following the addTab() order in montaTela().
    PgGerar->setTabVisible(0, !selecionar);
    PgGerar->setTabVisible(1, selecionar);
    PgGerar->setCurrentIndex(selecionar ? 1 : 0);
    // The tab widget is limited to its size hint, so the layout has to be told that the hint
    // changed with the page.
    PgGerar->updateGeometry();
}

// Calling it twice with the same value is harmless to the main window's mark: inicia() and
// termina() are called only when the state changes, so they stay paired.
void TfrmGeraArquivoJSON_2024::emExecucao(bool executando) {
    // The run handles every window message: the main window must refuse its navigation meanwhile.
    if (executando != m_executando) {
        m_executando = executando;
        if (executando)
            vesko::forms::ExecucaoEmAndamento::instancia().inicia();
        else
            vesko::forms::ExecucaoEmAndamento::instancia().termina();
    }
    // Disabling a direct child disables everything inside it, so the direct children are enough to
    // lock the fields, tabs, lists and "Sair". The end of a run enables them all again, whatever
    // their state before it, so a direct child meant to stay disabled needs its own handling here.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != BitParar)
            w->setEnabled(!executando);
    btnGeraArq->setVisible(!executando);
    BitParar->setEnabled(true);
}

void TfrmGeraArquivoJSON_2024::processaMensagens() {
    // Repaints the progress and lets a click on "Cancelar" through in the middle of a run. Other
    // events get through as well, a close request among them, which is why closeEvent() checks for
    // a run.
    QApplication::processEvents();
}
