#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

namespace vesko::startup {

// The forms and data modules that start-up creates, in the order the program has always created
// them: the main data module first (it connects), the main window third (being the first form it is
// the main form). Subsystems register a factory under one of these names; a name without a factory
// is a module not built yet and is skipped.
const QStringList &moduleOrder();

using ModuleFactory = std::function<void()>;
void registerModule(const QString &name, ModuleFactory create);
void unregisterAllModules(); // tests
bool isModuleRegistered(const QString &name);

// Raised by a module whose failure ends the program (the main database cannot be opened) once it has
// told the user why: start-up creates no further module, since every one of them would only repeat
// the failure, and the program ends.
class InicioInterrompido : public std::exception {
public:
    const char *what() const noexcept override { return "start-up stopped"; }
};

// Receives an exception raised while a module was created; start-up then goes on with the next one.
using ExceptionReporter = std::function<void(std::exception_ptr)>;

// Creates every registered module in order and answers the names that were created without error.
QStringList createModules(const ExceptionReporter &report);

// "The end of the program is requested": start-up could not go on (its database, its client library,
// the suite's marker, the events' version). The remaining start-up steps still run, then the message
// loop returns at once with code 1, so the program ends, failed, once whatever number of modules
// asked for it.
void requestProgramEnd();
bool programEndRequested();
void resetProgramEndForTests();

// A termination request from the system (a log-out, a kill) while start-up runs: the message box on
// screen closes, as does any start-up shows afterwards, no further module is created and the message
// loop is never entered. The program ends with code 0, or 1 when start-up had failed as well.
void requestTermination();
bool terminationRequested();

// The message loop, unless the end was requested meanwhile (then 1, or 0 for a termination request
// alone).
int runMessageLoop();

} // namespace vesko::startup
