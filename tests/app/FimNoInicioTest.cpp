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

TEST(FimNoInicio, ATerminationRequestDuringAStartUpMessageEndsTheProgramWithAFailureCode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QDir().mkpath(dir.filePath(QStringLiteral("lock")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VESKO_PROGRAM), bin + QStringLiteral("/vesko")));
    QFile ini(bin + QStringLiteral("/QUVA.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[QUVA]\r\nAno=2025\r\nCaminho_Base_Dados=" + dir.filePath(QStringLiteral("dados/")).toUtf8() + "\r\n");
    ini.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir.filePath(QStringLiteral("lock")));
    QProcess programa;
    programa.setProcessEnvironment(env);
    programa.setWorkingDirectory(bin);
    programa.start(bin + QStringLiteral("/vesko"),
                   {QStringLiteral("/QUVA"), QStringLiteral("demo"), QStringLiteral("Usuário de Demonstração")});
    ASSERT_TRUE(programa.waitForStarted(10000));
    // The message "Base de Dados do sistema não encontrada" waits for OK: nothing else ends it.
    EXPECT_FALSE(programa.waitForFinished(2000)) << "the program ended without waiting on its message";
    ::kill(pid_t(programa.processId()), SIGTERM);
    const bool terminou = programa.waitForFinished(15000);
    if (!terminou) {
        programa.kill();
        programa.waitForFinished(5000);
    }
    ASSERT_TRUE(terminou) << "the termination request did not end the program during its start-up message";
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
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QDir().mkpath(dir.filePath(QStringLiteral("lock")));
    QDir().mkpath(dir.filePath(QStringLiteral("dados/ARQ2025")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VESKO_PROGRAM), bin + QStringLiteral("/vesko")));
    QFile ini(bin + QStringLiteral("/QUVA.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[QUVA]\r\nAno=2025\r\nServidor=" + mudo.host().toUtf8() +
              "\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/srv/quva/\r\nDiretorio_Servidor=" +
              dir.filePath(QStringLiteral("dados/")).toUtf8() + "\r\n");
    ini.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir.filePath(QStringLiteral("lock")));
    QProcess programa;
    programa.setProcessEnvironment(env);
    programa.setWorkingDirectory(bin);
    programa.start(bin + QStringLiteral("/vesko"),
                   {QStringLiteral("/QUVA"), QStringLiteral("demo"), QStringLiteral("Usuário de Demonstração")});
    ASSERT_TRUE(programa.waitForStarted(10000));
    QDeadlineTimer prazo(10000);
    while (!prazo.hasExpired() && mudo.connections() == 0 && programa.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_GT(mudo.connections(), 0) << "start-up never reached the server";
    QThread::msleep(300);
    ::kill(pid_t(programa.processId()), SIGTERM);
    QElapsedTimer relogio;
    relogio.start();
    const bool terminou = programa.waitForFinished(5000);
    if (!terminou) {
        programa.kill();
        programa.waitForFinished(5000);
    }
    ASSERT_TRUE(terminou) << "the termination request did not end the program while it waited for the server";
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(programa.exitCode(), 0) << programa.readAllStandardError().toStdString(); // start-up did not finish
}
