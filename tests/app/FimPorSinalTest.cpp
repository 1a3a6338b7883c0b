// The program on the real embedded demo databases, started as ./run.sh starts it: a termination
// signal (a log-out, a kill, Ctrl+C) and a normal close both end it within seconds, with code 0.
#include "support/BancosDemo.h"
#include "support/Caminhos.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Whether the process holds the file open: start-up has connected to that database.
bool abriu(qint64 pid, const QString &arquivo) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files))
        if (QFile::symLinkTarget(fds.filePath(fd)).endsWith(arquivo))
            return true;
    return false;
}

class FimPorSinal : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        demo = new QTemporaryDir;
        try {
            vesko::test::copiaBancosDemo(QStringLiteral(VESKO_DEMO_PROGRAM), demo->path());
        } catch (const std::exception &e) {
            FAIL() << e.what();
        }
        // The demo tool keeps the databases copied and writes the rest of the installation.
        QProcess builder;
        builder.setProcessEnvironment(ambiente());
        builder.start(QStringLiteral(VESKO_DEMO_PROGRAM),
                      {demo->path(), vesko::test::sourceDir("/db")});
        ASSERT_TRUE(builder.waitForFinished(120000));
        ASSERT_EQ(builder.exitCode(), 0) << builder.readAllStandardError().toStdString();
        QFile::copy(QStringLiteral(VESKO_PROGRAM), demo->filePath(QStringLiteral("bin/vesko")));
    }
    static void TearDownTestSuite() {
        delete demo;
        demo = nullptr;
    }
    static QProcessEnvironment ambiente() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("FIREBIRD_LOCK"), demo->filePath(QStringLiteral("lock")));
        QDir().mkpath(demo->filePath(QStringLiteral("lock")));
        return env;
    }

    // Starts the program from its folder with the suite's marker and waits until it holds both
    // databases of start-up open.
    void inicia(QProcess &programa) {
        programa.setProcessEnvironment(ambiente());
        programa.setWorkingDirectory(demo->filePath(QStringLiteral("bin")));
        programa.start(demo->filePath(QStringLiteral("bin/vesko")),
                       {QStringLiteral("/QUVA"), QStringLiteral("demo"), QStringLiteral("Usuário de Demonstração")});
        ASSERT_TRUE(programa.waitForStarted(10000));
        QDeadlineTimer prazo(30000);
        while (!prazo.hasExpired() && !(abriu(programa.processId(), QStringLiteral("QUVA2025.FDB")) &&
                                        abriu(programa.processId(), QStringLiteral("TCE_PCASP.FDB"))))
            QThread::msleep(50);
        ASSERT_FALSE(prazo.hasExpired()) << "the program did not open its databases";
        QThread::msleep(500); // the main window shows after the databases open
    }

    static QTemporaryDir *demo;
};

QTemporaryDir *FimPorSinal::demo = nullptr;

} // namespace

TEST_F(FimPorSinal, EachTerminationSignalEndsTheProgramWithCodeZero) {
    for (int sinal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sinal);
        QProcess programa;
        inicia(programa);
        ::kill(pid_t(programa.processId()), sinal);
        const bool terminou = programa.waitForFinished(10000);
        if (!terminou)
            programa.kill();
        ASSERT_TRUE(terminou) << "still running 10 s after the signal";
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programa.exitCode(), 0) << programa.readAllStandardError().toStdString();
    }
}

// The main window's first showing stops on a box when the suite's auxiliary tool (dorna8.exe) is
// missing, and waits for OK before the program's own loop begins: a termination request while that
// box is on screen ends the program all the same, with code 0 and a single signal.
TEST_F(FimPorSinal, ATerminationSignalDuringAStartUpBoxEndsTheProgram) {
    const QString auxiliar = demo->filePath(QStringLiteral("bin/dorna8.exe"));
    const QString guardado = demo->filePath(QStringLiteral("dorna8.guardado"));
    ASSERT_TRUE(QFile::rename(auxiliar, guardado));
    struct Volta {
        QString de, para;
        ~Volta() { QFile::rename(de, para); }
    } volta{guardado, auxiliar};
    QProcess programa;
    inicia(programa);
    // The box waits for OK: nothing else ends the program.
    EXPECT_FALSE(programa.waitForFinished(1000)) << "the program ended without its box";
    ::kill(pid_t(programa.processId()), SIGTERM);
    const bool terminou = programa.waitForFinished(5000);
    if (!terminou) {
        programa.kill();
        programa.waitForFinished(5000);
    }
    ASSERT_TRUE(terminou) << "still running 5 s after the signal, its box on screen";
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.exitCode(), 0) << programa.readAllStandardError().toStdString();
}
