/*
 * Prints a payments report and Quadros I, II and III from small seeded databases and compares the
 * field texts, PDF path and dialogs with values worked out by hand. Fixtures load their SQL
 * through inicia in SetUp; some tests then call the report's data module directly, while the hub
 * tests open its form and press print as a user would. The results are read back through preview
 * and ArquivoPDF, which describe the latest print, so checks must come before the next print.
 * Forms are modal, so the code that drives one has to be queued before the call that opens it.
 */
#include "core/modules/InstalacaoDemo.h"
#include "support/ModalWatch.h"
#include "reports_in09/AnexosTestSupport.h"
#include "reports_in09/common/EmpenhosSeed.h"

#include "app/RegistraPrograma.h"
#include "core/modules/Startup.h"
#include "core/modules/TDM.h"
#include "reports_in09/common/ListagemEmpenhos.h"
#include "reports_in09/monthly/xxv/TDM_DMT25.h"
#include "reports_in09/monthly/xxv/TDM_DMT25Q3.h"
#include "reports_in09/monthly/xxv/TDmQuadroLicitacoes.h"
#include "reports_in09/monthly/xxv/TFDMT25.h"
#include "shell/main/TFrmAnexos.h"
#include "support/PdfTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace vesko;

namespace {

// The leading number reappears in the monthly PDF names: "03 - Março" ends in _03.PDF. The hub's
// month combo counts from zero, so March is index 2 and April is index 3.
const QString kMarco = QStringLiteral("03 - Março");
const QString kAbril = QStringLiteral("04 - Abril");

// Seeds the commitments that the direct Quadro III tests share. Their expected numbers and totals
// depend on that seed, so changing it means reworking these lists.
class Quadro3 : public in09test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(xxvtest::kEmpenhos)); }
};

// Prints the same March commitments with and without unit groups. Grouping changes the order as
// well as adding totals: 41, 49, 46 under their units becomes 41, 46, 49 in the plain list.
TEST_F(Quadro3, QuadroIIIGroupsByUnitOnlyWhenAsked) {
    TDM_DMT25Q3 dm;
    dm.Tag = 1;
    dm.Mes = kMarco;
    dm.Imprime(true, false, -1, true, false);
    EXPECT_EQ(preview.textos(QStringLiteral("dbNEMPG")), (QStringList{"41", "49", "46"}));
    // The group lists run in parallel: position 0 is SECRETARIA DE SAÚDE with 570,00 and 550,00,
    // position 1 is SECRETARIA DE EDUCAÇÃO with 80,00 and 200,00.
    EXPECT_EQ(preview.textos(QStringLiteral("GrupoUnidadeSomaAPAGAR")), (QStringList{"570,00", "80,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("GrupoUnidadeSomaVADEM")), (QStringList{"550,00", "200,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("GrupoUnidadeNOME_ORGAO")),
              (QStringList{"SECRETARIA DE SAÚDE", "SECRETARIA DE EDUCAÇÃO"}));

    // A fresh data module keeps the grouped print's state out of the plain one. The absence of
    // group totals afterwards also shows that preview holds the second print alone.
    TDM_DMT25Q3 semGrupo;
    semGrupo.Tag = 1;
    semGrupo.Mes = kMarco;
    semGrupo.Imprime(true, false, 1, false, false);
    EXPECT_EQ(preview.textos(QStringLiteral("dbNEMPG")), (QStringList{"41", "46", "49"}));
    EXPECT_TRUE(preview.textos(QStringLiteral("GrupoUnidadeSomaAPAGAR")).isEmpty());
}

// The suite may keep a commitment's description as RTF: Quadro III prints its text, never the
// markup, and a long one is cut after its 255th character of text.
class Quadro3Rtf : public in09test::Instalacao {
protected:
    void SetUp() override {
        inicia(QString::fromUtf8(xxvtest::kEmpenhos) +
               QStringLiteral("UPDATE DESPES SET PRODU = '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}"
                              "\\f0\\fs16 {\\b ESCOLA MUNICIPAL} JOS\\''c9 DE ALENCAR}' WHERE PKEMP = 49;\n"
                              "UPDATE DESPES SET PRODU = '{\\rtf1\\ansi {\\i ' || LPAD('', 300, 'X') || '}}' WHERE PKEMP = 46;\n"));
    }
};

// Uses the grouped March print, whose order is 41, 49, 46, so position 1 is the RTF description of
// 49 while position 0 is still plain text.
TEST_F(Quadro3Rtf, QuadroIIIPrintsAnRtfDescriptionAsItsText) {
    TDM_DMT25Q3 dm;
    dm.Tag = 1;
    dm.Mes = kMarco;
    dm.Imprime(true, false, -1, true, false);
    const QStringList historicos = preview.textos(QStringLiteral("dbHISTORICO"));
    ASSERT_GE(historicos.size(), 2);
    // Just the first two texts are compared here. The 300-character description of 46 is measured
    // further down, from the listing's own fields.
    EXPECT_EQ(historicos.mid(0, 2), (QStringList{"AQUISIÇÃO DE MATERIAL", "ESCOLA MUNICIPAL JOSÉ DE ALENCAR"}));
    // A leftover backslash or opening brace would mean that markup reached the page, so this
    // covers the long description too.
    for (const QString &h : historicos)
        EXPECT_FALSE(h.contains(u'\\') || h.contains(u'{')) << h.toStdString();

    // Reads the March rows straight from the listing, where the shortened and the full description
    // are separate fields that can be measured exactly.
    FiltroEmpenhos marco;
    marco.mes = 3;
    for (const LinhaConsulta &l : ListagemEmpenhos(marco).Le()) {
        if (l.value(QStringLiteral("NEMPG")).toInt() != 46)
            continue;
        // The stored value starts with RTF control words, so getting 255 X's shows that the markup
        // is removed before the cut. Cutting first would spend part of the 255 on markup and leave
        // fewer X's.
        EXPECT_EQ(l.value(QStringLiteral("HISTORICO")).toString(), QString(255, u'X'));
        // The full text stays available beside the shortened one, with its 300 characters.
        EXPECT_EQ(l.value(QStringLiteral("HISTORICO_COMPLETO")).toString(), QString(300, u'X'));
    }
}

// One data module makes both copies, and Tag chooses between them: 1 prints a single month and
// puts its number in the file name, 2 prints the whole year, takes no month and ends in _ANUAL.
TEST_F(Quadro3, QuadroIIIMonthlyAndYearlyCopies) {
    const struct {
        int tag;
        QString mes;
        QString pdf, lblMes, sigla, periodo;
    } casos[] = {
        {1, kMarco, QStringLiteral("VESKO_ANX25.3_03.PDF"), kMarco, QStringLiteral("ANX25.3"), kMarco},
        {2, QString(), QStringLiteral("VESKO_QUA3_ANUAL.PDF"), QString(), QStringLiteral("QUA3"),
         QStringLiteral("1 - Janeiro - Dezembro")},
    };
    for (const auto &c : casos) {
        // Names the expected PDF in any failure message, since both cases run through the same
        // assertions.
        SCOPED_TRACE(c.pdf.toStdString());
        TDM_DMT25Q3 dm;
        dm.Tag = c.tag;
        dm.Mes = c.mes;
        dm.Imprime(false, false, -1, false, false);
        // ArquivoPDF holds the path set by the print just made; the next line checks that the file
        // was really written there.
        EXPECT_EQ(ArquivoPDF, in09test::portal(c.pdf));
        EXPECT_TRUE(QFile::exists(ArquivoPDF));
        EXPECT_EQ(preview.textos(QStringLiteral("LblMes")).join(QString()), c.lblMes); // an empty label prints nothing
        EXPECT_EQ(preview.textos(QStringLiteral("Tit1")), QStringList{QStringLiteral("Empenhos por Unidade Orçamentária")});
        EXPECT_EQ(preview.textos(QStringLiteral("Tit2")), QStringList{QStringLiteral("Quadro Nº 03")});
        // March has five commitments here and the year has six. The grouping test lists three for
        // the same March because it passes true as the first argument.
        EXPECT_EQ(preview.textos(QStringLiteral("dbNEMPG")).size(), c.tag == 1 ? 5 : 6);
    }
}

// Payments of April (by hand): one line per payment order of a budget liquidation dated in April and
// paid in 2025.
//   51 CONCORRÊNCIA, invoice 000123, order 100 in two splits (300 + 200) and order 101 (50)
//   52 PREGÃO ELETRÔNICO (order 102, 70)        53 Dispensa (order 103, 20)
//   54 liquidated in April, paid in January 2026: absent
//   55 liquidated in March, paid in April: absent      56 extra-budget line: absent
const char *const kPagamentos = R"(
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 1, 'CONSTRUTORA ÁGUA LTDA', '12345678000199');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (2, 2, 'JOSÉ DA SILVA', '12345678909');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA) VALUES (701, 701, 1, 'N');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA) VALUES (702, 702, 1, 'S');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, LICIT, PROC) VALUES (51, 51, 701, 51, '2025-04-01', 900, 1, 'CONCORRÊNCIA', '10/2025');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, LICIT, PROC) VALUES (52, 52, 701, 52, '2025-04-01', 70, 2, 'PREGÃO ELETRÔNICO', '11/2025');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, LICIT) VALUES (53, 53, 701, 53, '2025-04-01', 20, 2, 'Dispensa');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, LICIT) VALUES (54, 54, 701, 54, '2025-04-01', 30, 2, 'CONVITE');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, LICIT) VALUES (55, 55, 701, 55, '2025-03-01', 30, 2, 'CONVITE');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, LICIT) VALUES (56, 56, 702, 56, '2025-04-01', 30, 2, 'CONVITE');
INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (1, 51, 1, 1);
INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (2, 52, 1, 1);
INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (3, 53, 1, 1);
INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (4, 54, 1, 1);
INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (5, 55, 1, 1);
INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (6, 56, 1, 1);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (1, 51, 1, 701, '2025-04-10', 550);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (2, 52, 1, 701, '2025-04-11', 70);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (3, 53, 1, 701, '2025-04-12', 20);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (4, 54, 1, 701, '2025-04-13', 30);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (5, 55, 1, 701, '2025-03-31', 30);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (6, 56, 1, 702, '2025-04-13', 30);
INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA) VALUES (1, 51, 1, '000123');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, ORDPG, DTLAN, VALOR) VALUES (1, 51, 1, 1, 100, '2025-04-20', 300);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, ORDPG, DTLAN, VALOR) VALUES (2, 51, 1, 1, 100, '2025-04-20', 200);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, ORDPG, DTLAN, VALOR) VALUES (3, 51, 1, 1, 101, '2025-04-28', 50);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, ORDPG, DTLAN, VALOR) VALUES (4, 52, 1, 1, 102, '2025-04-21', 70);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, ORDPG, DTLAN, VALOR) VALUES (5, 53, 1, 1, 103, '2025-04-22', 20);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, ORDPG, DTLAN, VALOR) VALUES (6, 54, 1, 1, 104, '2026-01-05', 30);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, ORDPG, DTLAN, VALOR) VALUES (7, 55, 1, 1, 105, '2025-04-05', 30);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, ORDPG, DTLAN, VALOR) VALUES (8, 56, 1, 1, 106, '2025-04-05', 30);
)";

// The match ignores case, accents and trailing words: "PREGÃO ELETRÔNICO" and "pregão presencial"
// both give PR, and "LEILAO" gives LL just as "LEILÃO" does. "Dispensa" falls to NA. The function
// is static, so this test needs neither an installation nor a data module.
TEST(ModalidadeLicitacao, CourtCodeOfTheModalityText) {
    const struct {
        const char *texto;
        const char *codigo;
    } casos[] = {
        {"CONCORRÊNCIA", "CP"}, {"Concorrencia publica", "CP"}, {"TOMADA DE PREÇOS", "TP"},
        {"Convite", "CC"},      {"CONCURSO", "CO"},             {"LEILÃO", "LL"},
        {"LEILAO", "LL"},       {"PREGÃO ELETRÔNICO", "PR"},    {"PREGAO ELETRONICO", "PR"},
        {"pregão presencial", "PR"}, {"Dispensa", "NA"},        {"", "NA"},
    };
    // The texts contain accented UTF-8 and must be decoded as such, or the accented cases would
    // reach the function garbled. The codes are plain ASCII, so Latin-1 is enough for them.
    for (const auto &c : casos)
        EXPECT_EQ(TDM_DMT25::ModalidadeLicitacao(QString::fromUtf8(c.texto)), QString::fromLatin1(c.codigo))
            << c.texto;
}

// Seeds payments in which commitments 54, 55 and 56 each miss one condition of the report, so a
// dropped filter shows up as an extra line.
class Pagamentos : public in09test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(kPagamentos)); }
};

// The month is that of the liquidation, not of the payment: 55 was paid on 5 April but liquidated
// on 31 March, so it stays out.
TEST_F(Pagamentos, XXVListsThePaymentOrdersOfTheMonthsLiquidations) {
    const auto abril = RegrasAnexos::PeriodoDoMes(kAbril, 2025);
    TDM_DMT25 dm;
    // Takes the month's label as well as its first and last dates. The four empty arguments leave
    // the list unrestricted.
    dm.Imprime({}, {}, {}, {}, kAbril, abril.dtIni, abril.DtFim);
    // The four lists below describe the same lines by position. The first line is commitment 51,
    // order 100, 500,00, CP.
    EXPECT_EQ(preview.textos(QStringLiteral("dbNEMPG")), (QStringList{"51", "51", "52", "53"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbORDPG")), (QStringList{"100", "101", "102", "103"}));
    // Order 100 has two split rows, 300 and 200, which are summed into one line of 500,00. Order
    // 101 belongs to the same liquidation but keeps its own line of 50,00.
    EXPECT_EQ(preview.textos(QStringLiteral("dbVALOR")), (QStringList{"500,00", "50,00", "70,00", "20,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbMODLICIT")), (QStringList{"CP", "CP", "PR", "NA"}));
    QStringList tipos = preview.textos(QStringLiteral("dbTIPODOC"));
    // Commitments 52 and 53 have no NOTA row, so blank document types are dropped before
    // comparing. Two NF remain because both orders of 51 repeat its one invoice.
    tipos.removeAll(QString());
    EXPECT_EQ(tipos, (QStringList{"NF", "NF"})); // the invoice of 51's liquidation
    EXPECT_EQ(preview.textos(QStringLiteral("LblMes")), QStringList{kAbril});
    EXPECT_EQ(preview.textos(QStringLiteral("Tit2")), QStringList{QStringLiteral("Demonstrativo Nº 25")});
    EXPECT_EQ(ArquivoPDF, in09test::portal(QStringLiteral("VESKO_ANX25_04.PDF")));
    // Reads the finished PDF instead of the preview, which also covers the fixed headings and the
    // creditor's name and number.
    const QString texto = test::pdfText(ArquivoPDF);
    for (const char *t : {"Instrução Normativa Nº 25 de 30 de Novembro de 2011", "ANEXO III - Demonstrativos",
                          "Quadro Sintético da Despesa Pública", "CONSTRUTORA ÁGUA LTDA", "12345678000199",
                          "000123", "500,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // These are the order numbers of the three excluded payments, searched as bare digits anywhere
    // in the PDF. A new seed value containing 104, 105 or 106, such as an amount of 104,00, would
    // break the check although the filter still worked.
    EXPECT_FALSE(texto.contains(QStringLiteral("104")));
    EXPECT_FALSE(texto.contains(QStringLiteral("105")));
    EXPECT_FALSE(texto.contains(QStringLiteral("106")));

    // The entity and the vínculo restrict the lines.
    TDM_DMT25 outra;
    // The seeded rows belong to EMPRESA 1, so asking for 2 must leave the report empty.
    outra.Imprime({}, {}, {}, QStringLiteral("2"), kAbril, abril.dtIni, abril.DtFim);
    EXPECT_TRUE(preview.textos(QStringLiteral("dbNEMPG")).isEmpty());
}

// Procedures (by hand), all completed (COMP 3) unless said:
//   1: number of 2025, 10 Apr 2025, PREGÃO, two bidders, contract with creditor 1
//   2: number of 2024, 15 Apr 2025, CONCORRÊNCIA, one bidder, contract with creditor 2
//   3: number of 2024, 10 Mar 2025 (another month)          4: 2025, April, not completed
const char *const kLicitacoes = R"(
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 1, 'CONSTRUTORA', '11111111000111');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (2, 2, 'PAPELARIA', '22222222000122');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (3, 3, 'OUTRA', '33333333000133');
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, ANO, DATAE, COMP, LICIT, PROCLIC, PROCESSO, DISCR, DTHOM) VALUES (1, 1, 1, 2025, '2025-04-10', '3', 'PREGÃO', '001/2025', 'P-10', 'MERENDA', '2025-04-12');
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, ANO, DATAE, COMP, LICIT, PROCLIC, PROCESSO, DISCR) VALUES (2, 2, 1, 2024, '2025-04-15', '3', 'CONCORRÊNCIA', '009/2024', 'P-90', 'ESCOLA');
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, ANO, DATAE, COMP, LICIT, PROCLIC, PROCESSO, DISCR) VALUES (3, 3, 1, 2024, '2025-03-10', '3', 'CONVITE', '010/2024', 'P-91', 'PONTE');
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, ANO, DATAE, COMP, LICIT, PROCLIC, PROCESSO, DISCR) VALUES (4, 4, 1, 2025, '2025-04-20', '1', 'PREGÃO', '002/2025', 'P-11', 'ABERTA');
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC) VALUES (1, 'L1', 1);
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC) VALUES (2, 'L2', 2);
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC) VALUES (3, 'L3', 3);
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC) VALUES (4, 'L4', 4);
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, NUMLIC, CODIF, VALCON) VALUES (1, '1/2025', 'L1', 1, 1000);
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, NUMLIC, CODIF, VALCON) VALUES (2, '2/2025', 'L2', 2, 2000);
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, NUMLIC, CODIF, VALCON) VALUES (3, '3/2025', 'L3', 2, 3000);
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, NUMLIC, CODIF, VALCON) VALUES (4, '4/2025', 'L4', 2, 4000);
INSERT INTO PROLIC (PK_PROLIC, NUMLIC, CODIF) VALUES (1, 1, 1);
INSERT INTO PROLIC (PK_PROLIC, NUMLIC, CODIF) VALUES (2, 1, 3);
INSERT INTO PROLIC (PK_PROLIC, NUMLIC, CODIF) VALUES (3, 2, 2);
)";

// Seeds four procedures so that each quadro keeps exactly one for April: 3 fails on the month and
// 4 on completion.
class Licitacoes : public in09test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(kLicitacoes)); }
};

// Both quadros ask for procedures dated in the month and completed; the procedure's own year
// separates them. Number 001/2025 goes to Quadro I, and 009/2024, though dated 15 April 2025, goes
// to Quadro II.
TEST_F(Licitacoes, QuadrosIAndIISplitTheMonthsProceduresByTheirYear) {
    const auto abril = RegrasAnexos::PeriodoDoMes(kAbril, 2025);
    TDM_DMT25Q1 q1;
    q1.Imprime({}, {}, {}, {}, kAbril, abril.dtIni, abril.DtFim);
    // Procedure 1 prints one line per bidder, hence the repeated number.
    EXPECT_EQ(preview.textos(QStringLiteral("dbPROCLIC")), (QStringList{"001/2025", "001/2025"}));
    // dbINSMF is the bidder's number and changes from line to line; dbINSMF_1 is the contracted
    // creditor's and repeats. The modality appears once for both lines.
    EXPECT_EQ(preview.textos(QStringLiteral("dbINSMF")), (QStringList{"11111111000111", "33333333000133"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbINSMF_1")), (QStringList{"11111111000111", "11111111000111"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbLICIT")), QStringList{QStringLiteral("PREGÃO")});
    EXPECT_EQ(preview.textos(QStringLiteral("Tit2")), QStringList{QStringLiteral("Quadro Nº 01")});
    EXPECT_EQ(ArquivoPDF, in09test::portal(QStringLiteral("VESKO_QUA1_04.PDF")));

    TDM_DMT25Q2 q2;
    // This module's entry point is spelled IMprimir, unlike Imprime in the others, but takes the
    // same seven arguments.
    q2.IMprimir({}, {}, {}, {}, kAbril, abril.dtIni, abril.DtFim);
    EXPECT_EQ(preview.textos(QStringLiteral("dbPROCLIC")), QStringList{QStringLiteral("009/2024")});
    // The contract refers to 'L2', not to procedure number 2; CADLICITACAO pairs the two.
    // Following that link gives contract 2/2025, worth 2000.
    EXPECT_EQ(preview.textos(QStringLiteral("dbVALCON")), QStringList{QStringLiteral("2.000,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("Tit1")),
              QStringList{QStringLiteral("Licitações de Exercícios Anteriores com Execução no Exercício por "
                                         "Unidade Orçamentária e Modalidade")});
    EXPECT_EQ(ArquivoPDF, in09test::portal(QStringLiteral("VESKO_QUA2_04.PDF")));
}

// The four open from the hub's own tables through the program's registration.
class PeloHub : public in09test::Instalacao {
protected:
    // Clears the form and module registries before RegistraPrograma fills them, so the forms
    // opened by these tests are the ones the program itself registers.
    void SetUp() override {
        inicia(QString::fromUtf8(xxvtest::kEmpenhos));
        vesko::forms::unregisterAllForms();
        vesko::startup::unregisterAllModules();
        RegistraPrograma();
    }
    // The hub is destroyed first, while its surroundings still exist, and FrmAnexos is then
    // cleared so that it doesn't dangle. The base TearDown has to be called explicitly because
    // this override replaces it.
    void TearDown() override {
        hub.reset();
        FrmAnexos = nullptr;
        vesko::forms::unregisterAllForms();
        vesko::startup::unregisterAllModules();
        in09test::Instalacao::TearDown();
    }
    // Owns the hub, while FrmAnexos merely points at it. It stays null in tests that don't build
    // their own hub.
    std::unique_ptr<TFrmAnexos> hub;
};

// Positions 19 to 21 of the monthly list must lead to these forms, with these titles and files.
// The three leading spaces are part of the title text.
TEST_F(PeloHub, EveryMemberPrintsFromTheMonthlyList) {
    const struct {
        int indice;
        const char *alvo, *titulo, *pdf;
    } casos[] = {
        {19, "TFDMT25", "   DMT25", "VESKO_ANX25_04.PDF"},
        {20, "TFDMT25Q1", "   QDR01", "VESKO_QUA1_04.PDF"},
        {21, "TFDMT25Q2", "   QDR02", "VESKO_QUA2_04.PDF"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.alvo);
        // Stops here if the list has been reordered, because the same index would then open a
        // different form.
        ASSERT_EQ(RegrasAnexos::ItensMensais().at(c.indice).alvo, QString::fromLatin1(c.alvo));
        // The callback receives the open dialog, so the title is checked before printing; the file
        // is checked once the call has returned.
        in09test::abreDoHub(c.indice, kAbril, [&](QDialog &d) {
            EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("PnTitulo"))->text(), QString::fromLatin1(c.titulo));
            in09test::imprime(d);
        });
        EXPECT_EQ(ArquivoPDF, in09test::portal(QString::fromLatin1(c.pdf)));
        EXPECT_TRUE(QFile::exists(ArquivoPDF));
    }
}

// Quadro III reads its month and vínculo from the hub, so the test fills in the hub's controls
// instead of passing values.
TEST_F(PeloHub, QuadroIIITakesTheHubsMonthAndVinculo) {
    hub = std::make_unique<TFrmAnexos>();
    // The global must point at this hub before the form opens. The tag is set before FormShow, and
    // the month change is then signalled by hand after the index is set.
    FrmAnexos = hub.get();
    hub->setTag(RegrasAnexos::Mensais);
    hub->FormShow();
    hub->cboMes->setCurrentIndex(2);
    hub->cboMesChange();
    hub->editvincpre->setText(QStringLiteral("A.1"));
    const int indice = 22;
    ASSERT_EQ(RegrasAnexos::ItensMensais().at(indice).alvo, QStringLiteral("TFDMT25Q3"));
    // Must be registered before ImprimeItem, which doesn't return while the modal form is open.
    vesko::test::quandoModalAbrir<QDialog>([&](QDialog &modal) {
        QDialog *d = &modal;
        EXPECT_FALSE(d->findChild<QCheckBox *>(QStringLiteral("ORC"))->isChecked());
        // An index of -1 means that no order is selected when the form opens.
        EXPECT_EQ(d->findChild<QComboBox *>(QStringLiteral("CHORDEM"))->currentIndex(), -1);
        in09test::imprime(*d);
        // Closing the dialog ends its modal loop and lets ImprimeItem return to the checks below.
        d->reject();
    });
    hub->ImprimeItem(RegrasAnexos::NomePaginaMensais(), indice);
    // Vínculo A.1 narrows March's commitments to 41 alone, which shows that the hub's field
    // reached the query.
    EXPECT_EQ(preview.textos(QStringLiteral("dbNEMPG")), QStringList{QStringLiteral("41")});
    EXPECT_EQ(preview.textos(QStringLiteral("LblMes")), QStringList{kMarco});
    EXPECT_EQ(ArquivoPDF, in09test::portal(QStringLiteral("VESKO_ANX25.3_03.PDF")));
}

// The same form is also listed among the demonstratives, where it prints the yearly copy under
// _ANUAL, with no month label.
TEST_F(PeloHub, QuadroIIIPrintsTheYearFromTheDemonstrativesList) {
    const QList<RegrasAnexos::Item> &itens = RegrasAnexos::ItensDemonstrativos();
    // Looked up by target, so the entry's position in this list doesn't matter. The assertion
    // below must come before the iterator is dereferenced.
    const auto it = std::find_if(itens.cbegin(), itens.cend(),
                                 [](const RegrasAnexos::Item &i) { return i.alvo == QLatin1String("TFDMT25Q3"); });
    ASSERT_NE(it, itens.cend());
    RegrasAnexos::Filtros f;
    f.codEmpresa = QStringLiteral("1");
    f.nomeEmpresa = QStringLiteral("PREFEITURA DE TESTE");
    vesko::test::quandoModalAbrir<QDialog>([&](QDialog &modal) {
        QDialog *d = &modal;
        d->findChild<QCheckBox *>(QStringLiteral("CkGrup"))->setChecked(true);
        in09test::imprime(*d);
        d->reject();
    });
    // The item and the filters together become the form's fields; the company name set above comes
    // back in the printed field cli.
    vesko::forms::openForm(it->alvo, RegrasAnexos::CamposPara(*it, f));
    EXPECT_EQ(preview.textos(QStringLiteral("cli")), QStringList{QStringLiteral("PREFEITURA DE TESTE")});
    EXPECT_TRUE(preview.textos(QStringLiteral("LblMes")).join(QString()).isEmpty());
    EXPECT_EQ(preview.textos(QStringLiteral("dbNEMPG")).size(), 6);
    EXPECT_EQ(ArquivoPDF, in09test::portal(QStringLiteral("VESKO_QUA3_ANUAL.PDF")));
}

TEST_F(PeloHub, QuadroIIIRestoreAsksUnderItsCaptionAndClosesOnlyAfterDeleting) {
    const QString modelo = TDmRelatorioIN09::CaminhoModelo(QStringLiteral("T25Q3.RTM"));
    // The timer fires once exec starts its event loop, so the restore click happens on a visible
    // dialog. Capturing by reference works because exec keeps this scope alive until then. A
    // dialog that stayed open has to be rejected, or exec would never return.
    const auto abre = [&](bool &fechou) {
        TFDMT25Q3 d;
        QTimer::singleShot(0, [&] {
            d.RestaurarLayoutPadro1Click();
            fechou = !d.isVisible();
            if (d.isVisible())
                d.reject();
        });
        d.exec();
    };
    // Starts as true so that the false expected below can come only from the handler having run.
    bool fechou = true;
    abre(fechou); // no template: nothing happens
    EXPECT_FALSE(fechou);
    // The pass without a template shows one dialog, which takes position 0 in the accumulated
    // list.
    EXPECT_EQ(dialogs.texts().size(), 1);

    // One byte is enough, since the template is deleted here and never loaded.
    QFile f(modelo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    abre(fechou);
    EXPECT_TRUE(fechou);
    EXPECT_FALSE(QFile::exists(modelo));
    // The count carries on from the first pass: 1 + 2 = 3, so positions 1 and 2 belong to this
    // one, and the last announces the restored layout.
    ASSERT_EQ(dialogs.shown.size(), 3);
    EXPECT_EQ(dialogs.shown[1].message.caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(dialogs.shown[2].message.caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(dialogs.shown[2].message.text, QStringLiteral("Layout Padrão Restaurado!"));
}

// The demonstration databases of 2025: April's payments, procedures and commitments print.
TEST(DemoXXV, TheFourPrintOnTheDemoDatabases) {
    // This test has no fixture, so it creates the installation, registers the reports and sets up
    // the dialog and preview fakes itself, all before the first print.
    test::InstalacaoDemo demo;
    ASSERT_TRUE(demo.erros.isEmpty()) << demo.erros.join('\n').toStdString();
    RegistraRelatoriosIN09();
    test::FakeDialogService dialogs;
    in09test::FakePreview preview;
    in09test::abreDoHub(19, kAbril, in09test::imprime);
    const QStringList empenhos = preview.textos(QStringLiteral("dbNEMPG"));
    const QStringList modalidades = preview.textos(QStringLiteral("dbMODLICIT"));
    // The loop below indexes both lists with one counter, so unequal sizes must stop the test
    // here.
    ASSERT_EQ(empenhos.size(), modalidades.size());
    // Keeps the commitments whose number starts with 860 and pairs each with its modality code, so
    // other demo payments in April don't affect the comparison.
    QStringList demo86;
    for (int i = 0; i < empenhos.size(); ++i)
        if (empenhos[i].startsWith(QLatin1String("860")))
            demo86 << empenhos[i] + QLatin1Char(' ') + modalidades[i];
    EXPECT_EQ(demo86, (QStringList{"8601 CP", "8602 PR", "8603 NA"}));
    in09test::abreDoHub(20, QStringLiteral("01 - Janeiro"), in09test::imprime);
    EXPECT_FALSE(preview.textos(QStringLiteral("dbPROCLIC")).isEmpty());
    in09test::abreDoHub(21, kAbril, in09test::imprime);
    // Quadro III takes the month from the hub itself.
    TFrmAnexos hub;
    // The global points at a local object, so it is cleared again after the print, before the hub
    // goes out of scope.
    FrmAnexos = &hub;
    hub.setTag(RegrasAnexos::Mensais);
    hub.FormShow();
    hub.cboMes->setCurrentIndex(3);
    hub.cboMesChange();
    // Queued first because ImprimeItem blocks; it fires inside the form's modal loop, where
    // activeModalWidget finds the form. If none is open, the assertion leaves the lambda before d
    // is used.
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<QCheckBox *>(QStringLiteral("CkGrup"))->setChecked(true);
        in09test::imprime(*d);
        d->reject();
    });
    hub.ImprimeItem(RegrasAnexos::NomePaginaMensais(), 22);
    FrmAnexos = nullptr;
    const QStringList reforcos = preview.textos(QStringLiteral("dbREFORCO"));
    EXPECT_TRUE(reforcos.contains(QStringLiteral("5.000,00")));
    // At least two units must appear, which is why CkGrup was ticked before printing.
    EXPECT_GE(preview.textos(QStringLiteral("GrupoUnidadeCODLO")).size(), 2);
    // The suffix follows the month of each print: 01 for Quadro I, printed for January, and 04 for
    // the other three.
    for (const char *f : {"VESKO_ANX25_04.PDF", "VESKO_QUA1_01.PDF", "VESKO_QUA2_04.PDF", "VESKO_ANX25.3_04.PDF"})
        EXPECT_TRUE(QFile::exists(in09test::portal(QString::fromLatin1(f)))) << f;
}

} // namespace
