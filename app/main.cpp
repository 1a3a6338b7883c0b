#include "core/PrincipalMA.h"
#include "core/RetornaAnalytics.h"
#include "core/Startup.h"
#include "core/TDM.h"
#include "core/TDmFD.h"
#include "core/uAppException.h"
#include "platform/data/DatasetConventions.h"
#include "platform/ui/Application.h"
#include "shell/TfMessageBox.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>

namespace {

// Stands in for the main window until the shell's own registers under the same name: the first form
// created, hence the one whose closing ends the program.
QPointer<QMainWindow> g_principal;

void RegistraPrincipalProvisoria() {
    vesko::startup::registerModule(QStringLiteral("TFrmPrincipalMA"), [] {
        g_principal = new QMainWindow;
        g_principal->setObjectName(QStringLiteral("FrmPrincipalMA"));
        g_principal->setAttribute(Qt::WA_DeleteOnClose);
        g_principal->setWindowTitle(QStringLiteral("Dadazira da Vozira zo Rorero de Zadezode"));
        auto *exercicio = new QLabel(QStringLiteral("Exercício: ") + (DM ? DM->EXERCICIO : QString()));
        exercicio->setObjectName(QStringLiteral("lblExercicio"));
        exercicio->setMargin(12);
        g_principal->setCentralWidget(exercicio);
        if (DM && DM->qrCliente.Active()) {
            // The main window copies the installation record's fiscal year when it is created.
            DM->EXERCICIO = DM->qrCliente.FieldByName(u"MEXER")->AsString();
            AnoExercicio = DM->EXERCICIO;
            exercicio->setText(QStringLiteral("Exercício: ") + DM->EXERCICIO);
        }
        g_principal->showMaximized();
    });
}

QStringList argumentos(int argc, char **argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

} // namespace

int main(int argc, char **argv) {
    // Unit initialisations: the developer switches come from the command line before anything else.
    vesko::data::readDeveloperSwitches(argumentos(argc, argv));

    vesko::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VID-UZ"));
    QApplication::setApplicationVersion(QStringLiteral(VESKO_VERSION));

    LigaAppException();
    LigaPageViewFormularios();
    RegistraTDM();
    RegistraPrincipalProvisoria();
    RegistraMessageBox();
    RegistraAppException();
    RegistraDmFD();
    vesko::startup::createModules(&ReportaErroInicio);

    const int result = vesko::startup::runMessageLoop();
    delete g_principal;
    LiberaMessageBox();
    // Hits still on their way get a bounded moment while the network layer still has its application.
    vesko::releaseAnalytics();
    LiberaDmFD();
    LiberaTDM();
    LimpaSelecaoPrincipal();
    return result;
}
