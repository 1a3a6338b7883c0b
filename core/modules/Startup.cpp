#include "core/modules/Startup.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QHash>

namespace vesko::startup {

namespace {

QHash<QString, ModuleFactory> &factories() {
    static QHash<QString, ModuleFactory> map;
    return map;
}

bool g_endRequested = false;
bool g_terminationRequested = false;

} // namespace

const QStringList &moduleOrder() {
    static const QStringList order{
        QStringLiteral("TDM"),
        QStringLiteral("TdmImagens"),
        QStringLiteral("TFrmPrincipalMA"),
        QStringLiteral("TfMessageBox"),
        QStringLiteral("TDMImg"),
        QStringLiteral("TfrmAppException"),
        QStringLiteral("TDmIcones"),
        QStringLiteral("TdmAnexo02B_MA"),
        QStringLiteral("TdmAnexo07_MA"),
        QStringLiteral("TdmAnexo08_MA"),
        QStringLiteral("TdmAnexo09_MA"),
        QStringLiteral("TdmAnexo06_MA"),
        QStringLiteral("TDmFD"),
        QStringLiteral("TdmQLogFD"),
        QStringLiteral("TfrmGeraArquivoJSON_2024"),
        QStringLiteral("TDM_GeraArquivoJSON_2024"),
        QStringLiteral("TDM_GeraArquivoTXT_2025"),
    };
    return order;
}

void registerModule(const QString &name, ModuleFactory create) {
    Q_ASSERT(moduleOrder().contains(name));
    factories().insert(name, std::move(create));
}

void unregisterAllModules() { factories().clear(); }

bool isModuleRegistered(const QString &name) { return factories().contains(name); }

QStringList createModules(const ExceptionReporter &report) {
    QStringList created;
    for (const QString &name : moduleOrder()) {
        if (g_terminationRequested)
            break;
        const auto it = factories().constFind(name);
        if (it == factories().constEnd())
            continue;
        try {
            (*it)();
            created << name;
        } catch (const InicioInterrompido &) {
            break; // the module said why already
        } catch (...) {
            if (report)
                report(std::current_exception());
        }
    }
    return created;
}

void requestProgramEnd() {
    if (!g_endRequested) {
        g_endRequested = true;
        // Posted, not immediate: the loop that starts later sees it and returns at once.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

bool programEndRequested() { return g_endRequested; }

void resetProgramEndForTests() {
    g_endRequested = false;
    g_terminationRequested = false;
}

void requestTermination() {
    g_terminationRequested = true;
    // Every event loop ends, the modal one of a message box on screen included, and one that starts
    // later returns at once, until the message loop would start, which runMessageLoop then skips.
    QCoreApplication::exit(0);
}

bool terminationRequested() { return g_terminationRequested; }

int runMessageLoop() {
    if (g_endRequested)
        return 1;
    // A request that came after start-up but before the loop (a box of the main window's showing on
    // screen when it came) ended the loops then running; the program's own loop is not begun.
    if (g_terminationRequested || vesko::ui::terminationRequested())
        return 0;
    return QApplication::exec();
}

} // namespace vesko::startup
