#include "support/TestDatabase.h"

#include "platform/db/Attachment.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace vesko;
using db::Statement;
using db::Transaction;
using db::Value;

namespace {

const char *kAllTypes = R"(
CREATE TABLE TIPOS (
    ID  INTEGER NOT NULL PRIMARY KEY,
    S   SMALLINT,
    I   INTEGER,
    B   BIGINT,
    N   NUMERIC(15,2),
    N4  NUMERIC(18,4),
    DP  DOUBLE PRECISION,
    F   FLOAT,
    C   CHAR(10),
    V   VARCHAR(50),
    DT  DATE,
    TM  TIME,
    TS  TIMESTAMP,
    BT  BLOB SUB_TYPE TEXT,
    BB  BLOB SUB_TYPE 0,
    BO  BOOLEAN
);
)";

const QString kAccented = QStringLiteral("Ação São João – “Çé” € ñ");

QByteArray binaryBytes() {
    QByteArray b;
    for (int i = 0; i < 70000; ++i) // more than one blob segment
        b.append(char(i * 7 % 256));
    return b;
}

#if defined(__x86_64__)
#include <cpuid.h>
// Whether the processor tells which register states are in use (XGETBV with ECX = 1).
bool tellsStatesInUse() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__builtin_cpu_supports("avx") || __get_cpuid_max(0, nullptr) < 0xd)
        return false;
    __cpuid_count(0xd, 1, a, b, c, d);
    return (a & (1u << 2)) != 0;
}
// The upper halves of the AVX registers hold something.
bool upperHalvesInUse() {
    unsigned lo = 0, hi = 0;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return (lo & (1u << 2)) != 0;
}
// What the program's own work between two calls into the engine leaves behind: a text looked up in a
// seeded QHash (which Qt hashes with 256-bit instructions on processors with VAES), or, where Qt does
// not, a 256-bit instruction of its own.
void leaveUpperHalvesInUse() {
    QHash<QString, int> names;
    names.insert(QStringLiteral("EMPRESA"), 1);
    volatile int found = names.value(QStringLiteral("CNPJUG"));
    (void)found;
    if (!upperHalvesInUse())
        asm volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
}
#endif

class StatementRoundTrip : public ::testing::TestWithParam<db::Charset> {};
class StatementTrimmedText : public ::testing::TestWithParam<db::Charset> {};

} // namespace

TEST_P(StatementRoundTrip, EveryColumnTypeComesBackAsBound) {
    test::TestDatabase::Options options;
    options.schema = test::TestDatabase::Empty;
    options.seedSql = QString::fromUtf8(kAllTypes);
    options.charset = GetParam();
    test::TestDatabase db(options);

    const QString longText = kAccented.repeated(3000); // a text blob of many segments
    const QDateTime stamp(QDate(2025, 2, 28), QTime(23, 59, 58, 123), Qt::UTC);
    {
        Transaction tr(db.attachment());
        Statement insert(
            tr, QStringLiteral(
                    "INSERT INTO TIPOS (ID, S, I, B, N, N4, DP, F, C, V, DT, TM, TS, BT, BB, BO) "
                    "VALUES (:ID, :S, :I, :B, :N, :N4, :DP, :F, :C, :V, :DT, :TM, :TS, :BT, :BB, :BO)"));
        insert.bind("ID", 1);
        insert.bind("S", -32768);
        insert.bind("I", 2147483647);
        insert.bind("B", std::int64_t(-9223372036854775807LL));
        insert.bind("N", *Currency::parse(u"9999999999999.99"));
        insert.bind("N4", *Currency::parse(u"-12345.6789"));
        insert.bind("DP", 0.1 + 0.2);
        insert.bind("F", 1.5);
        insert.bind("C", QStringLiteral("ÁB"));
        insert.bind("V", kAccented);
        insert.bind("DT", QDate(1858, 11, 17));
        insert.bind("TM", QTime(13, 45, 30, 250));
        insert.bind("TS", stamp);
        insert.bind("BT", longText);
        insert.bind("BB", binaryBytes());
        insert.bind("BO", true);
        insert.execute();
        EXPECT_EQ(insert.rowsAffected(), 1);

        insert.clearBindings(); // a row of NULLs
        insert.bind("ID", 2);
        insert.execute();
        tr.commit();
    }

    Transaction tr(db.attachment(), Transaction::Mode::ReadOnly);
    Statement select(tr, QStringLiteral("SELECT * FROM TIPOS ORDER BY ID"));
    select.execute();
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.value("S"), Value(-32768));
    EXPECT_EQ(select.value("I"), Value(2147483647));
    EXPECT_EQ(select.value("B").toInt64(), -9223372036854775807LL);
    EXPECT_EQ(select.value("N").type(), Value::Type::Currency);
    EXPECT_EQ(select.value("N").toString(), u"9999999999999.99");
    EXPECT_EQ(select.value("N").decimals(), 2);
    EXPECT_EQ(select.value("N4").toCurrency(), *Currency::parse(u"-12345.6789"));
    EXPECT_EQ(select.value("DP").toDouble(), 0.1 + 0.2);
    EXPECT_EQ(select.value("F").toDouble(), 1.5);
    EXPECT_EQ(select.value("C").toString(), u"ÁB        "); // CHAR padding as the server sends it
    EXPECT_EQ(select.value("V").toString(), kAccented);
    EXPECT_EQ(select.value("DT").toDate(), QDate(1858, 11, 17));
    EXPECT_EQ(select.value("TM").toTime(), QTime(13, 45, 30, 250));
    EXPECT_EQ(select.value("TS").toDateTime(), stamp);
    EXPECT_EQ(select.value("BT").type(), Value::Type::Text);
    EXPECT_EQ(select.value("BT").toString(), longText);
    EXPECT_EQ(select.value("BB").toBytes(), binaryBytes());
    EXPECT_EQ(select.value("BO"), Value(true));

    ASSERT_TRUE(select.fetch());
    for (int i = 1; i < select.columnCount(); ++i) {
        SCOPED_TRACE(select.column(i).alias.toStdString());
        EXPECT_TRUE(select.isNull(i));
        EXPECT_TRUE(select.value(i).isNull());
    }
    EXPECT_FALSE(select.fetch());
    EXPECT_FALSE(select.isOpen());
}

const char *charsetName(const ::testing::TestParamInfo<db::Charset> &info) {
    switch (info.param) {
    case db::Charset::Utf8:
        return "Utf8";
    case db::Charset::None:
        return "None";
    case db::Charset::Win1252:
        break;
    }
    return "Win1252";
}

INSTANTIATE_TEST_SUITE_P(Charsets, StatementRoundTrip,
                         ::testing::Values(db::Charset::Win1252, db::Charset::Utf8, db::Charset::None),
                         charsetName);
INSTANTIATE_TEST_SUITE_P(Charsets, StatementTrimmedText,
                         ::testing::Values(db::Charset::Win1252, db::Charset::Utf8, db::Charset::None),
                         charsetName);

// The text the court files' writers read: each column's value as value() gives it, less the blanks
// at its right, whatever the column's character set and the connection's; the blanks inside and at
// the left stay, and a NULL is the empty text.
TEST_P(StatementTrimmedText, IsTheValueWithoutTheBlanksAtItsRight) {
    test::TestDatabase::Options options;
    options.schema = test::TestDatabase::Empty;
    options.seedSql = QStringLiteral(
        "CREATE TABLE T (ID INTEGER NOT NULL, C CHAR(8), CU CHAR(8) CHARACTER SET UTF8, "
        "V VARCHAR(12), VU VARCHAR(12) CHARACTER SET UTF8, BT BLOB SUB_TYPE TEXT, "
        "O CHAR(4) CHARACTER SET OCTETS, I INTEGER, N NUMERIC(15,2), D DATE);");
    options.charset = GetParam();
    test::TestDatabase db(options);
    struct Linha {
        int id;
        QString texto; // C, CU, V, VU and BT
    };
    const Linha linhas[] = {
        {1, QStringLiteral("Ação")},
        {2, QStringLiteral("  a b  ")},
        {3, QStringLiteral("€ç")},
        {4, QStringLiteral("")},
        {5, QStringLiteral("12345678")},
    };
    {
        Transaction tr(db.attachment());
        Statement insert(tr, "INSERT INTO T (ID, C, CU, V, VU, BT, O, I, N, D) "
                             "VALUES (:ID, :T, :T, :T, :T, :T, :O, :I, :N, :D)");
        for (const Linha &l : linhas) {
            insert.clearBindings();
            insert.bind("ID", l.id);
            insert.bind("T", l.texto);
            insert.bind("O", QByteArray("ab "));
            insert.bind("I", -l.id);
            insert.bind("N", *Currency::parse(u"10.5"));
            insert.bind("D", QDate(2019, 1, l.id));
            insert.execute();
        }
        insert.clearBindings(); // a row of NULLs
        insert.bind("ID", 6);
        insert.execute();
        tr.commit();
    }
    Transaction tr(db.attachment(), Transaction::Mode::ReadOnly);
    Statement select(tr, "SELECT * FROM T ORDER BY ID");
    select.execute();
    int linhasLidas = 0;
    while (select.fetch()) {
        ++linhasLidas;
        for (int c = 1; c < select.columnCount(); ++c) {
            SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(linhasLidas).arg(select.column(c).alias).toStdString());
            const Value v = select.value(c);
            QString esperado = v.toString();
            if (v.type() == Value::Type::Text)
                while (esperado.endsWith(u' '))
                    esperado.chop(1);
            EXPECT_EQ(select.trimmedText(c), esperado);
            // Added at the end of a line that already holds text, the same characters follow it.
            QString linha = QStringLiteral("1|ç|");
            select.appendTrimmedText(c, linha);
            EXPECT_EQ(linha, QStringLiteral("1|ç|") + esperado);
        }
        if (linhasLidas == 2)
            EXPECT_EQ(select.trimmedText(1), QStringLiteral("  a b"));
    }
    EXPECT_EQ(linhasLidas, 6);
}

// A whole number added to a line goes as its digits, the sign and the widest values included.
TEST(Statement, WholeNumberAppendedIsItsText) {
    test::TestDatabase db(test::TestDatabase::Empty, "");
    Transaction tr(db.attachment(), Transaction::Mode::ReadOnly);
    Statement select(tr, "SELECT CAST(-9223372036854775808 AS BIGINT), CAST(9223372036854775807 AS BIGINT), "
                         "0, CAST(-7 AS SMALLINT), CAST(2147483647 AS INTEGER), CAST(NULL AS INTEGER) "
                         "FROM RDB$DATABASE");
    select.execute();
    ASSERT_TRUE(select.fetch());
    const char *esperados[] = {"-9223372036854775808", "9223372036854775807", "0", "-7", "2147483647", ""};
    for (int c = 0; c < select.columnCount(); ++c) {
        QString linha = QStringLiteral("10|");
        select.appendTrimmedText(c, linha);
        EXPECT_EQ(linha, QStringLiteral("10|") + QLatin1String(esperados[c])) << c;
    }
}

TEST(Statement, NumericIsExact) {
    test::TestDatabase db(test::TestDatabase::Empty, "CREATE TABLE V (N NUMERIC(15,2));");
    Transaction tr(db.attachment());
    Statement insert(tr, "INSERT INTO V (N) VALUES (:N)");
    // Each enters as an amount of cents; none may drift by a binary fraction.
    const Value inputs[] = {Value(*Currency::parse(u"0.10")),
                            Value(*Currency::parse(u"0.20")),
                            Value(0.1 + 0.2),
                            Value(QStringLiteral("1234,56")),
                            Value(QStringLiteral("-0.005")),
                            Value(*Currency::parse(u"8765432109876.54"))};
    for (const Value &v : inputs) {
        insert.bind("N", v);
        insert.execute();
    }
    Statement sum(tr, "SELECT SUM(N), MIN(N), MAX(N) FROM V WHERE N < 1");
    sum.execute();
    ASSERT_TRUE(sum.fetch());
    EXPECT_EQ(sum.value(0).toString(), u"0.59");  // 0.10 + 0.20 + 0.30 + (-0.01)
    EXPECT_EQ(sum.value(1).toString(), u"-0.01"); // half away from zero
    Statement big(tr, "SELECT N + CAST(:X AS NUMERIC(15,2)) FROM V WHERE N > 1000000");
    big.bind("X", *Currency::parse(u"0.01"));
    big.execute();
    ASSERT_TRUE(big.fetch());
    EXPECT_EQ(big.value(0).toCurrency(), *Currency::parse(u"8765432109876.55"));
}

TEST(Statement, NamedParameterUsedTwiceIsOneValue) {
    test::TestDatabase db(test::TestDatabase::Empty);
    Transaction tr(db.attachment(), Transaction::Mode::ReadOnly);
    // Firebird cannot type a bare parameter in "||": the casts are the server's need, not this layer's.
    Statement st(tr, "SELECT ':X literal', CAST(:X AS VARCHAR(5)) || '-' || CAST(:X AS VARCHAR(5)), "
                     "CAST(:N AS INTEGER) + CAST(? AS INTEGER) FROM RDB$DATABASE");
    ASSERT_EQ(st.parameterCount(), 3);
    EXPECT_EQ(st.parameterNames(), (QStringList{"X", "N", ""}));
    st.bind("x", "ab");
    st.bind("N", 40);
    st.bind(2, 2);
    st.execute();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.value(0).toString(), u":X literal");
    EXPECT_EQ(st.value(1).toString(), u"ab-ab");
    EXPECT_EQ(st.value(2).toInt64(), 42);
    EXPECT_THROW(st.bind("MISSING", 1), db::DatabaseError);

    // A parameter the statement leaves untyped takes the type of the value bound to it.
    Statement open(tr, "SELECT COUNT(*) FROM RDB$DATABASE WHERE :V IS NULL OR 1 = 1 AND :V IS NOT NULL");
    for (const Value &v : {Value(), Value(5), Value(QStringLiteral("São")), Value(QDate(2025, 1, 1))}) {
        open.bind("V", v);
        open.execute();
        ASSERT_TRUE(open.fetch());
        EXPECT_EQ(open.value(0).toInt64(), 1);
    }
}

TEST(Statement, TextIsConvertedToTheParameterType) {
    test::TestDatabase db(
        test::TestDatabase::Empty,
        "CREATE TABLE C (I INTEGER, D DATE, TS TIMESTAMP, N NUMERIC(9,2), DP DOUBLE PRECISION);");
    Transaction tr(db.attachment());
    Statement insert(tr, "INSERT INTO C (I, D, TS, N, DP) VALUES (:I, :D, :TS, :N, :DP)");
    insert.bind("I", " 17 ");
    insert.bind("D", "31/12/2025"); // the Brazilian order, as the screens give it
    insert.bind("TS", "2025-01-02 03:04:05");
    insert.bind("N", "-1.255");
    insert.bind("DP", "2,5");
    insert.execute();
    insert.bind("I", ""); // an empty box is no value
    insert.bind("D", "01.02.2024");
    insert.execute();

    Statement select(tr, "SELECT I, D, TS, N, DP FROM C ORDER BY D DESC");
    select.execute();
    ASSERT_TRUE(select.fetch());
    EXPECT_EQ(select.value(0), Value(17));
    EXPECT_EQ(select.value(1).toDate(), QDate(2025, 12, 31));
    EXPECT_EQ(select.value(2).toDateTime(), QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(select.value(3).toString(), u"-1.26");
    EXPECT_EQ(select.value(4).toDouble(), 2.5);
    ASSERT_TRUE(select.fetch());
    EXPECT_TRUE(select.value(0).isNull());
    EXPECT_EQ(select.value(1).toDate(), QDate(2024, 2, 1));

    const std::pair<const char *, const char *> invalid[] = {
        {"I", "12a"},        {"I", "99999999999"}, {"D", "31/02/2025"},
        {"D", "2025-13-01"}, {"N", "1.2.3"},       {"DP", "x"},
    };
    for (const auto &[name, text] : invalid) {
        SCOPED_TRACE(text);
        EXPECT_THROW(insert.bind(name, text), ConversionError);
    }
}

TEST(Statement, TextLongerThanTheColumnIsRefusedBeforeTheStatementRuns) {
    test::TestDatabase db(test::TestDatabase::Empty, "CREATE TABLE L (V VARCHAR(5), C CHAR(3));");
    Transaction tr(db.attachment());
    Statement insert(tr, "INSERT INTO L (V, C) VALUES (:V, :C)");
    // Neither cut nor sent: the user reads in Portuguese which value is too long.
    try {
        insert.bind("V", "123456");
        insert.execute();
        FAIL() << "the value was cut";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("O texto informado em V tem 6 caracteres, mais do que os 5 que a base de dados aceita"));
    }
    EXPECT_THROW(insert.bind("C", "abcd"), ConversionError);
    {
        Statement count(tr, "SELECT COUNT(*) FROM L");
        count.execute();
        count.fetch();
        EXPECT_EQ(count.value(0).toInt64(), 0);
    }
    insert.bind("V", "12345");
    insert.bind("C", "ab");
    insert.execute();
    EXPECT_EQ(db::Value(QStringLiteral("ab ")), [&] {
        Statement s(tr, "SELECT C FROM L");
        s.execute();
        s.fetch();
        return s.value(0);
    }());
}

TEST(Statement, DescribesColumns) {
    test::TestDatabase db(test::TestDatabase::Accounting);
    Transaction tr(db.attachment(), Transaction::Mode::ReadOnly);
    Statement st(tr, "SELECT E.NOME AS ENTIDADENOME, E.EMPRESA, E.TRAVADIARIO, COUNT(*) AS QTD "
                     "FROM TABEMPRESA E GROUP BY 1, 2, 3");
    ASSERT_EQ(st.columnCount(), 4);
    const db::ColumnInfo &nome = st.column(0);
    EXPECT_EQ(nome.alias, u"ENTIDADENOME");
    EXPECT_EQ(nome.name, u"NOME");
    EXPECT_EQ(nome.relation, u"TABEMPRESA");
    EXPECT_EQ(nome.type, db::ColumnType::VarChar);
    EXPECT_EQ(nome.charLength(), 100);
    EXPECT_EQ(nome.charsetId, 53);
    EXPECT_TRUE(nome.nullable);
    EXPECT_EQ(st.column(1).type, db::ColumnType::Integer);
    EXPECT_FALSE(st.column(1).nullable);
    EXPECT_EQ(st.column(2).valueType, Value::Type::Date);
    EXPECT_EQ(st.column(3).type, db::ColumnType::BigInt);
    EXPECT_EQ(st.column(3).relation, QString());
    EXPECT_EQ(st.columnIndex("entidadenome"), 0);
    EXPECT_EQ(st.columnIndex("NOME"), 0); // the column's own name also finds it
    EXPECT_EQ(st.columnIndex("NADA"), -1);
    EXPECT_EQ(st.kind(), Statement::Kind::Select);
    EXPECT_TRUE(st.hasCursor());
}

TEST(Statement, RunsProceduresAndBlocks) {
    test::TestDatabase db(test::TestDatabase::Empty, R"(
SET TERM ^ ;
CREATE PROCEDURE SERIE (N INTEGER) RETURNS (I INTEGER, TXT VARCHAR(20)) AS
BEGIN
    I = 1;
    WHILE (I <= N) DO BEGIN
        TXT = 'nº ' || I;
        SUSPEND;
        I = I + 1;
    END
END^
CREATE PROCEDURE DOBRO (N NUMERIC(15,2)) RETURNS (R NUMERIC(15,2)) AS
BEGIN
    R = N * 2;
END^
SET TERM ; ^
)");
    Transaction tr(db.attachment());

    Statement selectable(tr, "SELECT I, TXT FROM SERIE(:N)");
    selectable.bind("N", 3);
    selectable.execute();
    QStringList rows;
    while (selectable.fetch())
        rows << selectable.value("TXT").toString();
    EXPECT_EQ(rows, (QStringList{"nº 1", "nº 2", "nº 3"}));

    Statement executable(tr, "EXECUTE PROCEDURE DOBRO(:N)");
    EXPECT_EQ(executable.kind(), Statement::Kind::ExecuteProcedure);
    EXPECT_FALSE(executable.hasCursor());
    executable.bind("N", *Currency::parse(u"10.05"));
    executable.execute();
    ASSERT_TRUE(executable.fetch());
    EXPECT_EQ(executable.value("R").toString(), u"20.10");
    EXPECT_FALSE(executable.fetch());

    Statement block(
        tr,
        "EXECUTE BLOCK (X INTEGER = :X) RETURNS (Y INTEGER) AS "
        "DECLARE K INTEGER = 0; BEGIN WHILE (K < 2) DO BEGIN Y = :X * 10 + K; K = K + 1; SUSPEND; END END");
    EXPECT_EQ(block.parameterNames(), QStringList{"X"});
    block.bind("X", 4);
    block.execute();
    ASSERT_TRUE(block.fetch());
    EXPECT_EQ(block.value(0).toInt64(), 40);
    ASSERT_TRUE(block.fetch());
    EXPECT_EQ(block.value(0).toInt64(), 41);
    EXPECT_FALSE(block.fetch());

    // With RETURNS a block is always selectable: without SUSPEND it yields no row.
    Statement noSuspend(tr, "EXECUTE BLOCK RETURNS (Y INTEGER) AS BEGIN Y = 7; END");
    EXPECT_TRUE(noSuspend.hasCursor());
    noSuspend.execute();
    EXPECT_FALSE(noSuspend.fetch());
}

TEST(Statement, RowsAffectedAndReuseInAnotherTransaction) {
    test::TestDatabase db(test::TestDatabase::Empty,
                          "CREATE TABLE R (A INTEGER); INSERT INTO R VALUES (1); INSERT INTO R VALUES (2);"
                          "INSERT INTO R VALUES (3);");
    Transaction first(db.attachment());
    Statement update(first, "UPDATE R SET A = A + 10 WHERE A >= :A");
    update.bind("A", 2);
    update.execute();
    EXPECT_EQ(update.rowsAffected(), 2);
    first.commit();

    Transaction second(db.attachment());
    update.bind("A", 100);
    update.execute(second); // prepared once, run again in another transaction
    EXPECT_EQ(update.rowsAffected(), 0);
    Statement sum(second, "SELECT SUM(A) FROM R");
    sum.execute();
    ASSERT_TRUE(sum.fetch());
    EXPECT_EQ(sum.value(0).toInt64(), 1 + 12 + 13);
}

// The engine, built for plain SSE2, runs its record and sort loops some 15 % slower while the upper
// halves of the AVX registers are in use: every call that hands it work clears them first.
TEST(Statement, EngineWorkStartsWithTheUpperVectorHalvesClear) {
#if defined(__x86_64__)
    if (!tellsStatesInUse())
        GTEST_SKIP() << "the processor does not tell which register states are in use";
    test::TestDatabase db(test::TestDatabase::Empty,
                          "CREATE TABLE T (ID INTEGER, TXT BLOB SUB_TYPE TEXT);"
                          "INSERT INTO T VALUES (1, 'Prefeitura Municipal');");
    Transaction tr(db.attachment());
    std::optional<Statement> select, insert;
    const std::vector<std::pair<const char *, std::function<void()>>> steps = {
        {"prepare", [&] { select.emplace(tr, "SELECT ID, TXT FROM T WHERE ID = :ID"); }},
        {"execute with a cursor", [&] { select->bind("ID", 1), select->execute(); }},
        {"fetch", [&] { ASSERT_TRUE(select->fetch()); }},
        {"text BLOB read", [&] { EXPECT_EQ(select->value(1).toString(), u"Prefeitura Municipal"); }},
        {"prepare a write", [&] { insert.emplace(tr, "INSERT INTO T (ID) VALUES (:ID)"); }},
        {"execute a write", [&] { insert->bind("ID", 2), insert->execute(); }},
    };
    for (const auto &[name, step] : steps) {
        leaveUpperHalvesInUse();
        ASSERT_TRUE(upperHalvesInUse()) << name;
        step();
        EXPECT_FALSE(upperHalvesInUse()) << name;
    }
#else
    GTEST_SKIP() << "only x86-64 processors have the AVX registers";
#endif
}

TEST(Transaction, RollsBackUnlessCommitted) {
    test::TestDatabase db(test::TestDatabase::Empty, "CREATE TABLE R (A INTEGER);");
    {
        Transaction tr(db.attachment());
        Statement(tr, "INSERT INTO R VALUES (1)").execute();
        EXPECT_TRUE(tr.isActive());
    } // destroyed while active: rolled back
    {
        Transaction tr(db.attachment());
        Statement insert(tr, "INSERT INTO R VALUES (2)");
        insert.execute();
        tr.commit();
        EXPECT_FALSE(tr.isActive());
        EXPECT_THROW(insert.execute(), db::DatabaseError); // no retaining: the transaction is over
    }
    EXPECT_EQ(db.scalar("SELECT LIST(A) FROM R").toString(), u"2");

    Transaction readOnly(db.attachment(), Transaction::Mode::ReadOnly);
    Statement insert(readOnly, "INSERT INTO R VALUES (3)");
    EXPECT_THROW(insert.execute(), db::DatabaseError);
}

TEST(Attachment, CreatesWithTheSuitesCharsetAndPageSize) {
    test::useOwnFirebirdLock();
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    settings.database = dir.filePath(QStringLiteral("São Luís/QUVA2025.FDB")); // accented folder names work
    QDir().mkpath(QFileInfo(settings.database).absolutePath());
    db::CreateOptions options;
    options.pageSize = 16384;
    {
        db::Attachment created = db::Attachment::create(settings, options);
        EXPECT_TRUE(created.isAttached());
    }
    db::Attachment att = db::Attachment::attach(settings);
    Transaction tr(att, Transaction::Mode::ReadOnly);
    Statement st(
        tr, "SELECT TRIM(D.RDB$CHARACTER_SET_NAME), M.MON$PAGE_SIZE, M.MON$SQL_DIALECT, "
            "RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') FROM RDB$DATABASE D CROSS JOIN MON$DATABASE M");
    st.execute();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.value(0).toString(), u"WIN1252");
    EXPECT_EQ(st.value(1).toInt64(), 16384);
    EXPECT_EQ(st.value(2).toInt64(), 3);
    EXPECT_TRUE(st.value(3).isNull()); // embedded: no network protocol in between
    EXPECT_THROW(db::Attachment::create(settings), db::DatabaseError); // the file exists already
}
