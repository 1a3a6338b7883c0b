#pragma once

#include <QString>

namespace vesko::test {

// A Firebird server of the test process's own, for what only a server shows (a login refused, a
// database reached by "host/port:path", the services of a server). It runs the installed server
// program (/usr/sbin/firebird of firebird3.0-server) on a free port of 127.0.0.1, with its own
// configuration, lock folder and security database holding one user, and stops with the process.
// A machine without the server program has no instance: tests then skip.
class TestServer {
public:
    // Started on first use; nullptr when the server program is missing or does not start.
    static TestServer *instance();

    // "127.0.0.1/<port>": put before ":<path>" for a database, or use as a services server.
    const QString &host() const { return m_host; }
    QString user() const { return QStringLiteral("TESTE"); }
    QString password() const { return QStringLiteral("senha-de-teste"); }
    // The server's address for a database file of this machine.
    QString database(const QString &path) const { return m_host + u':' + path; }

private:
    TestServer() = default;
    bool start();

    QString m_root;
    QString m_host;
};

} // namespace vesko::test
