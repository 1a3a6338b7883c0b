#pragma once

#include "platform/ui/DialogService.h"

#include <QList>
#include <QString>

#include <optional>
#include <span>

// The decisions of the global exception handler and of the database-error translator, as data and
// pure functions: no widget, no database, no dialog is touched here. The handler and the translator
// show what these functions answer; the tests walk the same tables.
//
// Messages are matched as the server's and the dataset layer's texts are written: "contains" and
// "equals" are case-sensitive, and where a rule upper- or lower-cases the message first only the
// ASCII letters change, so that "OPERAÇÃO" in a server message matches and "Operação" does not.

// What the handler needs to know of an exception, whatever its concrete type. Small adapters
// (ErrorAdapters.h) turn the program's exception types into this.
struct ErrorFacts {
    enum class Kind {
        ClientCode,      // an error that carries only a database-client error code
        DatabaseAccess,  // raised by the database-access layer (and the server's errors through it)
        OtherDatabase,   // other dataset errors, in the platform's English words
        Conversion,      // a text that is not a valid number or date
        AccessViolation, // an invalid memory access inside the program
        Other,
        Silent, // the silent abort by which a handler cancels an operation: never shown
    };
    Kind kind = Kind::Other;
    QString className; // the exception's type, for the developer; never decides anything
    QString message;
    long long clientCode = 0; // Kind::ClientCode only
    // A database error's cause in Portuguese, decided on its codes, or a dataset error's, decided on
    // its condition (DatabaseCauses.h): shown wherever a rule would show the server's or the layer's
    // own words. Empty for other errors.
    QString cause;
    bool lockConflict = false;   // another station holds the row (codes, never text)
    bool connectionLost = false; // the connection to the server is gone (codes, never text)
    bool cancelled = false;      // the user stopped the call ("Cancelar", a request to end)

    // What a rule shows in place of the message.
    const QString &shown() const { return cause.isEmpty() ? message : cause; }
};

// One message box: caption, text (a lone "\r" breaks the line) and icon; OK button.
struct ErrorBox {
    QString caption;
    QString text;
    vesko::ui::Icon icon = vesko::ui::Icon::Information;

    bool operator==(const ErrorBox &) const = default;
};

// After the connection-failure box: the short form only reopens the main connection; the long form
// first shows the connection's parameters (secrets masked), then reopens it. A connection cut because
// the user stopped a call the server did not answer is only closed: opened again at once it would hold
// the user on the same network they just stopped waiting for; the next operation opens it.
enum class ConnectionRecovery { None, Reopen, ShowParametersAndReopen, Close };

struct HandlerDecision {
    QString rule; // name of the rule that decided ("" when none did)
    std::optional<ErrorBox> box;
    ConnectionRecovery recovery = ConnectionRecovery::None;
};

struct HandlerContext {
    QString supportContact;        // named in the database-corruption message
    bool debuggerAttached = false; // access violations are shown only then
};

namespace ErrorRules {

QString asciiUpper(const QString &text);
QString asciiLower(const QString &text);

// ---- The handler's step 1: client error codes ------------------------------------------------
enum class Tail { None, Message, SupportContact };
struct ClientCodeRule {
    long long code;
    const char16_t *text;
    Tail tail;
};
std::span<const ClientCodeRule> clientCodeRules();
// Whether a database error with these codes and this message is one of the table's: its first code
// is in the table, and no database-error rule but the last (the message itself) knows the message.
// A rule that knows it (a lost connection, which reopens the main connection; a key violation) keeps
// deciding.
bool isClientCodeError(long long firstCode, const QString &message);

// ---- The message rules of steps 2, 3 and 6 ---------------------------------------------------
struct Condition {
    enum class Test { Contains, Equals, UpperContains, LowerContains, NotEmpty };
    Test test;
    const char16_t *needle;
};

// A rule holds when all its conditions hold (at most two; an unused one has a null needle, so a rule
// with none holds always). Its text
// is either fixed or built from the message; a connection-failure rule shows the failure box and
// recovers the main connection in the form its step asks.
struct MessageRule {
    const char *name;
    Condition first;
    Condition second;
    const char16_t *caption;
    vesko::ui::Icon icon;
    const char16_t *text;                     // fixed text, or null when build is set
    QString (*build)(const QString &message); // null when the text is fixed
    bool connectionFailure = false;
    bool matches(const QString &message) const;
};

// Steps 2 and 3: the database-error rules, in the order they are tried.
std::span<const MessageRule> databaseRules();
// Step 2's own first rule: a client library of the wrong architecture.
const MessageRule &vendorLibraryRule();
// Step 6: any other exception.
std::span<const MessageRule> otherRules();

// The connection-failure box, shared by every rule that leads to it.
ErrorBox connectionFailureBox(const QString &message);
// The transaction-conflict box: another station holds the row; the user is told to try again.
ErrorBox conflictBox(const QString &description);

// The whole handler decision, in the order of its steps.
HandlerDecision decide(const ErrorFacts &facts, const HandlerContext &context);

// The parameters text of the long form: server and database only, and every occurrence of the
// account's user name or password (compared without regard to case) replaced by eleven asterisks.
QString maskedConnectionParameters(const QString &server, const QString &database, const QString &userName,
                                   const QString &password);

// ---- TrataErro ---------------------------------------------------------------------------------

// What two checks of TrataErro read from the database, each through a connection of its own. A
// failure is raised; the check then counts as showing nothing.
struct BloqueioBanco {
    QString bloqBanco;
    QString bloqNome;
    QString bloqMsg;
};
class TrataErroConsultas {
public:
    virtual ~TrataErroConsultas() = default;
    // VALOR of module "ZADIVA", parameters "RECEITA_DETALHE" and "CTA_PAG_DESCO", trimmed.
    virtual QString parametroZadiva(const QString &parametro) = 0;
    virtual BloqueioBanco bloqueioBanco() = 0;
};

// What TrataErro knows of a database error besides its text (ErrorFacts of the error): its cause in
// Portuguese, shown in place of the server's words, and whether another station holds the row,
// which leads to the transaction-conflict box whatever the text says.
struct TrataErroCausa {
    QString texto;
    bool conflito = false;
};

struct TrataErroCheck {
    const char *name;
    bool (*applies)(const QString &upper, const TrataErroCausa &causa);
    // nullopt when the check, after all, shows nothing (its database read failed or did not qualify).
    // `shown` is what the box shows of the error: its cause, or the message itself.
    std::optional<ErrorBox> (*box)(const QString &message, const QString &shown, TrataErroConsultas &consultas);
};
std::span<const TrataErroCheck> trataErroChecks();

// Every box TrataErro shows for the message, in order; "Ocorreram Problemas..." when no check showed one.
QList<ErrorBox> trataErroBoxes(const QString &message, TrataErroConsultas &consultas,
                               const TrataErroCausa &causa = {});

// What the user reads of a server's message. A refusal raised by one of the suite's triggers or
// procedures ("exception 1", the exception's name, its text, "At trigger '...' line: 7, col: 9")
// is the exception's own text, in Portuguese as the suite wrote it; any other message as it came.
QString textoDoServidor(const QString &message);

} // namespace ErrorRules
