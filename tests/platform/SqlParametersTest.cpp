#include "platform/db/SqlParameters.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using vesko::db::parseParameters;

namespace {

struct Case {
    const char *sql;
    const char *prepared;            // what Firebird receives
    std::vector<const char *> names; // "" for a positional parameter
    std::vector<int> marks;
};

const Case kCases[] = {
    {"SELECT * FROM T WHERE A = :A", "SELECT * FROM T WHERE A = ?", {"A"}, {0}},
    // one name used twice is one parameter
    {"SELECT * FROM T WHERE A = :x OR B = :X", "SELECT * FROM T WHERE A = ? OR B = ?", {"X"}, {0, 0}},
    {"UPDATE T SET A = :A, B = ? WHERE C = :C AND D = :A",
     "UPDATE T SET A = ?, B = ? WHERE C = ? AND D = ?",
     {"A", "", "C"},
     {0, 1, 2, 0}},
    // literals, quoted identifiers and comments hold no parameters
    {"SELECT ':X', 'it''s :Y', \"A:B\" FROM T WHERE A = :Z",
     "SELECT ':X', 'it''s :Y', \"A:B\" FROM T WHERE A = ?",
     {"Z"},
     {0}},
    {"SELECT q'{:X '}' FROM T -- :Y\n WHERE /* :W ? */ A = :V",
     "SELECT q'{:X '}' FROM T -- :Y\n WHERE /* :W ? */ A = ?",
     {"V"},
     {0}},
    {"SELECT '10:30' FROM RDB$DATABASE", "SELECT '10:30' FROM RDB$DATABASE", {}, {}},
    {"EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, 'MSG', NULL, -1);",
     "EXECUTE PROCEDURE ADDLOG(?, 'MSG', NULL, -1);",
     {"TEXTOLOG"},
     {}},
    // an EXECUTE BLOCK's input list is real; its body's :X is the block's own variable
    {"EXECUTE BLOCK (X INTEGER = :X, Y VARCHAR(10) = ?) RETURNS (R INTEGER) AS BEGIN R = :X; SUSPEND; END",
     "EXECUTE BLOCK (X INTEGER = ?, Y VARCHAR(10) = ?) RETURNS (R INTEGER) AS BEGIN R = :X; SUSPEND; END",
     {"X", ""},
     {0, 1}},
    {"  -- note\n execute block as declare v int; begin select 1 from rdb$database into :v; end",
     "  -- note\n execute block as declare v int; begin select 1 from rdb$database into :v; end",
     {},
     {}},
    // DDL carries PSQL bodies: untouched
    {"CREATE TRIGGER T1 FOR T BEFORE INSERT AS BEGIN NEW.A = :B; END",
     "CREATE TRIGGER T1 FOR T BEFORE INSERT AS BEGIN NEW.A = :B; END",
     {},
     {}},
};

} // namespace

TEST(SqlParameters, TurnsNamesIntoMarks) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.sql);
        const auto parsed = parseParameters(QString::fromUtf8(c.sql));
        EXPECT_EQ(parsed.sql, QString::fromUtf8(c.prepared));
        QStringList names;
        for (const char *n : c.names)
            names << QString::fromUtf8(n);
        EXPECT_EQ(parsed.names, names);
        if (!c.marks.empty())
            EXPECT_EQ(parsed.marks, c.marks);
    }
}

TEST(SqlParameters, FindsNamesWithoutRegardToCase) {
    const auto parsed = parseParameters(QStringLiteral("SELECT :Empresa, ? FROM RDB$DATABASE"));
    EXPECT_EQ(parsed.indexOf(QStringLiteral("EMPRESA")), 0);
    EXPECT_EQ(parsed.indexOf(QStringLiteral("empresa")), 0);
    EXPECT_EQ(parsed.indexOf(QString()), -1); // a positional parameter has no name to find
    EXPECT_EQ(parsed.indexOf(QStringLiteral("OUTRO")), -1);
}
