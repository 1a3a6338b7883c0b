#pragma once

#include "core/errors/ErrorRules.h"

#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>

// What the global handler needs of the main data module's connection after a connection failure.
// The main data module registers it while it lives; without it the failure box is all there is.
class MainConnection {
public:
    virtual ~MainConnection() = default;
    virtual QString server() const = 0;   // empty for an embedded database
    virtual QString database() const = 0; // the database as the connection names it
    // The account's user name and password are never shown: they are masked out of the text.
    virtual QString userName() const = 0;
    virtual QString password() const = 0;
    virtual void reopen() = 0; // close and open again; raises when the database stays unreachable
    virtual void close() = 0;  // a connection cut: closed, for the next operation to open; never raises
};
void setMainConnection(MainConnection *connection); // not owned; nullptr when the module goes away
MainConnection *mainConnection();

// The support contact of the database-corruption message: key CONTATO_SUPORTE of section [QUVA] of
// QUVA.INI, a setting of the suite's installation, unless a source was set (tests; {} to go back).
void setSupportContactSource(std::function<QString()> source);
QString supportContact();

// The holder of the global exception handler: no controls and no state, so whichever instance
// handles an exception makes no difference.
class TfrmAppException : public QObject {
    Q_OBJECT
public:
    explicit TfrmAppException(QObject *owner = nullptr);

    // Shows what the handler's rules decide for an exception that no code handled.
    void AppException(QObject *sender, std::exception_ptr error);
    void AppException(QObject *sender, const ErrorFacts &facts);
};

// The instance the next binding uses: created on first need by InstalaAppException and replaced by
// the one the start-up sequence creates.
extern QPointer<TfrmAppException> frmAppException;

// Binds the application's exception event to frmAppException, creating it on first need; called
// every time the configuration file is located, so a later instance takes over.
void InstalaAppException();

// Makes InstalaAppException the installer that RetornaCaminhoIni calls first, so the handler is in
// place as soon as the configuration file is looked for. The program calls it before anything else.
void LigaAppException();

// Registers the creation of the handler's holder at its place in the start-up sequence.
void RegistraAppException();
// What start-up does with an exception raised while a module is created: the global handler shows
// it, and start-up goes on with the next module.
void ReportaErroInicio(std::exception_ptr error);
