/*
 * Checks CPF validation on plain strings, through the object's properties and on a line edit that
 * cannot be left while its number is invalid. The rules for separators are looser than a fixed
 * mask, yet letters, commas and digits of other scripts are refused.
 */
#include "core/components/TEvCheckCPF.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// In 529982247 the weights 10 down to 2 give 295, remainder 9, so the first digit is 2. Weights 11
// down to 2, with that digit included, give 347, remainder 6, so the second is 5. An ordinary
// space may separate groups, but a non-breaking one is accepted only at the ends.
TEST(TEvCheckCPF, IsValid) {
    struct Case {
        const char *cpf;
        bool valid;
    } cases[] = {
        {"52998224725", true},
        {"529.982.247-25", true},
        {" 529 982 247/25 ", true},
        {"529_982_247_25", true},
        // Blanks nobody sees at the ends: a non-breaking space copied along, a tab, a zero-width space.
        {"529.982.247-25\u00A0", true},
        {"\t\u00A0529.982.247-25", true},
        {"\u200B52998224725\uFEFF", true},
        {"529.982\u00A0247-25", false},
        {"52998224726", false},
        {"52998224715", false},
        {"12345678909", true},
        {"111.444.777-35", true},
        {"11111111111", false}, // equal digits, although their check digits compute
        {"00000000000", false},
        {"5299822472", false},
        {"529982247250", false},
        {"", false},
        {"529.982.247-2a", false},
        {"CPF 52998224725", false},
        {"529,982,247-25", false},
        {"52998224725ç", false},
        {"５２９９８２２４７２５", false}, // full-width digits are not digits of a CPF
    };
    for (const auto &c : cases) {
        bool got = false;
        EXPECT_NO_THROW(got = TEvCheckCPF::IsValid(QString::fromUtf8(c.cpf))) << c.cpf;
        EXPECT_EQ(got, c.valid) << c.cpf;
    }
    EXPECT_FALSE(TEvCheckCPF::IsValid(QString(100000, u'1')));
}

TEST(TEvCheckCPF, PropertiesFollowTheNumber) {
    TEvCheckCPF check;
    check.SetCPF(QStringLiteral("529.982.247-25"));
    EXPECT_TRUE(check.Valid());
    check.SetCPF(QStringLiteral("529.982.247-24"));
    EXPECT_FALSE(check.Valid());
    // Validity is derived from the number, so assigning true cannot make a wrong one pass.
    check.SetValid(true);
    EXPECT_FALSE(check.Valid());
}

TEST(TEvCheckCPF, WatchedEditCannotBeLeftWithAnInvalidNumber) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *cpf = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(cpf);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    cpf->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(cpf->hasFocus());

    int errors = 0;
    TEvCheckCPF check;
    check.SetAssociate(cpf);
    check.SetOnError([&] { ++errors; }); // set after associating: still in force
    // The check digits of this number do compute to 11, so only the rule against equal digits can
    // stop it here.
    cpf->setText(QStringLiteral("111.111.111-11"));
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(cpf->hasFocus());

    cpf->setText(QStringLiteral("529.982.247-25"));
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(other->hasFocus());
}

} // namespace
