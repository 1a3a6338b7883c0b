#include "core/StartupSequence.h"
#include "core/uAppException.h"
#include "platform/ui/Application.h"

#include <QMainWindow>

int main(int argc, char **argv) {
    vesko::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VID-UZ"));
    QApplication::setApplicationVersion(QStringLiteral(VESKO_VERSION));

    StartupSequence sequence;
    RegistraAppException(sequence);
    sequence.run();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Dadazira da Vozira zo Rorero de Zadezode"));
    window.show();
    return app.exec();
}
