#include "platform/ui/PercentSplitter.h"

#include <QMouseEvent>
#include <QSplitterHandle>

namespace vesko::ui {

namespace {

class HotSpotHandle final : public QSplitterHandle {
public:
    HotSpotHandle(Qt::Orientation orientation, PercentSplitter *parent)
        : QSplitterHandle(orientation, parent), m_splitter(parent) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override {
        m_splitter->isHotSpotClosed() ? m_splitter->openHotSpot() : m_splitter->closeHotSpot();
        event->accept();
    }

private:
    PercentSplitter *m_splitter;
};

} // namespace

PercentSplitter::PercentSplitter(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent) {
    setChildrenCollapsible(true);
    connect(this, &QSplitter::splitterMoved, this, [this] { takeUserPosition(); });
}

QSplitterHandle *PercentSplitter::createHandle() {
    return new HotSpotHandle(orientation(), this);
}

void PercentSplitter::setUpperPercent(int percent) {
    m_percent = std::clamp(percent, 0, 100);
    m_closed = false;
    apply();
}

int PercentSplitter::upperPercent() const {
    return m_closed ? 100 : m_percent;
}

void PercentSplitter::closeHotSpot() {
    m_closed = true;
    apply();
}

void PercentSplitter::openHotSpot() {
    m_closed = false;
    apply();
}

void PercentSplitter::resizeEvent(QResizeEvent *event) {
    QSplitter::resizeEvent(event);
    apply();
}

void PercentSplitter::showEvent(QShowEvent *event) {
    QSplitter::showEvent(event);
    apply();
}

// Rounded to the nearest pixel: the pane's share is what the user reads back, so 40 set gives 40 read.
void PercentSplitter::apply() {
    if (count() < 2)
        return;
    const int length = (orientation() == Qt::Vertical ? height() : width()) - handleWidth();
    if (length <= 0)
        return;
    const int share = m_closed ? 100 : m_percent;
    const int first = (length * share + 50) / 100;
    QList<int> sizes(count(), 0);
    sizes[0] = first;
    sizes[1] = length - first;
    setSizes(sizes);
}

// A drag by the user becomes the new share; dragging the second pane shut closes the hot spot.
void PercentSplitter::takeUserPosition() {
    const QList<int> s = sizes();
    if (s.size() < 2)
        return;
    const int total = s[0] + s[1];
    if (total <= 0)
        return;
    if (s[1] == 0) {
        m_closed = true;
        return;
    }
    m_closed = false;
    m_percent = (s[0] * 100 + total / 2) / total;
}

} // namespace vesko::ui
