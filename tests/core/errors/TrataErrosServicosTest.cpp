/*
 * Exercises the error services against real database files: opening a year's database by location
 * code, the parameter and lock reads behind TrataErro, and the right to publish a report. The
 * Installation fixture builds a temporary folder with an INI file, and TestaBaseDados and the
 * one-argument TrataErro find their database through it, so the file must lie exactly where the
 * INI and the year lead. The tests seed a database, detach from it and then call the code, which
 * connects by itself. The publishing tests instead hand over an open connection, and their user
 * rows must be encrypted under the same key that the check uses.
 */
#include "core/errors/TrataErrosServicos.h"
#include "core/components/TEvCriptografa.h"
#include "core/errors/TrataErros.h"

#include "platform/data/DatasetConventions.h"
#include "platform/data/TFDConnection.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"
#include "support/FakeDialogService.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace db = vesko::db;

namespace {

// A local installation of its own: QUVA.INI beside a test executable folder, the year's database in
// the data folder it names.
class Installation : public ::testing::Test {
protected:
    // No Servidor key is written, so paths are resolved as those of a local installation even
    // though SO_Servidor says LINUX.
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        // The trailing slash matters: the year's folder name is appended to this text directly.
        dados = tmp.filePath(QStringLiteral("dados/"));
        QDir().mkpath(dados + QStringLiteral("ARQ2025"));
        QDir().mkpath(tmp.filePath(QStringLiteral("bin")));
        vesko::paths::setExecutableFolderForTests(tmp.filePath(QStringLiteral("bin")));
        vesko::IniFile ini(tmp.filePath(QStringLiteral("bin/QUVA.INI")));
        ini.writeString(QStringLiteral("QUVA"), QStringLiteral("Ano"), QStringLiteral("2025"));
        ini.writeString(QStringLiteral("QUVA"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
        ini.writeString(QStringLiteral("QUVA"), QStringLiteral("Caminho_Base_Dados"), dados);
    }
    // These three settings outlive the fixture object, so a test that left them set would change
    // the tests that run after it.
    void TearDown() override {
        vesko::paths::setExecutableFolderForTests({});
        vesko::data::setEntityDatabaseNumberSource({});
        TEvCriptografa::SetStandardKey(QString());
    }
    // The current year's database, where location "B" finds it.
    std::unique_ptr<vesko::test::TestDatabase> database(const QString &seed, int year = 2025) {
        vesko::test::TestDatabase::Options o;
        QDir().mkpath(dados + QStringLiteral("ARQ%1").arg(year));
        // One arg() call fills both %1 markers, so 2024 gives ARQ2024/QUVA2024.FDB.
        o.path = dados + QStringLiteral("ARQ%1/QUVA%1.FDB").arg(year);
        o.seedSql = seed;
        return std::make_unique<vesko::test::TestDatabase>(o);
    }

    // Deletes the whole installation, databases included, when the fixture is destroyed.
    QTemporaryDir tmp;
    QString dados;
};

using TestaBaseDadosTest = Installation;

// "D" leads to the folder of the configured year 2025, "DA" and "DA1" to that of 2024. The same
// 2024 call is false before that database exists and true afterwards, so the result follows the
// file and not just the code.
TEST_F(TestaBaseDadosTest, OpensTheFileInTheDatabaseFolderOfTheCode) {
    auto current = database({});
    current->detach();
    EXPECT_TRUE(TestaBaseDados(QStringLiteral("QUVA2025.FDB"), QStringLiteral("D")));
    EXPECT_FALSE(TestaBaseDados(QStringLiteral("QUVA2024.FDB"), QStringLiteral("DA")));
    auto previous = database({}, 2024);
    previous->detach();
    EXPECT_TRUE(TestaBaseDados(QStringLiteral("QUVA2024.FDB"), QStringLiteral("DA")));
    EXPECT_TRUE(TestaBaseDados(QStringLiteral("QUVA2024.FDB"), QStringLiteral("DA1")));
    EXPECT_FALSE(TestaBaseDados(QStringLiteral("NADA.FDB"), QStringLiteral("D")));
    // A year that is not a number fails the resolver: still just false.
    vesko::IniFile(tmp.filePath(QStringLiteral("bin/QUVA.INI")))
        .writeString(QStringLiteral("QUVA"), QStringLiteral("Ano"), QStringLiteral("20x5"));
    EXPECT_FALSE(TestaBaseDados(QStringLiteral("QUVA2025.FDB"), QStringLiteral("D")));
}

// The first D is replaced wherever it stands, so "TD" becomes "TB", and a small d counts too. The
// rest keeps its case, as "da" to "Ba" shows, and a code without a D comes back unchanged.
TEST(CodigoDaBase, TheFirstDBecomesB) {
    EXPECT_EQ(CodigoDaBase(QStringLiteral("D")), QStringLiteral("B"));
    EXPECT_EQ(CodigoDaBase(QStringLiteral("DA2")), QStringLiteral("BA2"));
    EXPECT_EQ(CodigoDaBase(QStringLiteral("TD")), QStringLiteral("TB"));
    EXPECT_EQ(CodigoDaBase(QStringLiteral("da")), QStringLiteral("Ba"));
    EXPECT_EQ(CodigoDaBase(QStringLiteral("RTM")), QStringLiteral("RTM"));
}

// TrataErro's two database checks read the current year's database through a connection of their own.
using TrataErroDatabase = Installation;

// VALOR is stored as ' ME ' and still brings up the explanation, so the blanks around it do no
// harm. CTA_PAG_DESCO is 'S' here, which leaves RECEITA_DETALHE as the reason for the box.
TEST_F(TrataErroDatabase, ReadsTheParametersAndTheLockOfTheYearsDatabase) {
    auto current = database(QStringLiteral(
        "INSERT INTO CADCLI (PK_CADCLI, BLOQBANCO, BLOQNOME, BLOQMSG) VALUES (1, 'S', 'JOSÉ', 'Backup');"
        "INSERT INTO CONFIG_QUVA (PK_CONFIG_QUVA, MODULO, PARAMETRO, VALOR) VALUES (1, 'ZADIVA', "
        "'RECEITA_DETALHE', ' ME ');"
        "INSERT INTO CONFIG_QUVA (PK_CONFIG_QUVA, MODULO, PARAMETRO, VALOR) VALUES (2, 'ZADIVA', "
        "'CTA_PAG_DESCO', 'S');"));
    current->detach();
    vesko::test::FakeDialogService fake;
    // The bare constraint and column names are enough; the server's sentence around them is not
    // needed for the match.
    TrataErro(QStringLiteral("UNQ1_DESCON_DETALHE ID_RECEIT_DESCON_DETALHE ID_DESCSUB ID_SUBORD"));
    ASSERT_EQ(fake.texts().size(), 1);
    EXPECT_TRUE(fake.texts()[0].startsWith(QStringLiteral("Violação de Chave Única de Detalhamento")));

    TrataErro(QStringLiteral("FALHA CATASTRÓFICA"));
    ASSERT_EQ(fake.texts().size(), 2);
    EXPECT_TRUE(
        fake.texts()[1].contains(QStringLiteral("Usuário responsável pelo bloqueio: JOSÉ\rMensagem do "
                                                "usuário: Backup")));
    // The separate connection is closed before TrataErro returns.
    EXPECT_EQ(
        current
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 AND "
                                    "MON$ATTACHMENT_ID <> CURRENT_CONNECTION"))
            .toInt64(),
        0);
}

// The same parameter has one row per entity: 'N' for entity 1 and 'S' for entity 2.
// RECEITA_DETALHE has no row at all, and entity 2 still gets the general box, so a missing
// parameter is not by itself a reason to explain.
TEST_F(TrataErroDatabase, TheEntityFilterChoosesTheParameterRow) {
    auto current = database(QStringLiteral("INSERT INTO CONFIG_QUVA (PK_CONFIG_QUVA, DB, MODULO, PARAMETRO, "
                                           "VALOR) VALUES (1, 1, 'ZADIVA', 'CTA_PAG_DESCO', 'N');"
                                           "INSERT INTO CONFIG_QUVA (PK_CONFIG_QUVA, DB, MODULO, PARAMETRO, "
                                           "VALOR) VALUES (2, 2, 'ZADIVA', 'CTA_PAG_DESCO', 'S');"));
    current->detach();
    // The column names start with X_ instead of ID_, so the match must rest on what follows the
    // prefix.
    const QString m = QStringLiteral("UNQ1_DESCON_DETALHE X_RECEIT_DESCON_DETALHE X_DESCSUB X_SUBORD");
    vesko::test::FakeDialogService fake;
    // The number source is asked again on each call: switching it from 2 to 1 between two
    // identical calls changes the box.
    vesko::data::setEntityDatabaseNumberSource([] { return 2; });
    TrataErro(m);
    vesko::data::setEntityDatabaseNumberSource([] { return 1; });
    TrataErro(m);
    ASSERT_EQ(fake.texts().size(), 2);
    EXPECT_EQ(fake.texts()[0], QStringLiteral("Ocorreram Problemas...\r") + m);
    EXPECT_TRUE(fake.texts()[1].startsWith(QStringLiteral("Violação de Chave Única")));
}

// SetUp creates the ARQ2025 folder but no database in it, so the connection fails. The user sees
// the original error once and nothing about the failed connection.
TEST_F(TrataErroDatabase, AnUnreachableDatabaseCountsAsNoBox) {
    vesko::test::FakeDialogService fake;
    TrataErro(QStringLiteral("FALHA CATASTRÓFICA"));
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Ocorreram Problemas...\rFALHA CATASTRÓFICA")});
}

// The suite keeps the cipher's bytes in SENHA; the rows are written here as those bytes.
class PodePublicar : public Installation {
protected:
    // The key has to be in place before user() encrypts its rows. The inherited TearDown clears it
    // again.
    void SetUp() override {
        Installation::SetUp();
        TEvCriptografa::SetStandardKey(QStringLiteral("Q7#k"));
    }
    void user(vesko::data::TFDConnection &a, int db, const QString &login, const QString &permissao) {
        const TEvCriptografa c;
        // The int parameter db does not get in the way here: a name before :: is looked up among
        // namespaces and types, not variables.
        db::Transaction tr(a.attachment());
        db::Statement st(
            tr, QStringLiteral("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, PERMISSAO) VALUES (-1, :DB, "
                               ":CODIGO, :PERMISSAO)"));
        st.bind(QStringLiteral("DB"), db);
        // The cipher returns hexadecimal text; decoding it stores the raw bytes, which is the form
        // the column holds.
        st.bind(QStringLiteral("CODIGO"), QByteArray::fromHex(c.TextToCriptoHex(login).toLatin1()));
        st.bind(QStringLiteral("PERMISSAO"), QByteArray::fromHex(c.TextToCriptoHex(permissao).toLatin1()));
        st.execute();
        tr.commit();
    }
    // Builds a permission text of N's with one chosen mark at position 20, index 19. A length of
    // 25 gives 19 N's, the mark and 5 more N's; below 20 the mark is dropped, so rights(19, u'S')
    // holds no S.
    static QString rights(int length, QChar at20) {
        QString p(length, u'N');
        if (length >= 20)
            p[19] = at20;
        return p;
    }
};

TEST_F(PodePublicar, NeedsThePortalSwitchAndTheRightOfTheMainModulesLogin) {
    auto d = database(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, TRANSP_WEB) VALUES (1, 'S');"));
    vesko::data::TFDConnection a;
    a.Params() = d->settings();
    user(a, 1, QStringLiteral("joao silva"), rights(25, u'S'));
    user(a, 1, QStringLiteral("maria"), rights(19, u'S'));
    user(a, 1, QStringLiteral("pedro"), rights(20, u'N'));
    using TrataErrosDetalhe::PodePublicarRelatorio;
    // The login arrives percent-encoded, so "%20" has to be decoded to a blank before it can match
    // the stored "joao silva".
    EXPECT_TRUE(PodePublicarRelatorio(a, QStringLiteral("joao%20silva")));
    EXPECT_FALSE(PodePublicarRelatorio(a, QStringLiteral("maria"))); // a 19-character permission text
    EXPECT_FALSE(PodePublicarRelatorio(a, QStringLiteral("pedro")));
    EXPECT_FALSE(PodePublicarRelatorio(a, QStringLiteral("ninguem")));
    EXPECT_FALSE(PodePublicarRelatorio(a, QString()));
    // The program's own second argument is not a user of this database.
    EXPECT_FALSE(::PodePublicarRelatorio(a));
    TEvCriptografa::SetStandardKey(QString()); // the installation without its cipher key
    // The same call was true with the key set. Without a key the answer is a plain refusal, not an
    // exception.
    EXPECT_FALSE(PodePublicarRelatorio(a, QStringLiteral("joao%20silva")));
}

// Both the switch and the user are looked up within the current entity. Under entity 1 the switch
// is 'N' and joao has no row; under entity 2 both conditions hold.
TEST_F(PodePublicar, PortalSwitchOffOrOtherEntity) {
    auto d = database(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, DB, TRANSP_WEB) VALUES (1, 1, 'N');"
                                     "INSERT INTO CADCLI (PK_CADCLI, DB, TRANSP_WEB) VALUES (2, 2, 'S');"));
    vesko::data::TFDConnection a;
    a.Params() = d->settings();
    user(a, 2, QStringLiteral("joao"), rights(20, u'S'));
    using TrataErrosDetalhe::PodePublicarRelatorio;
    vesko::data::setEntityDatabaseNumberSource([] { return 1; });
    EXPECT_FALSE(PodePublicarRelatorio(a, QStringLiteral("joao")));
    vesko::data::setEntityDatabaseNumberSource([] { return 2; });
    EXPECT_TRUE(PodePublicarRelatorio(a, QStringLiteral("joao")));
    // ana has the right at position 20, but her row belongs to entity 3 while the source still
    // answers 2.
    user(a, 3, QStringLiteral("ana"), rights(20, u'S'));
    EXPECT_FALSE(PodePublicarRelatorio(a, QStringLiteral("ana"))); // a user of another entity
}

} // namespace
