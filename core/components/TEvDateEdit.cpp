/*
 * A line edit for dates whose text and m_date follow each other: a text change is normalised and
 * parsed into m_date, and a date set by the program is written back as text. Gaining focus puts
 * the input mask on and a successful leave takes it off, so m_focused means an edit under way, not
 * merely keyboard focus. The dateedit functions hold the rules for reading and completing a date
 * and get the current day from Today(). The button and the C key share one action, a caller's
 * handler or the calendar.
 */
#include "core/components/TEvDateEdit.h"

#include "core/components/DateEditRules.h"
#include "core/components/TFrmDateEdCal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

using namespace vesko;

namespace {

// The calendar picture of the button: a page with a red top and a grid of days.
QPixmap defaultGlyph() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(192, 0, 0));
    for (int x = 3; x <= 11; x += 4)
        for (int y = 8; y <= 12; y += 2)
            p.fillRect(x, y, 2, 1, Qt::black);
    return pm;
}

} // namespace

TEvDateEdit::TEvDateEdit(QWidget *parent) : QLineEdit(parent) {
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("FButton"));
    // The button takes no focus, so a click on it does not run leave() on a half-typed date.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setAutoRaise(false);
    m_button->setIcon(defaultGlyph());
    m_button->hide();
    connect(m_button, &QToolButton::clicked, this, &TEvDateEdit::buttonAction);
    connect(this, &QLineEdit::textChanged, this, &TEvDateEdit::onTextChanged);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

TEvDateEdit::~TEvDateEdit() = default;

QDate TEvDateEdit::Today() const {
    return m_today ? m_today() : QDate::currentDate();
}

QString TEvDateEdit::normalized(const QString &text) const {
    return dateedit::normalize(text, Today().year(), m_overCentury);
}

// --- value ----------------------------------------------------------------------------------------

void TEvDateEdit::SetDateValue(double value) {
    // A number outside the calendar's range is stored as the empty date, so what is kept is either
    // a real day or kDateEmpty.
    m_date = serialToDate(value).isValid() ? value : kDateEmpty;
    redisplay();
}

QString TEvDateEdit::DateText() const {
    return dateedit::displayText(m_date, m_century);
}

void TEvDateEdit::SetDateText(const QString &text) {
    m_date = dateedit::parse(normalized(text), Today().year());
    redisplay();
}

// m_date is updated even while the mask changes; only the signal is held back, so listeners do not
// see the text cleared and refilled.
void TEvDateEdit::onTextChanged() {
    m_date = dateedit::parse(normalized(text()), Today().year());
    if (!m_settingMask)
        emit changed();
}

void TEvDateEdit::redisplay() {
    // setText can run onTextChanged, which assigns m_date, so the display works from a copy.
    const double date = m_date;
    if (date == kDateEmpty)
        setText(QString());
    else
        setText(dateedit::displayText(date, m_century));
    if (hasFocus())
        selectAll();
}

// --- mask -----------------------------------------------------------------------------------------

void TEvDateEdit::applyMask() {
    // The date is read before the text is cleared, because clearing sets m_date to the empty date.
    // The clearing itself keeps setInputMask from fitting old characters into the new mask.
    const double date = dateedit::parse(normalized(text()), Today().year());
    m_settingMask = true;
    setText(QString());
    setInputMask(dateedit::inputMask(m_century, m_baseChar));
    if (date != kDateEmpty)
        setText(dateedit::displayText(date, m_century));
    m_settingMask = false;
}

// Outside editing the control shows the date alone, without the mask's blanks.
void TEvDateEdit::removeMask() {
    const double date = m_date;
    m_settingMask = true;
    setInputMask(QString());
    setText(date == kDateEmpty ? QString() : dateedit::displayText(date, m_century));
    m_settingMask = false;
}

void TEvDateEdit::SetBaseChar(QChar c) {
    if (c.isNull() || c == m_baseChar)
        return;
    m_baseChar = c;
    if (m_focused)
        applyMask();
    redisplay();
}

void TEvDateEdit::SetCentury(bool on) {
    if (on == m_century)
        return;
    m_century = on;
    if (m_focused)
        applyMask();
    redisplay();
}

// --- focus ----------------------------------------------------------------------------------------

void TEvDateEdit::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    // After a refused leave or a return from another window m_focused is still true. Applying the
    // mask again would parse an impossible entry as the empty date and wipe it.
    if (!m_focused)
        applyMask();
    selectAll();
    m_focused = true;
    // A mouse press places the cursor and drops the selection just made, so mouseReleaseEvent has
    // to select again.
    m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
}

// Settles the entry, or returns false with the text as typed. A valid date is rewritten in the
// display format and an empty one stays empty. A partial or impossible one is refused, unless
// m_assumeDefault lets complete() repair it: 31/02/2024 becomes 29/02/2024.
bool TEvDateEdit::leave() {
    const int year = Today().year();
    const QString t = normalized(text());
    if (dateedit::isValidText(t, year) || dateedit::isEmptyText(t)) {
        if (!dateedit::isEmptyText(t))
            setText(dateedit::complete(t, Today(), m_century));
    } else if (!m_assumeDefault) {
        if (m_onDateError)
            m_onDateError();
        else
            QApplication::beep();
        selectAll();
        return false;
    } else {
        setText(dateedit::complete(t, Today(), m_century));
    }
    m_focused = false;
    m_date = dateedit::parse(normalized(text()), year);
    return true;
}

void TEvDateEdit::focusOutEvent(QFocusEvent *event) {
    // Another window taking over (the calendar, a menu, another program) is not leaving the control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    // A refusal leaves m_focused and the mask on, so the returning focus finds the entry ready to
    // correct.
    if (!leave()) {
        // Refused: the focus comes back once the change under way is over.
        QMetaObject::invokeMethod(
            this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        return;
    }
    QLineEdit::focusOutEvent(event);
    removeMask();
}

// --- keys and mouse -------------------------------------------------------------------------------

void TEvDateEdit::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Left to the window, so that its default and cancel buttons answer.
        event->ignore();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // EnabledBtn() looks at the enabled state alone, so the shortcut also works while the button
    // is hidden.
    if ((typed == QLatin1String("c") || typed == QLatin1String("C")) && EnabledBtn()) {
        buttonAction();
        event->accept();
        return;
    }
    if (typed == QLatin1String(".")) {
        QKeyEvent separator(QEvent::KeyPress, Qt::Key_Slash, event->modifiers(),
                            QString(dateedit::kSeparator));
        QLineEdit::keyPressEvent(&separator);
        // The substitute event has its own accepted flag, which is copied back so that Qt sees
        // whether the key was used.
        event->setAccepted(separator.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEvDateEdit::mouseReleaseEvent(QMouseEvent *event) {
    QLineEdit::mouseReleaseEvent(event);
    // The click that brought the focus selects everything, so that typing replaces the date.
    if (m_selectOnRelease) {
        m_selectOnRelease = false;
        selectAll();
    }
}

// --- button ---------------------------------------------------------------------------------------

bool TEvDateEdit::EnabledBtn() const {
    return m_button && m_button->isEnabled();
}

void TEvDateEdit::SetEnabledBtn(bool on) {
    m_button->setEnabled(on);
}

void TEvDateEdit::SetHintBtn(const QString &hint) {
    m_hintBtn = hint;
    m_button->setToolTip(hint);
}

void TEvDateEdit::SetGlyph(const QPixmap &glyph) {
    m_button->setIcon(glyph.isNull() ? defaultGlyph() : glyph);
}

void TEvDateEdit::SetShowButton(bool on) {
    m_showButton = on;
    placeButton();
}

void TEvDateEdit::placeButton() {
    if (!m_showButton) {
        m_button->hide();
        setTextMargins(0, 0, 0, 0);
        return;
    }
    // In an edit 100 wide and 24 high the side is 20: the button starts at x 78, and the text
    // margin of 22 keeps characters from running under it.
    const int side = qMax(height() - 4, 8);
    m_button->setGeometry(width() - side - 2, 2, side, side);
    m_button->setIconSize(QSize(side - 4, side - 4));
    m_button->show();
    setTextMargins(0, 0, side + 2, 0);
}

void TEvDateEdit::resizeEvent(QResizeEvent *event) {
    QLineEdit::resizeEvent(event);
    placeButton();
}

void TEvDateEdit::buttonAction() {
    if (m_onBtnClick)
        m_onBtnClick();
    else
        ShowCalendar();
}

void TEvDateEdit::ShowCalendar() {
    TFrmDateEdCal::instance()->open(this);
}
