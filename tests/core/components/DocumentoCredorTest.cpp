/*
 * Runs the SQL fragment built by SqlDocumentoCredor against a seeded accounting database and
 * checks which column it yields for each creditor type. The fragment refers to two table aliases
 * passed in by the caller, so it works only in a query whose FROM clause declares both.
 */
#include "core/components/DocumentoCredor.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace vesko;

namespace {

// One creditor of each type, each with every document filled, so that only the type decides.
TEST(DocumentoCredor, TheCreditorTypeChoosesTheDocument) {
    test::TestDatabase db(test::TestDatabase::Accounting, QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, EMPRESA, NOME, CODAUDESP) VALUES (1, 1, 'PREFEITURA', 203);
INSERT INTO DESFOR (PK_DESFOR, CODIF, INSMF, CODTIP, CODIGO_SAE) VALUES (1, 1, '12345678901', '01', 'SAE1');
INSERT INTO DESFOR (PK_DESFOR, CODIF, INSMF, CODTIP, CODIGO_SAE) VALUES (2, 2, '12345678000199', '02', 'SAE2');
INSERT INTO DESFOR (PK_DESFOR, CODIF, INSMF, CODTIP, CODIGO_SAE) VALUES (3, 3, '999', '10', 'SAE3');
INSERT INTO DESFOR (PK_DESFOR, CODIF, INSMF, CODTIP, CODIGO_SAE) VALUES (4, 4, '999', '11', 'SAE4');
INSERT INTO DESFOR (PK_DESFOR, CODIF, INSMF, CODTIP, CODIGO_SAE) VALUES (5, 5, '999', '03', 'SAE5');
INSERT INTO DESFOR (PK_DESFOR, CODIF, INSMF, CODTIP, CODIGO_SAE) VALUES (6, 6, '999', NULL, 'SAE6');
)"));
    const struct {
        int codif;
        const char *documento;
    } casos[] = {{1, "12345678901"}, {2, "12345678000199"}, {3, "SAE3"}, {4, "203"}, {5, ""}, {6, ""}};
    // Types 01 and 02 give INSMF, 10 gives CODIGO_SAE and 11 gives the company's CODAUDESP, 203.
    // The INSMF of 999 in the later rows is never expected, so wrongly falling back to it fails.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codif);
        const QString sql =
            QStringLiteral("SELECT ") + SqlDocumentoCredor(QStringLiteral("F"), QStringLiteral("E")) +
            QStringLiteral(" FROM DESFOR F CROSS JOIN TABEMPRESA E WHERE F.CODIF = %1").arg(c.codif);
        EXPECT_EQ(db.scalar(sql).toString(), QString::fromUtf8(c.documento));
    }
}

} // namespace
