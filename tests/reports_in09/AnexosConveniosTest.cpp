/*
 * Seeds a test installation with a few agreements, one sale of assets and their receipts, then
 * prints annexes V, VI and VII for a month and compares the printed texts with sums worked out by
 * hand. A test calls a report's Imprimir directly or opens it through the hub; the fake preview
 * keeps the printed documents, and textos reads the boxes of the latest one by component name. The
 * PDF copies are looked up in the portal folder, under names made of annex and month number. Rows
 * inserted inside a test must go in before the report that should see them is printed.
 */
#include "reports_in09/AnexosTestSupport.h"

#include "reports_in09/monthly/TDmAnexoInstrumento.h"
#include "support/PdfTools.h"

using namespace vesko;

namespace {

// Two agreements ("CO") linked to their revenue items by vínculo, a sale of assets ("AL") with a
// term in months, and an agreement of the council. Receipts of March (one on the 1st, one on the
// 31st at 10:00), of February and of 1 April at 00:00. By hand, for March:
//   ALFA (vínculo 001/001, items 201): 1 March 100.00, 31 March 10:00 50.00 -> until the date 100, 150
//   BETA (vínculo 002/001, item 202):  15 March 20.00                        -> 170 (one running sum)
//   LEILÃO ("AL", 003/001, item 203):  10 March 300.00                       -> 300
const char *const kInstrumentos = R"(
INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, NOME, VALOR, VINGRUPO, VINCODIGO) VALUES (1, 1, 1, 'CO', 'ALFA - CONVÊNIO DE SAÚDE', 1000, '001', '001');
INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, NOME, VALOR, VINGRUPO, VINCODIGO) VALUES (2, 2, 1, 'CO', 'BETA - CONTRATO DE REPASSE', 500, '002', '001');
INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, NOME, VALOR, VINGRUPO, VINCODIGO, AGENTE, PRAZO, TPEM) VALUES (3, 3, 1, 'AL', 'LEILÃO DE VEÍCULOS', 800, '003', '001', 'BANCO DO NORDESTE', 24, 'Mes');
INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, NOME, VALOR, VINGRUPO, VINCODIGO) VALUES (4, 4, 2, 'CO', 'GAMA - CONVÊNIO DA CÂMARA', 90, '004', '001');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (201, 201, 1, 'N', '001', '001');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (202, 202, 1, 'N', '002', '001');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (203, 203, 1, 'N', '003', '001');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (204, 204, 2, 'N', '004', '001');
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (1, 1, 201, '2025-02-27 10:00', 999);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (2, 2, 201, '2025-03-01 08:00', 100);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (3, 3, 201, '2025-03-31 10:00', 50);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (4, 4, 201, '2025-04-01 00:00', 70);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (5, 5, 202, '2025-03-15 09:00', 20);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (6, 6, 203, '2025-03-10 09:00', 300);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (7, 7, 204, '2025-03-11 09:00', 9);
)";

// The hub's month label, number first: it yields the period through PeriodoDoMes, the "MARÇO" of
// the title and the 03 in the PDF names.
const QString kMarco = QStringLiteral("03 - Março");

// GoogleTest builds a new fixture object for every test, so SetUp loads the rows again and rows or
// documents expected by one test are not counted on by another.
class Instrumentos : public in09test::Instalacao {
protected:
    // The names carry accents, so the script must be decoded as UTF-8; read as Latin-1 they would
    // not match the expected texts.
    void SetUp() override { inicia(QString::fromUtf8(kInstrumentos)); }
    RegrasAnexos::Periodo marco = RegrasAnexos::PeriodoDoMes(kMarco, 2025);
};

TEST_F(Instrumentos, AnexoVRunsOneTotalOverTheListingAndNamesEachInstrumentOnce) {
    TDM_Anexo_V dm;
    dm.Imprimir(marco.dtIni, marco.DtFim, kMarco, QStringLiteral("1"), {}, {});
    // Rows are grouped by instrument before date, which is why 15/03 (BETA) follows 31/03 (ALFA).
    // The receipt of the 31st at 10:00 is in although it falls after midnight of the last day,
    // while the one of 1 April at 00:00 stays out.
    EXPECT_EQ(preview.textos(QStringLiteral("dbDTLAN")),
              (QStringList{"01/03/2025", "31/03/2025", "15/03/2025"}));
    // Left out are 999 (February), 70 (April), 300 (a sale, not an agreement) and 9 (entity 2,
    // while entity 1 is asked for).
    EXPECT_EQ(preview.textos(QStringLiteral("dbVAREC")), (QStringList{"100,00", "50,00", "20,00"}));
    // The sum is not reset when the instrument changes: 100, 100 + 50 = 150, 150 + 20 = 170. A
    // reset would give 20 in the last row.
    EXPECT_EQ(preview.textos(QStringLiteral("dbACUMULADO")), (QStringList{"100,00", "150,00", "170,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbNOME")),
              (QStringList{"ALFA - CONVÊNIO DE SAÚDE", "BETA - CONTRATO DE REPASSE"}));
    // This is the value registered in CADCONV, printed once per instrument like the name, and not
    // the total received.
    EXPECT_EQ(preview.textos(QStringLiteral("dbVALOR")), (QStringList{"1.000,00", "500,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("Tit2")),
              QStringList{QStringLiteral("QUADRO DE DETALHAMENTO DE CONVÊNIOS/CONTRATOS E AJUSTES - MARÇO DE 2025")});
    EXPECT_TRUE(preview.textos(QStringLiteral("ppVariable2")).isEmpty());
    // Reads the exported file rather than the preview, so a failure to write the copy shows up
    // here.
    EXPECT_TRUE(test::pdfText(in09test::portal(QStringLiteral("VESKO_ANX05_03.PDF")))
                    .contains(QStringLiteral("BETA - CONTRATO DE REPASSE")));
}

// The receipts an instrument cannot reach are named in one warning before the preview: an instrument
// without vínculo, one whose vínculo no revenue line carries, a receipt of its line without date, and
// a receipt of the month without revenue line. Nothing is shown while everything is there.
TEST_F(Instrumentos, AnexoVNamesTheReceiptsNoInstrumentReaches) {
    // First run on the seeded rows alone: it must raise no dialog, which ties the warnings
    // expected further down to the rows inserted in between.
    TDM_Anexo_V limpo;
    limpo.Imprimir(marco.dtIni, marco.DtFim, kMarco, QStringLiteral("1"), {}, {});
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    // Each row breaks one link of the chain instrument, vínculo, revenue line, receipt. The group
    // of two blanks counts as not informed, and 009/001 is well formed but has no row in RECDIS.
    for (const char *sql : {
             "INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, NOME, VALOR, VINGRUPO, VINCODIGO) VALUES (5, 5, 1, 'CO', 'DELTA - SEM VÍNCULO', 10, '  ', '001')",
             "INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, NOME, VALOR, VINGRUPO, VINCODIGO) VALUES (6, 6, 1, 'CO', 'ÉPSILON - VÍNCULO SEM FICHA', 10, '009', '001')",
             "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (8, 8, 202, NULL, 5)",
             "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (9, 9, NULL, '2025-03-12 09:00', 6)",
             // an instrument stored without entity, whose vínculo received in March, in the annex of one entity
             "INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, NOME, VALOR, VINGRUPO, VINCODIGO) VALUES (7, 7, NULL, 'CO', 'ZETA - SEM ENTIDADE', 10, '004', '001')",
         })
        inst->executa(QString::fromUtf8(sql));
    TDM_Anexo_V dm;
    dm.Imprimir(marco.dtIni, marco.DtFim, kMarco, QStringLiteral("1"), {}, {});
    esperaNaoInformados({"Instrumento DELTA - SEM VÍNCULO: vínculo não informado",
                         "Instrumento ÉPSILON - VÍNCULO SEM FICHA: nenhuma ficha de receita do vínculo 009/001",
                         "Receita da ficha 202: data não informada",
                         "Receita de 12/03/2025: ficha não informada",
                         "Instrumento ZETA - SEM ENTIDADE: entidade não informada"});
}

// An empty or blank filter restricts nothing. With group " " and code "001" the three agreements
// all match, since they differ by group alone; the sale shares that code too but is kept out by
// its type.
TEST_F(Instrumentos, EntityAndVinculoFilterTheInstruments) {
    const struct {
        const char *codent, *ving, *vinc;
        QStringList nomes;
    } casos[] = {
        {"", "", "", {"ALFA - CONVÊNIO DE SAÚDE", "BETA - CONTRATO DE REPASSE", "GAMA - CONVÊNIO DA CÂMARA"}},
        {"2", "", "", {"GAMA - CONVÊNIO DA CÂMARA"}},
        {"", "002", "", {"BETA - CONTRATO DE REPASSE"}},
        {"", " ", "001", {"ALFA - CONVÊNIO DE SAÚDE", "BETA - CONTRATO DE REPASSE", "GAMA - CONVÊNIO DA CÂMARA"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codent + std::string("/") + c.ving + "/" + c.vinc);
        TDM_Anexo_V dm;
        dm.Imprimir(marco.dtIni, marco.DtFim, kMarco, QString::fromLatin1(c.codent), QString::fromLatin1(c.ving),
                    QString::fromLatin1(c.vinc));
        // The preview is shared by the four prints of the loop, so this comparison relies on
        // textos reading the latest document and not adding up the earlier ones.
        EXPECT_EQ(preview.textos(QStringLiteral("dbNOME")), c.nomes);
    }
}

TEST_F(Instrumentos, AnexoVIIHeadsEachInstrumentWithItsTerm) {
    // An empty or unknown unit gives an empty text instead of an error, as "Sem" shows.
    const struct {
        const char *tpem, *texto;
    } unidades[] = {{"Dia", "( Dia(s) )"}, {"Mes", "( Mes(es) )"}, {"Ano", "( Ano(s) )"}, {"", ""}, {"Sem", ""}};
    for (const auto &u : unidades)
        EXPECT_EQ(TDmAnexoInstrumento::UnidadePrazo(QString::fromLatin1(u.tpem)), QString::fromUtf8(u.texto)) << u.tpem;

    TDM_ANEXO_VII dm;
    // The month label comes fifth here and third in annex V. Month and entity are both strings, so
    // swapping them would still compile.
    dm.Imprimir(marco.dtIni, marco.DtFim, {}, {}, kMarco, QStringLiteral("1"), QStringLiteral("PREFEITURA DE TESTE"));
    EXPECT_EQ(preview.textos(QStringLiteral("dbnome")), QStringList{QStringLiteral("LEILÃO DE VEÍCULOS")});
    EXPECT_EQ(preview.textos(QStringLiteral("dbprazo")), QStringList{QStringLiteral("24")});
    // The unit comes from TPEM 'Mes' and stands beside the 24 of PRAZO. In annex VI this same
    // component name carries the message of an empty month.
    EXPECT_EQ(preview.textos(QStringLiteral("ppVariable2")), QStringList{QStringLiteral("( Mes(es) )")});
    EXPECT_EQ(preview.textos(QStringLiteral("dbAGENTE")), QStringList{QStringLiteral("BANCO DO NORDESTE")});
    EXPECT_EQ(preview.textos(QStringLiteral("dbACUMULADO")), QStringList{QStringLiteral("300,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("cli")), QStringList{QStringLiteral("PREFEITURA DE TESTE")});
}

TEST_F(Instrumentos, AnEmptyMonthSaysSoAndTheHubOpensAllThree) {
    const auto junho = RegrasAnexos::PeriodoDoMes(QStringLiteral("06 - Junho"), 2025);
    {
        // The inner block destroys this module before the hub opens annex VI again.
        TDM_ANEXO_VI dm;
        dm.Imprimir(junho.dtIni, junho.DtFim, QStringLiteral("06 - Junho"), {}, {});
    }
    EXPECT_EQ(preview.textos(QStringLiteral("ppVariable2")), QStringList{QStringLiteral("Sem Movimento no Período")});
    // A month without receipts still leaves its PDF, numbered 06, so it cannot be mistaken for the
    // March copy checked below.
    EXPECT_TRUE(QFile::exists(in09test::portal(QStringLiteral("VESKO_ANX06_06.PDF"))));

    // The hub's indices count from zero: 4, 5 and 6 are annexes V, VI and VII.
    for (int indice : {4, 5, 6})
        in09test::abreDoHub(indice, kMarco, in09test::imprime);
    // One document from June plus three opened through the hub.
    ASSERT_EQ(preview.documentos.size(), 4u);
    for (const char *f : {"VESKO_ANX05_03.PDF", "VESKO_ANX06_03.PDF", "VESKO_ANX07_03.PDF"})
        EXPECT_TRUE(QFile::exists(in09test::portal(QString::fromLatin1(f)))) << f;
    // Index 6 was opened last, so the texts read here are those of annex VII.
    EXPECT_EQ(preview.textos(QStringLiteral("dbnome")), QStringList{QStringLiteral("LEILÃO DE VEÍCULOS")});
}

} // namespace
