#pragma once

#include <QByteArray>
#include <QString>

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

// An attachment to a Firebird services manager. The database maintenance of the program (server
// information now; validation, backup and restore later) runs through it: the information
// requests go through query(), and further operations are added here as members that build their
// request buffer and read the answer with the same helpers.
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

    // Sends one information request (isc_info_svc_* items) and returns the raw answer buffer.
    QByteArray query(const QByteArray &receiveItems, const QByteArray &sendItems = {});
    // The text item `item` of an answer buffer (two-byte length, then the text); empty when absent.
    static QString textItem(const QByteArray &answer, unsigned char item);

    const ServiceSettings &settings() const { return m_settings; }

private:
    ServiceSettings m_settings;
    Firebird::IService *m_service = nullptr;
};

// The server's version text through a services attachment made for the question.
QString serverVersion(const ServiceSettings &settings);

} // namespace vesko::db
