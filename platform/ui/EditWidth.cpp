#include "platform/ui/EditWidth.h"

#include <QLineEdit>
#include <QStyle>

namespace vesko::ui {

int widthForCharacters(const QLineEdit *edit, int characters) {
    const QMargins text = edit->textMargins();
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    // QLineEdit keeps 2 pixels on each side between its frame and its text.
    constexpr int kInner = 2;
    return edit->fontMetrics().horizontalAdvance(QString(characters, u'0')) + 2 * (frame + kInner) + text.left() +
           text.right() + 1;
}

void widenForCharacters(QLineEdit *edit, int characters) {
    edit->setMinimumWidth(widthForCharacters(edit, characters));
}

} // namespace vesko::ui
