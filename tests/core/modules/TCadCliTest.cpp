/*
 * Checks TCadCli, which loads the installation's record from CADCLI together with its entity, laws
 * and parameters. Each test builds a database from a seed script, connects and constructs the
 * object; the constructor adds missing columns, reads the structure number from VERSAO, settles
 * the entity filter and loads the values. The getters are then compared with the seed, and
 * refreshConnection moves the same object to another entity. Some values are cached, so several
 * tests change the table behind the object's back to show when it is read again.
 */
#include "support/TestDatabase.h"

#include "core/modules/TCadCli.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/db/DatabaseError.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vesko;
using vesko::data::TFDConnection;
using vesko::test::TestDatabase;

namespace {

// Two entities, DB 5 and DB 7, with different values in nearly every column, so a wrong filter
// shows at once. Some values are edge cases: SEMXML in lower case, ORCAMENTO NULL against 'EM
// ANDAMENTO', ' ME ' with blanks around it, and an entity 7 that has a PPA law but no LDO or LOA.
const char *kRecord = R"(
INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, ENDERE, CID, EST, MEXER, CGC, CIDADE_IBGE, EMPRESA, PCASP, SEMXML,
                    CARREGA_XML, CONTROLE_RESERVA, CICLO_PPA, ORDCRE, ORCAMENTO, CHAVE, TRAVA)
VALUES (1, 5, 'PREFEITURA', 'PRAÇA 1', 'VILA NOVA', 'MA', '2025', '06.346.178/0001-75', '2199901', 2, 'S', 's',
        'S', 'N', 2022, 'S', NULL, 'CH-5', '2025-04-30');
INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, MEXER, EMPRESA, ORCAMENTO, CHAVE)
VALUES (2, 7, 'CAMARA', '2024', 3, 'EM ANDAMENTO', 'CH-7');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO) VALUES (1, 5, 2, 'PREFEITURA', 1);
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO) VALUES (2, 7, 3, 'CAMARA', 2);
INSERT INTO CONFIG_QUVA (PK_CONFIG_QUVA, DB, MODULO, PARAMETRO, VALOR) VALUES (1, 5, 'ZADIVA', 'RECEITA_DETALHE', ' ME ');
INSERT INTO CONFIG_QUVA (PK_CONFIG_QUVA, DB, MODULO, PARAMETRO, VALOR) VALUES (2, 7, 'ZADIVA', 'RECEITA_DETALHE', 'N');
INSERT INTO AUTORCAM (PK_AUTORCAM, DB, TIPOLEI, LEI) VALUES (11, 5, 'PPA', '1.021/2021');
INSERT INTO AUTORCAM (PK_AUTORCAM, DB, TIPOLEI, LEI) VALUES (12, 5, 'LDO', '1.102/2024');
INSERT INTO AUTORCAM (PK_AUTORCAM, DB, TIPOLEI, LEI) VALUES (13, 5, 'LOA', '1.110/2024');
INSERT INTO AUTORCAM (PK_AUTORCAM, DB, TIPOLEI, LEI) VALUES (21, 7, 'PPA', '9.999/2021');
)";

// The number decides whether the entity structure counts as present: the tests use 15344 as the
// first that has it and 15343 as the last that has not. arg() applies to the first literal only,
// so nothing in kRecord is taken as a placeholder.
QString seed(int nroscript) {
    return QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (%1);\n").arg(nroscript) +
           QString::fromUtf8(kRecord);
}

// Reads the system tables over a connection of its own, so it sees committed columns and not just
// what the tested connection sees. Both tables go into one list, where a column present in both,
// such as EMPRESA, appears twice.
QStringList cadcliColumns(TestDatabase &db) {
    QStringList out;
    TFDConnection conn;
    conn.Params() = db.settings();
    data::TFDQuery q(QStringLiteral("q"), &conn);
    // System names are stored padded with blanks; without TRIM the contains() and count() of the
    // callers would find nothing.
    q.setSQL(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) AS C FROM RDB$RELATION_FIELDS "
                            "WHERE RDB$RELATION_NAME IN ('CADCLI', 'TABEMPRESA') ORDER BY 1"));
    q.Open();
    for (; !q.Eof(); q.Next())
        out << q.FieldByName(u"C")->AsString();
    return out;
}

class CadCli : public ::testing::Test {
protected:
    // The settings must be assigned before Open, which connects with whatever they hold at that
    // moment.
    void open(TestDatabase &db) {
        conn.Params() = db.settings();
        conn.Open();
    }
    TFDConnection conn{QStringLiteral("Conexao")};
};

TEST_F(CadCli, PatchAddsTheMissingColumnsOfAnOldRecord) {
    TestDatabase db(
        TestDatabase::AccountingBeforePatch,
        QStringLiteral("INSERT INTO VERSAO VALUES (15000);"
                       "INSERT INTO CADCLI (PK_CADCLI, CLNT2, ENDERE) VALUES (1, 'X', 'RUA A');"));
    // The column's absence is established first; otherwise finding it later would say nothing
    // about the patch.
    EXPECT_FALSE(cadcliColumns(db).contains(QStringLiteral("CIDADE_IBGE")));
    open(db);
    // Constructing the object is the act under test: the patch runs inside the constructor, before
    // the record is read. The -1 asks for no particular entity.
    TCadCli cadcli(&conn, -1);
    const QStringList columns = cadcliColumns(db);
    for (const char *c : {"EST", "MEXER", "CGC", "CLNT1", "CONTROLE_RESERVA", "CID", "SEMXML", "CICLO_PPA",
                          "PCASP", "CIDADE_IBGE", "CARREGA_XML", "EMPRESA", "TIPO"})
        EXPECT_TRUE(columns.contains(QString::fromLatin1(c))) << c;
    // A column just added is NULL in the existing row, and the getter gives that as an empty
    // string.
    EXPECT_EQ(cadcli.Cidade_IBGE(), QString());
    EXPECT_EQ(cadcli.ENDERECO(), QStringLiteral("RUA A"));
    // The added columns have the suite's types, without default or constraint.
    EXPECT_EQ(db.scalar(QStringLiteral(
                            "SELECT F.RDB$FIELD_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                            "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'CADCLI' "
                            "AND R.RDB$FIELD_NAME = 'CIDADE_IBGE'"))
                  .toInt64(),
              7);
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT R.RDB$DEFAULT_SOURCE FROM RDB$RELATION_FIELDS R WHERE "
                                         "R.RDB$RELATION_NAME = 'CADCLI' AND R.RDB$FIELD_NAME = 'EST'"))
                    .isNull());
}

TEST_F(CadCli, PatchLeavesExistingColumnsAlone) {
    // EST exists already with another size: it is not added again, the others are.
    TestDatabase db(TestDatabase::AccountingBeforePatch,
                    QStringLiteral("ALTER TABLE CADCLI ADD EST VARCHAR(5); COMMIT;"
                                   "INSERT INTO CADCLI (PK_CADCLI, EST) VALUES (1, 'MA-SL');"));
    // The COMMIT in the script above is needed because Firebird accepts the new column in an
    // INSERT only once the ALTER TABLE is committed.
    open(db);
    TCadCli cadcli(&conn, -1);
    // 'MA-SL' fills all five characters of the column made by hand, so reading it whole shows that
    // the column was neither replaced nor narrowed.
    EXPECT_EQ(cadcli.Estado(), QStringLiteral("MA-SL"));
    EXPECT_EQ(cadcliColumns(db).count(QStringLiteral("EST")), 1);

    // A record already up to date changes nothing.
    TestDatabase current(TestDatabase::Accounting, seed(15343));
    // The lists taken before and after are compared whole, so a column added, dropped or renamed
    // in either table would show.
    const QStringList before = cadcliColumns(current);
    TFDConnection conn2;
    conn2.Params() = current.settings();
    TCadCli again(&conn2, 5);
    EXPECT_EQ(cadcliColumns(current), before);
}

TEST_F(CadCli, PatchErrorsAreSwallowedOnlyTheReadingFails) {
    // The program's account may not alter tables: the patch fails quietly, and reading the record of
    // an old database then reports the missing column.
    TestDatabase old(TestDatabase::AccountingBeforePatch,
                     QStringLiteral("INSERT INTO CADCLI (PK_CADCLI) VALUES (1);"));
    conn.Params() = old.settings();
    // Only the user is replaced after the settings are copied, so the connection goes to the same
    // database with fewer rights.
    conn.Params().user = QStringLiteral("ZRVQUVA8");
    conn.Open();
    try {
        TCadCli cadcli(&conn, -1);
        // Reached only if the constructor returned; the expected path leaves through the
        // exception.
        FAIL() << "the record was read without its columns";
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("EST"))) << e.message().toStdString();
        // The message must come from the failed select. The word ALTER in it would mean that the
        // patch's own error had got out.
        EXPECT_FALSE(e.message().contains(QLatin1String("ALTER")));
    }
    // With the columns present the same account starts normally.
    TestDatabase current(TestDatabase::Accounting, seed(15344));
    TFDConnection conn2;
    conn2.Params() = current.settings();
    conn2.Params().user = QStringLiteral("ZRVQUVA8");
    // conn2 is handed over still closed, so the name read back also shows that the constructor
    // connects by itself.
    TCadCli cadcli(&conn2, 5);
    EXPECT_EQ(cadcli.CLNT1(), QStringLiteral("PREFEITURA"));
}

TEST_F(CadCli, LoadedValuesOfTheEntity) {
    TestDatabase db(TestDatabase::Accounting, seed(15344));
    open(db);
    TCadCli cadcli(&conn, 5);
    // The year comes from the column MEXER, the address from ENDERE and the tax number from CGC:
    // the getters' names do not follow the columns.
    EXPECT_EQ(cadcli.Exercicio(), QStringLiteral("2025"));
    EXPECT_EQ(cadcli.Estado(), QStringLiteral("MA"));
    EXPECT_EQ(cadcli.CNPJ(), QStringLiteral("06.346.178/0001-75"));
    EXPECT_FALSE(cadcli.SEMXML()); // "s" in lower case is not "S"
    EXPECT_TRUE(cadcli.CARREGAXML());
    EXPECT_TRUE(cadcli.PCASP());
    EXPECT_FALSE(cadcli.CONTROLE_RESERVA());
    EXPECT_TRUE(cadcli.GeraOrdemCreditoAutomatico());
    EXPECT_EQ(cadcli.CICLO_PPA(), 2022);
    EXPECT_EQ(cadcli.CIDADE(), QStringLiteral("VILA NOVA"));
    EXPECT_EQ(cadcli.ENDERECO(), QStringLiteral("PRAÇA 1"));
    EXPECT_EQ(cadcli.Cidade_IBGE(), QStringLiteral("2199901"));
    EXPECT_EQ(cadcli.NROSCRIPT(), 15344);
    EXPECT_EQ(cadcli.Empresa(), QStringLiteral("2"));
    // The type is not in CADCLI: entity 2 is looked up in TABEMPRESA, where its TIPO is 1.
    EXPECT_EQ(cadcli.EmpresaTipo(), QStringLiteral("1"));
    EXPECT_EQ(cadcli.CHAVE(), QStringLiteral("CH-5"));
    EXPECT_TRUE(cadcli.Implantado()); // ORCAMENTO NULL counts as implanted
    // Each law is picked from AUTORCAM by TIPOLEI within the entity; without the DB filter
    // 9.999/2021 of entity 7 would also be a candidate for the PPA.
    EXPECT_EQ(cadcli.LeiPPAInicial(), QStringLiteral("1.021/2021"));
    EXPECT_EQ(cadcli.LeiLDOInicial(), QStringLiteral("1.102/2024"));
    EXPECT_EQ(cadcli.LeiLOAInicial(), QStringLiteral("1.110/2024"));
    EXPECT_EQ(cadcli.PKLeiPPAInicial(), QStringLiteral("11"));
    EXPECT_EQ(cadcli.PKLeiLDOInicial(), QStringLiteral("12"));

    // The same object now loads entity 7. Its 'EM ANDAMENTO' makes Implantado() false, and the
    // missing LOA must come out empty: 1.110/2024 left over from entity 5 would be wrong data.
    cadcli.refreshConnection(7);
    EXPECT_EQ(cadcli.CLNT1(), QStringLiteral("CAMARA"));
    EXPECT_FALSE(cadcli.Implantado());
    EXPECT_EQ(cadcli.LeiPPAInicial(), QStringLiteral("9.999/2021"));
    EXPECT_EQ(cadcli.LeiLOAInicial(), QString());
}

TEST_F(CadCli, StructureScriptDecidesTheEntityFilter) {
    struct Case {
        int nroscript;
        int db;
        const char *alias;
        const char *word;
        const char *filter;
    };
    // The expected texts fix the spacing too, since callers paste them into SQL. Alias and word
    // are trimmed: " cc " and " where " give "  where cc.DB = 5 ". A word is preceded by two
    // spaces, an empty word leaves one, and an empty alias drops the dot. Entity -1 or a structure
    // below 15344 gives no filter at all.
    const Case cases[] = {
        {15344, 5, "A", "AND", "  AND A.DB = 5 "},
        {15344, 5, "", "WHERE", "  WHERE DB = 5 "},
        {15344, 5, " cc ", " where ", "  where cc.DB = 5 "},
        {15344, 5, "B", "", " B.DB = 5 "},
        {15344, -1, "A", "AND", ""},
        {15343, 5, "A", "AND", ""},
        {15343, 5, "", "WHERE", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nroscript);
        TestDatabase db(TestDatabase::Accounting, seed(c.nroscript));
        TFDConnection conn2;
        conn2.Params() = db.settings();
        conn2.Open();
        TCadCli cadcli(&conn2, c.db);
        EXPECT_EQ(cadcli.EstruturaDB(), c.nroscript >= 15344);
        // Below 15344 the entity asked for is dropped and DB() answers -1, which is also why the
        // filter is empty there.
        EXPECT_EQ(cadcli.DB(), c.nroscript >= 15344 ? c.db : -1);
        EXPECT_EQ(cadcli.FiltraDB(QString::fromLatin1(c.alias), QString::fromLatin1(c.word)),
                  QString::fromLatin1(c.filter));
    }
}

TEST_F(CadCli, WithoutTheStructureTheFirstRecordIsRead) {
    TestDatabase db(TestDatabase::Accounting, seed(15343));
    open(db);
    // Entity 7 belongs to the second record, so getting the first one's name shows that the number
    // was ignored and not merely matched.
    TCadCli cadcli(&conn, 7);
    EXPECT_EQ(cadcli.DB(), -1);
    EXPECT_EQ(cadcli.CLNT1(), QStringLiteral("PREFEITURA")); // two records: the first one
}

TEST_F(CadCli, ContextPushesTheEntityNumber) {
    TestDatabase db(TestDatabase::Accounting, seed(15344));
    open(db);
    TCadCli cadcli(&conn, 5);
    // Moving to -1 must push a value as well; otherwise the database session would go on with
    // entity 5.
    cadcli.refreshConnection(-1);
    // The pushed values are read back in order of SEQ, one from the constructor and one from
    // refreshConnection: "5,-1".
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT LIST(VALOR, ',') FROM (SELECT VALOR FROM TESTE_CONTEXTO "
                                       "WHERE CHAVE = '_DB' ORDER BY SEQ)"))
                  .toString(),
              QStringLiteral("5,-1"));
    // A database without the procedure still works.
    db.run(QStringLiteral("DROP PROCEDURE SET_CONTEXTO;"));
    EXPECT_NO_THROW(cadcli.setContextoDB(&conn));
}

TEST_F(CadCli, ParametersFromConfigQuva) {
    TestDatabase db(TestDatabase::Accounting, seed(15344));
    open(db);
    TCadCli cadcli(&conn, 5);
    // The stored value is ' ME ': the blanks are cut off on the way out.
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO(QStringLiteral("ZADIVA"), QStringLiteral("RECEITA_DETALHE")),
              QStringLiteral("ME"));
    // The module name is compared with its case, and a parameter that is not found gives an empty
    // string, not an error.
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO(QStringLiteral("zadiva"), QStringLiteral("RECEITA_DETALHE")),
              QString());
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO(QStringLiteral("ZADIVA"), QStringLiteral("NADA")), QString());
    // The table changes behind the object: the old 'ME' is still answered because the parameters
    // were already loaded. Only FECHA_CDS_PARAMETRO drops them, so the following call reads 'S'.
    // Code that writes CONFIG_QUVA has to call it for the change to be seen.
    db.run(QStringLiteral("UPDATE CONFIG_QUVA SET VALOR = 'S' WHERE DB = 5;"));
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO(QStringLiteral("ZADIVA"), QStringLiteral("RECEITA_DETALHE")),
              QStringLiteral("ME"));
    cadcli.FECHA_CDS_PARAMETRO();
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO(QStringLiteral("ZADIVA"), QStringLiteral("RECEITA_DETALHE")),
              QStringLiteral("S"));
}

TEST_F(CadCli, JournalLocksAreCachedAndWritten) {
    TestDatabase db(TestDatabase::Accounting, seed(15344));
    open(db);
    TCadCli cadcli(&conn, 5);
    EXPECT_EQ(cadcli.TRAVA(), QStringLiteral("30/04/2025"));
    db.run(QStringLiteral("UPDATE CADCLI SET TRAVA = '2025-06-30' WHERE DB = 5;"));
    EXPECT_EQ(cadcli.TRAVA(), QStringLiteral("30/04/2025")); // read only while the cache is blank
    EXPECT_EQ(cadcli.TRAVADIARIO(), QString());
    // The setter takes the same day/month/year text that the getter gives and writes it to the
    // table at once, as the next select shows.
    cadcli.setTRAVADIARIO(QStringLiteral("31/08/2025"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TRAVADIARIO FROM CADCLI WHERE DB = 5")).toDate(),
              QDate(2025, 8, 31));
    // The update is limited to the object's own entity; the record of entity 7 must stay as it
    // was.
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT TRAVADIARIO FROM CADCLI WHERE DB = 7")).isNull());
    // An empty text removes the lock by writing NULL instead of failing as an invalid date.
    cadcli.setTRAVA(QString());
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT TRAVA FROM CADCLI WHERE DB = 5")).isNull());
}

TEST_F(CadCli, AnyColumnByName) {
    TestDatabase db(TestDatabase::Accounting, seed(15344));
    open(db);
    TCadCli cadcli(&conn, 7);
    // The name is matched without regard to case: "chave" finds CHAVE.
    EXPECT_EQ(cadcli.GetCampo(QStringLiteral("chave")), QStringLiteral("CH-7"));
    try {
        cadcli.GetCampo(QStringLiteral("NADA"));
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Campo: NADA não encontrado na tabela cadcli.\r\n"
                                 "Por favor atualizar o sistema ou entra em contato com o nosso suporte"));
    }
    // The name must be a column of the table, taken as a whole. A text holding a piece of an
    // assignment is refused before anything is written, as the unchanged CLNT1 confirms.
    EXPECT_THROW(cadcli.SetCampo(QStringLiteral("CLNT1 = 'X', CHAVE"), QStringLiteral("Y")), Error);
    EXPECT_EQ(cadcli.GetCampo(QStringLiteral("CLNT1")), QStringLiteral("CAMARA"));
}

TEST_F(CadCli, NotConnectedAnswersEmpty) {
    TestDatabase db(TestDatabase::Accounting, seed(15344));
    open(db);
    TCadCli cadcli(&conn, -1);
    // The record was loaded while the connection was open, so the blanks below come from the check
    // for a connection and not from a lack of data.
    conn.Close();
    EXPECT_EQ(cadcli.Empresa(), QString());
    // False although ORCAMENTO is NULL in the first record, which counts as implanted when
    // connected: without a connection the answer is the negative one.
    EXPECT_FALSE(cadcli.Implantado());
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO(QStringLiteral("ZADIVA"), QStringLiteral("RECEITA_DETALHE")),
              QString());
    EXPECT_EQ(cadcli.GetCampo(QStringLiteral("CHAVE")), QString());
    EXPECT_EQ(cadcli.FiltraDB(QStringLiteral("A"), QStringLiteral("AND")), QString());
}

} // namespace
