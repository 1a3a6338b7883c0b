#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace Firebird {
class IService;
}

namespace vesko::db {

// Where the services run and as whom. An empty `server` means this machine's embedded engine
// ("service_mgr" through the embedded provider); otherwise a host, or "host/port", of a Firebird
// server.
struct ServiceSettings {
    QString server;
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

// One user of the server's security database, as the user-administration service lists it.
struct ServiceUser {
    QString userName;
    QString firstName;
    QString middleName;
    QString lastName;
    int userId = 0;
    int groupId = 0;
    bool admin = false;
};

// Receives each line a running service prints (backup, restore, validation), in order.
using ServiceOutput = std::function<void(const QString &line)>;

// Options of a restore.
struct RestoreOptions {
    // Replace an existing database file; without it the restore only creates a new one.
    bool replace = true;
    // Fill every page instead of leaving room for later updates (a database that is mostly read).
    bool useAllSpace = false;
    // Page size of the restored database; 0 keeps the size the backup was taken with.
    int pageSize = 0;
    bool verbose = true;
};

// An attachment to a Firebird services manager: server information, user administration, backup,
// restore and sweep. Each long action starts on the server and this object reads its output line by
// line until the server says it is done; a failure of the action reaches the caller as the
// DatabaseError the server reports (gbak's own message text, for a backup or a restore).
class ServiceManager {
public:
    // Attaches at once; a server that does not answer or refuses the login raises DatabaseError.
    explicit ServiceManager(const ServiceSettings &settings);
    ServiceManager(const ServiceManager &) = delete;
    ServiceManager &operator=(const ServiceManager &) = delete;
    ~ServiceManager();

    // The server's version text as isc_info_svc_server_version gives it, for example
    // "LI-V3.0.11.33637 Firebird 3.0".
    QString serverVersion();
    // The server's installation folder (isc_info_svc_get_env, the value of $FIREBIRD there).
    QString serverRootDirectory();

    // The users of the server's security database.
    QList<ServiceUser> users();
    // Adds a user; empty names are left out of the request.
    void addUser(const QString &userName, const QString &password, const QString &firstName = {},
                 const QString &middleName = {}, const QString &lastName = {});

    // Backs `database` (a path as the server sees it) up into one file. Verbose: the server's
    // progress lines go to `output`.
    void backup(const QString &database, const QString &backupFile, bool verbose,
                const ServiceOutput &output);
    void restore(const QString &backupFile, const QString &database, const RestoreOptions &options,
                 const ServiceOutput &output);
    // Collects the garbage of the whole database (gfix -sweep).
    void sweep(const QString &database, const ServiceOutput &output);

    // Sends one information request (isc_info_svc_* items) and returns the raw answer buffer.
    QByteArray query(const QByteArray &receiveItems, const QByteArray &sendItems = {});
    // The text item `item` of an answer buffer (two-byte length, then the text); empty when absent.
    static QString textItem(const QByteArray &answer, unsigned char item);
    // The users of a display-user answer: the clumplets that follow isc_info_svc_get_users, joined
    // over every answer of the listing.
    static QList<ServiceUser> parseUsers(const QByteArray &clumplets);

    const ServiceSettings &settings() const { return m_settings; }

private:
    void start(const QByteArray &request);
    // Reads the output of the running action until its end.
    void readOutput(const ServiceOutput &output);

    ServiceSettings m_settings;
    Firebird::IService *m_service = nullptr;
};

// The server's version text through a services attachment made for the question.
QString serverVersion(const ServiceSettings &settings);

} // namespace vesko::db
