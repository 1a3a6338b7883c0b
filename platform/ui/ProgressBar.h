#pragma once

#include <QProgressBar>

namespace vesko::ui {

// A progress bar counted in parts (records of a file, files of a run) that shows its percentage, or
// stepped by a fixed amount up to a maximum (the wait window). Unlike QProgressBar, a total of zero
// shows an empty bar, never a busy indicator, and more parts than the total show a full one.
class ProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit ProgressBar(QWidget *parent = nullptr);

    int totalParts() const { return m_total; }
    int partsComplete() const { return m_done; }
    void setTotalParts(int total);
    void setPartsComplete(int done);
    void incPartsByOne() { setPartsComplete(m_done + 1); }
    // 0..100, rounded down as the bar shows it.
    int percent() const;

    // The stepped use: totalParts() is the maximum, step() the amount stepIt() adds.
    int step() const { return m_step; }
    void setStep(int step) { m_step = step; }
    void stepIt() { setPartsComplete(m_done + m_step); }

private:
    // The range and value follow the parts; setting them directly would bypass the rules above.
    using QProgressBar::setMaximum;
    using QProgressBar::setMinimum;
    using QProgressBar::setRange;
    using QProgressBar::setValue;

    void refresh();

    int m_total = 0;
    int m_done = 0;
    int m_step = 10;
};

} // namespace vesko::ui
