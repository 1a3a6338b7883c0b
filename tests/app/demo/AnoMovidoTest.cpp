// The demonstration of one year moved to another, as the demo builder makes the 2023, 2024 and 2026
// databases from the 2025 one and the SINC benchmark its other years: every date and every year of
// the data in the new year, nothing else changed, and the locked entities' guards back on.
#include "app/demo/AnoMovido.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Errors.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace vesko;

namespace {

// Entity 1's journal is locked up to 31 January (its lines up to that day refuse changes); a row of
// each kind of column the move reads, with NULLs and a placeholder year beside them.
const char *kAno2025 = R"(
INSERT INTO CADCLI (PK_CADCLI, MEXER) VALUES (1, '2025');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, EMPRESA, NOME, TRAVADIARIO, DATA_INICIO)
VALUES (1, 1, 'PREFEITURA', DATE '2025-01-31', DATE '2001-01-01');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, BALCO, UG, DATAE, IE, DEBIT, CREDI)
VALUES (1, 1, '111110101', 1, DATE '2025-01-10', 2, 150.25, 0);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, ANO_RESTO)
VALUES (1, 1, 1, 1, 812, DATE '2025-02-28', 1200.00, 2024);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN, VAREC) VALUES (1, 1, 1, 1, TIMESTAMP '2025-12-31 23:59:30', 40000.00);
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, DB, ANO_EMPENHO) VALUES (1, 1, '2023');
INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, ANOINI, ANOFIM) VALUES (1, 1, '2022', '0000');
INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, ANO, EMPRESA, DATA) VALUES (1, 1, 1, 2025, 1, DATE '2025-02-01');
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, ANOPROC, NUMEDITAL, ANOEDITAL, ANOLEI, CODPROC)
VALUES (1, 1, 'PE122025', 2025, 12, 2025, 2021, 'PE');
)";

} // namespace

TEST(AnoMovido, EveryDateAndYearOfTheDataMovesAndNothingElse) {
    test::TestDatabase banco(test::TestDatabase::Accounting, QString::fromUtf8(kAno2025));
    demo::moveToYear(banco.attachment(), -2);

    const struct {
        const char *oQue;
        const char *sql;
        const char *depois;
    } casos[] = {
        {"the fiscal year", "SELECT MEXER FROM CADCLI", "2023"},
        {"a journal line of the locked month, its amount kept",
         "SELECT DATAE || ' ' || DEBIT FROM CONDIA_TCE WHERE PK_CONDIA_TCE = 1", "2023-01-10 150.25"},
        {"the journal lock", "SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1", "2023-01-31"},
        {"a registration date", "SELECT DATA_INICIO FROM TABEMPRESA WHERE EMPRESA = 1", "1999-01-01"},
        {"a month's last day, the remainder's year and the amount",
         "SELECT DATAE || ' ' || ANO_RESTO || ' ' || VADEM FROM DESPES WHERE PK_DESPES = 1", "2023-02-28 2022 1200.00"},
        {"a timestamp keeps its time", "SELECT DTLAN FROM RECEIT WHERE PK_RECEIT = 1", "2023-12-31 23:59:30"},
        {"a year held as text", "SELECT ANO_EMPENHO FROM DESPES_RETENCAO_SALDO", "2021"},
        {"the plan's years, the placeholder kept", "SELECT ANOINI || '-' || ANOFIM FROM PPA_CADASTRO", "2020-0000"},
        {"an agreement's year and date, its missing publication date kept",
         "SELECT ANO || ' ' || DATA || ' ' || COALESCE(CAST(DTPUB AS VARCHAR(10)), 'sem data') FROM CADCONV",
         "2023 2023-02-01 sem data"},
        {"a procurement's years, the law's kept", "SELECT ANOPROC || ' ' || ANOEDITAL || ' ' || ANOLEI FROM VESKO_PROCEDIMENTOS",
         "2023 2023 2021"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(banco.rows(QString::fromLatin1(c.sql)).join(u'|').toStdString(), c.depois) << c.oQue;
}

// The lock of the moved year holds as it held in the year it came from: a journal line up to the
// moved lock refuses a change once the move is done.
TEST(AnoMovido, TheLockedEntitiesGuardsAreOnAgainAfterTheMove) {
    test::TestDatabase banco(test::TestDatabase::Accounting, QString::fromUtf8(kAno2025));
    demo::moveToYear(banco.attachment(), -1);
    EXPECT_THROW(banco.run(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = 1 WHERE PK_CONDIA_TCE = 1;")), Error);
    EXPECT_EQ(banco.rows(QStringLiteral("SELECT DATAE || ' ' || DEBIT FROM CONDIA_TCE")).join(u'|').toStdString(),
              "2024-01-10 150.25");
}

// What a caller adds inside the move fails: nothing of the move stays, and the guards are on again.
TEST(AnoMovido, AFailedMoveLeavesTheYearAsItWas) {
    test::TestDatabase banco(test::TestDatabase::Accounting, QString::fromUtf8(kAno2025));
    EXPECT_THROW(demo::moveToYear(banco.attachment(), -2,
                                  [](db::Transaction &tr) {
                                      db::Statement(tr, QStringLiteral("UPDATE CADCLI SET MEXER = 'X' || MEXER")).execute();
                                  }),
                 Error);
    EXPECT_EQ(banco.rows(QStringLiteral("SELECT MEXER || ' ' || DATAE FROM CADCLI, CONDIA_TCE")).join(u'|').toStdString(),
              "2025 2025-01-10");
    EXPECT_THROW(banco.run(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = 1 WHERE PK_CONDIA_TCE = 1;")), Error);
}
