#include "platform/report/ReportPreview.h"

#include "platform/report/PagePainter.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportRunner.h"
#include "platform/sys/FreeMemory.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace vesko::report {

namespace {

constexpr int kGap = 12; // pixels around and between pages

void showError(const QString &text) {
    ui::Message m;
    m.kind = ui::MessageKind::MessageBox;
    m.caption = QStringLiteral("Erro");
    m.text = text;
    m.icon = ui::Icon::Error;
    ui::dialogs().show(m);
}

class QtPreviewService final : public PreviewService {
public:
    void showPreview(const ReportDocument &doc, const OutputSettings &settings) override {
        {
            ReportPreview preview(doc, settings, QApplication::activeWindow());
            if (settings.preview.maximised)
                preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
            preview.exec();
        }
        // What the preview took (its pages' pictures, the pages it unpacked) goes back to the system.
        sys::returnFreeMemory();
    }
    bool choosePrinter(QPrinter &printer, int pageCount) override {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setMinMax(1, std::max(1, pageCount));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        return dialog.exec() == QDialog::Accepted;
    }
};

PreviewService *g_installed = nullptr;

} // namespace

PreviewService &previewService() {
    if (g_installed)
        return *g_installed;
    static QtPreviewService qtService;
    return qtService;
}

void setPreviewService(PreviewService *service) {
    g_installed = service;
}

// ---- PreviewCanvas -----------------------------------------------------------------------------------

PreviewCanvas::PreviewCanvas(const ReportDocument &doc, QWidget *parent) : QWidget(parent), m_doc(doc) {
    setObjectName(QStringLiteral("previewCanvas"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
    relayout();
}

void PreviewCanvas::setScale(double pxPerMm) {
    m_scale = std::max(0.05, pxPerMm);
    relayout();
}

void PreviewCanvas::setContinuous(bool continuous) {
    m_continuous = continuous;
    relayout();
}

void PreviewCanvas::setCurrentPage(int index) {
    m_current = index;
    if (!m_continuous)
        relayout();
}

void PreviewCanvas::setHighlight(TextMatch match) {
    m_highlight = match;
    update();
}

QRect PreviewCanvas::pageRect(int index) const {
    return index >= 0 && index < int(m_rects.size()) ? m_rects[size_t(index)] : QRect();
}

int PreviewCanvas::pageAt(int y) const {
    for (int i = 0; i < int(m_rects.size()); ++i) {
        if (!m_rects[size_t(i)].isEmpty() && y < m_rects[size_t(i)].bottom() + kGap)
            return i;
    }
    return std::max(0, int(m_rects.size()) - 1);
}

void PreviewCanvas::relayout() {
    m_rects.assign(size_t(m_doc.pageCount()), QRect());
    int width = 0;
    int y = kGap;
    for (int i = 0; i < m_doc.pageCount(); ++i) {
        if (!m_continuous && i != m_current)
            continue;
        const QSizeF mm = m_doc.pageSize(i);
        const QSize px(qRound(mm.width() * m_scale), qRound(mm.height() * m_scale));
        m_rects[size_t(i)] = QRect(QPoint(kGap, y), px);
        y += px.height() + kGap;
        width = std::max(width, px.width() + 2 * kGap);
    }
    m_size = QSize(width, y);
    // Centre the pages when the view is wider than they are.
    const int viewWidth = parentWidget() ? parentWidget()->width() : 0;
    const int extra = std::max(0, viewWidth - width) / 2;
    for (QRect &r : m_rects) {
        if (!r.isEmpty())
            r.translate(extra, 0);
    }
    resize(std::max(width, viewWidth), y);
    updateGeometry();
    update();
}

void PreviewCanvas::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    for (int i = 0; i < int(m_rects.size()); ++i) {
        const QRect &r = m_rects[size_t(i)];
        if (r.isEmpty() || !r.intersects(event->rect()))
            continue;
        painter.fillRect(r.translated(3, 3), QColor(60, 60, 60));
        painter.fillRect(r, Qt::white);
        painter.setClipRect(r);
        paintPage(painter, m_doc.page(i), m_scale, r.topLeft(),
                  m_highlight.page == i ? m_highlight.box : -1);
        painter.setClipping(false);
    }
}

// ---- ReportPreview ----------------------------------------------------------------------------------

ReportPreview::ReportPreview(ReportDocument doc, OutputSettings settings, QWidget *parent)
    : QDialog(parent), m_doc(std::move(doc)), m_settings(std::move(settings)) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_doc.name.isEmpty() ? QStringLiteral("Visualização de impressão")
                                        : QStringLiteral("Visualização de impressão - ") + m_doc.name);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);

    QToolButton *print =
        button(QStringLiteral("btnPrint"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    connect(print, &QToolButton::clicked, this, &ReportPreview::printPages);
    row->addWidget(print);
    QToolButton *save = button(QStringLiteral("btnSave"), QStringLiteral("Salvar"),
                               QStringLiteral("Salvar em arquivo PDF ou planilha"));
    connect(save, &QToolButton::clicked, this, &ReportPreview::saveToFile);
    // Every preview can keep its report as a PDF (the engine's PDF/A): the accountant files or mails
    // what the court asks for. A report that allows printing to file also offers the spreadsheet.
    if (!m_settings.allowPrintToFile)
        save->setToolTip(QStringLiteral("Salvar em arquivo PDF"));
    row->addWidget(save);
    row->addSpacing(12);

    QToolButton *first =
        button(QStringLiteral("btnFirst"), QStringLiteral("|<"), QStringLiteral("Primeira página"));
    connect(first, &QToolButton::clicked, this, [this] { goToPage(1); });
    QToolButton *prior =
        button(QStringLiteral("btnPrior"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    connect(prior, &QToolButton::clicked, this, &ReportPreview::priorPage);
    m_page = new QSpinBox(bar);
    m_page->setObjectName(QStringLiteral("edPage"));
    m_page->setRange(1, std::max(1, pageCount()));
    connect(m_page, &QSpinBox::editingFinished, this, [this] { goToPage(m_page->value()); });
    m_pages = new QLabel(QStringLiteral("de %1").arg(pageCount()), bar);
    m_pages->setObjectName(QStringLiteral("lblPages"));
    QToolButton *next =
        button(QStringLiteral("btnNext"), QStringLiteral(">"), QStringLiteral("Próxima página"));
    connect(next, &QToolButton::clicked, this, &ReportPreview::nextPage);
    QToolButton *last =
        button(QStringLiteral("btnLast"), QStringLiteral(">|"), QStringLiteral("Última página"));
    connect(last, &QToolButton::clicked, this, [this] { goToPage(pageCount()); });
    for (QWidget *w :
         {static_cast<QWidget *>(first), static_cast<QWidget *>(prior), static_cast<QWidget *>(m_page),
          static_cast<QWidget *>(m_pages), static_cast<QWidget *>(next), static_cast<QWidget *>(last)})
        row->addWidget(w);
    row->addSpacing(12);

    QToolButton *width = button(QStringLiteral("btnPageWidth"), QStringLiteral("Largura"),
                                QStringLiteral("Ajustar à largura da página"));
    connect(width, &QToolButton::clicked, this, [this] { setZoomMode(ZoomMode::PageWidth); });
    QToolButton *whole =
        button(QStringLiteral("btnWholePage"), QStringLiteral("Inteira"), QStringLiteral("Página inteira"));
    connect(whole, &QToolButton::clicked, this, [this] { setZoomMode(ZoomMode::WholePage); });
    m_zoom = new QSpinBox(bar);
    m_zoom->setObjectName(QStringLiteral("spZoom"));
    m_zoom->setRange(10, 800);
    m_zoom->setSingleStep(10);
    m_zoom->setSuffix(QStringLiteral("%"));
    connect(m_zoom, &QSpinBox::editingFinished, this, [this] { setZoomPercent(m_zoom->value()); });
    m_continuousButton = button(QStringLiteral("btnContinuous"), QStringLiteral("Contínuo"),
                                QStringLiteral("Páginas uma abaixo da outra"));
    m_continuousButton->setCheckable(true);
    connect(m_continuousButton, &QToolButton::toggled, this, &ReportPreview::setContinuous);
    row->addWidget(width);
    row->addWidget(whole);
    row->addWidget(m_zoom);
    row->addWidget(m_continuousButton);
    row->addSpacing(12);

    m_search = new QLineEdit(bar);
    m_search->setObjectName(QStringLiteral("edSearch"));
    m_search->setPlaceholderText(QStringLiteral("Localizar texto"));
    QToolButton *find =
        button(QStringLiteral("btnFind"), QStringLiteral("Localizar"), QStringLiteral("Localizar (F3)"));
    connect(find, &QToolButton::clicked, this, [this] { findText(m_search->text()); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { findText(m_search->text()); });
    m_search->setVisible(m_settings.preview.searchVisible);
    find->setVisible(m_settings.preview.searchVisible);
    m_search->setEnabled(m_settings.preview.searchEnabled);
    find->setEnabled(m_settings.preview.searchEnabled);
    row->addWidget(m_search, 1);
    row->addWidget(find);
    m_status = new QLabel(bar);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    row->addWidget(m_status);
    row->addStretch();
    QToolButton *close =
        button(QStringLiteral("btnClose"), QStringLiteral("Fechar"), QStringLiteral("Fechar"));
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    row->addWidget(close);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidgetResizable(false);
    m_canvas = new PreviewCanvas(m_doc);
    m_scroll->setWidget(m_canvas);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followScroll(); });
    m_scroll->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);
    resize(900, 700);

    m_zoomMode = m_settings.preview.zoomMode;
    m_percent = m_settings.preview.zoomPercent > 0 ? m_settings.preview.zoomPercent : 100;
    m_canvas->setContinuous(m_settings.preview.continuous);
    m_continuousButton->setChecked(m_settings.preview.continuous);
    applyZoom();
    updateControls();
}

QToolButton *ReportPreview::button(const QString &objectName, const QString &text, const QString &tip) {
    auto *b = new QToolButton(this);
    b->setObjectName(objectName);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

double ReportPreview::screenPxPerMm() const {
    return logicalDpiX() / 25.4;
}

void ReportPreview::applyZoom() {
    double scale = m_percent / 100.0 * screenPxPerMm();
    if (m_zoomMode != ZoomMode::Percentage && m_doc.pageCount() > 0) {
        double widest = 0;
        double tallest = 0;
        for (int i = 0; i < m_doc.pageCount(); ++i) {
            widest = std::max(widest, m_doc.pageSize(i).width());
            tallest = std::max(tallest, m_doc.pageSize(i).height());
        }
        const QSize view = m_scroll->viewport()->size();
        const double byWidth = (view.width() - 2 * kGap - 2) / widest;
        scale = m_zoomMode == ZoomMode::PageWidth
                    ? byWidth
                    : std::min(byWidth, (view.height() - 2 * kGap - 2) / tallest);
    }
    const int keep = m_current;
    m_canvas->setScale(scale);
    showPageInView(keep);
    updateControls();
}

int ReportPreview::zoomPercent() const {
    return qRound(m_canvas->scale() / screenPxPerMm() * 100.0);
}

void ReportPreview::setZoomMode(ZoomMode mode) {
    m_zoomMode = mode;
    applyZoom();
}

void ReportPreview::setZoomPercent(int percent) {
    m_percent = std::clamp(percent, 10, 800);
    m_zoomMode = ZoomMode::Percentage;
    applyZoom();
}

void ReportPreview::setContinuous(bool continuous) {
    if (continuous == m_canvas->continuous())
        return;
    const int keep = m_current;
    m_canvas->setContinuous(continuous);
    m_canvas->setCurrentPage(keep);
    m_continuousButton->setChecked(continuous);
    showPageInView(keep);
}

void ReportPreview::goToPage(int page) {
    if (pageCount() == 0)
        return;
    showPageInView(std::clamp(page, 1, pageCount()) - 1);
}

void ReportPreview::showPageInView(int index) {
    m_current = std::clamp(index, 0, std::max(0, pageCount() - 1));
    m_scrolling = true;
    m_canvas->setCurrentPage(m_current);
    const QRect r = m_canvas->pageRect(m_current);
    m_scroll->verticalScrollBar()->setValue(m_canvas->continuous() ? r.top() - kGap : 0);
    m_scrolling = false;
    updateControls();
}

void ReportPreview::followScroll() {
    if (m_scrolling || !m_canvas->continuous())
        return;
    const int y = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() / 3;
    m_current = m_canvas->pageAt(y);
    updateControls();
}

void ReportPreview::updateControls() {
    const QSignalBlocker a(m_page);
    const QSignalBlocker b(m_zoom);
    m_page->setValue(currentPage());
    m_zoom->setValue(zoomPercent());
}

bool ReportPreview::findText(const QString &text) {
    const TextMatch m = m_doc.find(text, m_match);
    if (!m.isValid()) {
        m_status->setText(QStringLiteral("Texto não encontrado."));
        return false;
    }
    m_status->clear();
    m_match = m;
    m_canvas->setHighlight(m);
    showPageInView(m.page);
    const Box box = m_doc.page(m.page).boxes[size_t(m.box)];
    const QRect page = m_canvas->pageRect(m.page);
    const double s = m_canvas->scale();
    m_scroll->ensureVisible(page.left() + int(box.rect.center().x() * s),
                            page.top() + int(box.rect.center().y() * s), 50, 50);
    return true;
}

void ReportPreview::printPages() {
    try {
        QPrinter printer(QPrinter::HighResolution);
        if (!previewService().choosePrinter(printer, pageCount()))
            return;
        printDocument(m_doc, printer);
    } catch (const Error &e) {
        showError(e.message());
    }
}

QString proposedFileName(const ReportDocument &doc, const OutputSettings &settings) {
    const QString own = QFileInfo(settings.fileName.trimmed()).completeBaseName();
    return !own.isEmpty() ? own : doc.name.isEmpty() ? QStringLiteral("relatorio") : doc.name;
}

void ReportPreview::saveToFile() {
    const bool spreadsheet = m_settings.allowPrintToFile;
    const bool spreadsheetFirst = spreadsheet && m_settings.defaultFileDevice == DeviceType::Spreadsheet;
    const QString pdfFilter = QStringLiteral("Arquivos PDF (*.pdf)");
    const QString xlsxFilter = QStringLiteral("Planilhas do Excel (*.xlsx)");
    ui::FileRequest request;
    request.caption = QStringLiteral("Salvar como");
    request.fileName = proposedFileName(m_doc, m_settings) +
                       (spreadsheetFirst ? QStringLiteral(".xlsx") : QStringLiteral(".pdf"));
    request.filter = !spreadsheet     ? pdfFilter
                     : spreadsheetFirst ? xlsxFilter + QStringLiteral(";;") + pdfFilter
                                        : pdfFilter + QStringLiteral(";;") + xlsxFilter;
    const auto chosen = ui::dialogs().saveFileName(request);
    if (!chosen || chosen->isEmpty())
        return;
    QString file = *chosen;
    const QString suffix = QFileInfo(file).suffix().toLower();
    DeviceType device =
        spreadsheet && (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xls"))
            ? DeviceType::Spreadsheet
            : DeviceType::Pdf;
    if (suffix.isEmpty())
        file += spreadsheetFirst ? QStringLiteral(".xlsx") : QStringLiteral(".pdf");
    if (suffix.isEmpty() && spreadsheetFirst)
        device = DeviceType::Spreadsheet;
    try {
        saveDocument(m_doc, device, file, m_settings);
    } catch (const Error &e) {
        showError(e.message());
    }
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event) {
    // The fitting zooms follow the visible area, which is only known once the layout has sized it.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        applyZoom();
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Find) && m_search->isVisible()) {
        m_search->setFocus();
        m_search->selectAll();
        return;
    }
    switch (event->key()) {
    case Qt::Key_F3:
        findText(m_search->text());
        return;
    case Qt::Key_PageDown:
        nextPage();
        return;
    case Qt::Key_PageUp:
        priorPage();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace vesko::report
