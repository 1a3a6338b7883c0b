#include "core/Startup.h"
#include "core/uAppException.h"
#include "platform/ui/Application.h"

#include <QMainWindow>

#include "core/RetornaAnalytics.h"

int main(int argc, char **argv) {
    vesko::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VID-UZ"));
    QApplication::setApplicationVersion(QStringLiteral(VESKO_VERSION));

    LigaAppException();
    RegistraAppException();
    vesko::startup::createModules(&ReportaErroInicio);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Dadazira da Vozira zo Rorero de Zadezode"));
    window.show();
    const int result = app.exec();
    // Hits still on their way get a bounded moment while the network layer still has its application.
    vesko::releaseAnalytics();
    return result;
}
