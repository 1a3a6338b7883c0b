/*
 * Drives the date edit and its popup calendar with synthetic key and mouse events inside a real
 * dialog. Typed text is completed or refused when the focus leaves the edit, so most typing tests
 * enter, type, leave and then read the date. The calendar blocks its caller, so those tests queue
 * a timer first; its callback runs while the calendar is open, inspects it and must close it. A
 * fixed clock makes every result independent of the day the tests run.
 */
#include "core/components/TEvDateEdit.h"
#include "core/components/TFrmDateEdCal.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using vesko::dateToSerial;
using vesko::kDateEmpty;

namespace {

// Stands in for the current date through SetClock: it supplies the parts that are not typed and
// the month in which an empty edit opens its calendar.
const QDate kToday(2025, 6, 15);

// Covers just the characters these tests type. Both cases of C share one key code, as on a
// keyboard; the case survives in the event's text.
int keyOf(QChar c) {
    if (c >= u'0' && c <= u'9')
        return Qt::Key_0 + (c.unicode() - u'0');
    if (c == u'/')
        return Qt::Key_Slash;
    if (c == u'.')
        return Qt::Key_Period;
    if (c.toLower() == u'c')
        return Qt::Key_C;
    return Qt::Key_unknown;
}

// Events go straight to the widget and are handled before sendEvent returns, so each character has
// taken effect before the next is sent.
void typeKeys(QWidget *w, const QString &text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, keyOf(c), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, keyOf(c), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// For command keys: a press with no text and no release. A key event starts out accepted and
// climbs to the parent widgets while it is ignored, so false means that none of them took it.
bool pressKey(QWidget *w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    return press.isAccepted();
}

// A button reports a click on release, so both halves are needed, with the position inside the
// widget. The modifiers go with both, since the calendar's arrows change their step by them.
void click(QWidget *w, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at = QRectF(w->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      modifiers);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        modifiers);
    QApplication::sendEvent(w, &release);
}

// A dialog with the date edit, a second edit to leave to, and default and cancel buttons.
class TEvDateEditTest : public ::testing::Test {
protected:
    // The clock is set before the edit gets the focus, and the dialog is made active because focus
    // needs it. Each test therefore starts with the cursor already in an empty date edit.
    void SetUp() override {
        auto *layout = new QVBoxLayout(&dialog);
        edit = new TEvDateEdit(&dialog);
        edit->setObjectName(QStringLiteral("edDataIni"));
        edit->SetClock([] { return kToday; });
        edit->SetShowButton(true);
        other = new QLineEdit(&dialog);
        ok = new QPushButton(QStringLiteral("&Confirmar"), &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        layout->addWidget(edit);
        layout->addWidget(other);
        layout->addWidget(ok);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        enter();
    }

    void enter() {
        edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Refusing a date brings the focus back, so the queue is processed twice before a test asks
    // which widget has it.
    void leave() {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Selects everything (as entering does) and types over it.
    void retype(const QString &keys) {
        edit->selectAll();
        typeKeys(edit, keys);
    }

    // Declared by value: the edits and the button are its children and are destroyed with it.
    QDialog dialog;
    TEvDateEdit *edit = nullptr;
    QLineEdit *other = nullptr;
    QPushButton *ok = nullptr;
};

TEST_F(TEvDateEditTest, StartsEmpty) {
    EXPECT_TRUE(edit->DateEmpty());
    // The empty date has a serial of its own. Zero could not serve, because on this scale, where
    // 45000 is 15/03/2023, it is a real day: 30/12/1899.
    EXPECT_EQ(edit->DateValue(), -693594.0);
    EXPECT_EQ(edit->DateText(), QStringLiteral("00/00/0000"));
    leave();
    EXPECT_TRUE(edit->DateEmpty());
    EXPECT_EQ(edit->text(), QString());
}

// With the default settings an impossible date is pulled back to the nearest possible one: day 31
// of February 2024 becomes 29, and month 13 becomes 12. Missing parts come from the clock, so 7
// alone is 7 June 2025, and a year of 25 is read as 2025. Eight digits without separators work
// too.
TEST_F(TEvDateEditTest, TypedDatesAreCompletedOnLeaving) {
    struct Case {
        const char *keys;
        QDate expected;
    } cases[] = {
        {"3/2/25", QDate(2025, 2, 3)},       {"3.2.25", QDate(2025, 2, 3)},
        {"31/02/2024", QDate(2024, 2, 29)},  {"31/02/2023", QDate(2023, 2, 28)},
        {"15/13/2024", QDate(2024, 12, 15)}, {"7", QDate(2025, 6, 7)},
        {"01022024", QDate(2024, 2, 1)},     {"29/2/2024", QDate(2024, 2, 29)},
    };
    for (const auto &c : cases) {
        enter();
        ASSERT_TRUE(edit->hasFocus());
        retype(QString::fromUtf8(c.keys));
        leave();
        EXPECT_EQ(edit->Date(), c.expected) << c.keys;
        EXPECT_EQ(edit->DateValue(), dateToSerial(c.expected)) << c.keys;
        EXPECT_EQ(edit->text(), c.expected.toString(QStringLiteral("dd/MM/yyyy"))) << c.keys;
    }
}

// A blank edit stays empty on leaving; it must not be completed to today as a partly typed date
// would be.
TEST_F(TEvDateEditTest, NothingTypedIsTheEmptyDate) {
    edit->SetDate(QDate(2024, 5, 1));
    enter();
    edit->selectAll();
    pressKey(edit, Qt::Key_Delete);
    leave();
    EXPECT_TRUE(edit->DateEmpty());
    EXPECT_EQ(edit->DateValue(), kDateEmpty);
    EXPECT_EQ(edit->text(), QString());
}

// The same 31/02/2023 that is otherwise corrected to 28/02/2023 is refused here. Leaving raises
// one error, the edit keeps the focus, and its value is the empty date while the wrong text stays
// selected for retyping.
TEST_F(TEvDateEditTest, WithoutAssumeDefaultAnImpossibleDateKeepsTheFocus) {
    int errors = 0;
    edit->SetAssumeDefault(false);
    edit->SetOnDateError([&] { ++errors; });
    retype(QStringLiteral("31/02/2023"));
    leave();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(edit->DateEmpty());
    EXPECT_EQ(edit->selectedText(), edit->displayText());

    retype(QStringLiteral("28/02/2023"));
    leave();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(edit->Date(), QDate(2023, 2, 28));

    // Empty is always allowed.
    enter();
    edit->selectAll();
    pressKey(edit, Qt::Key_Delete);
    leave();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(edit->DateEmpty());
}

TEST_F(TEvDateEditTest, EnteringSelectsTheDateAndPutsTheMaskOn) {
    edit->SetDate(QDate(2024, 2, 29));
    leave();
    EXPECT_TRUE(edit->inputMask().isEmpty());
    EXPECT_EQ(edit->text(), QStringLiteral("29/02/2024"));
    // Connected only after the date was set and the edit was left, so the count covers just
    // entering and typing. Replacing the selected date with one character must count as a single
    // change, not one for deleting and another for inserting.
    int changes = 0;
    QObject::connect(edit, &TEvDateEdit::changed, [&] { ++changes; });
    enter();
    EXPECT_FALSE(edit->inputMask().isEmpty());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(changes, 0); // putting the mask on is not a change
    typeKeys(edit, QStringLiteral("1"));
    EXPECT_EQ(changes, 1);
}

// Text set from code completes a short year but does not adjust the day: 31/02/2024 gives the
// empty date here, whereas typing it gives 29/02/2024. A serial outside the range of dates also
// gives the empty date. Turning the century off shortens the year to two digits.
TEST_F(TEvDateEditTest, ValueAndTextFromCode) {
    edit->SetDateText(QStringLiteral("1/1/24"));
    EXPECT_EQ(edit->Date(), QDate(2024, 1, 1));
    EXPECT_EQ(edit->DateText(), QStringLiteral("01/01/2024"));
    edit->SetDateText(QStringLiteral("31/02/2024"));
    EXPECT_TRUE(edit->DateEmpty());
    edit->SetDateText(QStringLiteral("00/00/0000"));
    EXPECT_TRUE(edit->DateEmpty());
    edit->SetDateValue(45000);
    EXPECT_EQ(edit->DateText(), QStringLiteral("15/03/2023"));
    edit->SetDateValue(1e12);
    EXPECT_TRUE(edit->DateEmpty());
    edit->SetCentury(false);
    edit->SetDate(QDate(2023, 3, 15));
    EXPECT_EQ(edit->DateText(), QStringLiteral("15/03/23"));
}

// The edit must pass both keys on, so that Enter reaches the default button and Esc the dialog.
// Accepting hides the dialog, which is why it is shown and activated again before the second key.
TEST_F(TEvDateEditTest, EnterAndEscGoToTheWindow) {
    pressKey(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    enter();
    pressKey(edit, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(TEvDateEditTest, TheCKeyPressesTheButton) {
    int clicks = 0;
    // With a handler set, C and the button call it instead of opening the calendar; an open
    // calendar would block this test, as nothing here closes it. Disabling the button must also
    // disable the key.
    edit->SetOnBtnClick([&] { ++clicks; });
    typeKeys(edit, QStringLiteral("c"));
    typeKeys(edit, QStringLiteral("C"));
    EXPECT_EQ(clicks, 2);
    click(edit->findChild<QToolButton *>(QStringLiteral("FButton")));
    EXPECT_EQ(clicks, 3);
    edit->SetEnabledBtn(false);
    EXPECT_FALSE(edit->EnabledBtn());
    typeKeys(edit, QStringLiteral("c"));
    EXPECT_EQ(clicks, 3);
}

TEST_F(TEvDateEditTest, CalendarOpensOnTodayWhenEmptyAndStepsByTenYearsWithCtrl) {
    QString caption, afterCtrl, afterShift, afterPrior;
    QPoint position;
    // Queued before ShowCalendar, so it fires inside the calendar's own event loop. The Esc at the
    // end is what lets ShowCalendar return. Ctrl moves ten years, from 2025 to 2035, Shift moves
    // one, to 2036, and a plain click moves one month.
    QTimer::singleShot(0, [&] {
        TFrmDateEdCal *cal = TFrmDateEdCal::existing();
        ASSERT_NE(cal, nullptr);
        caption = cal->MonthCaption();
        position = cal->pos();
        click(cal->findChild<QToolButton *>(QStringLiteral("UpDownMonthNext")), Qt::ControlModifier);
        afterCtrl = cal->MonthCaption();
        click(cal->findChild<QToolButton *>(QStringLiteral("UpDownMonthNext")), Qt::ShiftModifier);
        afterShift = cal->MonthCaption();
        click(cal->findChild<QToolButton *>(QStringLiteral("UpDownMonthPrior")));
        afterPrior = cal->MonthCaption();
        pressKey(cal->findChild<QTableWidget *>(QStringLiteral("StrGrid")), Qt::Key_Escape);
    });
    edit->ShowCalendar();
    EXPECT_EQ(caption, QStringLiteral("Junho/2025"));
    EXPECT_EQ(afterCtrl, QStringLiteral("Junho/2035"));
    EXPECT_EQ(afterShift, QStringLiteral("Junho/2036"));
    EXPECT_EQ(afterPrior, QStringLiteral("Maio/2036"));
    EXPECT_TRUE(edit->DateEmpty()); // Esc picks nothing
    const QPoint at = edit->mapToGlobal(QPoint(0, 0));
    // The popup hangs from the edit's lower left corner, shifted 2 pixels left and overlapping its
    // bottom edge by 3.
    EXPECT_EQ(position, QPoint(at.x() - 2, at.y() + edit->height() - 3));
}

// Going one month on from 31 January 2024 must land on the last day of February, the 29th in a
// leap year. Picking with Enter stores that day and gives the focus back to the edit.
TEST_F(TEvDateEditTest, CalendarNextMonthClampsTheDayAndEnterPicks) {
    edit->SetDate(QDate(2024, 1, 31));
    QDate active;
    QTimer::singleShot(0, [&] {
        TFrmDateEdCal *cal = TFrmDateEdCal::existing();
        ASSERT_NE(cal, nullptr);
        click(cal->findChild<QToolButton *>(QStringLiteral("UpDownMonthNext")));
        active = cal->ActiveDate();
        pressKey(cal->findChild<QTableWidget *>(QStringLiteral("StrGrid")), Qt::Key_Enter);
    });
    edit->ShowCalendar();
    EXPECT_EQ(active, QDate(2024, 2, 29));
    EXPECT_EQ(edit->Date(), QDate(2024, 2, 29));
    EXPECT_EQ(dialog.focusWidget(), edit);
}

TEST_F(TEvDateEditTest, CalendarCellOfAnotherMonthMovesTheMonth) {
    edit->SetDate(QDate(2024, 2, 10));
    QString caption;
    QTimer::singleShot(0, [&] {
        TFrmDateEdCal *cal = TFrmDateEdCal::existing();
        auto *grid = cal->findChild<QTableWidget *>(QStringLiteral("StrGrid"));
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("28")); // Sunday 28 January
        EXPECT_EQ(grid->currentRow(), 1);
        // The grid begins on the Sunday on or before the first of the month. From 28 January to 10
        // February is 13 days, and 13 = 1 x 7 + 6 gives row 1, column 6.
        EXPECT_EQ(grid->currentColumn(), 6); // Saturday 10 February
        // Moving to a cell that belongs to January changes the active date and turns the page, so
        // the caption follows before anything is picked.
        grid->setCurrentCell(0, 0);
        caption = cal->MonthCaption();
        EXPECT_EQ(cal->ActiveDate(), QDate(2024, 1, 28));
        cal->Pick();
    });
    edit->ShowCalendar();
    EXPECT_EQ(caption, QStringLiteral("Janeiro/2024"));
    EXPECT_EQ(edit->Date(), QDate(2024, 1, 28));
}

TEST_F(TEvDateEditTest, TheCKeyOpensTheCalendar) {
    bool shown = false;
    // With no click handler, C opens the calendar itself, and typeKeys returns only after this
    // callback rejects it. If no calendar exists, the flag stays false and the test fails without
    // touching a null pointer.
    QTimer::singleShot(0, [&] {
        TFrmDateEdCal *cal = TFrmDateEdCal::existing();
        shown = cal && cal->isVisible();
        if (cal)
            cal->reject();
    });
    typeKeys(edit, QStringLiteral("c"));
    EXPECT_TRUE(shown);
}

} // namespace

TEST_F(TEvDateEditTest, TheCalendarShowsEveryDayColumnAndItsArrowsAtAnyScreenFont) {
    for (const int pontos : {9, 14}) {
        SCOPED_TRACE(pontos);
        const QFont antes = QApplication::font();
        QFont fonte = antes;
        fonte.setPointSize(pontos);
        QApplication::setFont(fonte);
        // The calendar object is kept between showings, so one left by an earlier test would still
        // have the layout of the old font. Deleting null is harmless when there is none.
        delete TFrmDateEdCal::existing(); // built again under the font in force
        bool cabe = false, linhasCabem = false, cabecalhoCabe = false, setasVisiveis = false;
        QTimer::singleShot(0, [&] {
            TFrmDateEdCal *cal = TFrmDateEdCal::existing();
            ASSERT_NE(cal, nullptr);
            auto *grade = cal->findChild<QTableWidget *>(QStringLiteral("StrGrid"));
            QHeaderView *dias = grade->horizontalHeader();
            const QFontMetrics fm(grade->font());
            // Saturday, the seventh column, and its name show whole.
            cabe = dias->sectionViewportPosition(6) + dias->sectionSize(6) <= grade->viewport()->width() &&
                   dias->sectionSize(6) >= fm.horizontalAdvance(dias->model()->headerData(6, Qt::Horizontal).toString());
            cabecalhoCabe = dias->height() >= fm.height();
            // Row 5 is the sixth week, which some months need: its lower edge has to lie inside
            // the visible area.
            linhasCabem = grade->rowViewportPosition(5) + grade->rowHeight(5) <= grade->viewport()->height();
            auto *seta = cal->findChild<QToolButton *>(QStringLiteral("UpDownMonthNext"));
            // The arrow must be at least 20 pixels wide and drawn in black on a light background,
            // above 200 on a scale that ends at 255.
            setasVisiveis = seta->width() >= 20 && seta->palette().color(QPalette::ButtonText) == Qt::black &&
                            seta->palette().color(QPalette::Button).lightness() > 200;
            pressKey(grade, Qt::Key_Escape);
        });
        edit->ShowCalendar();
        // The font applies to the whole application, so it is restored, and the calendar built
        // with it is dropped, before the expectations run and before another test can inherit
        // either.
        QApplication::setFont(antes);
        delete TFrmDateEdCal::existing();
        EXPECT_TRUE(cabe);
        EXPECT_TRUE(cabecalhoCabe);
        EXPECT_TRUE(linhasCabem);
        EXPECT_TRUE(setasVisiveis);
    }
}
