// The program started on an installation whose database is missing: start-up shows its one message
// and waits for OK. A termination request (a log-out, a kill) while that message is on screen ends
// the program, and a start-up that failed ends with a code other than 0, so that whatever started
// the program can tell.
#include <QDir>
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
