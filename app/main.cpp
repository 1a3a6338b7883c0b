#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VID-UZ"));
    QApplication::setApplicationVersion(QStringLiteral(VESKO_VERSION));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Dadazira da Vozira zo Rorero de Zadezode"));
    window.show();
    return app.exec();
}
