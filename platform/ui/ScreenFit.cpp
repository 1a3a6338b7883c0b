/*
 * Adjusts a form to the screen as it shows, working only on the widget tree it is given.
 * TForm::showEvent runs the edits and combo boxes first, then the widening for lists, then the fit
 * to the screen, because each step changes the widths that the next one measures. The two window
 * steps leave a maximised or full-screen window alone.
 */
#include "platform/ui/ScreenFit.h"

#include "platform/ui/ColumnWidths.h"
#include "platform/ui/EditWidth.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QStyle>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>

namespace vesko::ui {

namespace {

// The scroll area's object name doubles as the mark that a window is already wrapped, so a second
// showing does not nest another one.
const char *const kScrollName = "rolagemDaJanela";

// Moves what a window's top box layout holds into a scroll area that takes its place, so that a form
// laid out for more than the screen still shows every control, in reach of the scroll bars. Answers
// whether it did (a window laid out otherwise is left as it is).
bool scrollContent(QWidget *window) {
    auto *box = qobject_cast<QBoxLayout *>(window->layout());
    if (!box || window->findChild<QScrollArea *>(QLatin1String(kScrollName), Qt::FindDirectChildrenOnly))
        return false;
    auto *inner = new QWidget;
    auto *moved = new QBoxLayout(box->direction(), inner);
    moved->setContentsMargins(box->contentsMargins());
    moved->setSpacing(box->spacing());
    while (box->count() > 0) {
        // The stretch belongs to the slot and goes with it, so it is read before takeAt; the next
        // item then moves down to index 0.
        const int stretch = box->stretch(0);
        QLayoutItem *item = box->takeAt(0);
        if (QWidget *w = item->widget()) {
            moved->addWidget(w, stretch, item->alignment());
            // addWidget made an item of its own, so the old one is freed here; a nested layout or
            // a spacer is itself the item and lives on in the new layout.
            delete item;
        } else if (QLayout *l = item->layout()) {
            moved->addLayout(l, stretch); // its widgets move with it
        } else {
            moved->addItem(item);
            moved->setStretch(moved->count() - 1, stretch);
        }
    }
    auto *scroll = new QScrollArea(window);
    scroll->setObjectName(QLatin1String(kScrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    // The inner layout has taken over the margins; kept here too, they would count twice.
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(scroll);
    // A child added to a window that is already visible stays hidden until it is shown.
    scroll->show();
    box->activate();
    return true;
}

} // namespace

void widenCodeEdits(QWidget *form) {
    for (QLineEdit *e : form->findChildren<QLineEdit *>()) {
        const int characters = e->maxLength();
        // An edit without a set limit reports 32767 characters and is passed over here.
        if (characters > kCodeLength || e->echoMode() != QLineEdit::Normal)
            continue;
        const int needed = widthForCharacters(e, characters);
        if (e->maximumWidth() < needed)
            e->setMaximumWidth(needed);
        if (e->minimumWidth() < needed)
            e->setMinimumWidth(needed);
    }
}

void narrowComboBoxes(QWidget *form) {
    for (QComboBox *c : form->findChildren<QComboBox *>()) {
        const int room = c->fontMetrics().horizontalAdvance(QString(kComboCharacters, u'x'));
        // With an x 7 pixels wide the room is 140: a box asking for 140 keeps its size, one asking
        // for 150 is held to the fixed length.
        if (c->sizeHint().width() <= room)
            continue;
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(kComboCharacters);
        QAbstractItemView *list = c->view();
        // The frame and a scroll bar are added to the longest item, so that neither covers its
        // end.
        list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                              list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
    }
}

void widenToLists(QWidget *window) {
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || !window->isWindow() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    int falta = 0;
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        auto *header = qobject_cast<QTableView *>(view)  ? static_cast<QTableView *>(view)->horizontalHeader()
                       : qobject_cast<QTreeView *>(view) ? static_cast<QTreeView *>(view)->header()
                                                         : nullptr;
        if (!header || header->isHidden() || !view->isVisibleTo(window))
            continue;
        // The largest shortfall counts, not the sum: lists short by 40 and 120 pixels ask for 120.
        falta = std::max(falta, columnsWidthNeeded(view) - view->viewport()->width());
    }
    if (falta <= 0)
        return;
    const QRect free = screen->availableGeometry();
    const int frame = window->frameGeometry().width() - window->width();
    // resize() leaves out the frame. With 1024 free and a frame of 16, a window of 800 short by
    // 120 becomes 920, and one short by 300 stops at 1008.
    const int largura = std::min(window->width() + falta, free.width() - frame);
    if (largura > window->width())
        window->resize(largura, window->height());
}

void fitToScreen(QWidget *window) {
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || !window->isWindow())
        return;
    // A maximised window is sized by the window system to the screen's free area: resizing or moving
    // it here would take it out of its maximised state, at whatever size it had before.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect free = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize room(std::max(free.width() - frame.width(), 1), std::max(free.height() - frame.height(), 1));
    const QSize needs = window->minimumSizeHint().expandedTo(window->minimumSize());
    // The minimum is lowered after wrapping, since the old one would win over the room in the size
    // worked out next.
    if ((needs.width() > room.width() || needs.height() > room.height()) && scrollContent(window))
        window->setMinimumSize(window->minimumSizeHint().boundedTo(room));
    const QSize fitting = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (fitting != window->size())
        window->resize(fitting);
    QRect outer = window->frameGeometry();
    if (free.contains(outer))
        return;
    outer.moveCenter(free.center());
    // Clamped after centring, so a frame too large for the screen keeps its top left corner in
    // view: 1100 wide on 1024 would start at -38 and is put at 0.
    outer.moveTopLeft(QPoint(std::max(outer.left(), free.left()), std::max(outer.top(), free.top())));
    window->move(outer.topLeft());
}

} // namespace vesko::ui
