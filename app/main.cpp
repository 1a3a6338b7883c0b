#include "app/RegistraPrograma.h"
#include "core/modules/PrincipalMA.h"
#include "core/analytics/RetornaAnalytics.h"
#include "core/modules/Startup.h"
#include "core/modules/EsperaDeBloqueio.h"
#include "core/modules/ExecucaoEmAndamento.h"
#include "core/modules/TDM.h"
#include "core/modules/TDmFD.h"
#include "core/modules/TdmQLogFD.h"
#include "core/errors/uAppException.h"
#include "platform/data/DatasetConventions.h"
#include "platform/db/LockWait.h"
#include "platform/ui/Application.h"
#include "core/modules/funcoes.h"
#include "shell/RegistraShell.h"
#include "shell/main/TFrmAnexos.h"
#include "shell/main/TFrmPrincipalMA.h"
#include "shell/main/TfMessageBox.h"
#include "sinc/RegistraSinc.h"
#include "reports_in46_in52/annexes/RegistraAnexosLei.h"
#include "sinc_contrata/RegistraSincContrata.h"

#include <cstdio>
#include <unistd.h>

namespace {

QStringList argumentos(int argc, char **argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

} // namespace

int main(int argc, char **argv) {
    // Before any thread starts (the toolkit's, the database engine's), so that every thread inherits
    // the mask and a termination request reaches only the event loop.
    vesko::ui::blockTerminationSignals();
    // Unit initialisations: the developer switches come from the command line before anything else.
    vesko::data::readDeveloperSwitches(argumentos(argc, argv));

    vesko::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VID-UZ"));
    QApplication::setApplicationVersion(QStringLiteral(VESKO_VERSION));
    vesko::ui::installPortugueseTranslations();

    RegistraPrograma();
    // From before start-up: a request that comes while a start-up message waits for its OK ends the
    // program there; once start-up is done, a generation in progress first stops at its next file.
    bool iniciando = true;
    // The database calls in progress hear of it at once, from the thread that reads the signals: a
    // call stalled on the network holds the event loop until it is stopped.
    vesko::ui::quitOnTerminationSignals(
        [&iniciando] {
            if (iniciando)
                vesko::startup::requestTermination();
            else
                vesko::forms::ExecucaoEmAndamento::instancia().pedeFim();
        },
        [] { vesko::db::beginTermination(); });
    vesko::forms::InstalaEsperaDeBloqueio();
    vesko::startup::createModules(&ReportaErroInicio);
    iniciando = false;
    // While a child form edits a record, the main window's navigation and the hub's bar are off.
    SetHookEdicao([](bool habilitada) {
        if (FrmPrincipalMA)
            FrmPrincipalMA->DefineEdicao(habilitada);
        if (FrmAnexos)
            FrmAnexos->DefineEdicao(habilitada);
    });

    // The main window is the first form created, hence the main form: closing it ends the program.
    if (FrmPrincipalMA) {
        QObject::connect(FrmPrincipalMA, &QDialog::finished, &app, &QCoreApplication::quit);
        FrmPrincipalMA->showMaximized();
    }
    const int result = vesko::startup::runMessageLoop();
    LiberaShell();
    LiberaMessageBox();
    // Hits still on their way get a bounded moment while the network layer still has its application.
    vesko::releaseAnalytics();
    LiberaSincContrata();
    LiberaAnexosLei();
    LiberaSinc();
    LiberaDmQLogFD();
    LiberaDmFD();
    LiberaTDM();
    LimpaSelecaoPrincipal();
    // An attachment to a server that never answered was left to end on its own: the client library's
    // clean-up at exit would wait for it (up to the connect timeout), so the program ends here, its own
    // work done and every file closed.
    if (vesko::db::callsLeftBehind() > 0) {
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(result);
    }
    return result;
}
