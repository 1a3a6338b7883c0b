/*
 * Checks annex XII, the balance of the financial system, and annexes XIII and XIV, the
 * extra-budget accounts, against three small journals. The first and third journals have figures
 * worked out by hand; for the second the reference is CalculaPorLinha, which has to give the same
 * lines as Calcula. Tests print through the data modules or the hub, then read the computed lines,
 * the preview, the PDF and the warnings. Two globals link the tests to the program: CodEmpresa,
 * which narrows annex XII to one entity, and FrmAnexos, which points to the open hub. Both have to
 * be put back before the next test.
 */
#include "reports_in09/AnexosTestSupport.h"
#include "support/ModalWatch.h"

#include "core/modules/PrincipalMA.h"
#include "reports_in09/monthly/financial/TDM_ANEXO_XII.h"
#include "reports_in09/monthly/financial/TDmExtraOrcamentario.h"
#include "shell/main/TFrmAnexos.h"
#include "shell/main/Tfrmcal.h"
#include "platform/report/ReportTemplate.h"
#include "support/PdfTools.h"

#include <QComboBox>
#include <QDate>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>

using namespace vesko;

namespace {

// A journal of 2025 (by hand, up to 31 March):
//   cash 111110101 opening (IE 1) 1000; receipts 750 and payments 700 (IE 5) -> 1050 at the end;
//   entity 2 pays out 20 of cash for a deduction (its only movement);
//   revenue 6212: tax (CODRE 11) 500, current transfers (CODRE 17) 300; deductions 6213: 50 and 20;
//   expense 52292: health (function 10) 600, administration (04) 100;
//   out of the period: revenue of 5 April, revenue posted as an opening entry.
//   a deposit (2188) of 40 received in cash; other operations: 15 of a 1138 account and 5 of a 3611
//   adjustment received in cash (the adjustment also counts 5 on the expense side); other current
//   revenue of 5 without cash.
// Revenue: budget 805 - 70 = 735 + extra-budget 40 + 20 + balance brought forward 1000 = 1795;
// expense: 700 + other operations 5 + balance carried forward 1090 = 1795.
const char *const kDiario = R"(
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO, TITCO) VALUES (1, '111110101', 'F', 'A', 'CAIXA');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (1, '111110101', 1, '2025-01-01', 1, 1000, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (2, '111110101', 1, '2025-03-10', 5, 750, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (3, '111110101', 1, '2025-03-20', 5, 0, 700);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (4, '111110101', 2, '2025-02-20', 5, 0, 20);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (5, '621200000', 1, '2025-03-10', 5, 0, 500, '11120000');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (6, '621200000', 1, '2025-02-10', 5, 0, 300, '17180000');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (7, '621310000', 1, '2025-03-11', 5, 50, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (8, '621310000', 2, '2025-02-20', 5, 20, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CDFUNCAO) VALUES (9, '522920101', 1, '2025-03-20', 5, 600, 0, '10');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CDFUNCAO) VALUES (10, '522920101', 1, '2025-01-20', 5, 100, 0, '04');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (11, '621200000', 1, '2025-04-05', 5, 0, 999, '11120000');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (12, '621200000', 1, '2025-01-01', 1, 0, 888, '11120000');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO, TITCO) VALUES (2, '218810100', 'F', 'A', 'CONSIGNAÇÕES INSS');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (13, '218810100', 1, '2025-03-05', 5, 0, 40);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (14, '111110101', 1, '2025-03-05', 5, 40, 0);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO, TITCO) VALUES (3, '113810100', 'F', 'A', 'CRÉDITOS A RECEBER');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO, TITCO) VALUES (4, '361110100', 'F', 'A', 'AJUSTES DE PERDAS');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (15, '113810100', 1, '2025-03-06', 5, 0, 15);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (16, '361110100', 1, '2025-03-06', 5, 0, 5);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (17, '111110101', 1, '2025-03-06', 5, 20, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (18, '621200000', 1, '2025-03-07', 5, 0, 5, '19990000');
)";

// The extra-budget accounts of annexes XIII and XIV (see their test).
const char *const kExtra = R"(
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO, TITCO) VALUES (2, '113810100', 'F', 'A', 'CRÉDITOS A RECEBER');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO, TITCO) VALUES (3, '218810100', 'F', 'A', 'CONSIGNAÇÕES INSS');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO, TITCO) VALUES (4, '218810200', 'F', 'A', 'RETENÇÕES ISS');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO, TITCO) VALUES (5, '218810300', 'P', 'A', 'FORA DO SUPERÁVIT');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (20, '218810100', 1, '2025-01-01', 1, 0, 100);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (21, '113810100', 1, '2025-01-01', 1, 40, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (22, '218810100', 1, '2025-01-15', 5, 0, 8);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (23, '218810100', 1, '2025-02-10', 5, 10, 30);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (24, '218810100', 1, '2025-03-10', 5, 70, 50);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (25, '113810100', 1, '2025-03-12', 5, 15, 5);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (26, '218810200', 1, '2025-03-14', 5, 0, 25);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (27, '218810300', 1, '2025-03-14', 5, 0, 33);
)";

// Initialised before any fixture is built, so the fixtures below can use it in their own member
// initialisers.
const QString kMarco = QStringLiteral("03 - Março");

// Loads the hand-worked journal for the annex XII tests and offers two helpers that look up
// computed lines by code.
class Financeiro : public in09test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(kDiario)); }
    // GoogleTest runs this even after a failed ASSERT, so an entity chosen by one test cannot
    // narrow the journal of the next. An override replaces the base version, so that one has to be
    // called by hand for its own clean-up.
    void TearDown() override {
        CodEmpresa.clear();
        in09test::Instalacao::TearDown();
    }
    // First and last day of March 2025. It is computed when the fixture is built, before SetUp
    // loads the journal.
    RegrasAnexos::Periodo marco = RegrasAnexos::PeriodoDoMes(kMarco, 2025);

    // Keeps the order of the lines and any repeated code, so that a caller can count how often a
    // line occurs.
    static QStringList codigos(const std::vector<TDM_ANEXO_XII::Linha> &t) {
        QStringList c;
        for (const auto &l : t)
            c << l.balco;
        return c;
    }
    // Returns the first line with this code, or a null pointer if the annex left it out. The
    // pointer leads into the vector given, so it holds only as long as the module lives and does
    // not compute again.
    static const TDM_ANEXO_XII::Linha *linha(const std::vector<TDM_ANEXO_XII::Linha> &t, const QString &codigo) {
        for (const auto &l : t)
            if (l.balco == codigo)
                return &l;
        return nullptr;
    }
};

// Prints March and checks single lines, left-out lines, the two totals and the PDF. The two sides
// balance only if every entry of the journal is placed as intended, so one misplaced entry shows
// in the totals as well.
TEST_F(Financeiro, AnexoXIILinesByCodeAndBalancedTotals) {
    TDM_ANEXO_XII dm;
    dm.Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, {});
    const auto &r = dm.receita();
    const auto &d = dm.despesa();
    // The column tells where the amount stands: 1 for a detail, 2 for a subtotal, 3 for a group.
    // For example 621211, 621217 and 621219 hold 500, 300 and 5 in column 1 and add up to 805 in
    // column 2 of 621210; with the -70 of 621310 this gives 735 in column 3 of 621. The 1090 of
    // 11D is the cash: 1000 + 750 - 700 - 20 + 40 + 20.
    const struct {
        const char *codigo;
        int coluna;
        const char *valor;
        bool receita;
    } casos[] = {
        {"621", 3, "735", true},     {"621210", 2, "805", true},  {"621211", 1, "500", true},
        {"621217", 1, "300", true},  {"621310", 2, "-70", true},  {"11R", 3, "1000", true},
        {"11R0", 2, "1000", true},   {"111110", 1, "1000", true}, {"EC", 3, "60", true},    {"EC3", 2, "40", true},    {"EC4", 2, "20", true},  {"621219", 1, "5", true},
        {"52291", 3, "700", false},  {"522920", 1, "100", false}, {"11D", 3, "1090", false},
        {"11D0", 2, "1090", false},  {"ED", 3, "5", false},      {"ED4", 2, "5", false},
    };
    for (const auto &c : casos) {
        const auto *l = linha(c.receita ? r : d, QString::fromLatin1(c.codigo));
        // Stops the test here if the line is missing, because the next statement reads through the
        // pointer.
        ASSERT_NE(l, nullptr) << c.codigo;
        const Currency v = c.coluna == 1 ? l->Valor1 : c.coluna == 2 ? l->Valor2 : l->Valor3;
        // Amounts are parsed into Currency and compared as such, so no rounding of floating-point
        // numbers enters.
        EXPECT_EQ(v, *Currency::parse(QString::fromLatin1(c.valor))) << c.codigo;
    }
    // Lines whose amounts are all zero are left out, extra-budget lines and captions never.
    for (const char *ausente : {"621212", "621220", "TFR"})
        EXPECT_FALSE(codigos(r).contains(QString::fromLatin1(ausente))) << ausente;
    EXPECT_TRUE(codigos(r).contains(QStringLiteral("EC4")));
    // ED comes to 5, the whole of it from ED4. ED1 has no amount of its own and must still be
    // there.
    EXPECT_TRUE(codigos(d).contains(QStringLiteral("ED1")));
    EXPECT_EQ(dm.TotRec, Currency::fromInt(1795));
    EXPECT_EQ(dm.TotDes, Currency::fromInt(1795));
    // The two "Outras Operações" queries make one line.
    EXPECT_EQ(codigos(r).count(QStringLiteral("EC4")), 1);
    // The 15 of account 1138 and the 5 of account 3611 are joined in the 20 of EC4; a separate
    // EC41 would mean that the second query had kept its own line.
    EXPECT_FALSE(codigos(r).contains(QStringLiteral("EC41")));
    const QString pdf = test::pdfText(in09test::portal(QStringLiteral("VESKO_ANX12_03.PDF")));
    // Once for each side of the balance. No line or subtotal of this journal comes to the same
    // amount, so the count of two stands for the totals.
    EXPECT_EQ(pdf.count(QStringLiteral("1.795,00")), 2) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("BALANCETE DO SISTEMA FINANCEIRO ACUMULADO - MARÇO DE 2025")));
    // The vínculo caption belongs to a filtered print and must give no text when no vínculo is
    // passed.
    EXPECT_TRUE(preview.textos(QStringLiteral("titvinculo")).isEmpty());
}

// Entries up to the month's end that no line can place as the suite holds them are named before the
// preview, one line per account and day: an entry without account, a side without amount, a budget
// revenue without nature (NULL or blanks), an asset account the court's chart lacks, one whose chart
// account does not say whether it is financial (an entry that says it is not named). An entry after
// the month's end is not.
TEST_F(Financeiro, AnexoXIINamesTheEntriesItCannotPlace) {
    // Adds eight journal rows and one chart account, with keys above those of the base journal.
    // Each journal row has a day of its own, so a message can be traced to the row that caused it.
    for (const char *sql : {
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (39, '   ', 1, '2025-03-11', 5, 0, 6)",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (40, '111110101', 1, '2025-03-12', 5, 9, NULL)",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (41, '111110101', 1, '2025-04-12', 5, NULL, 9)",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (42, '621200000', 1, '2025-03-13', 5, 0, 7, NULL)",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (43, '621200000', 1, '2025-03-14', 5, 0, 7, '   ')",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (44, '111110199', 1, '2025-03-15', 5, 3, 0)",
             "INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO, TITCO) VALUES (5, '113820000', NULL, 'A', 'OUTROS CRÉDITOS')",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (45, '113820000', 1, '2025-03-16', 5, 0, 4)",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, ISF) VALUES (46, '113820000', 1, '2025-03-17', 5, 0, 4, 'F')",
         })
        inst->executa(QString::fromUtf8(sql));
    TDM_ANEXO_XII dm;
    dm.Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, {});
    // Six of the eight added rows are named. The entry of 12 April lies after the period, and the
    // one of 17 March carries its own mark in ISF, which makes the chart's missing mark
    // unimportant. Blanks count as missing, both for the account of 11 March and for the revenue
    // nature of 14 March.
    esperaNaoInformados({"Lançamento do diário de 11/03/2025: conta não informada",
                         "Conta 111110101 (diário de 12/03/2025): valor a débito ou a crédito não informado",
                         "Conta 621200000 (diário de 13/03/2025): natureza da receita não informada",
                         "Conta 621200000 (diário de 14/03/2025): natureza da receita não informada",
                         "Conta 111110199 (diário de 15/03/2025): conta não cadastrada no plano de contas do tribunal",
                         "Conta 113820000 (diário de 16/03/2025): indicador de superávit financeiro não informado"});
}

// The court's chart keeps each account a second time (another title): every entry counts once.
TEST_F(Financeiro, AnexoXIICountsEachEntryOnceWhereTheChartKeepsAnAccountTwice) {
    // The copies get free keys by adding 100 and keep account, mark and type. A plain join with
    // the chart would then meet every entry twice and bring the opening balance to 2000.
    inst->executa(QStringLiteral("INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO, TITCO) "
                                 "SELECT PK_CONPLA_TCE + 100, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO, 'OUTRA' FROM CONPLA_TCE"));
    TDM_ANEXO_XII dm;
    dm.Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, {});
    // These lines depend on accounts kept in the chart, and their amounts stand in the second
    // column. They are checked one by one because a doubling on both sides could still leave the
    // totals equal to each other.
    for (const auto &[codigo, valor, receita] : std::vector<std::tuple<const char *, const char *, bool>>{
             {"11R0", "1000", true}, {"EC3", "40", true}, {"EC4", "20", true}, {"11D0", "1090", false}, {"ED4", "5", false}}) {
        const auto *l = linha(receita ? dm.receita() : dm.despesa(), QString::fromLatin1(codigo));
        // The line must exist before Valor2 is read through the pointer.
        ASSERT_NE(l, nullptr) << codigo;
        EXPECT_EQ(l->Valor2, *Currency::parse(QString::fromLatin1(valor))) << codigo;
    }
    EXPECT_EQ(dm.TotRec, Currency::fromInt(1795));
    EXPECT_EQ(dm.TotDes, Currency::fromInt(1795));
}

TEST_F(Financeiro, AnexoXIIKeepsTheBudgetRevenueOfDeductionsAlone) {
    // Entity 2 has deductions and no budget revenue: the budget line stays with their amount.
    CodEmpresa = QStringLiteral("2");
    // The print gets no entity in its arguments and takes it from CodEmpresa, which therefore has
    // to be set before Imprime.
    TDM_ANEXO_XII dm;
    dm.Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, {});
    const auto *orc = linha(dm.receita(), QStringLiteral("621"));
    ASSERT_NE(orc, nullptr);
    // Of the two deductions, 50 and 20, the second belongs to entity 2, and it enters with a minus
    // sign.
    EXPECT_EQ(orc->Valor3, Currency::fromInt(-20));
    // There is no gross revenue for this entity, so the subtotal drops out as a zero line while
    // its group 621 stays.
    EXPECT_FALSE(codigos(dm.receita()).contains(QStringLiteral("621210")));
    // Entity 2 has no opening entry, so nothing is brought forward.
    EXPECT_FALSE(codigos(dm.receita()).contains(QStringLiteral("11R")));
    // The expense side reaches the same figure by another way: the 20 of cash paid out leaves a
    // balance of -20 to carry forward.
    EXPECT_EQ(dm.TotRec, Currency::fromInt(-20));
    EXPECT_EQ(dm.TotDes, Currency::fromInt(-20));
}

// Checks without printing which accounts the line definitions select for the two layouts of the
// chart, then prints January, whose period begins with the opening entries.
TEST_F(Financeiro, AnexoXIIAccountGroupsOfTheYearAndJanuary) {
    // The flag picks the older account groups, where expense stands under 52291; without it the
    // group is 52292.
    const auto antes = TDM_ANEXO_XII::LinhasDespesa(true);
    const auto depois = TDM_ANEXO_XII::LinhasDespesa(false);
    // An ASSERT, because the lines below index both lists at the same position.
    ASSERT_EQ(antes.size(), depois.size());
    // The code is the account group followed by the function: 52291 and 10 for health in one
    // layout, 52292 and 10 in the other. Position 10 in the list has to hold health in both.
    EXPECT_EQ(antes[10].codigo, QStringLiteral("5229110"));
    EXPECT_EQ(depois[10].codigo, QStringLiteral("5229210"));
    // The leading blank is part of the name, so it must be kept when a definition is edited.
    EXPECT_EQ(antes[10].nome, QStringLiteral(" Saúde"));
    EXPECT_TRUE(antes[0].selecao.contains(QStringLiteral("'52291%'")));
    // Built by hand with an empty selection: for a line of kind Especial, SqlLinha has to find the
    // accounts from the code and the flag.
    TDM_ANEXO_XII::DefinicaoLinha tfr{QStringLiteral(" Transf. Financ Recebidas"), QStringLiteral("TFR"),
                                      TDM_ANEXO_XII::Consulta::Especial, {}};
    // The same line selects a wider prefix in the older layout, 4512202, and a longer one,
    // 451220299, in the other.
    EXPECT_TRUE(TDM_ANEXO_XII::SqlLinha(tfr, true, {}).contains(QStringLiteral("'4512202%'")));
    EXPECT_TRUE(TDM_ANEXO_XII::SqlLinha(tfr, false, {}).contains(QStringLiteral("'451220299%'")));

    // January: administration (20 Jan) is the only expense; the balance brought forward is the opening.
    TDM_ANEXO_XII dm;
    const auto jan = RegrasAnexos::PeriodoDoMes(QStringLiteral("01 - Janeiro"), 2025);
    dm.Imprime(jan.dtIni, jan.DtFim, {}, {}, QStringLiteral("01 - Janeiro"), {}, {});
    EXPECT_EQ(linha(dm.despesa(), QStringLiteral("52291"))->Valor3, Currency::fromInt(100));
    EXPECT_EQ(linha(dm.receita(), QStringLiteral("11R"))->Valor3, Currency::fromInt(1000));
    // No revenue or deduction of January counts. The 888 posted to 6212 on 1 January is an opening
    // entry and must not pass for revenue, so the group is missing altogether.
    EXPECT_EQ(linha(dm.receita(), QStringLiteral("621")), nullptr);
}

// Drives the hub's own form up to the print button, to see that the wait window is up while the
// annex's dialog is open and gone afterwards.
TEST_F(Financeiro, TheHubPrintsAnexoXIIUnderItsWaitWindow) {
    auto hub = std::make_unique<TFrmAnexos>();
    // FrmAnexos only points to the form; the unique_ptr owns it.
    FrmAnexos = hub.get();
    // The tag selects the monthly annexes and must be set before FormShow, which is called by hand
    // here because the form is never shown.
    hub->setTag(RegrasAnexos::Mensais);
    hub->FormShow();
    // Months count from zero, so 2 is March. The handlers for the month and the list are called
    // directly, in the order in which a user would cause them.
    hub->cboMes->setCurrentIndex(2);
    hub->cboMesChange();
    // Items count from zero too: 11 is annex XII. The item must be current before lstMensaisClick
    // reads the choice.
    hub->lstMensais->setCurrentItem(hub->lstMensais->topLevelItem(11));
    hub->lstMensaisClick();
    // Set from inside the dialog and checked after it has closed. If the dialog never opened, both
    // stay false and the test fails instead of passing unnoticed.
    bool calculando = false, rodou = false;
    // The wait window paints itself before the annex's dialog comes up: act once the dialog is up.
    test::quandoModalAbrir<QDialog>([&](QDialog &d) {
        // inherits compares the class name kept by Qt's meta-object system, so the test does not
        // need the dialog's header.
        rodou = d.inherits("TFrmAnexo_XII");
        // The wait window is searched for among the hub's children, and it is enough that one of
        // them is visible.
        for (Tfrmcal *w : hub->findChildren<Tfrmcal *>())
            calculando = calculando || w->isVisible();
        in09test::imprime(d);
        // Closes the modal dialog; until then btnImprimirClick below does not return.
        d.reject();
    });
    // Opens the dialog and blocks, so the watch above has to be in place before this call.
    hub->btnImprimirClick();
    EXPECT_TRUE(rodou);
    EXPECT_TRUE(calculando);
    // The wait window must be destroyed, not merely hidden, or each print would leave one more
    // child behind.
    EXPECT_TRUE(hub->findChildren<Tfrmcal *>().isEmpty());
    EXPECT_TRUE(QFile::exists(in09test::portal(QStringLiteral("VESKO_ANX12_03.PDF"))));
    // Clears the global before hub goes out of scope, so that it does not point to a destroyed
    // form.
    FrmAnexos = nullptr;
}

// Prints with the built-in layout, saves that layout as a template, and prints again from the
// file. Whatever the file format lost of the nested reports would show as a difference in the
// text.
TEST_F(Financeiro, AnexoXIISubReportsSurviveTheTemplate) {
    TDM_ANEXO_XII padrao;
    padrao.Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, {});
    // Must be taken before the second print, since the preview is then read again for the
    // comparison.
    const QString antes = preview.tudo();
    // Saved under the path where the module looks for its own template, so the next module finds
    // it without being told.
    report::saveTemplate(padrao.relatorio.layout, padrao.CaminhoModelo());
    TDM_ANEXO_XII doModelo;
    doModelo.Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, {});
    // Proves that the second print really used the file. Without this check, two prints of the
    // built-in layout would compare equal and say nothing.
    EXPECT_FALSE(doModelo.relatorio.templateFileName.isEmpty());
    EXPECT_EQ(preview.tudo(), antes);
}

// With a vínculo passed, the heading shows its caption and code.
TEST_F(Financeiro, AnexoXIIVinculoHeader) {
    TDM_ANEXO_XII dm;
    dm.Imprime(marco.dtIni, marco.DtFim, QStringLiteral("777"), {}, kMarco, {}, {});
    EXPECT_EQ(preview.textos(QStringLiteral("titvinculo")), QStringList{QStringLiteral("Vinculo:")});
    EXPECT_TRUE(preview.textos(QStringLiteral("titvingrupo")).isEmpty());
    // Nothing follows the dash, because the code 777 has no description in this journal.
    EXPECT_EQ(preview.textos(QStringLiteral("titvincodigo")), QStringList{QStringLiteral("777 - ")});
}

// A journal with the shapes that decide a line of annex XII: entries of every kind from 1 to 34 and
// without one, on the day after the end and without a debit or a credit; revenue classes of one and
// two digits, with a blank before them or none; functions of both account groups; transfers of the
// accounts of either year, one of them with a blank at the end and one a digit longer; a chart that
// names accounts twice (of the financial surplus and not, a revenue account among them: the lines of
// the journal alone count its entries once), another twice of the surplus (its entries count twice
// where the chart is joined), and entries without a chart account; extra-budget accounts of the entity,
// of another entity only and of the cash group; an entry's own
// surplus mark overriding the chart's; adjustments of loss; expense without and with an economic
// category; two entities and two vínculos.
const char *const kDiarioHostil = R"(
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (1, '111110101', 'F', 'A');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (2, '114110000', 'F', 'A');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (3, '111110102', 'F', 'A');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (4, '111110102', 'P', 'A');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (5, '218810100', 'F', 'A');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (6, '218820000', 'P', 'A');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (7, '113810100', 'F', 'A');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (8, '113990000', 'P', 'A');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (9, '114990000', 'F', 'A');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (10, '361110100', 'F', 'A');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (11, '445210000', NULL, 'A');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (12, '114910000', 'F', 'A');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (13, '621200000', 'F', 'A');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (16, '621200000', 'P', 'A');
INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE) VALUES (1, 1, 1, '218820000');
INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE) VALUES (2, 2, 2, '113990000');
INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE) VALUES (3, 3, 1, '114990000');
INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE) VALUES (4, 4, 1, '211110000');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (14, '211110000', 'F', 'A');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (15, '218810100', 'F', 'A');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (54, '211110000', 1, '2025-03-07', 5, 263, 269);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (55, '211110000', 2, '2025-03-07', 5, 271, 277);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (1, '111110101', 1, '2025-01-01', 1, 1000, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (2, '111110102', 1, '2025-01-01', 1, 300, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (3, '114110000', 2, '2025-01-01', 1, 70, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, VINGRUPO) VALUES (4, '111110101', 1, '2025-03-10', 5, 750, 0, 'A1');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (5, '111110101', 1, '2025-03-20', 29, 0, 700);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (6, '111110101', 1, '2025-03-21', 30, 0, 11);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (7, '111110102', 1, '2025-04-01', 5, 13, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (8, '111110101', 1, '2025-02-01', NULL, 17, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (9, '621200000', 1, '2025-03-10', 5, 0, 500, '11120000');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (10, '621200000', 1, '2025-02-10', 3, 0, 300, '17180000');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (11, '621200000', 1, '2025-02-11', 2, 0, 41, '17180000');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (12, '621200000', 2, '2025-02-12', 5, 0, 43, ' 1');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (13, '621200000', 1, '2025-02-13', 5, 0, 47, '2');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (14, '621200000', 1, '2025-02-14', 5, 0, 53, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (15, '621200000', 1, '2025-02-15', 5, 0, 59, '24000000');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE) VALUES (16, '621200000', 1, '2025-02-16', 5, 0, 61, '71000000');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (17, '621310000', 1, '2025-03-11', 5, 50, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (18, '621310000', 2, '2025-02-20', 5, 20, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CDFUNCAO) VALUES (19, '522920101', 1, '2025-03-20', 5, 600, 0, '10');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CDFUNCAO) VALUES (20, '522920101', 1, '2025-01-20', 5, 100, 0, '04');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CDFUNCAO) VALUES (21, '522910101', 1, '2025-01-21', 5, 67, 0, '12');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CDFUNCAO) VALUES (22, '522920101', 2, '2025-01-22', 5, 71, 0, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (23, '451100000', 1, '2025-03-01', 33, 5, 73);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (24, '451220299', 1, '2025-03-02', 5, 0, 79);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (25, '451220199', 1, '2025-03-03', 5, 0, 83);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (26, '451100000', 1, '2025-03-04', 34, 0, 89);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (27, '351100000', 1, '2025-03-05', 5, 97, 1);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (28, '351320199 ', 1, '2025-03-06', 5, 101, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (29, '3513201990', 1, '2025-03-07', 5, 103, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (30, '351220200', 1, '2025-03-08', 5, 107, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (31, '622130100', 1, '2025-03-09', 31, 2, 109);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (32, '622130300', 1, '2025-03-09', 32, 0, 113);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (33, '631400000', 1, '2025-03-09', 32, 127, 131);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (34, '632200000', 1, '2025-03-09', 33, 0, 137);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (35, '218810100', 1, '2025-03-05', 5, 3, 40);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (36, '218810100', 1, '2025-03-05', 13, 0, 139);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, ISF) VALUES (37, '218810100', 1, '2025-03-05', 6, 0, 149, 'P');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, ISF) VALUES (38, '218820000', 1, '2025-03-05', 7, 7, 151, 'F');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (39, '218820000', 1, '2025-03-05', 7, 0, 157);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, ISF) VALUES (40, '218820000', 2, '2025-03-05', 7, 0, 163, 'F');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (41, '113810100', 1, '2025-03-06', 2, 0, 167);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CDCATEC) VALUES (42, '113810100', 1, '2025-03-06', 33, 173, 15, '3.3.90');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (43, '113810100', 1, '2025-03-06', 10, 0, 179);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (44, '113990000', 1, '2025-03-06', 5, 181, 191);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (45, '113990000', 2, '2025-03-06', 5, 193, 197);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (46, '114990000', 1, '2025-03-06', 5, 199, 211);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (47, '361110100', 1, '2025-03-06', 5, 2, 5);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, EVENTO) VALUES (48, '445210000', 1, '2025-03-06', 32, 223, 227, 'AJ_PERDA');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, EVENTO) VALUES (49, '114910000', 1, '2025-03-06', 32, 229, 233, 'OUTRO');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (50, '114910000', 1, '2025-03-06', 3, 239, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (51, '114910000', 1, '2025-04-06', 3, 241, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, VINGRUPO, VINCODIGO) VALUES (52, '111110102', 1, '2025-03-06', 5, 251, 0, 'A1', 'X');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (53, '119000000', 1, '2025-03-06', 5, 257, 0);
)";

// Loads the journal of awkward entries. No amounts are worked out by hand for it; the test
// compares two ways of computing the same annex.
class DiarioHostil : public in09test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(kDiarioHostil)); }
};

// Turns each line into one text of code, name and three amounts, so that comparing two lists
// covers order, names and values together. The code comes first and ends with a bar, which lets
// the checks below find a line by its beginning.
QStringList ladoComoTexto(const std::vector<TDM_ANEXO_XII::Linha> &t) {
    QStringList out;
    for (const auto &l : t)
        out << QStringLiteral("%1|%2|%3|%4|%5").arg(l.balco, l.Nome_Conta, l.Valor1.toString(2), l.Valor2.toString(2),
                                                    l.Valor3.toString(2));
    return out;
}

// The annex from the journal's one summed read gives every line, amount and total of each line's
// own statement, under every filter, end date and account groups of either year.
TEST_F(DiarioHostil, AnexoXIIFromTheSummedJournalGivesEachLineOfItsOwnStatement) {
    // The cases vary entity, vínculo, end date and account groups. Entity 2 up to 31 January
    // leaves two entries, those of 70 and 71. Vínculo A1 leaves the 750 and the 251, and with code
    // X just the 251. An end on 5 March cuts the month in the middle, keeping the entries of that
    // day and dropping those of the 6th.
    const struct {
        const char *entidade, *grupo, *codigo;
        QDate fim;
        // Set independently of the date, so entries of 2025 are also read under the older account
        // groups; the journal has accounts of both.
        bool ate2014;
    } casos[] = {
        {"", "", "", QDate(2025, 3, 31), false}, {"", "", "", QDate(2025, 3, 31), true},
        {"1", "", "", QDate(2025, 3, 31), false}, {"2", "", "", QDate(2025, 1, 31), true},
        {"", "A1", "", QDate(2025, 3, 31), false}, {"1", "A1", "X", QDate(2025, 4, 30), false},
        {"", "", "", QDate(2025, 3, 5), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "entidade " << c.entidade << " vinculo " << c.grupo << "/" << c.codigo
                                        << " fim " << c.fim.toString(Qt::ISODate).toStdString() << " ate2014 "
                                        << c.ate2014);
        // The filter names its columns with the alias a, so the statements that receive it must
        // give the journal that alias. Columns and values are added in the same way for the two
        // computations because they share this one filter.
        FiltroRelatorio f;
        f.Entidade(QStringLiteral("a.UG"), QString::fromLatin1(c.entidade));
        f.Texto(QStringLiteral("a.VINGRUPO"), QString::fromLatin1(c.grupo));
        f.Texto(QStringLiteral("a.VINCODIGO"), QString::fromLatin1(c.codigo));
        // Two modules, so that neither computation can see the lines or totals left by the other.
        TDM_ANEXO_XII lido, porLinha;
        lido.Calcula(c.fim, f, c.ate2014);
        porLinha.CalculaPorLinha(c.fim, f, c.ate2014);
        EXPECT_EQ(ladoComoTexto(lido.receita()), ladoComoTexto(porLinha.receita()));
        EXPECT_EQ(ladoComoTexto(lido.despesa()), ladoComoTexto(porLinha.despesa()));
        EXPECT_EQ(lido.TotRec, porLinha.TotRec);
        EXPECT_EQ(lido.TotDes, porLinha.TotDes);
        // Also compared on its own, because this amount is a result kept beside the lines and the
        // totals.
        EXPECT_EQ(lido.RecOracamentario, porLinha.RecOracamentario);
    }
    // The fixture reaches the lines it is for.
    TDM_ANEXO_XII dm;
    // Two computations that both left a line out would agree as well. This run without filters
    // shows that the journal really brings the lines about.
    dm.CalculaPorLinha(QDate(2025, 3, 31), FiltroRelatorio(), false);
    const QStringList receita = ladoComoTexto(dm.receita()), despesa = ladoComoTexto(dm.despesa());
    // Comparing with the code and its bar avoids a false match: "EC4|" does not accept a line
    // EC41, and "11R|" does not accept 11R0.
    for (const char *codigo : {"621211", "621217", "621220", "621270", "TFR", "EC2", "EC3", "EC4", "11R", "111110"})
        EXPECT_TRUE(std::any_of(receita.begin(), receita.end(),
                                [&](const QString &l) { return l.startsWith(QLatin1String(codigo) + u'|'); }))
            << codigo;
    // The same check for the expense side, with functions, transfers, extra-budget lines and the
    // balance carried forward.
    for (const char *codigo : {"52291", "522920", "522921", "TFC", "ED1", "ED3", "ED4", "11D", "114000"})
        EXPECT_TRUE(std::any_of(despesa.begin(), despesa.end(),
                                [&](const QString &l) { return l.startsWith(QLatin1String(codigo) + u'|'); }))
            << codigo;
}

// Loads the extra-budget accounts shared by annexes XIII and XIV.
class ExtraOrcamentario : public in09test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(kExtra)); }
    RegrasAnexos::Periodo marco = RegrasAnexos::PeriodoDoMes(kMarco, 2025);
};

// Mode 1 "Inscrição e Baixa" and 0 "Só Inscrição", March and January, by hand:
//   218810100 (liability): before March credits 138, debits 10; March debits 70, credits 50.
//   113810100 (asset): opening debit 40; March credit 5, debit 15.
//   218810200 (liability): March credit 25 only.   218810300: not of the financial surplus.
TEST_F(ExtraOrcamentario, AnexosXIIIAndXIVSameFiguresTheirOwnCurrentBalance) {
    // For 218810100 in mode 1 the earlier balance is 138 - 10 = 128. XIII then gives 128 + 70 =
    // 198, while XIV also takes off the 50 and gives 148. In mode 0 the earlier debits are left
    // aside, so the balance starts at 138 and both annexes give 138 + 70 = 208. Account 218810200
    // has just a credit of 25: -25,00 in XIV in mode 1, and no line in XIV in mode 0.
    const struct {
        bool receita;
        int modo;
        // These lists hold the texts that print. A zero gives none, so 218810200 is among the
        // accounts but has no entry under the earlier balance.
        QStringList contas, anterior, inscricao, baixa, atual;
    } casos[] = {
        {true, 1, {"113810100", "218810100", "218810200"}, {"40,00", "128,00"}, {"5,00", "70,00"},
         {"15,00", "50,00", "25,00"}, {"45,00", "198,00"}},
        {false, 1, {"113810100", "218810100", "218810200"}, {"40,00", "128,00"}, {"5,00", "70,00"},
         {"15,00", "50,00", "25,00"}, {"30,00", "148,00", "-25,00"}},
        {true, 0, {"113810100", "218810100", "218810200"}, {"40,00", "138,00"}, {"5,00", "70,00"},
         {"15,00", "50,00", "25,00"}, {"45,00", "208,00"}},
        {false, 0, {"113810100", "218810100"}, {"40,00", "138,00"}, {"5,00", "70,00"}, {"15,00", "50,00"},
         {"45,00", "208,00"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE((c.receita ? "XIII mode " : "XIV mode ") + std::to_string(c.modo));
        // The two modules have print methods with different names, Impressao and Imprime, so the
        // choice is made here and the checks below are shared.
        if (c.receita) {
            TDM_ANEXO_XIII dm;
            dm.modo = c.modo;
            dm.Impressao(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, {});
        } else {
            TDM_ANEXO_XIV dm;
            dm.modo = c.modo;
            dm.Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, {});
        }
        EXPECT_EQ(preview.textos(QStringLiteral("dbBALCO")), c.contas);
        EXPECT_EQ(preview.textos(QStringLiteral("dbANTERIOR")), c.anterior);
        // The columns follow the side of the entry: the 5 is a credit of the asset account, the 70
        // a debit of the liability.
        EXPECT_EQ(preview.textos(QStringLiteral("dbINSCRICAO")), c.inscricao);
        // The opposite sides: the asset's debit of 15 and the liabilities' credits of 50 and 25.
        EXPECT_EQ(preview.textos(QStringLiteral("dbBAIXA")), c.baixa);
        EXPECT_EQ(preview.textos(QStringLiteral("dbATUAL")), c.atual);
    }
}

// An account of the two groups whose chart account does not say whether it is analytic, or whether
// it is financial, is in neither annex: each is named before the preview, the other accounts listed
// as before.
TEST_F(ExtraOrcamentario, AnexosXIIIAndXIVNameTheAccountsTheChartLeavesUnsaid) {
    // 218810400 has no type and 113820000 has blanks for its mark, which count as missing. Both
    // also get an entry in March, so the accounts are not left out for lack of movement.
    for (const char *sql : {
             "INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO, TITCO) VALUES (6, '218810400', 'F', NULL, 'RETENÇÕES IRRF')",
             "INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO, TITCO) VALUES (7, '113820000', '  ', 'A', 'ADIANTAMENTOS')",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (28, '218810400', 1, '2025-03-15', 5, 0, 12)",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (29, '113820000', 1, '2025-03-16', 5, 6, 0)",
         })
        inst->executa(QString::fromUtf8(sql));
    // Runs both annexes with the mode they start with. The check comes inside the loop, so each of
    // them has to raise the warnings itself.
    for (const bool receita : {true, false}) {
        SCOPED_TRACE(receita);
        if (receita) {
            TDM_ANEXO_XIII dm;
            dm.Impressao(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, {});
        } else {
            TDM_ANEXO_XIV dm;
            dm.Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, {});
        }
        EXPECT_EQ(preview.textos(QStringLiteral("dbBALCO")), (QStringList{"113810100", "218810100", "218810200"}));
        // One message for each account and without a date, unlike annex XII: what is missing here
        // belongs to the chart, not to an entry.
        esperaNaoInformados(
            {"Conta 218810400: tipo (analítica ou sintética) no plano de contas do tribunal não informado",
             "Conta 113820000: indicador de superávit financeiro no plano de contas do tribunal não informado"});
    }
}

// Checks January, where the earlier balance consists of opening entries, then both annexes through
// the hub, once with the mode changed in the dialog and once as the dialog opens.
TEST_F(ExtraOrcamentario, AnexosXIIIAndXIVInJanuaryAndFromTheHub) {
    const QString janeiro = QStringLiteral("01 - Janeiro");
    const auto jan = RegrasAnexos::PeriodoDoMes(janeiro, 2025);
    TDM_ANEXO_XIV dm;
    dm.Imprime(jan.dtIni, jan.DtFim, {}, {}, janeiro, {}, {});
    // Only the opening entries before 2 January; the 15 January credit is the month's.
    EXPECT_EQ(preview.textos(QStringLiteral("dbANTERIOR")), (QStringList{"40,00", "100,00"}));
    // 100 - 8 = 92 for the liability; the asset has no movement in January and keeps its 40. This
    // is the calculation of mode 1, which the module uses when no mode is set.
    EXPECT_EQ(preview.textos(QStringLiteral("dbATUAL")), (QStringList{"40,00", "92,00"}));

    // Index 12 is annex XIII and 13 below is XIV, counted from zero.
    in09test::abreDoHub(12, kMarco, [](QDialog &d) {
        // The first choice of the group is mode 0, so the balances expected below are the 45 and
        // 208 of that mode.
        d.findChild<QRadioButton *>(QStringLiteral("grpProcessar0"))->setChecked(true);
        in09test::imprime(d);
        EXPECT_EQ(d.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->text(), QStringLiteral("&Fechar"));
    });
    EXPECT_EQ(preview.textos(QStringLiteral("dbATUAL")), (QStringList{"45,00", "208,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("Tit2")),
              QStringList{QStringLiteral("RELAÇÃO ANALÍTICA DE RECEITA EXTRA-ORÇAMENTÁRIA - MARÇO DE 2025")});
    // Nothing is changed in this dialog, and the figures are those of mode 1: the dialog must open
    // with that mode chosen.
    in09test::abreDoHub(13, kMarco, in09test::imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("dbATUAL")), (QStringList{"30,00", "148,00", "-25,00"}));
    // 30 + 148 - 25 = 153: the negative balance of 218810200 is taken off the total, not left out.
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalATUAL")), QStringList{QStringLiteral("153,00")});
    // The file names carry the annex's own number, 13 and 14, not the index used to open it.
    for (const char *f : {"VESKO_ANX13_03.PDF", "VESKO_ANX14_03.PDF"})
        EXPECT_TRUE(QFile::exists(in09test::portal(QString::fromLatin1(f)))) << f;
}

} // namespace
