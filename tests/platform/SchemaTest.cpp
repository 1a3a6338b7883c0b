#include "support/TestDatabase.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/SchemaBuilder.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vesko;

namespace {

QStringList columnsOf(test::TestDatabase &db, const QString &table) {
    db::Transaction tr(db.attachment(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T");
    st.bind("T", table);
    st.execute();
    QStringList names;
    while (st.fetch())
        names << st.value(0).toString();
    return names;
}

const QStringList kPatchedCadcli = {"EST",         "MEXER",  "CGC",       "CLNT1", "CONTROLE_RESERVA",
                                    "CID",         "SEMXML", "CICLO_PPA", "PCASP", "CIDADE_IBGE",
                                    "CARREGA_XML", "EMPRESA"};

} // namespace

TEST(Schema, SurrogateKeysAreAssignedForNullAndNegative) {
    test::TestDatabase db(test::TestDatabase::Accounting,
                          "INSERT INTO TABEMPRESA (PK_TABEMPRESA, EMPRESA, NOME) VALUES (NULL, 1, 'A');"
                          "INSERT INTO TABEMPRESA (PK_TABEMPRESA, EMPRESA, NOME) VALUES (-7, 2, 'B');"
                          "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'C');"
                          "INSERT INTO TABEMPRESA (PK_TABEMPRESA, EMPRESA, NOME) VALUES (500, 4, 'D');");
    db::Transaction tr(db.attachment(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "SELECT EMPRESA, PK_TABEMPRESA FROM TABEMPRESA ORDER BY EMPRESA");
    st.execute();
    QList<qint64> keys;
    while (st.fetch())
        keys << st.value(1).toInt64();
    ASSERT_EQ(keys.size(), 4);
    EXPECT_GT(keys[0], 0);
    EXPECT_GT(keys[1], 0);
    EXPECT_GT(keys[2], 0);
    EXPECT_EQ(QSet<qint64>(keys.begin(), keys.begin() + 3).size(), 3);
    EXPECT_EQ(keys[3], 500); // a real key is kept
}

TEST(Schema, BaseSchemaLacksTheColumnsOfTheStartupPatch) {
    test::TestDatabase old(test::TestDatabase::AccountingBeforePatch);
    const QStringList before = columnsOf(old, "CADCLI");
    for (const QString &c : kPatchedCadcli)
        EXPECT_FALSE(before.contains(c)) << c.toStdString();
    EXPECT_TRUE(before.contains("ENDERE"));
    EXPECT_FALSE(columnsOf(old, "TABEMPRESA").contains("TIPO"));

    test::TestDatabase current(test::TestDatabase::Accounting);
    const QStringList after = columnsOf(current, "CADCLI");
    for (const QString &c : kPatchedCadcli)
        EXPECT_TRUE(after.contains(c)) << c.toStdString();
    EXPECT_TRUE(columnsOf(current, "TABEMPRESA").contains("TIPO"));
}

TEST(Schema, StandInProceduresKeepWhatTheyReceive) {
    test::TestDatabase db(test::TestDatabase::Accounting);
    {
        db::Transaction tr(db.attachment());
        db::Statement(tr, "EXECUTE PROCEDURE SET_CONTEXTO('_DB', '-1');").execute();
        db::Statement(tr, "EXECUTE PROCEDURE SET_CONTEXTO('SESSION_USER', 'D''Ávila');").execute();
        db::Statement log(tr, "EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, 'ERRO', 'CADCLI', -1);");
        log.bind("TEXTOLOG", "Entrou no sistema.");
        log.execute();
        db::Statement(tr, "EXECUTE PROCEDURE EXEC_SESSION_EXCEPT_TABLES('-CADCLI');").execute();
        tr.commit();
    }
    EXPECT_EQ(db.scalar("SELECT LIST(CHAVE || '=' || VALOR, '|') FROM (SELECT CHAVE, VALOR FROM "
                        "TESTE_CONTEXTO ORDER BY SEQ)")
                  .toString(),
              u"_DB=-1|SESSION_USER=D'Ávila");
    EXPECT_EQ(
        db.scalar("SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_USER') FROM RDB$DATABASE").toString(),
        u"D'Ávila");
    EXPECT_EQ(
        db.scalar("SELECT TEXTO || ';' || ACAO || ';' || TABELA || ';' || DB FROM TESTE_ADDLOG").toString(),
        u"Entrou no sistema.;ERRO;CADCLI;-1");
    EXPECT_EQ(db.scalar("SELECT TABELA FROM TESTE_EXCEPT_TABLES").toString(), u"-CADCLI");
    EXPECT_EQ(
        db.scalar("SELECT COUNT(DISTINCT CONEXAO) FROM TESTE_CONTEXTO WHERE CONEXAO = CURRENT_CONNECTION")
            .toInt64(),
        1);

    // In a read-only transaction the call still succeeds, as the suite's procedure would.
    db::Transaction readOnly(db.attachment(), db::Transaction::Mode::ReadOnly);
    db::Statement(readOnly, "EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'N')").execute();
    db::Statement get(readOnly, "SELECT RDB$GET_CONTEXT('USER_SESSION', 'SESSION_LOG') FROM RDB$DATABASE");
    get.execute();
    ASSERT_TRUE(get.fetch());
    EXPECT_EQ(get.value(0).toString(), u"N");
}

TEST(Schema, TheSuiteAccountCanReadAndWrite) {
    test::TestDatabase db(test::TestDatabase::Accounting);
    db::ConnectionSettings other = db.settings();
    other.user = QStringLiteral("ZRVQUVA8");
    other.role = QStringLiteral("RoleName");
    db::Attachment suite = db::Attachment::attach(other);
    db::Transaction tr(suite);
    db::Statement(tr,
                  "INSERT INTO TAB_TRANSP_WEB (PK_TAB_TRANSP_WEB, CODIGO, EXERCICIO) VALUES (-1, 0, '2025')")
        .execute();
    db::Statement(tr, "EXECUTE PROCEDURE SET_CONTEXTO('_DB', '-1')").execute();
    db::Statement count(tr, "SELECT COUNT(*) FROM TAB_TRANSP_WEB WHERE PK_TAB_TRANSP_WEB > 0");
    count.execute();
    ASSERT_TRUE(count.fetch());
    EXPECT_EQ(count.value(0).toInt64(), 1);
}

TEST(SchemaBuilder, CommitsDdlBeforeTheDmlThatUsesIt) {
    test::TestDatabase db(test::TestDatabase::Empty);
    db::SchemaBuilder builder(db.attachment());
    builder.runScript(R"(
SET SQL DIALECT 3;
SET NAMES WIN1252;
CREATE TABLE A (X INTEGER, T VARCHAR(20));
CREATE SEQUENCE S;
INSERT INTO A VALUES (NEXT VALUE FOR S, 'x;y');
SET TERM ^ ;
CREATE PROCEDURE P RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM A INTO :N; END^
SET TERM ; ^
COMMIT WORK;
INSERT INTO A VALUES (2, 'João');
)");
    EXPECT_EQ(builder.statementsRun(), 5);
    EXPECT_EQ(db.scalar("EXECUTE PROCEDURE P").toInt64(), 2);
    EXPECT_EQ(db.scalar("SELECT LIST(T, '|') FROM A").toString(), u"x;y|João");
}

TEST(SchemaBuilder, AFailingStatementNamesScriptAndLineAndRollsBack) {
    test::TestDatabase db(test::TestDatabase::Empty, "CREATE TABLE A (X INTEGER NOT NULL PRIMARY KEY);");
    db::SchemaBuilder builder(db.attachment());
    try {
        builder.runScript("INSERT INTO A VALUES (1);\n\nINSERT INTO A VALUES (1);\n", "seed.sql");
        FAIL() << "no error";
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.message().startsWith(u"seed.sql, linha 3: ")) << e.message().toStdString();
        EXPECT_EQ(e.sqlCode(), -803);
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM A").toInt64(), 0);
}

namespace {

// The check digits of a CNPJ (weights 5..2,9..2 and 6..2,9..2, remainder below 2 gives 0).
bool validCnpj(const QString &formatted) {
    QString d;
    for (QChar c : formatted)
        if (c.isDigit())
            d += c;
    if (d.size() != 14)
        return false;
    auto digit = [&](int count) {
        static const int weights[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int sum = 0;
        for (int i = 0; i < count; ++i)
            sum += d[i].digitValue() * weights[13 - count + i];
        const int r = sum % 11;
        return r < 2 ? 0 : 11 - r;
    };
    return digit(12) == d[12].digitValue() && digit(13) == d[13].digitValue();
}

} // namespace

TEST(DemoData, AppliesOnTheCurrentSchema) {
    test::TestDatabase accounting(test::TestDatabase::Accounting);
    db::SchemaBuilder(accounting.attachment()).runFolder(test::dbScriptsDir() + "/demo/accounting");
    EXPECT_EQ(accounting.scalar("SELECT EST FROM CADCLI").toString(), u"MA");
    EXPECT_GE(accounting.scalar("SELECT NROSCRIPT FROM VERSAO").toInt64(), 15344); // multi-entity structure
    EXPECT_TRUE(validCnpj(accounting.scalar("SELECT CGC FROM CADCLI").toString()));
    db::Transaction tr(accounting.attachment(), db::Transaction::Mode::ReadOnly);
    db::Statement entities(tr, "SELECT E.CGC, (SELECT COUNT(*) FROM TABEMPREL R WHERE R.EMPRESA = E.EMPRESA) "
                               "FROM TABEMPRESA E");
    entities.execute();
    int count = 0;
    while (entities.fetch()) {
        ++count;
        EXPECT_TRUE(validCnpj(entities.value(0).toString())) << entities.value(0).toString().toStdString();
        EXPECT_EQ(entities.value(1).toInt64(), 1); // every entity is in the one group
    }
    EXPECT_GE(count, 2);

    // A row inserted after the demonstration's own keys gets a key of its own.
    accounting.run("INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) "
                   "VALUES (-1, 1, 9001, 1, 1, 'S', DATE '2025-05-02');");
    EXPECT_GT(accounting.scalar("SELECT PK_ORDPAG FROM ORDPAG WHERE ORDPG = 9001").toInt64(),
              accounting.scalar("SELECT MAX(PK_ORDPAG) FROM ORDPAG WHERE ORDPG <> 9001").toInt64());

    test::TestDatabase pcasp(test::TestDatabase::Pcasp);
    db::SchemaBuilder(pcasp.attachment()).runFolder(test::dbScriptsDir() + "/demo/pcasp");
    EXPECT_EQ(pcasp.scalar("SELECT COUNT(*) FROM ESTADOS_PCASP").toInt64(), 27);
    EXPECT_GE(pcasp.scalar("SELECT NROVERSAO FROM VERSAO").toInt64(), 1813); // the main window's minimum
}
