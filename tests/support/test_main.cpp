#include <QApplication>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale>

// Every test program runs headless, in the C locale, in UTC: no test may depend on the machine. Its
// screen is the smallest the users work on, 1024 x 768, so that the forms are tried where they must fit;
// VESKO_TELA ("1366x768") gives another size, for the screen check run again on the common laptop screen.
int main(int argc, char **argv) {
    int largura = 1024;
    int altura = 768;
    if (const QByteArray outra = qgetenv("VESKO_TELA"); !outra.isEmpty()) {
        const QList<QByteArray> partes = outra.split('x');
        if (partes.size() == 2 && partes[0].toInt() > 0 && partes[1].toInt() > 0) {
            largura = partes[0].toInt();
            altura = partes[1].toInt();
        }
    }
    QTemporaryFile tela;
    if (tela.open()) {
        tela.write(QStringLiteral(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": %1, "height": %2,
                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(largura)
                       .arg(altura)
                       .toUtf8());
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
