#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace Firebird {
class IAttachment;
}

namespace vesko::db {

namespace detail {
struct AttachmentState;
}

// How long, in seconds, an attachment to a server waits for the server's answer before it fails: an
// address that accepts the connection and never answers (a wrong port, another service, a half-dead
// server) must not hold the program for the client's own three minutes. Process-wide, read at each
// attachment; the program sets it from its settings file. 15 unless set; a value below 1 is taken
// as 1.
constexpr int kDefaultConnectTimeout = 15;
void setConnectTimeout(int seconds);
int connectTimeout();

// The character set the connection speaks. The suite's databases are Windows-1252 and every
// connection of the program uses WIN1252; UTF8 and NONE exist for tools and tests.
enum class Charset { Win1252, Utf8, None };

// Where and as whom to connect. `database` is a plain file path for the embedded engine, or
// "server:path" / "server/port:path" for a Firebird server (the path as the server sees it).
struct ConnectionSettings {
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;
    Charset charset = Charset::Win1252;
};

// Options of a new database file.
struct CreateOptions {
    int pageSize = 8192;
    // Default character set of the new database; WIN1252 like the suite's own databases.
    QString defaultCharset = QStringLiteral("WIN1252");
    // Off for scratch databases (tests, templates): nothing waits for the disk on every commit.
    bool forcedWrites = true;
};

// True when `database` names a server ("host:path", "host/port:path", "inet://..."), false for a
// plain file path, which the embedded engine opens.
bool isRemoteDatabase(const QString &database);

// One open connection (SQL dialect 3). Owns the Firebird attachment and detaches in its destructor;
// movable, not copyable. Transactions and statements keep a pointer to it, so it must outlive them.
class Attachment {
public:
    // Attaches to an existing database; a failure (missing file, wrong password, server not
    // answering) raises DatabaseError with the server's text, which names the path. A server's
    // attachment goes through the blocking-call runner (LockWait.h), which may leave it behind when
    // the user stops it (DatabaseError, isCancelled()).
    static Attachment attach(const ConnectionSettings &settings);
    // Creates a new database file and attaches to it.
    static Attachment create(const ConnectionSettings &settings, const CreateOptions &options = {});

    Attachment();
    Attachment(Attachment &&other) noexcept;
    Attachment &operator=(Attachment &&other) noexcept;
    ~Attachment();

    bool isAttached() const;
    // A database reached through a server (its calls can stall on the network).
    bool isRemote() const;
    // The client's side of the connection was cut (a stop the server did not answer, a closing that
    // stalled): nothing reaches the server through it any more; it only waits to be detached.
    bool wasCut() const;
    // Detaches now; errors of the detach are raised (the destructor ignores them).
    void detach();

    const ConnectionSettings &settings() const { return m_settings; }
    Charset charset() const { return m_settings.charset; }

    // Text in the connection's character set, both ways (NONE is read as Windows-1252, the
    // encoding of the suite's data).
    QByteArray encode(const QString &text) const;
    QString decode(QByteArrayView bytes) const;

    // The server's engine version as isc_info_firebird_version gives it ("LI-V3.0.11.33637 Firebird 3.0").
    QString engineVersion() const;

    Firebird::IAttachment *handle() const;
    // For platform/db: what a call brackets (CallRegistry.h) so that another thread can stop it.
    detail::AttachmentState *state() const { return m_state.get(); }

private:
    Attachment(Firebird::IAttachment *handle, const ConnectionSettings &settings);
    static QByteArray dpb(const ConnectionSettings &settings, const CreateOptions *create);
    static Attachment open(const ConnectionSettings &settings, const CreateOptions *create);
    void release() noexcept;

    std::unique_ptr<detail::AttachmentState> m_state;
    ConnectionSettings m_settings;
};

} // namespace vesko::db
