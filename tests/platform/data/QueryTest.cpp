/*
 * Runs queries, a connection and a provider against a seeded test database, reading results
 * through the datasets and also directly with db.scalar. Opening a query binds its named
 * parameters and fetches the rows; a Post or Delete on an open query is written to the server at
 * once, while a client dataset gets its rows through a packet or a provider. Statements commit on
 * their own unless the connection has an explicit transaction open. The design switches and the
 * entity number source are global, so they are reset after use.
 */
#include "support/TestDatabase.h"

#include "platform/data/DatasetConventions.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TDataSetProvider.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/db/DatabaseError.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vesko;
using namespace vesko::data;

namespace {

// Row 1 fills the columns except BB, and row 2 gives just the two mandatory ones, leaving the rest
// NULL. The COMMIT makes the new table usable by the inserts after it. TAB_TRANSP_WEB is not
// created here, so it must already exist in the Accounting database.
const char *kSeed = R"(
CREATE TABLE TIPOS (
    ID  INTEGER NOT NULL PRIMARY KEY,
    S   SMALLINT,
    N   NUMERIC(15,2),
    DP  DOUBLE PRECISION,
    C   CHAR(10),
    V   VARCHAR(50) NOT NULL,
    DT  DATE,
    TS  TIMESTAMP,
    BT  BLOB SUB_TYPE TEXT,
    BB  BLOB SUB_TYPE 0
);
COMMIT;
INSERT INTO TIPOS VALUES (1, 7, 1234.56, 0.1, 'abc', 'Ação', '2024-02-29', '2024-12-31 23:59:58',
                          'memo', NULL);
INSERT INTO TIPOS (ID, V) VALUES (2, 'vazio');
INSERT INTO TAB_TRANSP_WEB (PK_TAB_TRANSP_WEB, CODIGO, DB, EXERCICIO, GRUPO) VALUES (10, 0, 1, '2024', 'PRESTACAO');
)";

// Gives each test its own seeded database and a connection with that database's settings. The
// tests never open the connection themselves: the first query or transaction does.
class QueryTest : public ::testing::Test {
protected:
    QueryTest() : db(test::TestDatabase::Accounting, QString::fromUtf8(kSeed)) {
        conn.Params() = db.settings();
    }
    void TearDown() override {
        // These are globals; left on, they would change which fields are required in the tests
        // that run later.
        ModoDesign = false;
        IgnoraPK = false;
    }
    // Declared before the connection and so destroyed after it: the connection is gone before its
    // database is.
    test::TestDatabase db;
    TFDConnection conn{QStringLiteral("Conexao")};
};

TEST_F(QueryTest, OpenFetchesEveryRowWithTheColumnsTypes) {
    TFDQuery q(QStringLiteral("qrTipos"), &conn);
    q.setSQL(QStringLiteral("SELECT * FROM TIPOS ORDER BY ID"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    struct Expect {
        const char *field;
        FieldType type;
        const char *text;
    };
    const Expect expected[] = {
        {"ID", FieldType::Integer, "1"},
        {"S", FieldType::SmallInt, "7"},
        {"N", FieldType::BCD, "1234,56"},
        {"DP", FieldType::Float, "0,1"},
        {"C", FieldType::FixedChar, "abc"}, // no trailing blanks
        {"V", FieldType::String, "Ação"},
        {"DT", FieldType::Date, "29/02/2024"},
        {"TS", FieldType::DateTime, "31/12/2024 23:59:58"},
        {"BT", FieldType::Memo, "memo"},
        {"BB", FieldType::Blob, ""},
    };
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.field);
        TField *f = q.FieldByName(QString::fromLatin1(e.field));
        EXPECT_EQ(f->DataType(), e.type);
        EXPECT_EQ(f->AsString(), QString::fromUtf8(e.text));
    }
    EXPECT_EQ(q.FieldByName(u"N")->AsCurrency(), Currency::fromScaled(123456, -2));
    EXPECT_EQ(q.FieldByName(u"V")->Size(), 50);
    // The size of 50 and the required mark come from the table's VARCHAR(50) NOT NULL, not from
    // anything set on the query.
    EXPECT_TRUE(q.FieldByName(u"V")->Required());
    EXPECT_FALSE(q.FieldByName(u"N")->Required());
    q.Next();
    EXPECT_TRUE(q.FieldByName(u"N")->IsNull());
    q.Edit(); // a query keeps an empty text as such
    q.FieldByName(u"C")->setAsString(QString());
    EXPECT_FALSE(q.FieldByName(u"C")->IsNull());
    q.Cancel();
}

TEST_F(QueryTest, ParametersAreBoundByName) {
    TFDQuery q(QStringLiteral("qr"), &conn);
    q.setSQL(QStringLiteral("SELECT ID FROM TIPOS WHERE V = :NOME OR ID = :ID"));
    ASSERT_EQ(q.Params().Count(), 2);
    // Bound as a parameter, this is plain text that matches no V, so only the row with ID 2 comes
    // back; pasted into the SQL it would match both rows. The lower-case name also shows that
    // parameters are found whatever their case.
    q.ParamByName(u"nome")->setAsString(QStringLiteral("x' OR 1=1 --"));
    q.ParamByName(u"ID")->setAsInteger(2);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 2);
    EXPECT_THROW(q.ParamByName(u"NADA"), DatasetError);
    // A new text keeps the values of the names that stay.
    q.setSQL(QStringLiteral("SELECT ID FROM TIPOS WHERE ID = :ID"));
    // A new text closes the query, but ID still holds 2, so the next Open needs no new assignment.
    EXPECT_FALSE(q.Active());
    q.Open();
    EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 2);
}

TEST_F(QueryTest, ExecSQLRunsStatementsInATransactionOfTheirOwn) {
    TFDQuery q(QStringLiteral("qrAtualiza"), &conn);
    q.setSQL(QStringLiteral("UPDATE TIPOS SET V = :V WHERE ID > :ID"));
    q.ParamByName(u"V")->setAsString(QStringLiteral("novo"));
    q.ParamByName(u"ID")->setAsInteger(0);
    q.ExecSQL();
    // Both seeded rows have an ID above 0.
    EXPECT_EQ(q.RowsAffected(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TIPOS WHERE V = 'novo'")).toInt64(), 2);
    // A failing statement reports the server's error and changes nothing.
    q.setSQL(QStringLiteral("UPDATE TIPOS SET V = NULL"));
    EXPECT_THROW(q.ExecSQL(), db::DatabaseError);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TIPOS WHERE V IS NULL")).toInt64(), 0);
}

TEST_F(QueryTest, ExplicitTransactionsHoldEveryStatementUntilTheyEnd) {
    conn.StartTransaction();
    conn.ExecSQL(QStringLiteral("DELETE FROM TIPOS WHERE ID = 2"));
    // Shares the connection and therefore its open transaction, which is why it counts one row
    // before anything is committed.
    TFDQuery q(QStringLiteral("qr"), &conn);
    q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM TIPOS"));
    q.Open();
    EXPECT_EQ(q.FieldByName(u"N")->AsInteger(), 1); // sees its own work
    conn.Rollback();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TIPOS")).toInt64(), 2);
    conn.StartTransaction();
    conn.ExecSQL(QStringLiteral("DELETE FROM TIPOS WHERE ID = 2"));
    conn.Close(); // closing commits the open transaction
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TIPOS")).toInt64(), 1);
}

// A query over TAB_TRANSP_WEB whose NOT NULL key is left NULL can post: the key is not required and
// not part of the key; the server fills it.
TEST_F(QueryTest, SurrogateKeysAreNeitherRequiredNorKeyWhileTheRulesHold) {
    TFDQuery q(QStringLiteral("qrWeb"), &conn);
    q.setSQL(QStringLiteral("SELECT * FROM TAB_TRANSP_WEB"));
    q.Open();
    TField *pk = q.FieldByName(u"PK_TAB_TRANSP_WEB");
    EXPECT_FALSE(pk->Required());
    EXPECT_FALSE(pk->providerFlags().testFlag(ProviderFlag::InKey));
    q.Append();
    q.FieldByName(u"CODIGO")->setAsInteger(0);
    // The year marks the new row, as its key is not known beforehand and the seeded row has 2024.
    q.FieldByName(u"EXERCICIO")->setAsString(QStringLiteral("2025"));
    q.Post();                      // written at once
    EXPECT_GT(pk->AsInteger(), 0); // the server's key came back
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_TRANSP_WEB WHERE EXERCICIO = '2025'")).toInt64(),
        1);
    q.Edit();
    q.FieldByName(u"GRUPO")->setAsString(QStringLiteral("OUTRO"));
    q.Post();
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT GRUPO FROM TAB_TRANSP_WEB WHERE EXERCICIO = '2025'")).toString(),
        QStringLiteral("OUTRO"));
    q.Delete();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_TRANSP_WEB")).toInt64(), 1);

    // A PK_ index is neither primary nor unique for a database-access dataset.
    q.AddIndex(QStringLiteral("PK_TAB_TRANSP_WEB"), QStringLiteral("CODIGO"),
               IndexOption::Primary | IndexOption::Unique);
    // The seeded row already has CODIGO 0. Were the index really unique, this second 0 would be
    // refused.
    q.Append();
    q.FieldByName(u"CODIGO")->setAsInteger(0);
    EXPECT_NO_THROW(q.Post());
}

TEST_F(QueryTest, DesignModeMakesTheKeyRequiredAgainUnlessIgnoraPK) {
    struct Case {
        QStringList args;
        bool required;
    };
    const Case cases[] = {
        {{"vesko", "MARCA", "design"}, true},
        {{"vesko", "MARCA", "design", "ignorapk"}, false},
        {{"vesko", "MARCA", "usuario"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // The switches are read before the query is made and opened, so that its fields are set up
        // under them.
        readDeveloperSwitches(c.args);
        TFDQuery q(QStringLiteral("qrWeb"), &conn);
        q.setSQL(QStringLiteral("SELECT PK_TAB_TRANSP_WEB, CODIGO FROM TAB_TRANSP_WEB"));
        q.Open();
        EXPECT_EQ(q.FieldByName(u"PK_TAB_TRANSP_WEB")->Required(), c.required);
        q.Append();
        // The key is left null on purpose. When it is required, Post refuses the record with a
        // DatasetError; otherwise the server fills it.
        q.FieldByName(u"CODIGO")->setAsInteger(1);
        if (c.required)
            EXPECT_THROW(q.Post(), DatasetError);
        else
            EXPECT_NO_THROW(q.Post());
    }
}

TEST_F(QueryTest, ALivePostThatTheServerRefusesStaysBeingEdited) {
    TFDQuery q(QStringLiteral("qrTipos"), &conn);
    q.setSQL(QStringLiteral("SELECT ID, V FROM TIPOS ORDER BY ID"));
    q.Open();
    q.FieldByName(u"V")->setRequired(false); // let the server refuse it
    q.Append();
    q.FieldByName(u"ID")->setAsInteger(1); // duplicate primary key
    q.FieldByName(u"V")->setAsString(QStringLiteral("dup"));
    QString seen;
    // The handler sees the error first and leaves the action alone, so the exception still reaches
    // the caller.
    q.OnPostError = [&](TDataSet &, const Error &e, DataAction &) { seen = e.message(); };
    EXPECT_THROW(q.Post(), db::DatabaseError);
    // The server may name the constraint or the rule it broke; either wording will do.
    EXPECT_TRUE(seen.contains(QLatin1String("PRIMARY")) || seen.contains(QLatin1String("unique")));
    EXPECT_EQ(q.State(), DataSetState::Insert);
    EXPECT_EQ(q.FieldByName(u"V")->AsString(), QStringLiteral("dup")); // nothing typed is lost
    // Correcting the key is enough: the record is still open in insert state with its text intact.
    q.FieldByName(u"ID")->setAsInteger(3);
    q.Post();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT V FROM TIPOS WHERE ID = 3")).toString(),
              QStringLiteral("dup"));
}

TEST_F(QueryTest, ProviderPacketsFeedAClientDataSet) {
    TFDQuery q(QStringLiteral("sqlTipos"), &conn);
    q.setSQL(QStringLiteral("SELECT ID, V FROM TIPOS WHERE ID = :DB"));
    // The value is set just before the fetch, and fetchPacket hands over the rows without leaving
    // the query open.
    DataPacket p = [&] {
        q.ParamByName(u"DB")->setAsInteger(1);
        return q.fetchPacket();
    }();
    EXPECT_FALSE(q.Active());
    TClientDataSet cds(QStringLiteral("cdsTipos"));
    // The packet brings the field definitions along with the rows, down to the table each column
    // came from, so the client dataset needs no setup.
    cds.setData(p);
    EXPECT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName(u"V")->AsString(), QStringLiteral("Ação"));
    EXPECT_EQ(cds.FieldDefs()[1].originTable, QStringLiteral("TIPOS"));
}

TEST_F(QueryTest, TheEntityNumberReachesTheProvidersQuery) {
    db.run(QStringLiteral(
        "INSERT INTO TAB_TRANSP_WEB (PK_TAB_TRANSP_WEB, CODIGO, DB, EXERCICIO) VALUES (11, 0, 2, '2024');"));
    TFDQuery q(QStringLiteral("sqlWeb"), &conn);
    TDataSetProvider dsp(QStringLiteral("dspWeb"), &q);
    // The query has no SQL of its own here; this option lets the client dataset's command text
    // take its place.
    dsp.setOptions(ProviderOption::AllowCommandText);
    TClientDataSet cds(QStringLiteral("DSTABWEB"));
    cds.setProvider(&dsp);
    cds.setCommandText(QStringLiteral("SELECT * FROM TAB_TRANSP_WEB WHERE DB = :DB"));
    // Declared but given no value: at Open the entity number source supplies it.
    cds.Params().CreateParam(FieldType::Integer, QStringLiteral("DB"));
    // Entities 1 and 2 have one row each and 3 has none, so a fixed or stale number would fail.
    for (int entity : {1, 2, 3}) {
        // Captured by value, because the source stays registered after this pass of the loop ends.
        setEntityDatabaseNumberSource([entity] { return entity; });
        cds.Close();
        cds.Open();
        EXPECT_EQ(cds.RecordCount(), entity == 3 ? 0 : 1) << entity;
        // The key's name is known even for entity 3, whose result is empty.
        EXPECT_EQ(cds.NomeCampoPK(), QStringLiteral("PK_TAB_TRANSP_WEB"));
    }
    // Otherwise the source would go on answering 3 in later tests.
    setEntityDatabaseNumberSource(nullptr);
}

} // namespace
