#include <QApplication>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale>

// Every test program runs headless, in the C locale, in UTC: no test may depend on the machine. Its
// screen is the smallest the users work on, 1024 x 768, so that the forms are tried where they must fit.
int main(int argc, char **argv) {
    QTemporaryFile tela;
    if (tela.open()) {
        tela.write(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1024, "height": 768,
                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        tela.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + tela.fileName().toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("TZ", "UTC");
    qputenv("LC_ALL", "C");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
