/*
 * Checks which user and password the database connections get when the environment and QUVA.INI
 * disagree. The fixture points the process's executable folder at a temporary directory, so the
 * settings read are the ones each test wrote. The first test runs a table of combinations through
 * suiteDatabaseLogin and ConexaoComConta; the second logs in to a real server through
 * TestaBaseDados, where a wrong password is refused.
 */
#include "core/modules/DatabaseLogin.h"

#include "core/errors/TrataErrosServicos.h"
#include "core/modules/ConfiguracaoInstalacao.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"
#include "support/EnvGuard.h"
#include "support/TestDatabase.h"
#include "support/TestServer.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using vesko::test::EnvGuard;

namespace {

// QUVA.INI beside an executable folder of the test's own.
class ContaDoBanco : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, so no test runs without its folder.
        ASSERT_TRUE(tmp.isValid());
        vesko::paths::setExecutableFolderForTests(tmp.path());
        ini().writeString(QStringLiteral("QUVA"), QStringLiteral("Ano"), QStringLiteral("2025"));
    }
    // The override outlives the fixture object, so it is cleared here, while tmp still exists;
    // otherwise later tests in the process would look in a deleted folder.
    void TearDown() override { vesko::paths::setExecutableFolderForTests({}); }
    vesko::IniFile ini() const { return vesko::IniFile(tmp.filePath(QStringLiteral("QUVA.INI"))); }

    QTemporaryDir tmp;
};

// Keeps null apart from "": null becomes nullopt, an unset variable, while "" becomes a variable
// that is set but blank. The last row of the table below depends on that difference.
std::optional<QByteArray> opcional(const char *v) {
    return v ? std::optional<QByteArray>(v) : std::nullopt;
}

} // namespace

// The main data module's connections, the database test, the error translator's reconnection and the
// second data module all take the account from one place: the environment first, then QUVA.INI.
TEST_F(ContaDoBanco, EveryConnectionTakesTheSameAccount) {
    // A null in the first four columns means that the key or variable is absent; the last two
    // columns are the expected account.
    struct Caso {
        const char *usuarioIni, *senhaIni, *usuarioAmbiente, *senhaAmbiente;
        const char *usuario, *senha;
    };
    // User and password are resolved separately. In the fourth row only the password is in the
    // environment, so QUVAINI from the file is paired with senha-do-ambiente. In the fifth the
    // blanks around AMBIENTE are trimmed.
    const Caso casos[] = {
        {nullptr, nullptr, nullptr, nullptr, "ZRVQUVA8", ""},
        {"QUVAINI", "senha-do-ini", nullptr, nullptr, "QUVAINI", "senha-do-ini"},
        {"QUVAINI", "senha-do-ini", "AMBIENTE", "senha-do-ambiente", "AMBIENTE", "senha-do-ambiente"},
        {"QUVAINI", "senha-do-ini", nullptr, "senha-do-ambiente", "QUVAINI", "senha-do-ambiente"},
        {nullptr, nullptr, " AMBIENTE ", "", "AMBIENTE", ""}, // set but blank: no password at all
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(::testing::Message() << (c.usuarioAmbiente ? c.usuarioAmbiente : "-") << "/"
                                          << (c.senhaAmbiente ? c.senhaAmbiente : "-"));
        // The file persists between rows; without these deletions the fifth row would still find
        // QUVAINI from the fourth.
        ini().deleteKey(QStringLiteral("QUVA"), QStringLiteral("USUARIO_BANCO"));
        ini().deleteKey(QStringLiteral("QUVA"), QStringLiteral("SENHA_BANCO"));
        if (c.usuarioIni)
            ini().writeString(QStringLiteral("QUVA"), QStringLiteral("USUARIO_BANCO"), QLatin1String(c.usuarioIni));
        if (c.senhaIni)
            ini().writeString(QStringLiteral("QUVA"), QStringLiteral("SENHA_BANCO"), QLatin1String(c.senhaIni));
        // The guards are named locals so that they live until the row's last expectation.
        EnvGuard usuario("VESKO_DB_USER", opcional(c.usuarioAmbiente));
        EnvGuard senha("VESKO_DB_PASSWORD", opcional(c.senhaAmbiente));

        const DatabaseLogin conta = suiteDatabaseLogin();
        EXPECT_EQ(conta.userName, QLatin1String(c.usuario));
        EXPECT_EQ(conta.password, QLatin1String(c.senha));
        const vesko::db::ConnectionSettings s = ConexaoComConta(QStringLiteral("/x/QUVA2025.FDB"));
        EXPECT_EQ(s.user, QLatin1String(c.usuario));
        EXPECT_EQ(s.password, QLatin1String(c.senha));
        EXPECT_EQ(s.role, QStringLiteral("RoleName"));
    }
}

// Through a server, where the password counts: kept only in the environment, it still opens the
// year's database for the database test (which used to read QUVA.INI alone).
TEST_F(ContaDoBanco, TheDatabaseTestLogsInWithThePasswordOfTheEnvironment) {
    vesko::test::TestServer *server = vesko::test::TestServer::instance();
    // Fatal, because the lines below dereference the server.
    ASSERT_TRUE(server) << vesko::test::TestServer::failure().toStdString();
    const QString dados = tmp.filePath(QStringLiteral("dados/"));
    QDir().mkpath(dados + QStringLiteral("ARQ2025"));
    vesko::test::TestDatabase::Options o;
    o.path = dados + QStringLiteral("ARQ2025/QUVA2025.FDB");
    vesko::test::TestDatabase db(o);
    db.detach(); // the server opens the file now
    ini().writeString(QStringLiteral("QUVA"), QStringLiteral("Servidor"), server->host());
    ini().writeString(QStringLiteral("QUVA"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
    ini().writeString(QStringLiteral("QUVA"), QStringLiteral("Caminho_Base_Dados"), dados);
    ini().writeString(QStringLiteral("QUVA"), QStringLiteral("Diretorio_Servidor"), dados);
    ini().writeString(QStringLiteral("QUVA"), QStringLiteral("USUARIO_BANCO"), server->user());
    // A wrong password on purpose: the login can succeed only if the environment's password wins
    // over it.
    ini().writeString(QStringLiteral("QUVA"), QStringLiteral("SENHA_BANCO"), QStringLiteral("senha-antiga"));

    // Clears whatever the shell running the tests may have set, leaving the file as the only
    // source.
    EnvGuard semSenha("VESKO_DB_PASSWORD", std::nullopt);
    EnvGuard semUsuario("VESKO_DB_USER", std::nullopt);
    // The control case: it shows that the server does check the password, without which the
    // success below would prove nothing.
    EXPECT_FALSE(TestaBaseDados(QStringLiteral("QUVA2025.FDB"), QStringLiteral("D")));
    // Guards the same variable as semSenha and, being declared later, is destroyed first. The user
    // still comes from the file.
    EnvGuard senha("VESKO_DB_PASSWORD", server->password().toUtf8());
    EXPECT_TRUE(TestaBaseDados(QStringLiteral("QUVA2025.FDB"), QStringLiteral("D")));
}
