#pragma once

#include <QString>

namespace vesko::test {

// A Firebird server of the test process's own, for what only a server shows: several stations on one
// database (a row one holds while another writes), a login refused, a server stopped and started
// under an open connection, a database reached by "host/port:path", the services of a server. It runs
// the installed server program (/usr/sbin/firebird of firebird3.0-server, which scripts/install-deps.sh
// installs) on a free port of 127.0.0.1, with its own configuration, lock folder and security database
// holding one user, and stops with the process; no system service or file is touched.
//
// A machine where it cannot start fails the tests that need it, with the reason (failure()): these
// tests never skip.
class TestServer {
public:
    // Started on first use; nullptr when it could not start (failure() says why).
    static TestServer *instance();
    static QString failure();

    // "127.0.0.1/<port>": put before ":<path>" for a database, or use as a services server.
    const QString &host() const { return m_host; }
    quint16 port() const { return m_port; }
    QString user() const { return QStringLiteral("TESTE"); }
    QString password() const { return QStringLiteral("senha-de-teste"); }
    // The server's address for a database file of this machine.
    QString database(const QString &path) const { return m_host + u':' + path; }

    // Stops the server program (every connection to it is cut, as when the database server of a town
    // hall stops or restarts) and starts it again on the same port; false when it does not come back.
    void stop();
    bool restart();
    bool running() const;

private:
    TestServer() = default;
    bool setUp();
    bool launch();

    QString m_root;
    QString m_host;
    quint16 m_port = 0;
};

} // namespace vesko::test
