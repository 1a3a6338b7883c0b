#pragma once

#include "platform/report/OutputSettings.h"
#include "platform/report/ReportDocument.h"

#include <QDialog>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace vesko::report {

// Paints the pages at a scale, one at a time or one under the other.
class PreviewCanvas : public QWidget {
    Q_OBJECT
public:
    PreviewCanvas(const ReportDocument &doc, QWidget *parent = nullptr);

    void setScale(double pxPerMm);
    double scale() const { return m_scale; }
    void setContinuous(bool continuous);
    bool continuous() const { return m_continuous; }
    void setCurrentPage(int index); // single-page display
    void setHighlight(TextMatch match);
    QRect pageRect(int index) const; // canvas coordinates; empty when not shown
    int pageAt(int y) const;

    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();

    const ReportDocument &m_doc;
    double m_scale = 1.0;
    bool m_continuous = false;
    int m_current = 0;
    TextMatch m_highlight;
    std::vector<QRect> m_rects;
    QSize m_size;
};

// The name "Salvar como" proposes for a report, without its extension: its PDF copy's where it has one,
// else the report's name.
QString proposedFileName(const ReportDocument &doc, const OutputSettings &settings);

// The screen preview of a laid-out report: page navigation, zoom by percentage, to the page width or
// the whole page, continuous pages, text search, printing and saving to PDF or spreadsheet.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(ReportDocument doc, OutputSettings settings, QWidget *parent = nullptr);

    const ReportDocument &document() const { return m_doc; }
    int pageCount() const { return m_doc.pageCount(); }
    int currentPage() const { return m_current + 1; } // 1-based
    void goToPage(int page);
    void nextPage() { goToPage(currentPage() + 1); }
    void priorPage() { goToPage(currentPage() - 1); }

    void setZoomMode(ZoomMode mode);
    ZoomMode zoomMode() const { return m_zoomMode; }
    void setZoomPercent(int percent); // switches to percentage zoom
    int zoomPercent() const;          // the zoom in effect, whatever the mode
    void setContinuous(bool continuous);
    bool isContinuous() const { return m_canvas->continuous(); }

    // Moves to the next box holding the text; false (and a note in the status line) when none does.
    bool findText(const QString &text);
    TextMatch currentMatch() const { return m_match; }

    void printPages();
    void saveToFile();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QToolButton *button(const QString &objectName, const QString &text, const QString &tip);
    void applyZoom();
    void updateControls();
    void showPageInView(int index);
    void followScroll();
    double screenPxPerMm() const;

    ReportDocument m_doc;
    OutputSettings m_settings;
    ZoomMode m_zoomMode = ZoomMode::PageWidth;
    int m_percent = 100;
    int m_current = 0;
    TextMatch m_match;
    bool m_scrolling = false;

    PreviewCanvas *m_canvas = nullptr;
    QScrollArea *m_scroll = nullptr;
    QSpinBox *m_page = nullptr;
    QLabel *m_pages = nullptr;
    QSpinBox *m_zoom = nullptr;
    QToolButton *m_continuousButton = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace vesko::report
