#pragma once

#include <QSplitter>

namespace vesko::ui {

// A splitter of two panes positioned by the first pane's share in percent, kept when the splitter is
// resized (the generators' status pane over their error list). Its hot spot collapses the second pane
// so that the first fills the splitter; a double click on the handle toggles it, and setting a share
// opens it again.
class PercentSplitter : public QSplitter {
    Q_OBJECT

public:
    explicit PercentSplitter(Qt::Orientation orientation = Qt::Vertical, QWidget *parent = nullptr);

    // Clamped to 0..100; opens the hot spot.
    void setUpperPercent(int percent);
    // The share the first pane has (the user may have dragged the handle); 100 while the hot spot is
    // closed.
    int upperPercent() const;
    // The share the first pane gets back when the hot spot opens.
    int openPercent() const { return m_percent; }

    void closeHotSpot();
    void openHotSpot();
    bool isHotSpotClosed() const { return m_closed; }

protected:
    QSplitterHandle *createHandle() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void apply();
    void takeUserPosition();

    int m_percent = 50;
    bool m_closed = false;
};

} // namespace vesko::ui
