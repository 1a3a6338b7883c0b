/*
 * Runs a private Firebird server as a child of the test process and hands out one shared handle to
 * it. The first call of instance() builds a root folder under the temporary path (setUp), then
 * forks the server on it and polls the port until it accepts a connection (launch). The child's
 * pid, the root's path and the last failure text live in file-level variables, so that the exit
 * handler can reach them without the object. stop() and restart() end and relaunch the process but
 * keep the root, and with it the port, the configuration and the user.
 */
#include "support/TestServer.h"

#include "support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace vesko::test {

namespace {

const char *const kServerProgram = "/usr/sbin/firebird";
const char *const kIsql = "/usr/bin/isql-fb";

pid_t serverPid = 0;
QString serverRoot;
QString g_failure;

// The installed engine's folder (libraries, messages, plugins): /usr/lib/<architecture>/firebird/3.0.
QString firebirdRoot() {
    // The engine plugin is the sign of a usable installation: a folder such as
    // /usr/lib/x86_64-linux-gnu/firebird/3.0 without it is passed over, and an empty answer makes
    // setUp() fail.
    for (const QString &arch : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString root = QStringLiteral("/usr/lib/") + arch + QStringLiteral("/firebird/3.0");
        if (QFileInfo::exists(root + QStringLiteral("/plugins/libEngine12.so")))
            return root;
    }
    return {};
}

// Asks with SIGTERM first and polls up to 50 times 100 ms, about 5 s, before SIGKILL. Reaping the
// child with waitpid leaves no zombie, and the pid goes back to 0 so that a second call does
// nothing instead of signalling a number the system may have given to another process.
void killServer() {
    if (serverPid <= 0)
        return;
    ::kill(serverPid, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 50 && !ended; ++i) {
        ended = ::waitpid(serverPid, &status, WNOHANG) == serverPid;
        if (!ended)
            ::usleep(100 * 1000);
    }
    if (!ended) {
        ::kill(serverPid, SIGKILL);
        ::waitpid(serverPid, &status, 0);
    }
    serverPid = 0;
}

// Runs at exit. The server has to be gone before its files are deleted under it.
void stopServer() {
    killServer();
    if (!serverRoot.isEmpty())
        QDir(serverRoot).removeRecursively();
}

// Answers false so that a bool step can record its reason and leave in one statement.
bool fail(const QString &why) {
    g_failure = why;
    return false;
}

// Listening on port 0 lets the system choose; the probe closes on return, which frees the number
// for the server. 0 doubles as the failure answer, as no listener ends up on that port.
quint16 freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

QProcessEnvironment environmentFor(const QString &root, const QString &lock) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), lock);
    return env;
}

bool writeFile(const QString &path, const QByteArray &content) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

} // namespace

TestServer *TestServer::instance() {
    // The static's initialiser runs once, so a failed start is remembered as nullptr and not tried
    // again. launch() needs the root and the port that setUp() fills in, hence the order.
    static TestServer *const server = [] {
        auto *s = new TestServer;
        if (!s->setUp() || !s->launch()) {
            delete s;
            return static_cast<TestServer *>(nullptr);
        }
        return s;
    }();
    return server;
}

QString TestServer::failure() {
    return g_failure;
}

bool TestServer::setUp() {
    if (!QFileInfo::exists(QString::fromLatin1(kServerProgram)) ||
        !QFileInfo::exists(QString::fromLatin1(kIsql)))
        return fail(QStringLiteral("%1 or %2 is missing: scripts/install-deps.sh installs firebird3.0-server "
                                   "and firebird3.0-utils")
                        .arg(QLatin1String(kServerProgram), QLatin1String(kIsql)));
    const QString system = firebirdRoot();
    if (system.isEmpty())
        return fail(QStringLiteral("no /usr/lib/*/firebird/3.0 with the engine's plugins"));
    useOwnFirebirdLock();
    // Chosen once and written into the configuration below, so that a restart comes back on the
    // same port.
    m_port = freePort();
    if (m_port == 0)
        return fail(QStringLiteral("no free port on 127.0.0.1"));

    // A Firebird root of our own: the installed libraries and messages, our configuration.
    m_root = QDir::tempPath() + QStringLiteral("/vesko-fbserver-%1").arg(::getpid());
    QDir(m_root).removeRecursively();
    QDir().mkpath(m_root + QStringLiteral("/lock-setup"));
    QDir().mkpath(m_root + QStringLiteral("/lock-server"));
    serverRoot = m_root;
    // Registered after serverRoot was constructed, so at exit the handler runs before that string
    // is destroyed.
    std::atexit(stopServer);
    for (const char *entry : {"plugins", "lib", "UDF", "firebird.msg", "plugins.conf"})
        QFile::link(system + u'/' + QLatin1String(entry), m_root + u'/' + QLatin1String(entry));
    // The character sets' module must really lie under the root: a symbolic link that resolves
    // elsewhere is refused, and the server then knows no WIN1252.
    QDir().mkpath(m_root + QStringLiteral("/intl"));
    for (const char *entry : {"libfbintl.so", "fbintl.conf"})
        QFile::copy(system + QStringLiteral("/intl/") + QLatin1String(entry),
                    m_root + QStringLiteral("/intl/") + QLatin1String(entry));
    const QString security = m_root + QStringLiteral("/security.fdb");
    const QByteArray conf = "SecurityDatabase = " + QFile::encodeName(security) +
                            "\nRemoteServicePort = " + QByteArray::number(m_port) +
                            "\nRemoteBindAddress = 127.0.0.1\nAuthServer = Srp\nAuthClient = Srp\n"
                            "UserManager = Srp\nWireCrypt = Enabled\n";
    if (!writeFile(m_root + QStringLiteral("/firebird.conf"), conf) ||
        !writeFile(m_root + QStringLiteral("/databases.conf"), {}))
        return fail(QStringLiteral("cannot write the configuration under ") + m_root);

    // The security database with its one user, made by isql on the embedded engine of that root.
    const QString script = m_root + QStringLiteral("/security.sql");
    const QByteArray sql = "CREATE DATABASE '" + QFile::encodeName(security) +
                           "' USER 'SYSDBA';\n"
                           "CREATE USER " +
                           user().toLatin1() + " PASSWORD '" + password().toLatin1() +
                           "';\n"
                           "COMMIT;\n";
    if (!writeFile(script, sql))
        return fail(QStringLiteral("cannot write ") + script);
    // isql works with a lock folder apart from the server's. Giving up after 30 s ends it too,
    // since QProcess kills a running program when it is destroyed; the last check catches a run
    // that reports success but left no file.
    QProcess isql;
    isql.setProcessEnvironment(environmentFor(m_root, m_root + QStringLiteral("/lock-setup")));
    isql.start(QString::fromLatin1(kIsql), {QStringLiteral("-q"), QStringLiteral("-i"), script});
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0 || !QFileInfo::exists(security))
        return fail(QStringLiteral("isql could not make the security database: ") +
                    QString::fromLocal8Bit(isql.readAllStandardError()));
    return true;
}

bool TestServer::launch() {
    // Everything the child needs is made before fork(): the engine's threads may hold the allocator.
    std::vector<QByteArray> envStrings;
    // The old values are left out rather than followed by new ones, because a lookup may stop at
    // the first entry of a name. The "=" keeps the first test from matching FIREBIRD_LOCK, which
    // needs its own.
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "FIREBIRD=", 9) != 0 && std::strncmp(*e, "FIREBIRD_LOCK=", 14) != 0)
            envStrings.emplace_back(*e);
    envStrings.push_back("FIREBIRD=" + QFile::encodeName(m_root));
    envStrings.push_back("FIREBIRD_LOCK=" + QFile::encodeName(m_root + QStringLiteral("/lock-server")));
    // These pointers lead into the buffers of envStrings, which must stay untouched until the
    // exec; the closing null marks the end of the list.
    std::vector<char *> envp;
    for (QByteArray &e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0)
        return fail(QStringLiteral("fork failed"));
    // After a failed exec the child must leave by _exit: a plain exit would run the inherited
    // stopServer handler and delete the root folder the parent still uses. The death signal
    // follows the thread that forked, so launch() belongs on a thread that lasts as long as the
    // server.
    if (pid == 0) {
        // The server dies with the test process, even when that one is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::execle(kServerProgram, kServerProgram, static_cast<char *>(nullptr), envp.data());
        ::_exit(127);
    }
    serverPid = pid;

    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (socket.waitForConnected(200)) {
            m_host = QStringLiteral("127.0.0.1/%1").arg(m_port);
            return true;
        }
        int status = 0;
        // waitpid has reaped the child at this point, so its pid must be forgotten. The status
        // reported is the raw wait value: the child's exit code 127 after a failed exec shows as
        // 127 * 256 = 32512.
        if (::waitpid(serverPid, &status, WNOHANG) == serverPid) { // it ended: no server here
            serverPid = 0;
            QFile log(m_root + QStringLiteral("/firebird.log"));
            return fail(QStringLiteral("the server program ended at start (status %1): %2")
                            .arg(status)
                            .arg(log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString()));
        }
        QThread::msleep(50);
    }
    return fail(QStringLiteral("the server program did not listen on port %1 within 20 s").arg(m_port));
}

void TestServer::stop() {
    killServer();
}

bool TestServer::restart() {
    killServer();
    // The port may stay taken a moment after the old process ended.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // The pauses between attempts add up to 5 s (20 times 250 ms), on top of the time launch()
        // itself takes.
        if (launch())
            return true;
        QThread::msleep(250);
    }
    return false;
}

bool TestServer::running() const {
    // Tells whether a started server is on record and not yet stopped; the process itself is not
    // asked.
    return serverPid > 0;
}

} // namespace vesko::test
