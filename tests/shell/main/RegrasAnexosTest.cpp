/*
 * Checks the plain rules behind the annexes window, with no window or database. A page tag gives
 * the tabs and month choice to show, a month text and a year give a period, and a page name gives
 * its table of items. CamposPara then turns one item plus the current filters into the named
 * fields its target receives, while PastaDe and ArquivoDoItem work out where a CSV goes. Most
 * checks pick items by position, so inserting or moving a row in a table shifts what they look at.
 * The tests share no state of their own.
 */
#include "shell/main/RegrasAnexos.h"

#include "platform/sys/Errors.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace RegrasAnexos;

// February covers the leap-year cases: 2024 and 2000 end on the 29th, 2023 and 1900 on the 28th,
// since a century year is leap only when 400 divides it. January is the one month whose period
// starts on the 2nd, in 2024 and 2025 alike.
TEST(RegrasAnexos, PeriodOfEachMonth) {
    struct Caso {
        int ano;
        int mes;
        const char *inicio;
        const char *fim;
    };
    const Caso casos[] = {
        {2024, 1, "02/01/2024", "31/01/2024"},  {2024, 2, "01/02/2024", "29/02/2024"},
        {2023, 2, "01/02/2023", "28/02/2023"},  {2000, 2, "01/02/2000", "29/02/2000"},
        {1900, 2, "01/02/1900", "28/02/1900"},  {2025, 3, "01/03/2025", "31/03/2025"},
        {2025, 4, "01/04/2025", "30/04/2025"},  {2025, 5, "01/05/2025", "31/05/2025"},
        {2025, 6, "01/06/2025", "30/06/2025"},  {2025, 7, "01/07/2025", "31/07/2025"},
        {2025, 8, "01/08/2025", "31/08/2025"},  {2025, 9, "01/09/2025", "30/09/2025"},
        {2025, 10, "01/10/2025", "31/10/2025"}, {2025, 11, "01/11/2025", "30/11/2025"},
        {2025, 12, "01/12/2025", "31/12/2025"}, {2025, 1, "02/01/2025", "31/01/2025"},
    };
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    for (const Caso &c : casos) {
        // Months count from 1 in the cases and from 0 in Meses(), so case month 2 reads entry 1.
        // PeriodoDoMes takes the month as its list text, not as a number.
        const Periodo p = PeriodoDoMes(Meses().at(c.mes - 1), c.ano);
        EXPECT_EQ(p.dtIni.toString(fmt), QLatin1String(c.inicio)) << c.ano << "/" << c.mes;
        EXPECT_EQ(p.DtFim.toString(fmt), QLatin1String(c.fim)) << c.ano << "/" << c.mes;
        // DATACARGO is text, not a date: the last day of the period, already written as
        // dd/MM/yyyy.
        EXPECT_EQ(p.DATACARGO, QLatin1String(c.fim));
    }
    // A month text outside the list and an empty one both raise ConversionError, so a caller gets
    // no half-filled period back.
    EXPECT_THROW(PeriodoDoMes(QStringLiteral("13 - Nada"), 2025), vesko::ConversionError);
    EXPECT_THROW(PeriodoDoMes(QString(), 2025), vesko::ConversionError);

    // The whole year starts on January 1, not on the 2nd as the January period does; the two must
    // not be derived from each other.
    const Periodo ano = AnoInteiro(2024);
    EXPECT_EQ(ano.dtIni, QDate(2024, 1, 1));
    EXPECT_EQ(ano.DtFim, QDate(2024, 12, 31));
}

TEST(RegrasAnexos, PagesByTag) {
    struct Caso {
        int tag;
        const char *aba;
        const char *interna;
        bool mes;
        int selecionado;
        bool anoInteiro;
        bool caminho;
    };
    // A selecionado of -1 leaves the month combo without a choice, and 0 to 11 are its rows. Tag 5
    // preselects 11, December, and yet asks for the whole year, so the month shown and the period
    // in force differ there on purpose. Tag 2 hides the month but still selects row 0.
    const Caso casos[] = {
        {1, "Ts09", "tbMensais", true, -1, true, false},
        {2, "Ts09", "tbAnuais", false, 0, true, false},
        {3, "Ts46", "", true, 0, false, false},
        {4, "Ts52", "", true, 0, false, true},
        {5, "Ts09", "tbDemonstrativos", true, 11, true, false},
    };
    for (const Caso &c : casos) {
        const Apresentacao a = ApresentacaoDaPagina(c.tag);
        EXPECT_TRUE(a.visivel);
        EXPECT_EQ(a.aba, QLatin1String(c.aba)) << c.tag;
        EXPECT_EQ(a.abaInterna, QLatin1String(c.interna)) << c.tag;
        EXPECT_EQ(a.mostraMes, c.mes) << c.tag;
        EXPECT_EQ(a.mes, c.selecionado) << c.tag;
        EXPECT_EQ(a.anoInteiro, c.anoInteiro) << c.tag;
        EXPECT_EQ(a.mostraCaminho, c.caminho) << c.tag;
    }
    // The valid tags run from 1 to 5; the neighbours on both sides give a presentation that is not
    // visible.
    EXPECT_FALSE(ApresentacaoDaPagina(0).visivel);
    EXPECT_FALSE(ApresentacaoDaPagina(6).visivel);
}

// The sizes pin each table, because the other tests and the window address items by row. Positions
// count from 0, so the eleventh annual annex sits at 10 and the fourth at 3.
TEST(RegrasAnexos, TablesHoldEveryItemOfEveryList) {
    EXPECT_EQ(ItensMensais().size(), 23);
    EXPECT_EQ(ItensAnuais().size(), 11);
    EXPECT_EQ(ItensDemonstrativos().size(), 29);
    EXPECT_EQ(ItensIN46().size(), 10);
    EXPECT_EQ(ItensIN52().size(), 38);
    EXPECT_EQ(ItensAnuais().at(10).alvo, QStringLiteral("TDm_Anexo_Anual_XI"));
    EXPECT_EQ(ItensAnuais().at(3).coluna1, QStringLiteral("ANEXO IV"));
    // The leading blanks belong to the column text and are compared with it.
    EXPECT_EQ(ItensIN46().at(9).coluna1, QStringLiteral("   26"));
    // Item 10 has a message to show where others have a target to open.
    EXPECT_EQ(ItensDemonstrativos().at(10).tipo, Tipo::Simples);
    EXPECT_EQ(ItensDemonstrativos().at(10).texto, QStringLiteral("Emitir pelo KVO."));
    EXPECT_EQ(ItensMensais().at(16).caption, QStringLiteral("Anexo XVII"));
    EXPECT_EQ(ItensMensais().at(11).espera, Espera::Calculando);
    for (const Item &i : ItensDemonstrativos())
        EXPECT_EQ(i.espera, Espera::Aguarde);

    // IN 52/2017: every item but the journal book and the budget-law annexes writes <code>.csv.
    QStringList semArquivo, liberam;
    // One pass gathers two lists by the first column's text. Comparing them whole catches a flag
    // set on a wrong item as well as one left out, and also fixes the order of the rows.
    for (int i = 0; i < ItensIN52().size(); ++i) {
        if (!ItensIN52().at(i).arquivo)
            semArquivo << ItensIN52().at(i).coluna1;
        if (ItensIN52().at(i).liberaAguardeVista)
            liberam << ItensIN52().at(i).coluna1;
    }
    EXPECT_EQ(semArquivo, QStringList({"LD", "Anexo 6 - TCE MA", "Anexo 7 - TCE MA", "Anexo 8 - TCE MA",
                                       "Anexo 9 - TCE MA"}));
    // These are the items after which the hub frees a wait window left open by the data module.
    EXPECT_EQ(liberam, QStringList({"CAM02", "CAM03", "CAM04", "CAM06", "D002A", "D002B", "D006", "D011"}));
    // The journal book alone gets the folder itself: it names its files.
    for (const Item &i : ItensIN52())
        EXPECT_EQ(i.pasta, i.coluna1 == QLatin1String("LD")) << i.coluna1.toStdString();

    // Page names match without regard to case. Comparing addresses shows that the shared table
    // itself comes back, not a copy of it.
    EXPECT_EQ(ItensDaPagina("TBMENSAIS"), &ItensMensais());
    EXPECT_EQ(ItensDaPagina("tbAnuais"), &ItensAnuais());
    EXPECT_EQ(ItensDaPagina("Ts46"), &ItensIN46());
    EXPECT_EQ(ItensDaPagina("ts52"), &ItensIN52());
    // The demonstratives page yields no table, so callers have to allow for a null pointer.
    EXPECT_EQ(ItensDaPagina("tbDemonstrativos"), nullptr);
}

// Similar filters get different values on purpose: codEmpresa is 2 but empresaInstalacao is 1, and
// grupoVinculo is 1 but ving is 9. A field filled from the wrong source then shows up as a wrong
// value. Map keys are case-sensitive, so codent, codEnt, CodEnt and CODENT are four different
// fields and each target needs its own spelling.
TEST(RegrasAnexos, FieldsHandedToTargets) {
    Filtros f;
    f.dtIni = QDate(2024, 3, 1);
    f.DtFim = QDate(2024, 3, 31);
    f.mes = QStringLiteral("03 - Março");
    f.indiceMes = 2;
    f.codEmpresa = QStringLiteral("2");
    f.nomeEmpresa = QStringLiteral("CÂMARA");
    f.grupoVinculo = QStringLiteral("1");
    f.codigoVinculo = QStringLiteral("0001");
    f.ving = QStringLiteral("9");
    f.vinc = QStringLiteral("0009");
    f.fonIndUso = QStringLiteral("0");
    f.fonGrupo = QStringLiteral("1");
    f.fonCodigo = QStringLiteral("500");
    f.fonRo = QStringLiteral("1001");
    f.empresaInstalacao = QStringLiteral("1");
    f.anoInstalacao = QStringLiteral("2024");

    const QVariantMap iii = CamposPara(ItensMensais().at(2), f);
    EXPECT_EQ(iii, QVariantMap({{"DtIni", f.dtIni},
                                {"DtFim", f.DtFim},
                                {"Mes", f.mes},
                                {"codent", "2"},
                                {"vinc", "0001"},
                                {"ving", "1"},
                                {"indu", "0"},
                                {"fong", "1"},
                                {"fonc", "500"},
                                {"fonr", "1001"}}));
    // The other annexes ignore the source-of-funds filter.
    for (int i = 0; i < ItensMensais().size(); ++i)
        if (i != kItemAnexoIII)
            EXPECT_FALSE(CamposPara(ItensMensais().at(i), f).contains("fonc")) << i;

    // Whole maps are compared, so a surplus field fails as surely as a missing one.
    EXPECT_EQ(CamposPara(ItensMensais().at(0), f), QVariantMap({{"Mes", f.mes}}));
    EXPECT_EQ(CamposPara(ItensMensais().at(11), f), QVariantMap({{"dtIni", f.dtIni},
                                                                 {"dtFim", f.DtFim},
                                                                 {"mes", f.mes},
                                                                 {"codEnt", "2"},
                                                                 {"NomeEnt", "CÂMARA"},
                                                                 {"vinc", "0001"},
                                                                 {"ving", "1"},
                                                                 {"Tag", 2}}));
    // Tag tells apart variants of a target: row 19 sends 1 where row 11 sends 2.
    EXPECT_EQ(CamposPara(ItensMensais().at(19), f).value("Tag"), 1);
    EXPECT_EQ(CamposPara(ItensMensais().at(22), f), QVariantMap({{"Tag", 1}}));
    EXPECT_EQ(CamposPara(ItensDemonstrativos().at(28), f),
              QVariantMap({{"CODENT", "2"}, {"NOMEENT", "CÂMARA"}, {"Tag", 2}}));
    EXPECT_EQ(CamposPara(ItensDemonstrativos().at(26), f), QVariantMap({{"Tag", 0}}));
    EXPECT_EQ(CamposPara(ItensDemonstrativos().at(27), f), QVariantMap({{"Tag", 1}}));
    EXPECT_EQ(CamposPara(ItensDemonstrativos().at(6), f), QVariantMap({{"DtIni", f.dtIni}}));

    EXPECT_EQ(
        CamposPara(ItensIN46().at(2), f),
        QVariantMap(
            {{"CodEnt", "2"}, {"Ving", "1"}, {"vinc", "0001"}, {"dtIni", f.dtIni}, {"dtFim", f.DtFim}}));
    // CAM03 takes the hub's own validated vínculo, not the edits' texts.
    EXPECT_EQ(CamposPara(ItensIN52().at(3), f),
              QVariantMap({{"codEnt", "2"}, {"Ving", "9"}, {"vinc", "0009"}}));
    // The journal book takes the installation's entity, 1, while item 22 below takes the chosen
    // entity, 2, as codOR.
    EXPECT_EQ(CamposPara(ItensIN52().at(0), f), QVariantMap({{"UnidadeGestora", "1"}}));
    EXPECT_EQ(CamposPara(ItensIN52().at(22), f), QVariantMap({{"cboMes", f.mes}, {"codOR", "2"}}));
    EXPECT_EQ(CamposPara(ItensIN52().at(24), f), QVariantMap({{"dtIni", f.dtIni}, {"dtfim", f.DtFim}}));
    // The filters hold March, yet this item gets January 1 to December 31, as dotted text instead
    // of dates. CodEmp is a fixed 0 here, whichever entity is chosen.
    EXPECT_EQ(CamposPara(ItensIN52().at(34), f), QVariantMap({{"CodEmp", "0"},
                                                              {"DataINI", "01.01.2024"},
                                                              {"DataFIM", "31.12.2024"},
                                                              {"VarFILTROR", ""},
                                                              {"VarFILTROD", ""},
                                                              {"DataFinalDiario", "31.12.2024"},
                                                              {"Fechado", false},
                                                              {"RegiaoESQ", false},
                                                              {"RegiaoCEN", false},
                                                              {"RegiaoDIR", false}}));
}

// PastaDe keeps everything up to and including the last separator, slash or backslash. A bare file
// name has no folder and gives an empty text.
TEST(RegrasAnexos, OutputFolderRules) {
    EXPECT_EQ(PastaDe(QStringLiteral("/saida/arquivo.csv")), QStringLiteral("/saida/"));
    EXPECT_EQ(PastaDe(QStringLiteral("/saida/")), QStringLiteral("/saida/"));
    EXPECT_EQ(PastaDe(QStringLiteral("C:\\Saida\\CAM01.csv")), QStringLiteral("C:\\Saida\\"));
    EXPECT_EQ(PastaDe(QStringLiteral("arquivo.csv")), QString());
    // The first argument may be a folder or an earlier output file; whatever follows its last
    // separator is replaced, so /saida/CAM01.csv with BO02 becomes /saida/BO02.csv.
    EXPECT_EQ(ArquivoDoItem(QStringLiteral("C:\\Saida\\"), QStringLiteral("CAM01")),
              QStringLiteral("C:\\Saida\\CAM01.csv"));
    EXPECT_EQ(ArquivoDoItem(QStringLiteral("/saida/CAM01.csv"), QStringLiteral("BO02")),
              QStringLiteral("/saida/BO02.csv"));
}

// The table and column names come from the four fixed entries, and the code typed by the user
// enters only through the CODIGO parameter. The order of the entries matters, since the window's
// edits are numbered the same way: 2 is FONCODIGO.
TEST(RegrasAnexos, SourceOfFundsStatementsComeFromTheFixedList) {
    ASSERT_EQ(Fontes().size(), 4);
    EXPECT_EQ(
        SqlDescricaoFonte(Fontes().at(0)),
        QStringLiteral("SELECT DESCRICAO FROM FONINDUSO WHERE FONINDUSO = CAST(:CODIGO AS VARCHAR(100))"));
    EXPECT_EQ(
        SqlDescricaoFonte(Fontes().at(1)),
        QStringLiteral("SELECT FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = CAST(:CODIGO AS VARCHAR(100))"));
    EXPECT_EQ(SqlDescricaoFonte(Fontes().at(2)),
              QStringLiteral(
                  "SELECT FONCODIGODESC FROM FONCODIGO WHERE FONCODIGO = CAST(:CODIGO AS VARCHAR(100))"));
    EXPECT_EQ(SqlDescricaoFonte(Fontes().at(3)),
              QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE FONRO = CAST(:CODIGO AS VARCHAR(100))"));
}
