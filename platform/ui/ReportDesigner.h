#pragma once

#include "platform/report/ReportLayout.h"

#include <QDialog>
#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace vesko::report {
class Report;
}

namespace vesko::ui {

class ReportDesigner;

// The bands of the layout drawn to scale, one under the other, each with its caption strip; the
// selected component carries a handle at its lower right corner for resizing.
class DesignerCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesignerCanvas(ReportDesigner &designer);
    static constexpr double kPxPerMm = 4.0;
    static constexpr double kCaptionMm = 5.0;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;

private:
    ReportDesigner &m_designer;
    enum class Drag { None, Move, Resize } m_drag = Drag::None;
    QPointF m_pressMm;
    QRectF m_startRect;
    bool m_dragSaved = false;
};

// The layout designer of the reports' "Alterar Layout": a maximised modal window over a report. It
// edits a copy of the report's layout; "Salvar" writes it to the report's template file (and gives it
// to the report), closing with unsaved changes asks first. It has no file menu: a template is only
// ever saved under the report's own name. The preview prints the edited layout over the data the
// report already holds; it opens nothing.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    ReportDesigner(report::Report &report, const QString &templateFile, QWidget *parent = nullptr);

    report::ReportLayout &layout() { return m_layout; }
    bool isModified() const { return m_modified; }

    // The bands in printing order, with their captions.
    struct BandRef {
        report::Band *band;
        QString caption;
    };
    std::vector<BandRef> bands();

    bool select(const QString &componentName);
    report::Component *selected();
    int selectedBand() const { return m_band; }
    void selectAt(int band, int component);

    void moveSelected(double dxMm, double dyMm);
    void resizeSelected(double dwMm, double dhMm);
    void addComponent(report::ComponentKind kind);
    void deleteSelected();
    void undo();
    bool save();
    void preview();

    // Before a change: keeps the layout for undo and marks the layout modified.
    void beginChange();
    void changed();

    void done(int result) override;

private:
    void buildPanel(QWidget *panel);
    void fillPanel();
    void applyPanel();
    void fillFields();

    report::Report &m_report;
    QString m_file;
    report::ReportLayout m_layout;
    std::vector<report::ReportLayout> m_undo;
    bool m_modified = false;
    bool m_filling = false;
    int m_band = -1;
    int m_component = -1;

    DesignerCanvas *m_canvas = nullptr;
    QLabel *m_status = nullptr;
    QLineEdit *edTexto = nullptr;
    QComboBox *cbFonte = nullptr;
    QDoubleSpinBox *spTamanho = nullptr;
    QCheckBox *ckNegrito = nullptr, *ckItalico = nullptr, *ckSublinhado = nullptr;
    QComboBox *cbAlinhamento = nullptr;
    QLineEdit *edFormato = nullptr;
    QCheckBox *ckBrancoSeZero = nullptr, *ckVisivel = nullptr, *ckQuebra = nullptr, *ckEstica = nullptr;
    QComboBox *cbPipeline = nullptr, *cbCampo = nullptr;
    QDoubleSpinBox *spAltura = nullptr;
    QComboBox *cbOrientacao = nullptr;
    QDoubleSpinBox *spMargem[4] = {};
};

// Shows the designer maximised and modally over the report; returns when it closes.
void designReport(report::Report &report, const QString &templateFile);

} // namespace vesko::ui
