#include "core/errors/uAppException.h"

#include "core/modules/ConfiguracaoInstalacao.h"
#include "core/errors/ErrorAdapters.h"
#include "core/modules/Startup.h"
#include "core/errors/TrataErros.h"
#include "platform/sys/Debugger.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>

QPointer<TfrmAppException> frmAppException;

namespace {

MainConnection *g_mainConnection = nullptr;
std::function<QString()> g_supportContact;

void showBox(const ErrorBox &box) {
    vesko::ui::showMessageBox(box.caption, box.text, box.icon);
}

} // namespace

void setMainConnection(MainConnection *connection) {
    g_mainConnection = connection;
}
MainConnection *mainConnection() {
    return g_mainConnection;
}

void setSupportContactSource(std::function<QString()> source) {
    g_supportContact = std::move(source);
}

// Read when the message is shown. Without the setting (or when the file cannot be read) the
// corruption message ends where the contact would be.
QString supportContact() {
    if (g_supportContact)
        return g_supportContact();
    try {
        return ContatoSuporteConfigurado();
    } catch (const std::exception &) {
        return {}; // an unreadable file must not stop the report of the error at hand
    }
}

TfrmAppException::TfrmAppException(QObject *owner) : QObject(owner) {
    setObjectName(QStringLiteral("frmAppException"));
}

void TfrmAppException::AppException(QObject *sender, std::exception_ptr error) {
    AppException(sender, describeException(error));
}

void TfrmAppException::AppException(QObject *, const ErrorFacts &facts) {
    // The program is ending on a termination request: nobody reads a box any more, and a connection
    // opened again now would only hold the end (a server that stalls, or is gone).
    if (vesko::ui::terminationRequested())
        return;
    const HandlerContext context{supportContact(), vesko::sys::debuggerAttached()};
    const HandlerDecision decision = ErrorRules::decide(facts, context);
    if (decision.box)
        showBox(*decision.box);
    MainConnection *connection = mainConnection();
    if (decision.recovery == ConnectionRecovery::None || !connection)
        return;
    if (decision.recovery == ConnectionRecovery::Close) {
        connection->close();
        return;
    }
    if (decision.recovery == ConnectionRecovery::ShowParametersAndReopen)
        showBox({QStringLiteral("Atenção"),
                 ErrorRules::maskedConnectionParameters(connection->server(), connection->database(),
                                                        connection->userName(), connection->password()),
                 vesko::ui::Icon::Information});
    try {
        connection->reopen();
    } catch (...) {
        // Reported once, without another attempt: a server that stays down must not loop the handler.
        const HandlerDecision again =
            ErrorRules::decide(describeException(std::current_exception()), context);
        if (again.box)
            showBox(*again.box);
    }
}

void LigaAppException() {
    setGlobalExceptionHandlerInstaller(&InstalaAppException);
}

void InstalaAppException() {
    if (!frmAppException)
        frmAppException = new TfrmAppException(QCoreApplication::instance());
    vesko::ui::setExceptionHandler([holder = frmAppException](QObject *sender, std::exception_ptr error) {
        if (holder) {
            holder->AppException(sender, error);
            return;
        }
        TfrmAppException stand_in; // the holder has no state, so a fresh one answers the same
        stand_in.AppException(sender, error);
    });
}

void RegistraAppException() {
    vesko::startup::registerModule(QStringLiteral("TfrmAppException"), [] {
        frmAppException = new TfrmAppException(QCoreApplication::instance());
    });
}

void ReportaErroInicio(std::exception_ptr error) {
    vesko::ui::handleException(nullptr, error);
}
