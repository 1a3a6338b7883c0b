/*
 * Shows a month as six weeks of days and hands the chosen one to the date edit that opened it.
 * open() takes the starting date from the edit, fills the grid, places the window and blocks in
 * exec() until Pick, reject or the loss of activation ends it. m_activeDate is the state
 * everything follows: cell moves and the arrow buttons change it, and fill() redraws the grid and
 * the caption from it. m_changingCel separates the cell moves made by fill() from the user's.
 */
#include "core/components/TFrmDateEdCal.h"

#include "core/components/DateEditRules.h"
#include "core/components/TEvDateEdit.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vesko;

namespace {

// The smallest sizes; a larger screen font makes the window grow so that every day column (Saturday
// included) and the day names show whole.
constexpr int kMinCellWidth = 25;
constexpr int kMinCellHeight = 15;
constexpr int kMinBarHeight = 20;
constexpr int kChrome = 4; // the box frame and the back panel's margins, both sides

// The height counts seven rows, the day names and six weeks. At the smallest sizes the window is 7
// * 25 + 4 = 179 wide and 20 + 7 * 15 + 4 = 129 high.
struct Medidas {
    int cellWidth;
    int cellHeight;
    int barHeight;
    int width() const { return 7 * cellWidth + kChrome; }
    int height() const { return barHeight + 7 * cellHeight + kChrome; }
};

// The column fits the wider of "00" and the longest day name plus 10 pixels. A font 18 pixels high
// gives cells of 22 and a bar of 24; one 10 pixels high would give 14, so the minimum of 15
// applies.
Medidas medidas(const QFont &font) {
    const QFontMetrics fm(font);
    int largura = fm.horizontalAdvance(QStringLiteral("00"));
    for (const QString &dia : dateedit::shortDayNames())
        largura = std::max(largura, fm.horizontalAdvance(dia));
    return {std::max(kMinCellWidth, largura + 10), std::max(kMinCellHeight, fm.height() + 4),
            std::max(kMinBarHeight, fm.height() + 6)};
}

// Dark arrows on a light face, whatever the colours of the month bar around them.
void estiloBotao(QToolButton *b) {
    QPalette p = b->palette();
    p.setColor(QPalette::Button, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::WindowText, Qt::black);
    b->setPalette(p);
    b->setAutoFillBackground(true);
    b->setAutoRaise(false);
}

// Remembers the keys held with the last click, which choose the size of the step.
class StepButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }

protected:
    // The keys are stored before the base class runs in each of these handlers, because the base
    // release handler emits clicked and the slot reads modifiers() at that moment.
    void mousePressEvent(QMouseEvent *e) override {
        m_modifiers = e->modifiers();
        QToolButton::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override {
        m_modifiers = e->modifiers();
        QToolButton::mouseReleaseEvent(e);
    }
    void keyPressEvent(QKeyEvent *e) override {
        m_modifiers = e->modifiers();
        QToolButton::keyPressEvent(e);
    }

private:
    Qt::KeyboardModifiers m_modifiers;
};

// The QPointer turns null when the window is destroyed, so existing() never returns a dangling
// pointer and instance() can tell that it must create a window.
QPointer<TFrmDateEdCal> &theInstance() {
    static QPointer<TFrmDateEdCal> window;
    return window;
}

} // namespace

// The window has no parent to delete it, so its deletion is tied to the end of the application.
TFrmDateEdCal *TFrmDateEdCal::instance() {
    if (!theInstance()) {
        theInstance() = new TFrmDateEdCal();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, theInstance(), &QObject::deleteLater);
    }
    return theInstance();
}

TFrmDateEdCal *TFrmDateEdCal::existing() {
    return theInstance();
}

TFrmDateEdCal::TFrmDateEdCal()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FrmDateEdCal"));
    const Medidas m = medidas(font());
    // The size is fixed here, before the window is ever shown, which lets placeBeside rely on
    // width() and height().
    setFixedSize(m.width(), m.height());

    m_panBack = new QFrame(this);
    m_panBack->setObjectName(QStringLiteral("PanBack"));
    m_panBack->setFrameShape(QFrame::Box);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_panBack);
    auto *back = new QVBoxLayout(m_panBack);
    back->setContentsMargins(1, 1, 1, 1);
    back->setSpacing(0);

    m_panMonth = new QFrame(m_panBack);
    m_panMonth->setObjectName(QStringLiteral("PanMonth"));
    m_panMonth->setFixedHeight(m.barHeight);
    m_panMonth->setAutoFillBackground(true);
    auto *bar = new QHBoxLayout(m_panMonth);
    bar->setContentsMargins(2, 0, 0, 0);
    bar->setSpacing(0);
    m_btnClose = new QToolButton(m_panMonth);
    m_btnClose->setObjectName(QStringLiteral("BtnClose"));
    m_btnClose->setText(QStringLiteral("×"));
    m_btnClose->setFixedSize(m.barHeight, m.barHeight);
    estiloBotao(m_btnClose);
    // Neither this button nor the arrows take the focus, so it stays in the grid, where the arrow
    // keys, Enter and Esc work.
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    m_monthLabel = new QLabel(m_panMonth);
    m_monthLabel->setAlignment(Qt::AlignCenter);
    m_upDown = new QWidget(m_panMonth);
    m_upDown->setObjectName(QStringLiteral("UpDownMonth"));
    auto *arrows = new QHBoxLayout(m_upDown);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (const int delta : {-1, +1}) {
        auto *b = new StepButton(m_upDown);
        b->setObjectName(delta < 0 ? QStringLiteral("UpDownMonthPrior") : QStringLiteral("UpDownMonthNext"));
        b->setArrowType(delta < 0 ? Qt::LeftArrow : Qt::RightArrow);
        b->setFixedSize(m.barHeight, m.barHeight);
        estiloBotao(b);
        b->setFocusPolicy(Qt::NoFocus);
        // b and delta are captured by value because both change on the next pass of the loop; the
        // modifiers are read when the click happens.
        connect(b, &QToolButton::clicked, this, [this, b, delta] { StepActiveDate(delta, b->modifiers()); });
        arrows->addWidget(b);
    }
    bar->addWidget(m_btnClose);
    bar->addWidget(m_monthLabel, 1);
    bar->addWidget(m_upDown);
    back->addWidget(m_panMonth);

    m_grid = new QTableWidget(6, 7, m_panBack);
    m_grid->setObjectName(QStringLiteral("StrGrid"));
    m_grid->setHorizontalHeaderLabels(dateedit::shortDayNames());
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setDefaultSectionSize(m.cellWidth);
    // Without a minimum of 1 here and on the rows, the style's own minimum section size could
    // override the small cells and push days out of the fixed window.
    m_grid->horizontalHeader()->setMinimumSectionSize(1);
    m_grid->horizontalHeader()->setFixedHeight(m.cellHeight);
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    m_grid->verticalHeader()->setDefaultSectionSize(m.cellHeight);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setShowGrid(false);
    m_grid->setFrameShape(QFrame::NoFrame);
    // Every cell gets its item once; fill() and cellSelected use item() without a null check and
    // depend on this.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(r, c, item);
        }
    back->addWidget(m_grid, 1);

    connect(m_btnClose, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { cellSelected(row, column); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { Pick(); });
    // Keys reach the table itself while mouse events reach its viewport, so both need the filter.
    // The label covers much of the bar and needs it as well for dragging.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    m_panMonth->installEventFilter(this);
    m_monthLabel->installEventFilter(this);
    paintMonthBar(false);
}

// owner must not be null. It is kept in a QPointer because the edit may be destroyed while exec()
// is running. The date is set before fill(), which draws from it.
void TFrmDateEdCal::open(TEvDateEdit *owner) {
    m_owner = owner;
    m_activeDate = owner->DateEmpty() ? owner->Today() : owner->Date();
    fill();
    placeBeside(owner);
    m_grid->setFocus();
    exec();
}

void TFrmDateEdCal::placeBeside(const TEvDateEdit *owner) {
    const QPoint at = owner->mapToGlobal(QPoint(0, 0));
    // The edit's own screen is used, so that with several monitors the calendar opens on the one
    // showing the edit.
    const QScreen *screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // right() is the last pixel inside the screen, hence the + 1. With an edit 100 wide at x 1800,
    // a window of 179 and a screen of 1920, 1979 is too far, so the window goes to 1800 + 100 -
    // 179 - 2 = 1719, near the edit's right edge.
    const int left =
        at.x() + width() > desktop.right() + 1 ? at.x() + owner->width() - width() - 2 : at.x() - 2;
    const int top =
        at.y() + height() > desktop.bottom() + 1 ? at.y() - height() - 2 : at.y() + owner->height() - 3;
    move(left, top);
}

// An invalid date is ignored and the month shown stays as it was.
void TFrmDateEdCal::SetActiveDate(QDate date) {
    if (!date.isValid())
        return;
    m_activeDate = date;
    fill();
}

QString TFrmDateEdCal::MonthCaption() const {
    return m_monthLabel->text();
}

// Rewrites the 42 existing cells in order: i = 10 is row 1, column 3. setCurrentCell emits
// currentCellChanged, so the flag is raised for the whole loop to keep cellSelected from taking it
// for a choice by the user.
void TFrmDateEdCal::fill() {
    const QDate start = dateedit::calendarStart(m_activeDate);
    m_changingCel = true;
    for (int i = 0; i < 42; ++i) {
        const QDate day = start.addDays(i);
        QTableWidgetItem *item = m_grid->item(i / 7, i % 7);
        item->setText(QString::number(day.day()));
        // The full date goes with the cell, since the day number alone can appear twice in one
        // grid, once for a neighbouring month.
        item->setData(Qt::UserRole, day);
        // Comparing the month without the year is enough: six weeks around the active date cannot
        // reach the same month of another year.
        item->setForeground(day.month() == m_activeDate.month() ? palette().color(QPalette::WindowText)
                                                                : QColor(Qt::gray));
        if (day == m_activeDate)
            m_grid->setCurrentCell(i / 7, i % 7);
    }
    m_monthLabel->setText(dateedit::monthCaption(m_activeDate));
    m_changingCel = false;
}

// The row and column are -1 when the table has no current cell. Choosing a grey day of a
// neighbouring month turns the page: the date is stored first, then fill() draws its month and
// moves the current cell to where that day now stands.
void TFrmDateEdCal::cellSelected(int row, int column) {
    if (m_changingCel || row < 0 || column < 0)
        return;
    const QDate day = m_grid->item(row, column)->data(Qt::UserRole).toDate();
    if (!day.isValid())
        return;
    const bool otherMonth = day.month() != m_activeDate.month() || day.year() != m_activeDate.year();
    m_activeDate = day;
    if (otherMonth)
        fill();
}

// Ctrl is tested first, so Ctrl and Shift together step by decades.
void TFrmDateEdCal::StepActiveDate(int delta, Qt::KeyboardModifiers modifiers) {
    const dateedit::CalendarStep step = modifiers & Qt::ControlModifier ? dateedit::CalendarStep::Decades
                                        : modifiers & Qt::ShiftModifier ? dateedit::CalendarStep::Years
                                                                        : dateedit::CalendarStep::Months;
    m_activeDate = dateedit::stepDate(m_activeDate, delta, step);
    fill();
}

// If the edit is gone the window just closes. accept() comes last and ends the exec() started in
// open().
void TFrmDateEdCal::Pick() {
    if (m_owner) {
        m_owner->SetDate(m_activeDate);
        m_owner->setFocus(Qt::OtherFocusReason);
        m_owner->selectAll();
    }
    accept();
}

bool TFrmDateEdCal::eventFilter(QObject *watched, QEvent *event) {
    // Returning true keeps Enter and Esc from the table; other keys go on to it, so the arrow keys
    // still move the current cell.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Pick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        return false;
    }
    // The window has no frame: the month bar and the grid drag it with the left button.
    const bool draggable = watched == m_panMonth || watched == m_monthLabel || watched == m_grid->viewport();
    if (!draggable)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto *e = static_cast<QMouseEvent *>(event);
        // Set on each press, so pressing another button cancels a drag in progress.
        m_dragging = e->button() == Qt::LeftButton;
        m_last = e->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseMove && m_dragging) {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->buttons() & Qt::LeftButton) {
            const QPoint now = e->globalPosition().toPoint();
            // Moves by the distance since the last event: from (500, 300) to (510, 305) shifts the
            // window by (10, 5). Global positions are needed because local ones shift along with
            // the window.
            move(pos() + (now - m_last));
            m_last = now;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_dragging = false;
    }
    // Mouse events are passed on even while dragging, so the grid still receives its clicks and
    // double clicks.
    return false;
}

// Covers Enter when the focus is outside the grid; QDialog itself rejects on Esc.
void TFrmDateEdCal::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Pick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The inactive colours come from the dialog's palette, not the bar's, which this method
// overwrites. The label gets the same palette so that its text follows the bar.
void TFrmDateEdCal::paintMonthBar(bool active) {
    QPalette p = m_panMonth->palette();
    // The suite's caption colour (5456939 as the suite's forms number colours: blue 83, green 68, red 43).
    const QColor background =
        active ? QColor(43, 68, 83) : palette().color(QPalette::Inactive, QPalette::Mid);
    const QColor text =
        active ? QColor(Qt::white) : palette().color(QPalette::Inactive, QPalette::WindowText);
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    m_panMonth->setPalette(p);
    m_monthLabel->setPalette(p);
}

void TFrmDateEdCal::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    paintMonthBar(isActiveWindow());
    // Activation also changes while the window is closing, hence the visibility test. reject()
    // leaves the edit's date untouched.
    if (!isActiveWindow() && isVisible() && m_owner && m_owner->AutoHideCalendar())
        reject();
}
