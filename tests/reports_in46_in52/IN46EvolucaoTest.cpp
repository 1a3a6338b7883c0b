// The evolution statements nº 1 and nº 7 over the databases of five years: 2025 (the fiscal year),
// 2024 and 2022 beside it, 2023 missing, and 2026 with next year's budget.
#include "reports_in46_in52/IN46TestSupport.h"

#include "core/errors/TrataErros.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DataSetGrid.h"
#include "reports_in46_in52/in46/TFrmEvolucao.h"

#include <QFile>
#include <QLineEdit>

using namespace vesko;

namespace {

// Revenue natures valid in every year's table: 11120000 (IPTU) and 17180000 (FPM); 99990000 and the
// invalid 13000000 never get a row. A year realises `iptu` and `fpm` (and 13000000, which is
// skipped).
QString receitas(int iptu, int fpm) {
    // Each arg call fills the lowest numbered marker left, so iptu lands in %1 and fpm in %2. The
    // dates are 2025 in whichever year's database the seed goes to; only the VAREC amounts tell
    // the years apart.
    return QStringLiteral(
               "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, TIPO, VALIDO) VALUES (1, '11120000', 'IPTU', 'A', 'S');"
               "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, TIPO, VALIDO) VALUES (2, '17180000', 'FPM', 'A', 'S');"
               "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, TIPO, VALIDO) VALUES (3, '99990000', 'DEDUÇÕES', 'A', 'S');"
               "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, TIPO, VALIDO) VALUES (4, '13000000', 'ANTIGA', 'A', 'N');"
               "INSERT INTO RECDIS (PK_RECDIS, FICHA, CODRE) VALUES (1, 1, '11120000');"
               "INSERT INTO RECDIS (PK_RECDIS, FICHA, CODRE) VALUES (2, 2, '17180000');"
               "INSERT INTO RECDIS (PK_RECDIS, FICHA, CODRE) VALUES (3, 3, '13000000');"
               "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, VAREC) VALUES (1, 1, '2025-01-10', %1);"
               "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, VAREC) VALUES (2, 2, '2025-01-10', %2);"
               "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, VAREC) VALUES (3, 3, '2025-01-10', 77);")
        .arg(iptu)
        .arg(fpm);
}

// Functions 04 and 10; a year liquidates `adm` under 04 and `saude` under 10.
QString despesas(int adm, int saude) {
    // DESPES carries 99999 for both commitments while VIEWLIQ holds the arguments, so a statement
    // that summed commitments instead of liquidations would show up at once in the expected
    // amounts.
    return QStringLiteral(
               "INSERT INTO TABFUNCAO (PK_TABFUNCAO, FUNCAO, NOME) VALUES (1, '04', 'ADMINISTRAÇÃO');"
               "INSERT INTO TABFUNCAO (PK_TABFUNCAO, FUNCAO, NOME) VALUES (2, '10', 'SAÚDE');"
               "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, FUNCAO) VALUES (1, 1, 1, '04');"
               "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, FUNCAO) VALUES (2, 2, 1, '10');"
               "INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (1, 1, 1, 1, '2025-01-10', 99999);"
               "INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (2, 2, 2, 2, '2025-01-10', 99999);"
               "INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, FICHA, DATAE, VADEM) VALUES (1, 1, 1, '2025-02-10', %1);"
               "INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, FICHA, DATAE, VADEM) VALUES (2, 2, 2, '2025-02-10', %2);")
        .arg(adm)
        .arg(saude);
}

// The title the grid shows over a field's column.
QString titulo(ui::DataSetGrid &grade, const QString &campo) {
    // The grid is searched by field name because the titles of the year columns change with the
    // fiscal year and cannot serve as a key.
    for (int i = 0; i < grade.model()->columnCount(); ++i)
        if (grade.fieldNameAt(i) == campo)
            return grade.model()->headerData(i, Qt::Horizontal).toString();
    // A field the grid lacks gives a null string, which makes the comparison with a year fail
    // instead of reading a wrong column.
    return {};
}

// Fixture with a database for 2025 and two earlier years. A test that needs next year's budget
// calls proximoAno itself before loading, so the case without 2026 stays testable.
class Evolucao : public in46test::Instalacao {
protected:
    // inicia comes first because it creates the inst that the two contabil calls use. No database
    // is made for 2023, which is the gap the ANOANT2 checks rely on.
    void SetUp() override {
        inicia(receitas(1000, 20000) + despesas(500, 800));
        anos.push_back(inst->inst.contabil(2024, receitas(900, 18000) + despesas(400, 700)));
        anos.push_back(inst->inst.contabil(2022, receitas(700, 15000) + despesas(200, 500)));
    }
    // The 2026 database has zero receipts but a budget in RECORC. The 50 cents in the second
    // amount make the projection prove its decimals too.
    void proximoAno() {
        anos.push_back(inst->inst.contabil(
            2026, receitas(0, 0) + QStringLiteral("INSERT INTO RECORC (PK_RECORC, CODRE, TOTOR) VALUES (1, '11120000', 1000);"
                                                  "INSERT INTO RECORC (PK_RECORC, CODRE, TOTOR) VALUES (2, '17180000', 25000.50);")));
    }
    // Walks the module's own dataset from the first row to the end, so the cursor is left past the
    // last row. A null becomes "<vazio>", which keeps a year without data distinct from a year
    // that realised 0.00.
    QStringList coluna(TDmEvolucao &dm, const char *campo) {
        QStringList out;
        for (dm.Cds.First(); !dm.Cds.Eof(); dm.Cds.Next()) {
            const auto *f = dm.Cds.FieldByName(QString::fromLatin1(campo));
            out << (f->IsNull() ? QStringLiteral("<vazio>") : f->AsCurrency().toString());
        }
        return out;
    }
    // Owns the databases of the other years. They last until the fixture is destroyed, which is
    // after TearDown has reset inst.
    std::vector<std::unique_ptr<test::TestDatabase>> anos;
};

} // namespace

// The years found fill their columns, the missing one stays empty; the next year's budget is both
// the forecast and the projection's start; a percentage then projects every row.
TEST_F(Evolucao, N1LoadsFiveYearsAndProjectsByThePercentage) {
    // The 2026 database has to exist before CarregarDados runs, since the load is what fills ANO1
    // and ANO2.
    proximoAno();
    TDm_EvoRec dm;
    dm.CarregarDados();
    QStringList codigos;
    for (dm.Cds.First(); !dm.Cds.Eof(); dm.Cds.Next())
        codigos << dm.Cds.FieldByName(u"CODRE")->AsString();
    // RECTAB has four natures, but 99990000 and the invalid 13000000 must be absent, although the
    // latter has a receipt of 77.
    EXPECT_EQ(codigos, (QStringList{"11120000", "17180000"}));
    EXPECT_EQ(coluna(dm, "ANO"), (QStringList{"1000.00", "20000.00"}));
    EXPECT_EQ(coluna(dm, "ANOANT1"), (QStringList{"900.00", "18000.00"}));
    // Null rather than zero: the missing 2023 must not look like a year without revenue.
    EXPECT_EQ(coluna(dm, "ANOANT2"), (QStringList{"<vazio>", "<vazio>"}));
    EXPECT_EQ(coluna(dm, "ANOANT3"), (QStringList{"700.00", "15000.00"}));
    EXPECT_EQ(coluna(dm, "ANO1"), (QStringList{"1000.00", "25000.50"}));
    EXPECT_EQ(coluna(dm, "ANO2"), (QStringList{"1000.00", "25000.50"}));

    dm.AlterarPercentual(QStringLiteral("10,00"));
    // Ten per cent over ANO1: 1000.00 gives 1100.00 and 25000.50 gives 27500.55.
    EXPECT_EQ(coluna(dm, "ANO2"), (QStringList{"1100.00", "27500.55"}));
    EXPECT_EQ(coluna(dm, "PERC"), (QStringList{"10.00", "10.00"}));
    dm.AlterarPercentual(QStringLiteral("0,00"));
    // Going back to zero restores the budget figures, so the projection starts from ANO1 each time
    // and does not compound on the previous ANO2.
    EXPECT_EQ(coluna(dm, "ANO2"), (QStringList{"1000.00", "25000.50"}));
    EXPECT_THROW(dm.AlterarPercentual(QStringLiteral("dez")), ConversionError);
    // The text that failed to convert left the percentage of the rows as it was.
    EXPECT_EQ(coluna(dm, "PERC"), (QStringList{"0.00", "0.00"}));
}

// Only SetUp's databases exist here, so ANO1 stays null. Applying a percentage then takes the null
// as zero, and ANO2 becomes 0.00 rather than staying empty.
TEST_F(Evolucao, N1WithoutNextYearProjectsNothing) {
    TDm_EvoRec dm;
    dm.CarregarDados();
    EXPECT_EQ(coluna(dm, "ANO1"), (QStringList{"<vazio>", "<vazio>"}));
    dm.AlterarPercentual(QStringLiteral("10,00"));
    EXPECT_EQ(coluna(dm, "ANO2"), (QStringList{"0.00", "0.00"}));
}

// Saved, the table is there at the next opening; loading again asks first, and No keeps it.
TEST_F(Evolucao, N1SavesItsTableAndAsksBeforeReplacingIt) {
    // The dialog loads, takes the percentage and saves; abre closes it afterwards if it is still
    // visible. The cast holds because item 1 opens a TFrmEvoRec.
    abre(item46(QStringLiteral("1")), [&](QDialog &d) {
        auto &f = static_cast<TFrmEvoRec &>(d);
        f.BtnCarregar->click();
        EXPECT_EQ(titulo(*f.DBGrid1, QStringLiteral("ANOANT3")), QStringLiteral("2022"));
        // Titles are counted from the fiscal year: 2025 less three is 2022 for ANOANT3, and 2025
        // plus two is 2027 for ANO2.
        EXPECT_EQ(titulo(*f.DBGrid1, QStringLiteral("ANO2")), QStringLiteral("2027"));
        f.edPercentual->setText(QStringLiteral("10,00"));
        f.RzBitBtn1->click();
        f.btnOK->click();
    });
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Dados Salvos !")));
    EXPECT_TRUE(QFile::exists(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("VESKOEVOLUCAORECEITA.XML")));

    // The answer is set before CarregarDados, which asks its question while it runs.
    dialogs.answer(ui::Button::No);
    TDm_EvoRec dm;
    // Nothing has been loaded in this module yet, so the 10.00 can only come from the saved table.
    EXPECT_EQ(coluna(dm, "PERC"), (QStringList{"10.00", "10.00"}));
    // Changes the receipt behind the first row, so a reload despite the No would show 5.00 instead
    // of 1000.00 in ANO.
    inst->executa(QStringLiteral("UPDATE RECEIT SET VAREC = 5 WHERE FICHA = 1"));
    dm.CarregarDados();
    EXPECT_EQ(coluna(dm, "ANO"), (QStringList{"1000.00", "20000.00"})) << "No keeps the table as loaded";
    dm.Imprime();
    EXPECT_EQ(preview.textos(QStringLiteral("lblAnoAnt3")), QStringList{"2022"});
    EXPECT_EQ(preview.textos(QStringLiteral("lblAno2")), QStringList{"2027"});
    EXPECT_EQ(preview.textos(QStringLiteral("dbANOANT1")), (QStringList{"900,00", "18.000,00"}));
}

// Neither module has loaded or finds a saved table, so each Imprime shows its message and returns
// without producing a document.
TEST_F(Evolucao, PrintingBeforeLoadingAsksToLoad) {
    TDm_EvoRec rec;
    rec.Imprime();
    TDm_EvoDesp desp;
    desp.Imprime();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Carregue novamente os dados!", "Carregue novamente os dados!"}));
    EXPECT_TRUE(preview.documentos.empty());
}

// Item 7 is loaded and printed inside the callback, while its dialog is still open. The amounts
// expected are those of VIEWLIQ, one per function in the order 04, 10.
TEST_F(Evolucao, N7LoadsTheLiquidationsOfFourYears) {
    abre(item46(QStringLiteral("7")), [&](QDialog &d) {
        auto &f = static_cast<TFrmEvoDesp &>(d);
        f.BtnCarregar->click();
        EXPECT_EQ(titulo(*f.DBGrid1, QStringLiteral("ANOANT3")), QStringLiteral("2022"));
        imprime(d);
    });
    EXPECT_EQ(preview.textos(QStringLiteral("dbNOME")), (QStringList{"ADMINISTRAÇÃO", "SAÚDE"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbANO")), (QStringList{"500,00", "800,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbANOANT1")), (QStringList{"400,00", "700,00"}));
    EXPECT_TRUE(preview.textos(QStringLiteral("dbANOANT2")).isEmpty()); // the missing year prints nothing
    EXPECT_EQ(preview.textos(QStringLiteral("dbANOANT3")), (QStringList{"200,00", "500,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("lblAnoAtual")), QStringList{"2025"});
}
