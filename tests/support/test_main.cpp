#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale>

// Every test program runs headless, in the C locale, in UTC: no test may depend on the machine.
int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    qputenv("LC_ALL", "C");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
