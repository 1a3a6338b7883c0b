#include "sinc/generator/TfrmGeraArquivoTXT.h"

#include "core/modules/funcoes.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Application.h"
#include "platform/ui/ColumnWidths.h"
#include "platform/ui/DialogService.h"
#include "sinc/generator/QtScreen.h"
#include "sinc/generator/SincWindowSpec.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <iterator>

using namespace vesko::sinc;

namespace {

// A failure inside an event handler (a database error, a file that cannot be written) reaches the
// program's global error handling, which says in Portuguese what failed; the window goes on and
// nothing unwinds into Qt's event loop. Without a bound handler the failure is shown in a box.
template <typename F> void guarded(F &&f) {
    try {
        f();
    } catch (const std::exception &e) {
        if (vesko::ui::hasExceptionHandler()) {
            vesko::ui::handleException(nullptr, std::current_exception());
            return;
        }
        vesko::ui::dialogs().show({vesko::ui::MessageKind::MessageBox, QStringLiteral("Erro"),
                                   QString::fromUtf8(e.what()), vesko::ui::Icon::Error});
    }
}

QWidget *row(std::initializer_list<QWidget *> widgets, bool stretch = true) {
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget *c : widgets)
        l->addWidget(c);
    if (stretch)
        l->addStretch();
    return w;
}

} // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(const SincYear &year, SincServices services, QWidget *parent)
    : QWidget(parent), m_year(year) {
    setObjectName(QStringLiteral("frmGeraArquivoTXT_%1").arg(year.year));
    setWindowTitle(year.title);
    setAttribute(Qt::WA_DeleteOnClose);
    // FormCreate: the data module belongs to the window; the grid shows its error list.
    m_dm = std::make_unique<TDM_GeraArquivoTXT>(year, std::move(services));
    buildControls();
    layOut();
    bindScreen();
    connectHandlers();
}

// FormDestroy: the data module goes with the window.
TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() = default;

template <typename T> T *TfrmGeraArquivoTXT::widget(const char *name) const {
    return qobject_cast<T *>(m_widgets.value(QString::fromLatin1(name).toLower()));
}

void TfrmGeraArquivoTXT::buildControls() {
    using K = SincControlKind;
    QTabWidget *pages = nullptr;
    for (const SincControlSpec &spec : SincWindowSpec::controls(m_year)) {
        QWidget *w = nullptr;
        switch (spec.kind) {
        case K::Panel: {
            auto *l = new QLabel(spec.text);
            l->setAlignment(Qt::AlignCenter);
            l->setFrameShape(QFrame::StyledPanel);
            QFont f = l->font();
            f.setBold(true);
            f.setPointSizeF(f.pointSizeF() * 1.5);
            l->setFont(f);
            w = l;
            break;
        }
        case K::Label:
            w = new QLabel(spec.text);
            break;
        case K::Edit:
        case K::ReadOnlyEdit: {
            auto *e = new QLineEdit(spec.text);
            e->setReadOnly(spec.kind == K::ReadOnlyEdit);
            w = e;
            break;
        }
        case K::Button:
            if (spec.name == u"spHelp") {
                auto *b = new QToolButton;
                b->setText(QStringLiteral("?"));
                b->setToolTip(spec.text);
                w = b;
            } else {
                w = new QPushButton(spec.text.isEmpty() ? QStringLiteral("...") : spec.text);
            }
            break;
        case K::CheckBox:
        case K::OtherCheckBox: {
            auto *c = new QCheckBox(spec.text);
            c->setChecked(spec.checked);
            c->setProperty(qt::OtherCheckBoxClass, spec.kind == K::OtherCheckBox);
            w = c;
            break;
        }
        case K::ComboBox: {
            auto *c = new QComboBox;
            c->addItems(spec.items);
            c->setCurrentIndex(-1);
            c->setMaxVisibleItems(12);
            w = c;
            break;
        }
        case K::Pages:
            w = pages = new QTabWidget;
            break;
        case K::Page:
            w = new QWidget;
            if (pages)
                pages->addTab(w, spec.text);
            break;
        case K::StatusList: {
            auto *t = new QTreeWidget;
            t->setHeaderLabels(spec.items);
            t->setRootIsDecorated(false);
            t->setSelectionMode(QAbstractItemView::SingleSelection);
            t->setSelectionBehavior(QAbstractItemView::SelectRows);
            t->setEditTriggers(QAbstractItemView::NoEditTriggers);
            t->setUniformRowHeights(true);
            // The file's name wide, the counts narrow; each widens to what the run writes in it.
            const int widths[] = {300, 60, 80, 80, 200};
            for (int i = 0; i < 5; ++i)
                t->setColumnWidth(i, widths[i]);
            w = t;
            break;
        }
        case K::ProgressBar:
            w = new QProgressBar;
            break;
        case K::Grid: {
            auto *v = new QTableView;
            const auto columns = SincWindowSpec::errorGridColumns();
            m_errorModel = new QStandardItemModel(0, int(columns.size()), this);
            for (int i = 0; i < columns.size(); ++i) {
                m_errorModel->setHeaderData(i, Qt::Horizontal, columns[i].title, Qt::DisplayRole);
                m_errorModel->setHeaderData(i, Qt::Horizontal, columns[i].field, qt::FieldRole);
            }
            v->setModel(m_errorModel);
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
            v->setSelectionBehavior(QAbstractItemView::SelectRows);
            v->horizontalHeader()->setSectionsMovable(true);
            v->horizontalHeader()->setStretchLastSection(true);
            v->verticalHeader()->hide();
            // The status icon and the sequence narrow, the message wide, the solution the rest.
            const int larguras[] = {28, 50, 110, 110, 380};
            for (int i = 0; i < int(std::size(larguras)) && i < columns.size(); ++i)
                v->setColumnWidth(i, larguras[i]);
            w = v;
            break;
        }
        case K::Splitter:
            w = new QSplitter(Qt::Vertical);
            break;
        }
        w->setObjectName(spec.name);
        if (!spec.visible)
            w->setVisible(false);
        m_widgets.insert(spec.name.toLower(), w);
    }
}

void TfrmGeraArquivoTXT::layOut() {
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(4);
    // The title and the period share a row: the height goes to the status and error lists.
    QWidget *top = row({new QLabel(QStringLiteral("Bimestre:")), widget<QWidget>("cboMesSAGRES")}, false);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(widget<QLabel>("pTitulo"), 1);
    titleRow->addWidget(top);
    main->addLayout(titleRow);

    // Tab "Gerar", kept to two rows of controls: the folder and the group side by side, then the
    // options and the layout being written.
    auto *gerar = new QVBoxLayout(widget<QWidget>("tbGerar"));
    auto *folderBox = new QGroupBox(SincWindowSpec::FolderBoxCaption);
    auto *fl = new QHBoxLayout(folderBox);
    fl->addWidget(widget<QWidget>("edCaminho"), 1);
    fl->addWidget(widget<QWidget>("btnAbrir"));
    auto *groupBox = new QGroupBox(SincWindowSpec::GroupBoxCaption);
    auto *gl = new QHBoxLayout(groupBox);
    gl->addWidget(widget<QWidget>("edEmpresa"));
    gl->addWidget(widget<QWidget>("btnEntidade"));
    gl->addWidget(widget<QWidget>("lblNome"), 1);
    auto *caixas = new QHBoxLayout;
    caixas->addWidget(folderBox, 3);
    caixas->addWidget(groupBox, 2);
    gerar->addLayout(caixas);
    QList<QWidget *> opcoes{widget<QWidget>("chConsolidado"), widget<QWidget>("btnselecionaarq"),
                            widget<QWidget>("chDados")};
    if (m_year.hasCnpjEntidade)
        opcoes << widget<QWidget>("Label2") << widget<QWidget>("edtCNPJEntidade");
    auto *linhaOpcoes = new QHBoxLayout;
    for (QWidget *w : std::as_const(opcoes))
        linhaOpcoes->addWidget(w);
    linhaOpcoes->addSpacing(24);
    linhaOpcoes->addWidget(widget<QWidget>("lblStatus"), 1);
    gerar->addLayout(linhaOpcoes);

    // Tab "Selecionar": the buttons, then the boxes in the window's order, two columns.
    auto *selecionar = new QVBoxLayout(widget<QWidget>("tbSelecionar"));
    selecionar->addWidget(row({widget<QWidget>("BtnMarcar"), widget<QWidget>("BtnDesmarcar"),
                               widget<QWidget>("BtnFecharSelecao")}));
    // Three columns keep the tab short, so that the status and error lists get the window's height.
    auto *boxes = new QGridLayout;
    constexpr int kColunas = 3;
    const int perColumn = int((m_year.boxes.size() + kColunas - 1) / kColunas);
    for (int i = 0; i < m_year.boxes.size(); ++i)
        boxes->addWidget(m_widgets.value(QStringLiteral("ch%1").arg(m_year.boxes[i].box)), i % perColumn,
                         i / perColumn);
    selecionar->addLayout(boxes);
    selecionar->addStretch();
    auto *pages = widget<QTabWidget>("PgGerar");
    // The tabs take what their controls need and no more; the rest of the height goes to the lists.
    pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    main->addWidget(pages);

    // Splitter: status list, legend and bars above; the error list below.
    auto *splitter = widget<QSplitter>("RzSplitter1");
    auto *upper = new QWidget;
    auto *ul = new QVBoxLayout(upper);
    ul->setContentsMargins(0, 0, 0, 0);
    ul->addWidget(widget<QWidget>("lstStatus"), 1);
    auto *legend = new QWidget;
    legend->setObjectName(QStringLiteral("pnLegenda"));
    auto *ll = new QHBoxLayout(legend);
    ll->setContentsMargins(0, 0, 0, 0);
    const QStringList texts = SincWindowSpec::legend();
    for (int code : {1, 0, 2, 3, -1}) {
        auto *icon = new QLabel;
        icon->setPixmap(qt::statusIcon(code).pixmap(12, 12));
        ll->addWidget(icon);
        ll->addWidget(new QLabel(code >= 0 ? texts[code] : texts[4]));
        ll->addSpacing(12);
    }
    ll->addStretch();
    ul->addWidget(legend);
    ul->addWidget(widget<QWidget>("GParte"));
    ul->addWidget(widget<QWidget>("GTodos"));
    auto *lower = new QWidget;
    auto *lowl = new QVBoxLayout(lower);
    lowl->setContentsMargins(0, 0, 0, 0);
    lowl->addWidget(new QLabel(SincWindowSpec::ErrorPaneCaption));
    lowl->addWidget(widget<QWidget>("DBGridLog"), 1);
    // Six rows at least in each list; the splitter hands out the rest and the user moves it.
    vesko::ui::keepRowsInSight(widget<QAbstractItemView>("lstStatus"), 6);
    vesko::ui::keepRowsInSight(widget<QAbstractItemView>("DBGridLog"), 6);
    // The error and its solution are read beside the record they are about, on a 1024 screen too.
    vesko::ui::shareViewWidth(widget<QAbstractItemView>("DBGridLog"));
    splitter->addWidget(upper);
    splitter->addWidget(lower);
    splitter->setChildrenCollapsible(true);
    // The error list gets as much height as the status list: a run's errors are what the user reads.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setHandleWidth(6);
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    main->addWidget(splitter, 1);

    // Bottom bar. "Cancelar" stands alone so that a run can leave it the only control that acts.
    QWidget *run = row({widget<QWidget>("btnGeraArq"), widget<QWidget>("btnVisualizar")}, false);
    QWidget *leave = row({widget<QWidget>("BtnSair"), widget<QWidget>("spHelp")}, false);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(run);
    bottom->addWidget(widget<QWidget>("BitParar"));
    bottom->addStretch();
    bottom->addWidget(leave);
    main->addLayout(bottom);

    m_lockedWhileRunning = {top, pages, splitter, run, leave};
}

void TfrmGeraArquivoTXT::bindScreen() {
    using K = SincControlKind;
    m_window = std::make_unique<qt::Window>(this, [this](bool r) { setRunning(r); });
    QList<qt::CheckBox *> plainBoxes;
    for (const SincControlSpec &spec : SincWindowSpec::controls(m_year)) {
        QWidget *w = m_widgets.value(spec.name.toLower());
        std::unique_ptr<ScreenControl> a;
        switch (spec.kind) {
        case K::CheckBox:
        case K::OtherCheckBox: {
            auto box = std::make_unique<qt::CheckBox>(qobject_cast<QCheckBox *>(w));
            if (spec.kind == K::CheckBox)
                plainBoxes.append(box.get());
            a = std::move(box);
            break;
        }
        case K::ComboBox:
            a = std::make_unique<qt::ComboBox>(qobject_cast<QComboBox *>(w));
            break;
        case K::Pages:
            a = std::make_unique<qt::Pages>(qobject_cast<QTabWidget *>(w));
            break;
        case K::StatusList:
            a = std::make_unique<qt::StatusList>(qobject_cast<QTreeWidget *>(w));
            break;
        case K::ProgressBar:
            a = std::make_unique<qt::ProgressBar>(qobject_cast<QProgressBar *>(w));
            break;
        case K::Grid:
            a = std::make_unique<qt::Grid>(qobject_cast<QTableView *>(w));
            break;
        case K::Splitter:
            a = std::make_unique<qt::Splitter>(qobject_cast<QSplitter *>(w));
            break;
        default:
            a = std::make_unique<qt::Control>(w);
            break;
        }
        m_adapterByName.insert(spec.name.toLower(), a.get());
        m_adapters.push_back(std::move(a));
    }
    m_window->setCheckBoxes(plainBoxes);
    TTela tela;
    PreencheTela(tela, m_year, [this](const QString &name) { return m_adapterByName.value(name.toLower()); });
    m_dm->LigaTela(m_window.get(), tela);
}

void TfrmGeraArquivoTXT::connectHandlers() {
    auto clicked = [this](const char *name, auto handler) {
        connect(widget<QAbstractButton>(name), &QAbstractButton::clicked, this,
                [handler] { guarded(handler); });
    };
    auto *combo = widget<QComboBox>("cboMesSAGRES");
    // activated: the user's choice only, not the form filling the combo.
    connect(combo, &QComboBox::activated, this,
            [this, combo] { guarded([&] { m_dm->_CboMesChange(combo->currentText().trimmed()); }); });
    clicked("btnAbrir", [this] { btnAbrirClick(); });
    clicked("btnEntidade", [this] { m_dm->_Procurar_Entidade(); });
    clicked("btnselecionaarq", [this] { showPage("tbSelecionar", "tbGerar"); });
    clicked("BtnFecharSelecao", [this] { showPage("tbGerar", "tbSelecionar"); });
    clicked("BtnMarcar", [this] { m_dm->_Marcar_todos(); });
    clicked("BtnDesmarcar", [this] { m_dm->_CHECKBOX(2); });
    clicked("BitParar", [this] { m_dm->Cancela(); });
    clicked("BtnSair", [this] { close(); });
    connect(widget<QTreeWidget>("lstStatus"), &QTreeWidget::itemDoubleClicked, this,
            [this] { guarded([&] { m_dm->AbreArquivoSelecionado(); }); });
    if (m_year.consolidatedFollowsGroup)
        widget<QLineEdit>("edEmpresa")->installEventFilter(this);
    // The help button stays hidden, as in the suite.
    clicked("spHelp", [] { AbreAjuda(QStringLiteral("::/IDH_Topic1820.htm")); });
    clicked("btnGeraArq", [this] { m_dm->_Gerar(); });
    clicked("btnVisualizar", [this] { m_dm->_Imprimir(); });
    // DBGridLog shows the error list: new rows are appended as the writers add them, a recreated
    // list empties the grid.
    m_dm->Erros().addObserver([this] { mostraErros(); });
}

void TfrmGeraArquivoTXT::mostraErros() {
    const QList<SincErrorRow> &rows = m_dm->Erros().rows();
    if (rows.size() < m_errorModel->rowCount())
        m_errorModel->removeRows(0, m_errorModel->rowCount());
    for (qsizetype i = m_errorModel->rowCount(); i < rows.size(); ++i) {
        const SincErrorRow &r = rows.at(i);
        QList<QStandardItem *> items;
        for (const auto &col : SincWindowSpec::errorGridColumns()) {
            auto *item = new QStandardItem(SincWindowSpec::errorGridText(r, col.field));
            item->setToolTip(item->text()); // a long message or solution is read whole over its cell
            items << item;
        }
        m_errorModel->appendRow(items);
    }
}

void TfrmGeraArquivoTXT::showPage(const char *shown, const char *hidden) {
    auto *pages = widget<QTabWidget>("PgGerar");
    QWidget *show = widget<QWidget>(shown);
    QWidget *hide = widget<QWidget>(hidden);
    // Only the page shown claims height: the layout boxes' page is taller than "Gerar" and would
    // otherwise take the status list's rows while it is not even visible.
    show->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    hide->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    pages->setTabVisible(pages->indexOf(show), true);
    pages->setCurrentWidget(show);
    pages->setTabVisible(pages->indexOf(hide), false);
    pages->updateGeometry();
}

void TfrmGeraArquivoTXT::setRunning(bool running) {
    m_running = running;
    for (QWidget *w : std::as_const(m_lockedWhileRunning))
        w->setEnabled(!running);
}

void TfrmGeraArquivoTXT::FormShow() {
    m_dm->_Show();
    showPage("tbGerar", "tbSelecionar");
    auto *caminho = widget<QLineEdit>("edCaminho");
    if (!QFileInfo(caminho->text().trimmed()).isDir())
        caminho->clear();
}

void TfrmGeraArquivoTXT::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent *event) {
    // The run handles window messages between files and needs its window to the end.
    if (m_running) {
        event->ignore();
        return;
    }
    guarded([this] { m_dm->_SalvarParametros(); });
    event->accept();
}

bool TfrmGeraArquivoTXT::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut && watched == widget<QLineEdit>("edEmpresa"))
        edEmpresaExit();
    return QWidget::eventFilter(watched, event);
}

void TfrmGeraArquivoTXT::btnAbrirClick() {
    auto *caminho = widget<QLineEdit>("edCaminho");
    const auto folder =
        vesko::ui::dialogs().folderName(QStringLiteral("Selecione o Diretório"), caminho->text().trimmed());
    if (!folder || !QFileInfo(*folder).isDir())
        return;
    caminho->setText(folder->endsWith(QLatin1Char('/')) ? *folder : *folder + QLatin1Char('/'));
}

void TfrmGeraArquivoTXT::edEmpresaExit() {
    if (m_running)
        return;
    widget<QCheckBox>("chConsolidado")
        ->setChecked(widget<QLineEdit>("edEmpresa")->text().trimmed().isEmpty());
}

TfrmGeraArquivoTXT *CriaFrmGeraArquivoTXT_2021(QWidget *parent, SincServices services) {
    return new TfrmGeraArquivoTXT_2021(std::move(services), parent);
}

TfrmGeraArquivoTXT *CriaFrmGeraArquivoTXT_2022(QWidget *parent, SincServices services) {
    return new TfrmGeraArquivoTXT_2022(std::move(services), parent);
}

TfrmGeraArquivoTXT *CriaFrmGeraArquivoTXT_2023(QWidget *parent, SincServices services) {
    return new TfrmGeraArquivoTXT_2023(std::move(services), parent);
}

TfrmGeraArquivoTXT *CriaFrmGeraArquivoTXT_2024(QWidget *parent, SincServices services) {
    return new TfrmGeraArquivoTXT_2024(std::move(services), parent);
}

TfrmGeraArquivoTXT *CriaFrmGeraArquivoTXT_2025(QWidget *parent, SincServices services) {
    return new TfrmGeraArquivoTXT_2025(std::move(services), parent);
}
