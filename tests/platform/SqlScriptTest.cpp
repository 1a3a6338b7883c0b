#include "platform/db/SqlScript.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using vesko::db::splitScript;

TEST(SqlScript, SplitsAtTerminatorsOutsideLiteralsAndComments) {
    const QString script = QStringLiteral("-- header comment; with a semicolon\n"
                                          "CREATE TABLE T (A VARCHAR(10));\n"
                                          "INSERT INTO T VALUES ('a;b');\n"
                                          "/* block ; comment */\n"
                                          "INSERT INTO \"T\" VALUES ('it''s;');\n"
                                          "SELECT q'[;]' FROM RDB$DATABASE;\n"
                                          "   ;\n"
                                          "-- only a comment;\n");
    const auto statements = splitScript(script);
    ASSERT_EQ(statements.size(), 4);
    EXPECT_EQ(statements[0].text, u"CREATE TABLE T (A VARCHAR(10))");
    EXPECT_EQ(statements[0].line, 2);
    EXPECT_EQ(statements[1].text, u"INSERT INTO T VALUES ('a;b')");
    EXPECT_EQ(statements[1].line, 3);
    EXPECT_EQ(statements[2].text, u"INSERT INTO \"T\" VALUES ('it''s;')");
    EXPECT_EQ(statements[2].line, 5);
    EXPECT_EQ(statements[3].text, u"SELECT q'[;]' FROM RDB$DATABASE");
}

TEST(SqlScript, SetTermKeepsPsqlBodiesWhole) {
    const QString script = QStringLiteral("SET TERM ^ ;\n"
                                          "CREATE PROCEDURE P AS\n"
                                          "BEGIN\n"
                                          "  INSERT INTO T VALUES (';^');\n"
                                          "  INSERT INTO T VALUES ('x');\n"
                                          "END^\n"
                                          "set term ; ^\n"
                                          "COMMIT;\n"
                                          "SET TERM !! ;\n"
                                          "EXECUTE BLOCK AS BEGIN END!!\n"
                                          "SET TERM ; !!\n"
                                          "DROP TABLE T;\n");
    const auto statements = splitScript(script);
    ASSERT_EQ(statements.size(), 4);
    EXPECT_TRUE(statements[0].text.startsWith(u"CREATE PROCEDURE P AS\nBEGIN"));
    EXPECT_TRUE(statements[0].text.endsWith(u"INSERT INTO T VALUES ('x');\nEND"));
    EXPECT_EQ(statements[0].line, 2);
    EXPECT_EQ(statements[1].text, u"COMMIT");
    EXPECT_EQ(statements[2].text, u"EXECUTE BLOCK AS BEGIN END");
    EXPECT_EQ(statements[3].text, u"DROP TABLE T");
    EXPECT_EQ(statements[3].line, 12);
}

TEST(SqlScript, KeepsALastStatementWithoutTerminator) {
    const auto statements =
        splitScript(QStringLiteral("SELECT 1 FROM RDB$DATABASE;\nSELECT 2 FROM RDB$DATABASE\n"));
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[1].text, u"SELECT 2 FROM RDB$DATABASE");
}
