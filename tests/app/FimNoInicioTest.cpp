// The program started on an installation whose database is missing: start-up shows its one message
// and waits for OK. A termination request (a log-out, a kill) while that message is on screen ends
// the program, and a start-up that failed ends with a code other than 0, so that whatever started
// the program can tell.
#include "support/TcpRelay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The program copied into a folder of its own beside a QUVA.INI whose section [QUVA] holds `quva`
// ("%1" standing for the data folder), started as the suite starts it, on no screen.
struct Programa {
    explicit Programa(const QString &quva) {
        const QString bin = dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        QDir().mkpath(dir.filePath(QStringLiteral("lock")));
        QDir().mkpath(dados() + QStringLiteral("ARQ2025"));
        QFile::copy(QStringLiteral(VESKO_PROGRAM), bin + QStringLiteral("/vesko"));
        QFile ini(bin + QStringLiteral("/QUVA.INI"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[QUVA]\r\n" + quva.arg(dados()).toUtf8());
        ini.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("FIREBIRD_LOCK"), dir.filePath(QStringLiteral("lock")));
        processo.setProcessEnvironment(env);
        processo.setWorkingDirectory(bin);
        processo.start(bin + QStringLiteral("/vesko"), {QStringLiteral("/QUVA"), QStringLiteral("demo"),
                                                        QStringLiteral("Usuário de Demonstração")});
    }
    QString dados() const { return dir.filePath(QStringLiteral("dados/")); }
    // Sends a termination signal and answers whether the program ended within `ms`; one that did not
    // is killed, so that the test goes on.
    bool terminaEm(int ms) {
        ::kill(pid_t(processo.processId()), SIGTERM);
        const bool terminou = processo.waitForFinished(ms);
        if (!terminou) {
            processo.kill();
            processo.waitForFinished(5000);
        }
        return terminou;
    }

    QTemporaryDir dir;
    QProcess processo;
};

} // namespace

TEST(FimNoInicio, ATerminationRequestDuringAStartUpMessageEndsTheProgramWithAFailureCode) {
    Programa p(QStringLiteral("Ano=2025\r\nCaminho_Base_Dados=%1\r\n"));
    QProcess &programa = p.processo;
    ASSERT_TRUE(programa.waitForStarted(10000));
    // The message "Base de Dados do sistema não encontrada" waits for OK: nothing else ends it.
    EXPECT_FALSE(programa.waitForFinished(2000)) << "the program ended without waiting on its message";
    ASSERT_TRUE(p.terminaEm(15000))
        << "the termination request did not end the program during its start-up message";
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.exitCode(), 1) << programa.readAllStandardError().toStdString();
}

// The program started on an installation whose server address accepts the connection and never
// answers (a wrong port, another service, a half-dead server): a termination request while start-up
// waits for that server ends the program within seconds, not at the end of the connect timeout.
TEST(FimNoInicio, ATerminationRequestWhileTheServerNeverAnswersEndsTheProgramAtOnce) {
    vesko::test::TcpRelay mudo(1); // nothing ever goes to the target
    ASSERT_TRUE(mudo.listening()) << mudo.why().toStdString();
    mudo.setMode(vesko::test::TcpRelay::Mode::Silent);
    Programa p(QStringLiteral("Ano=2025\r\nServidor=") + mudo.host() +
               QStringLiteral(
                   "\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/srv/quva/\r\nDiretorio_Servidor=%1\r\n"));
    QProcess &programa = p.processo;
    ASSERT_TRUE(programa.waitForStarted(10000));
    QDeadlineTimer prazo(10000);
    while (!prazo.hasExpired() && mudo.connections() == 0 && programa.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_GT(mudo.connections(), 0) << "start-up never reached the server";
    QThread::msleep(300);
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_TRUE(p.terminaEm(5000))
        << "the termination request did not end the program while it waited for the server";
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(programa.exitCode(), 0) << programa.readAllStandardError().toStdString(); // start-up did not finish
}
