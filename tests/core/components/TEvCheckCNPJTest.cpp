/*
 * Checks CNPJ validation in three layers: the static functions that validate a number or compute
 * its check digits, the object whose validity follows its number, and the object attached to a
 * line edit. Attached, it refuses to let the focus leave while the number is wrong, reports
 * through the error callback and lets go when it is given null or the edit is destroyed. The focus
 * tests need a shown, active window and a running event queue.
 */
#include "core/components/TEvCheckCNPJ.h"

#include "platform/sys/Errors.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(TEvCheckCNPJ, IsValid) {
    // Punctuation may stand anywhere among the characters, as 12.ABC.345/01DE-35 shows, but blanks
    // are forgiven only at the ends. The validator answers false for malformed text and must not
    // throw, unlike CalculaDV.
    struct Case {
        const char *cnpj;
        bool valid;
    } cases[] = {
        {"11222333000181", true},
        {"11.222.333/0001-81", true},
        {"  11.222.333/0001-81  ", true},
        // Blanks nobody sees at the ends: a non-breaking space copied along, a tab, a zero-width space.
        {"11.222.333/0001-81\u00A0", true},
        {"\u00A0\t11222333000181", true},
        {"\u200B11222333000181\uFEFF", true},
        {"11222333\u00A0000181", false},
        {"11222333000182", false},
        {"11222333000191", false},
        {"12ABC34501DE35", true}, // the alphanumeric form
        {"12.ABC.345/01DE-35", true},
        {"12abc34501de35", false}, // lower case is not a CNPJ letter
        {"12ABC34501DE3A", false}, // check digits are digits
        {"00000000000000", false},
        {"00.000.000/0000-00", false},
        {"00000000000191", true},
        {"00000000000019", false}, // a base of zeros
        {"", false},
        {"1122233300018", false},
        {"112223330001811", false},
        {"x11222333000181", false}, // a valid number inside other text is not a CNPJ
        {"11222333000181ZZ", false},
        {"CNPJ: 11.222.333/0001-81", false},
        {"11 222 333 0001 81", false},
        {"1122233300018Á", false},
        {"ÁÉÍÓÚ", false},
    };
    for (const auto &c : cases) {
        bool got = false;
        EXPECT_NO_THROW(got = TEvCheckCNPJ::IsValid(QString::fromUtf8(c.cnpj))) << c.cnpj;
        EXPECT_EQ(got, c.valid) << c.cnpj;
    }
    // Only the absence of an exception matters here, for input far longer than a CNPJ.
    EXPECT_NO_THROW(TEvCheckCNPJ::IsValid(QString(100000, u'9')));
}

TEST(TEvCheckCNPJ, CalculaDV) {
    // Modulo 11 by hand: the weighted sum of 112223330001 is 102, remainder 3, so the first digit
    // is 11 - 3 = 8. With that 8 appended the sum is 120, remainder 10, so the second digit is 1.
    EXPECT_EQ(TEvCheckCNPJ::CalculaDV(QStringLiteral("112223330001")), QStringLiteral("81"));
    EXPECT_EQ(TEvCheckCNPJ::CalculaDV(QStringLiteral("11.222.333/0001")), QStringLiteral("81"));
    EXPECT_EQ(TEvCheckCNPJ::CalculaDV(QStringLiteral("12ABC34501DE")), QStringLiteral("35"));
    EXPECT_EQ(TEvCheckCNPJ::CalculaDV(QStringLiteral("ABCDEFGHIJKL")), QStringLiteral("80"));
    // A base of zeros, lower case, too few characters, none, and a number that already has its
    // check digits are all refused. The catch block is there to compare the message, which quotes
    // the input as it was given.
    for (const char *bad : {"000000000000", "12abc34501de", "1122233300", "", "11222333000181"}) {
        try {
            TEvCheckCNPJ::CalculaDV(QString::fromUtf8(bad));
            ADD_FAILURE() << bad << " computed";
        } catch (const vesko::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("CNPJ %1 não é válido para o cálculo do DV").arg(bad));
        }
    }
}

TEST(TEvCheckCNPJ, PropertiesFollowTheNumber) {
    TEvCheckCNPJ check;
    EXPECT_FALSE(check.Valid());
    check.SetCNPJ(QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(check.Valid());
    check.SetValid(false); // recomputed, not assigned
    EXPECT_TRUE(check.Valid());
    check.SetCNPJ(QStringLiteral("11.222.333/0001-80"));
    EXPECT_FALSE(check.Valid());
}

// A window with the watched edit and a second one to move to.
struct TwoEdits {
    // Focus moves only in an active window, so the window is shown and activated before the edit
    // takes the focus, and the events are processed before a test looks at it.
    TwoEdits() {
        auto *layout = new QVBoxLayout(&window);
        watched = new QLineEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(watched);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        watched->setFocus();
        QApplication::processEvents();
    }
    // The second pass lets work queued during the first one run, so that the caller sees where the
    // focus finally settled.
    void leave() {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    QWidget window;
    QLineEdit *watched = nullptr;
    QLineEdit *other = nullptr;
};

TEST(TEvCheckCNPJ, WatchedEditCannotBeLeftWithAnInvalidNumber) {
    TwoEdits w;
    ASSERT_TRUE(w.watched->hasFocus());
    int errors = 0;
    int finished = 0;
    // Counts the edit's own signal: it must stay silent while a number is refused, so handlers
    // tied to it do not run on an invalid value.
    QObject::connect(w.watched, &QLineEdit::editingFinished, [&] { ++finished; });
    TEvCheckCNPJ check;
    check.SetOnError([&] { ++errors; });
    check.SetAssociate(w.watched);
    EXPECT_EQ(check.Associate(), w.watched);

    // The right ending is 81, so 80 is refused: one error, focus kept and the whole text selected,
    // ready to be typed over.
    w.watched->setText(QStringLiteral("11.222.333/0001-80"));
    w.leave();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(w.watched->hasFocus());
    EXPECT_EQ(w.watched->selectedText(), w.watched->text());
    EXPECT_EQ(finished, 0);

    w.watched->setText(QStringLiteral("11.222.333/0001-81"));
    w.leave();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(w.other->hasFocus());
    EXPECT_EQ(finished, 1);

    // Released: the edit behaves as any other again.
    check.SetAssociate(nullptr);
    w.watched->setFocus();
    QApplication::processEvents();
    w.watched->setText(QStringLiteral("x"));
    w.leave();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(w.other->hasFocus());
}

// The checker outlives its edit here, so it must drop the pointer by itself instead of returning a
// dangling one.
TEST(TEvCheckCNPJ, ForgetsADestroyedEdit) {
    TEvCheckCNPJ check;
    auto *edit = new QLineEdit;
    check.SetAssociate(edit);
    delete edit;
    EXPECT_EQ(check.Associate(), nullptr);
}

} // namespace
