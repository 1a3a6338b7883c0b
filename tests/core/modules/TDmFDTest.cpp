#include "core/modules/TDmFD.h"
#include "core/modules/BaseDados.h"
#include "core/modules/Startup.h"
#include "core/modules/TCadCli.h"
#include "core/modules/TLogDB.h"
#include "core/errors/TrataErros.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Paths.h"
#include "support/FakeDialogService.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace db = vesko::db;
using vesko::data::TClientDataSet;
using vesko::data::TFDConnection;
using vesko::data::TFDQuery;
using vesko::test::TestDatabase;

namespace {

// Asks the server for the attachment number of this connection. The context log stores that number
// with each row, so it tells this connection's entries from those of others.
qint64 connectionId(TFDConnection &cnx) {
    db::Transaction tr(cnx.attachment(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    st.execute();
    st.fetch();
    return st.value(0).toInt64();
}

// CLNT3 is not filled, which leaves a NULL for the installation record test. DUPLO and duplo
// differ only in case, so a lookup that ignores case finds two rows. The table is committed before
// the GRANT and INSERT because Firebird makes new metadata usable only after a commit. Row 1 is
// the key the save tests collide with.
const char *const kSeed = R"(
UPDATE OR INSERT INTO CADCLI (PK_CADCLI, CGC, CLNT1, CLNT2, ENDERE, MEXER, EMPRESA, CID)
    VALUES (1, '12.345.678/0001-90', 'PREFEITURA DE TESTE', 'GABINETE', 'RUA A, 1', '2025', 3, 'SÃO LUÍS')
    MATCHING (PK_CADCLI);
DELETE FROM VERSAO;
INSERT INTO VERSAO (NROSCRIPT) VALUES (15300);
INSERT INTO CONFIG_QUVA (MODULO, PARAMETRO, VALOR) VALUES ('VESKO', 'Pasta', '/saida');
INSERT INTO CONFIG_QUVA (MODULO, PARAMETRO, VALOR) VALUES ('VESKO', 'DUPLO', 'a');
INSERT INTO CONFIG_QUVA (MODULO, PARAMETRO, VALOR) VALUES ('VESKO', 'duplo', 'b');
CREATE TABLE TESTE_SALVA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20) NOT NULL);
COMMIT;
GRANT ALL ON TESTE_SALVA TO PUBLIC;
INSERT INTO TESTE_SALVA VALUES (1, 'UM');
)";

// An installation of the test's own: the executable's folder with QUVA.INI (a local installation
// whose data folder holds the fiscal year's database), the main data module's connection to it and
// the second data module.
class TDmFDTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        const QString exe = root.path() + QStringLiteral("/bin");
        QDir().mkpath(exe);
        // Must exist before the database is created in it further down.
        QDir().mkpath(root.path() + QStringLiteral("/dados/ARQ2025"));
        vesko::paths::setExecutableFolderForTests(exe);
        vesko::paths::setExecutableFileNameForTests(QStringLiteral("vesko"));
        QFile ini(exe + QStringLiteral("/QUVA.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // These values must lead to the same file as the path given to the test database: the base
        // folder, then ARQ2025/QUVA2025.FDB. The empty server means a plain local path without a
        // host prefix.
        ini.write(
            QStringLiteral(
                "[QUVA]\r\nAno=2025\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1/dados/\r\n")
                .arg(root.path())
                .toUtf8());
        ini.close();

        TestDatabase::Options options;
        options.seedSql = QString::fromUtf8(kSeed);
        options.path = root.path() + QStringLiteral("/dados/ARQ2025/QUVA2025.FDB");
        database.emplace(options);
        // Only the settings are copied; the connection stays closed, so each test decides whether
        // it is open before the module needs it.
        principal.Params() = database->settings();
        // The apostrophe checks that the user name survives being sent to the server, where
        // unescaped text would end an SQL literal early.
        vQUVA_Usuario = QStringLiteral("O'Neil");
        TDmFDPrincipal links;
        links.Conexao = &principal;
        links.ConexaoAnt = &principalAnt;
        links.ConexaoPCASP = &principalPcasp;
        // Reads the pointer at the moment of the call, so a test may create the record after
        // set-up; until then the accessor yields null.
        links.CADCLI = [this] { return cadcli.get(); };
        setPrincipalDmFD(links);
    }
    void TearDown() override {
        // Runs after each test, also when no global module was created, so it has to accept that
        // state.
        LiberaDmFD();
        dm.reset();
        cadcli.reset();
        principal.Close();
        // The links hold addresses of fixture members, so they are dropped before those members
        // are destroyed.
        setPrincipalDmFD({});
        vQUVA_Usuario.clear();
        vesko::paths::setExecutableFolderForTests({});
        vesko::paths::setExecutableFileNameForTests({});
        // Undoes the registration made by the start-up test, which would otherwise remain for
        // later tests in the same process.
        vesko::startup::unregisterAllModules();
    }
    // Returns the pushed pairs as KEY|VALUE strings in the order they were sent. It reads the main
    // test database only, so a connection to another database needs its own query.
    QStringList contextOf(TFDConnection &cnx) {
        return database->rows(
                    QStringLiteral("SELECT CHAVE, VALOR FROM TESTE_CONTEXTO WHERE CONEXAO = %1 ORDER BY SEQ")
                        .arg(connectionId(cnx)));
    }

    // Members are destroyed in reverse order: the module first, then the connections, then the
    // database, and the folder last. Moving a declaration can leave a connection open on a
    // database that is already gone.
    QTemporaryDir root;
    std::optional<TestDatabase> database;
    TFDConnection principal{QStringLiteral("Conexao")};
    TFDConnection principalAnt{QStringLiteral("ConexaoAnt")};
    TFDConnection principalPcasp{QStringLiteral("ConexaoPCASP")};
    std::unique_ptr<TCadCli> cadcli;
    // Created with the fixture, before SetUp sets the executable folder, so anything the
    // constructor derives from that folder does not reflect the test installation.
    std::unique_ptr<TDmFD> dm = std::make_unique<TDmFD>();
};

TEST_F(TDmFDTest, ALookUpOpensTheMainDatabaseAndPushesTheContextOnce) {
    principal.Open();
    // The -1 given here is the value expected back as the first pushed pair, _DB|-1.
    cadcli = std::make_unique<TCadCli>(&principal, -1);
    EXPECT_FALSE(dm->FDCnx.Connected()); // nothing opens at creation

    TFDQuery lookUp(QStringLiteral("auxLiq"), &dm->FDCnx);
    lookUp.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM TABEMPRESA"));
    lookUp.Open();
    // Closing and reopening the query leaves the connection open, so the second Open must not push
    // the context again. The single SESSION_WEB entry below proves it.
    lookUp.Close();
    lookUp.Open();
    ASSERT_TRUE(dm->FDCnx.Connected());
    EXPECT_EQ(dm->FDCnx.DatabaseName(), principal.DatabaseName());
    EXPECT_EQ(dm->FDCnx.Params().user, QStringLiteral("ZRVQUVA8")); // the suite's account
    EXPECT_EQ(dm->FDCnx.Params().charset, db::Charset::Win1252);

    const QStringList pushed = contextOf(dm->FDCnx);
    ASSERT_EQ(pushed.size(), 11) << pushed.join(u'\n').toStdString();
    EXPECT_EQ(pushed.first(), QStringLiteral("_DB|-1"));
    EXPECT_EQ(pushed[1], QStringLiteral("SESSION_WEB|N"));
    EXPECT_EQ(pushed.last(), QStringLiteral("SESSION_USER|O'Neil"));
    EXPECT_EQ(pushed.filter(QStringLiteral("SESSION_WEB|")).size(), 1);
}

TEST_F(TDmFDTest, TheMainConnectionIsConnectedFirst) {
    EXPECT_FALSE(principal.Connected());
    dm->FDCnx.Open();
    EXPECT_TRUE(principal.Connected());
    // Without an installation-record accessor the entity number is simply not pushed.
    const QStringList pushed = contextOf(dm->FDCnx);
    ASSERT_FALSE(pushed.isEmpty());
    EXPECT_EQ(pushed.first(), QStringLiteral("SESSION_WEB|N"));
}

TEST_F(TDmFDTest, WithoutTheMainModuleTheDatabaseComesFromQuvaIni) {
    setPrincipalDmFD({});
    dm->FDCnx.Open();
    EXPECT_EQ(dm->FDCnx.DatabaseName(), database->path());
    // The year passed in replaces the 2025 of the INI file in both the folder and the file name.
    EXPECT_EQ(TDmFD::BaseDoQuvaIni(QStringLiteral("2024")),
              root.path() + QStringLiteral("/dados/ARQ2024/QUVA2024.FDB"));

    // Rewriting the file in the middle of the test also shows that the path is worked out from the
    // current contents, not from values kept from the earlier call.
    QFile ini(vesko::paths::executableFolder() + QStringLiteral("/QUVA.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[QUVA]\r\nAno=2025\r\nServidor=srv\r\nSO_Servidor=WINDOWS\r\nCaminho_Base_Dados=C:"
              "\\QUVA\\DADOS\\\r\n");
    ini.close();
    EXPECT_EQ(TDmFD::BaseDoQuvaIni(QStringLiteral("2025")),
              QStringLiteral("srv:C:\\QUVA\\DADOS\\ARQ2025\\QUVA2025.FDB"));
    // The handler is called directly because opening would try to reach the host srv. It takes the
    // year before the INI's: 2025 gives 2024.
    dm->FDCnxAntBeforeConnect(&dm->FDCnxAnt);
    EXPECT_EQ(dm->FDCnxAnt.DatabaseName(), QStringLiteral("srv:C:\\QUVA\\DADOS\\ARQ2024\\QUVA2024.FDB"));
}

TEST_F(TDmFDTest, AFailingPushLeavesTheConnectionWorking) {
    TestDatabase bare(
        TestDatabase::Empty,
        "CREATE TABLE T (ID INTEGER); COMMIT; GRANT SELECT ON T TO PUBLIC; INSERT INTO T VALUES (7);");
    // Replaces the settings before anything is opened, so the module follows the main connection
    // to this bare database.
    principal.Params() = bare.settings();
    TFDQuery lookUp(QStringLiteral("auxPag"), &dm->FDCnx);
    lookUp.setSQL(QStringLiteral("SELECT ID FROM T"));
    lookUp.Open(); // no SET_CONTEXTO in this database
    EXPECT_TRUE(dm->FDCnx.Connected());
    EXPECT_EQ(lookUp.FieldByName(u"ID")->AsInteger(), 7);
}

TEST_F(TDmFDTest, TheClientLibraryIsTheOneBesideTheExecutable) {
    principal.Open();
    // A new module is needed because the fixture's own was constructed before the executable
    // folder was set.
    TDmFD second;
    EXPECT_EQ(second.FBDriverLink.VendorLib,
              vesko::paths::executableFolder() + QStringLiteral("/fbclient.dll"));
}

TEST_F(TDmFDTest, ThePreviousYear) {
    // Without the database test of the common services nothing is found.
    EXPECT_FALSE(dm->AbreConexaoAnoAnterior(QStringLiteral("2024"), QStringLiteral("1"), true));
    EXPECT_FALSE(dm->FDCnxAnt.Connected());

    QStringList asked;
    TDmFDPrincipal links;
    links.Conexao = &principal;
    links.ConexaoAnt = &principalAnt;
    // Records each request as file@code, then answers by looking for the file itself. The record
    // lets the test check which name and code the module built from year 2024 and entity 1.
    links.TestaBaseDados = [&](const QString &arquivo, const QString &codigo) {
        asked << arquivo + u'@' + codigo;
        return QFile::exists(RetornaCaminho(codigo) + arquivo);
    };
    setPrincipalDmFD(links);
    EXPECT_FALSE(dm->AbreConexaoAnoAnterior(QStringLiteral("2024"), QStringLiteral("1"), false));
    EXPECT_EQ(asked, QStringList{QStringLiteral("QUVA2024.FDB@DA1")});

    TestDatabase::Options options;
    options.path = RetornaCaminho(QStringLiteral("BA1")) + QStringLiteral("QUVA2024.FDB");
    // The folder has to exist before the database file can be created in it.
    QDir().mkpath(RetornaCaminho(QStringLiteral("BA1")));
    TestDatabase previous(options);
    ASSERT_TRUE(dm->AbreConexaoAnoAnterior(QStringLiteral("2024"), QStringLiteral("1"), false));
    EXPECT_TRUE(dm->FDCnxAnt.Connected());
    EXPECT_EQ(dm->FDCnxAnt.DatabaseName(), options.path);
    EXPECT_EQ(dm->FDCnxAntTag, 0);
    // Its context went to the previous year's server session.
    db::Transaction tr(previous.attachment(), db::Transaction::Mode::ReadOnly);
    // Queried on the previous year's database itself, since contextOf reads the main one. A count
    // of 1 also shows the push was not repeated.
    db::Statement st(tr, QStringLiteral("SELECT COUNT(*) FROM TESTE_CONTEXTO WHERE CHAVE = 'SESSION_USER'"));
    st.execute();
    st.fetch();
    EXPECT_EQ(st.value(0).toInt64(), 1);
}

TEST_F(TDmFDTest, ThePcaspConnectionTakesTheMainOnesAddress) {
    const TDmFD::EnderecoPCASP remote =
        TDmFD::SeparaEnderecoPCASP(QStringLiteral("srv/3050:/dados/TCE_PCASP.FDB"));
    EXPECT_EQ(remote.servidor, QStringLiteral("srv"));
    EXPECT_EQ(remote.porta, QStringLiteral("3050"));
    EXPECT_EQ(remote.base, QStringLiteral("/dados/TCE_PCASP.FDB"));
    // The first colon ends the server part; the one after the drive letter belongs to the path. So
    // srv:C:\dados\... gives srv and C:\dados\..., and a path with no colon is all base.
    const TDmFD::EnderecoPCASP noPort =
        TDmFD::SeparaEnderecoPCASP(QStringLiteral("srv:C:\\dados\\TCE_PCASP.FDB"));
    EXPECT_EQ(noPort.servidor, QStringLiteral("srv"));
    EXPECT_EQ(noPort.porta, QString());
    EXPECT_EQ(noPort.base, QStringLiteral("C:\\dados\\TCE_PCASP.FDB"));
    EXPECT_EQ(TDmFD::SeparaEnderecoPCASP(QStringLiteral("/dados/TCE_PCASP.FDB")).base,
              QStringLiteral("/dados/TCE_PCASP.FDB"));

    TestDatabase pcasp(TestDatabase::Pcasp);
    principalPcasp.Params() = pcasp.settings();
    // Set on the main connection only, so finding it on the PCASP connection shows that the login
    // comes from there while the database comes from the PCASP link.
    principal.Params().password = QStringLiteral("segredo");
    dm->FDCnxTcePcasp.Open();
    EXPECT_EQ(dm->FDCnxTcePcasp.DatabaseName(), pcasp.path());
    EXPECT_EQ(dm->FDCnxTcePcasp.Params().user, principal.Params().user);
    EXPECT_EQ(dm->FDCnxTcePcasp.Params().password, QStringLiteral("segredo"));
    principalPcasp.Params().database = QStringLiteral("srv/3051:/d/TCE_PCASP.FDB");
    // Called without opening, as this address cannot be reached. The database is taken again from
    // the link at each call, so the earlier path is replaced.
    dm->FDCnxTcePcaspBeforeConnect(&dm->FDCnxTcePcasp);
    EXPECT_EQ(dm->FDCnxTcePcasp.DatabaseName(), QStringLiteral("srv/3051:/d/TCE_PCASP.FDB"));
}

TEST_F(TDmFDTest, InstallationRecordAndParameters) {
    // Has to exist before the call, so that a message box raised by a failed read is recorded here
    // and the check for an empty list means something.
    vesko::test::FakeDialogService dialogs;
    dm->AtualizaCliente();
    EXPECT_EQ(dm->FCliente.CGC, QStringLiteral("12.345.678/0001-90"));
    EXPECT_EQ(dm->FCliente.CLNT1, QStringLiteral("PREFEITURA DE TESTE"));
    EXPECT_EQ(dm->FCliente.CLNT3, QString()); // NULL column: left as it was
    EXPECT_EQ(dm->FCliente.CID, QStringLiteral("SÃO LUÍS"));
    EXPECT_EQ(dm->FCliente.MEXER, QStringLiteral("2025"));
    EXPECT_EQ(dm->FCliente.EMPRESA, 3);
    EXPECT_EQ(dm->FCliente.NROSCRIPT, 15300);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Module and parameter names match without regard to case: vesko finds VESKO and PASTA finds
    // Pasta.
    EXPECT_EQ(dm->BuscaParametro(QStringLiteral("vesko"), QStringLiteral("PASTA"), QStringLiteral("x")),
              QStringLiteral("/saida"));
    EXPECT_EQ(dm->BuscaParametro(QStringLiteral("VESKO"), QStringLiteral("NADA"), QStringLiteral("x")),
              QStringLiteral("x"));
    // Two rows match once case is ignored, and the default is returned rather than either of them.
    EXPECT_EQ(dm->BuscaParametro(QStringLiteral("VESKO"), QStringLiteral("Duplo"), QStringLiteral("x")),
              QStringLiteral("x"));
}

TEST_F(TDmFDTest, SavingOneQuery) {
    auto q = dm->CriaFDQuery();
    EXPECT_EQ(q->Connection(), &dm->FDCnx);
    EXPECT_TRUE(q->CachedUpdates());
    q->setName(QStringLiteral("qrSalva"));
    q->setSQL(QStringLiteral("SELECT ID, NOME FROM TESTE_SALVA"));
    q->Open();
    q->Append();
    q->FieldByName(u"ID")->setAsInteger(2);
    q->FieldByName(u"NOME")->setAsString(QStringLiteral("DOIS"));
    // With cached updates, Post only keeps the row in memory; SalvarQuery is what sends it to the
    // database.
    q->Post();
    ASSERT_TRUE(dm->SalvarQuery(q.get(), true, false));
    EXPECT_EQ(q->ChangeCount(), 0);
    EXPECT_EQ(database->rows(QStringLiteral("SELECT ID FROM TESTE_SALVA ORDER BY ID")),
              (QStringList{"1", "2"}));

    // A refused row: the silent form answers false and the edit stays to be corrected.
    q->Append();
    q->FieldByName(u"ID")->setAsInteger(1);
    q->FieldByName(u"NOME")->setAsString(QStringLiteral("REPETIDO"));
    q->Post();
    EXPECT_FALSE(dm->SalvarQuery(q.get(), true, true));
    EXPECT_EQ(q->ChangeCount(), 1);
    try {
        // Tries the same pending row again, this time not silently. The query's name appears in
        // the message, which is why the test sets it.
        dm->SalvarQuery(q.get(), true, false);
        FAIL();
    } catch (const vesko::Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("qrSalva: qrSalva(1) - ApplyUpdates: Erro: ")))
            << e.message().toStdString();
    }
    // Refused saves must end their transaction too, or the next save would start inside an
    // unfinished one.
    EXPECT_FALSE(dm->FDCnx.InTransaction());

    TFDQuery orphan(QStringLiteral("qrSemConexao"));
    try {
        dm->SalvarQuery(&orphan, true, false);
        FAIL();
    } catch (const vesko::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("qrSemConexao: Conex?o n?o foi definida"));
    }
}

TEST_F(TDmFDTest, SavingSeveralQueriesInOneTransaction) {
    auto a = dm->CriaFDQuery();
    auto b = dm->CriaFDQuery();
    a->setName(QStringLiteral("qrA"));
    b->setName(QStringLiteral("qrB"));
    for (TFDQuery *q : {a.get(), b.get()}) {
        q->setSQL(QStringLiteral("SELECT ID, NOME FROM TESTE_SALVA"));
        q->Open();
    }
    // Key 10 is accepted when its turn comes, while key 1 repeats the seeded row. The failure
    // therefore comes after the first query has already written, which is what makes the rollback
    // visible.
    a->AppendRecord({vesko::data::Value(qint64(10)), vesko::data::Value(QStringLiteral("DEZ"))});
    b->AppendRecord({vesko::data::Value(qint64(1)), vesko::data::Value(QStringLiteral("REPETIDO"))});
    try {
        dm->SalvarFDQuery({a.get(), b.get()}, false);
        FAIL();
    } catch (const vesko::Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("qrB(1) - ApplyUpdates: Erro: ")))
            << e.message().toStdString();
    }
    // Nothing of the first query stayed either; both keep their edits.
    EXPECT_EQ(database->rows(QStringLiteral("SELECT ID FROM TESTE_SALVA ORDER BY ID")), QStringList{"1"});
    // The first query's row was accepted before the rollback, yet it still counts as pending.
    // Clearing it as soon as it was applied would lose the edit, since the database no longer has
    // it.
    EXPECT_EQ(a->ChangeCount(), 1);
    EXPECT_FALSE(dm->SalvarFDQuery({a.get(), b.get()}, true));

    // Discards the duplicate, so saving the same pair now succeeds and stores the pending key 10.
    // A query with nothing to save does not stop the others.
    b->CancelUpdates();
    ASSERT_TRUE(dm->SalvarFDQuery({a.get(), b.get()}, false));
    EXPECT_EQ(database->rows(QStringLiteral("SELECT ID FROM TESTE_SALVA ORDER BY ID")),
              (QStringList{"1", "10"}));

    // Same rules through the form that is given the connection: 11 is stored, then the repeated
    // key 1 is refused and stays pending.
    a->AppendRecord({vesko::data::Value(qint64(11)), vesko::data::Value(QStringLiteral("ONZE"))});
    EXPECT_TRUE(dm->SalvarQuery(&dm->FDCnx, {a.get(), b.get()}, true));
    b->AppendRecord({vesko::data::Value(qint64(1)), vesko::data::Value(QStringLiteral("REPETIDO"))});
    EXPECT_FALSE(dm->SalvarQuery(&dm->FDCnx, {a.get(), b.get()}, true));
    EXPECT_EQ(b->ChangeCount(), 1);
    EXPECT_EQ(database->rows(QStringLiteral("SELECT ID FROM TESTE_SALVA ORDER BY ID")),
              (QStringList{"1", "10", "11"}));
}

TEST_F(TDmFDTest, DirectStatementsAndCopies) {
    // The second argument makes a failure silent: the next statement names a missing table and
    // must not throw or disturb the row stored here.
    dm->ExecDireto(QStringLiteral("INSERT INTO TESTE_SALVA VALUES (5, 'CINCO')"), true);
    dm->ExecDireto(QStringLiteral("INSERT INTO NAO_EXISTE VALUES (6)"), true); // forgotten
    EXPECT_EQ(database->rows(QStringLiteral("SELECT ID FROM TESTE_SALVA ORDER BY ID")),
              (QStringList{"1", "5"}));
    EXPECT_FALSE(dm->FDCnx.Connected()); // a connection of its own

    TFDQuery from(QStringLiteral("qrOrigem"), &dm->FDCnx);
    from.setSQL(QStringLiteral("SELECT ID, NOME FROM TESTE_SALVA ORDER BY ID"));
    TClientDataSet to(QStringLiteral("cdsCopia"));
    // The source is not opened first, so the copy has to open it. Afterwards the target stands on
    // its first row, which is why UM is read without moving.
    ASSERT_TRUE(dm->CopyData(&from, &to));
    ASSERT_EQ(to.RecordCount(), 2);
    EXPECT_EQ(to.FieldByName(u"NOME")->AsString(), QStringLiteral("UM"));
    to.Last();
    EXPECT_EQ(to.FieldByName(u"ID")->AsInteger(), 5);

    TFDQuery broken(QStringLiteral("qrQuebrada"), &dm->FDCnx);
    broken.setSQL(QStringLiteral("SELECT * FROM NAO_EXISTE"));
    // A source that cannot be opened is reported as false, not as an exception.
    EXPECT_FALSE(dm->CopyData(&broken, &to));
}

TEST_F(TDmFDTest, StartUpCreatesTheModuleAtItsPlace) {
    // Registering only announces the module; the global pointer stays null until the start-up
    // routine creates it.
    RegistraDmFD();
    EXPECT_EQ(DmFD, nullptr);
    const QStringList created = vesko::startup::createModules({});
    EXPECT_TRUE(created.contains(QStringLiteral("TDmFD")));
    ASSERT_NE(DmFD, nullptr);
    EXPECT_FALSE(DmFD->FDCnx.Connected());
    // A second call returns the existing module, so pointers already held stay valid.
    EXPECT_EQ(CriaDmFD(), DmFD); // once
    // Also resets the global pointer, which lets the TearDown call that follows find nothing left
    // to free.
    LiberaDmFD();
    EXPECT_EQ(DmFD, nullptr);
}

} // namespace
