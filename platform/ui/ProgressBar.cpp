#include "platform/ui/ProgressBar.h"

#include <algorithm>

namespace vesko::ui {

ProgressBar::ProgressBar(QWidget *parent) : QProgressBar(parent) {
    setTextVisible(true);
    setFormat(QStringLiteral("%p%"));
    refresh();
}

void ProgressBar::setTotalParts(int total) {
    m_total = std::max(total, 0);
    refresh();
}

void ProgressBar::setPartsComplete(int done) {
    m_done = std::max(done, 0);
    refresh();
}

int ProgressBar::percent() const {
    if (m_total <= 0)
        return 0;
    return static_cast<int>(std::min<qint64>(qint64(m_done) * 100 / m_total, 100));
}

// QProgressBar shows a busy indicator for an empty range; an empty run shows an empty bar instead.
void ProgressBar::refresh() {
    const int top = std::max(m_total, 1);
    setRange(0, top);
    setValue(m_total <= 0 ? 0 : std::min(m_done, m_total));
}

} // namespace vesko::ui
