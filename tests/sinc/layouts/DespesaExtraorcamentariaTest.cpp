#include "sinc/layouts/LayoutTestSupport.h"
#include "sinc/layouts/revenue/GeraDespesaExtraorcamentaria.h"
#include "sinc/writer/SincFormatos.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using layouttest::LayoutRun;

namespace {

// Payments of three commitments on extra-budget accounts of the town hall:
// - 7001: income tax retained (218810102), two fiscal notes, a retention paid with the split, the
//   liquidator in force on the payment date, and a receipt whose liquidation carries a payroll id.
//   Its two notes give one record in every year, the first note's number, kind, key and date with
//   both notes' amount (150.00): 2023 and 2024 would write the payment once per note, its number
//   repeated and its amount stated twice, so their expected files hold one record where one per
//   note would be read;
// - 7002: a payable remainder ('3211', RPROC 'S') reversed, whose liquidation is a receipt;
// - 7004: a retention brought from a 2022 commitment, a creditor of type 03 without document and a
//   note of a kind the court does not list.
const char *const kDespesa = R"SQL(
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, INSMF) VALUES (1, 1, 100, '01', '12.345.678/0001-95');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, INSMF) VALUES (3, 1, 300, '03', NULL);
INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO, BALCO_TCE, FONTE_STN, CODLO_EX)
VALUES (1, 1, 1, 1, '3232.1', '218810102', '1.500.0000', '020101');
INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO, BALCO_TCE, FONTE_STN)
VALUES (2, 1, 2, 1, '3211.9', '218810301', '1.501');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FK_EXTRA, FICHA_EXTRA, RPROC, FONTE_STN, FONINDUSO, FONGRUPO)
VALUES (1, 1, 801, 1, 'S', '3232.1', 1, 1, 'N', '1.500', '1', '500');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FK_EXTRA, FICHA_EXTRA, RPROC, FONTE_STN, FONINDUSO, FONGRUPO)
VALUES (2, 1, 802, 1, 'S', '3211.1', 2, 2, 'S', '1.501', '1', '501');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, FK_DESDIS, FK_DESFOR, CODIF, PRODU)
VALUES (11, 1, 7001, 801, 31, '{ANO}-01-05', 1, 1, 100, 'Recolhimento do IRRF - janeiro');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, FK_DESDIS, FK_DESFOR, CODIF, PRODU, BALCO_CREDITO,
                    ANO_RESTO, FRI, FRG)
VALUES (12, 1, 7002, 802, 32, '{ANO}-01-06', 2, 3, 300, 'Restos a pagar de obras', '531700000', '2022', '1', '501');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, FK_DESDIS, FK_DESFOR, CODIF, PRODU)
VALUES (14, 1, 7004, 801, 34, '{ANO}-01-07', 1, 3, 300, 'Retenção de exercício anterior');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, DOC) VALUES (11, 1, 7001, 1, 801, '{ANO}-01-10', 'NOTA');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, DOC) VALUES (12, 1, 7002, 1, 802, '{ANO}-01-11', 'RECIBO');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE) VALUES (14, 1, 7004, 1, 801, '{ANO}-01-12');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, FOLHA_ID_UNIDADE) VALUES (19, 1, 9000, 1, 801, '{ANO}-01-02', 'UN-7');
INSERT INTO VIEWLIQ_DOCFISCAL (PK_VIEWLIQ_DOCFISCAL, DB, FK_VIEWLIQ, PKEMP, NUMSUB, DATADOC, VALORDOC, TIPODOC)
VALUES (1, 1, 12, 7002, 1, '{ANO}-01-11', 500.00, 5);
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, TIPO_PB, NFE_CHAVE_ACESSO, VALOR)
VALUES (1, 1, 7001, 1, '123', '1', '{ANO}-01-09', '01', '21250106346178000175550010000001231000001231', 100.00);
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, TIPO_PB, NFE_CHAVE_ACESSO, VALOR)
VALUES (2, 1, 7001, 1, '124', '1', '{ANO}-01-10', '01', '21250106346178000175550010000001241000001241', 50.00);
INSERT INTO NOTA (PK_NOTA, DB, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, TIPO_PB, VALOR)
VALUES (3, 1, 7004, 1, '9', '1', '{ANO}-01-12', '55', 30.00);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ID, PKEMP, NUMSUB, DTLAN, VALOR, CODRETPAGO)
VALUES (1, 1, 501, 7001, 1, '{ANO}-01-20', 150.00, 7);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ID, PKEMP, NUMSUB, DTLAN, VALOR, CODRETPAGO)
VALUES (2, 1, 502, 7002, 1, '{ANO}-02-05', -500.00, NULL);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ID, PKEMP, NUMSUB, DTLAN, VALOR, CODRETPAGO)
VALUES (4, 1, 504, 7004, 1, '{ANO}-02-07', 30.00, 8);
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, DB, PKEMP, NUMSUB, CODRETENCAO, CODRETPAGO, RECEIT, VALOR)
VALUES (1, 1, 7001, 1, 9, 7, 57, 15.00);
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, DB, PKEMP, NUMSUB, CODRETENCAO, CODRETPAGO, RECEIT, VALOR)
VALUES (2, 1, 7004, 1, 10, 8, NULL, 5.00);
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, DB, CODRETENCAO, RECEIT_ANT, ANO_EMPENHO)
VALUES (1, 1, 10, 40, '2022');
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, DTLAN, VAREC, PKEMP, NUMSUB) VALUES (41, 1, 57, '{ANO}-01-02', 15.00, 9000, 1);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, PODER, ORGAO, UNIDADE, CODAUDESP, LIQUIDANTE_CPF)
VALUES (1, 1, '020101', '02', '01', '001', '101', '123.123.123-12');
INSERT INTO TABUNIDADE_LIQUIDANTE (PK_TABUNIDADE_LIQUIDANTE, DB, FK_TABUNIDADE, PODER, ORGAO, UNIDADE, DT_INICIO, DT_FIM,
                                   LIQUIDANTE_CPF)
VALUES (1, 1, 1, '02', '01', '001', '{ANO}-01-01', '{ANO}-01-31', '321.321.321-32');
)SQL";

// A payment of the fund, whose entity has no liquidator anywhere, to a company without document.
const char *const kErros = R"SQL(
UPDATE TABEMPRESA SET CPF_AUTORID = NULL WHERE EMPRESA = 2;
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, INSMF) VALUES (2, 1, 200, '02', NULL);
INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO, BALCO_TCE, FONTE_STN) VALUES (3, 1, 3, 2, '3233.1', '218810199', '1.600');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FK_EXTRA, FICHA_EXTRA, RPROC, FONTE_STN, FONINDUSO, FONGRUPO)
VALUES (3, 1, 803, 2, 'S', '3233.1', 3, 3, 'N', '1.600', '1', '600');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, FK_DESDIS, FK_DESFOR, CODIF, PRODU)
VALUES (13, 1, 7003, 803, 33, '{ANO}-01-05', 3, 2, 200, 'Consignação');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE) VALUES (13, 1, 7003, 1, 803, '{ANO}-01-10');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (5, 1, 505, 7003, 1, '{ANO}-02-08', 20.00);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (6, 1, 506, 7003, 1, '{ANO}-02-09', 25.00);
)SQL";

class DespesaExtraGolden : public ::testing::TestWithParam<int> {};

TEST_P(DespesaExtraGolden, FileMatches) {
    const int ano = GetParam();
    LayoutRun r(ano, QString::fromUtf8(kDespesa));
    GeraDespesaExtraorcamentaria layout(r.conn, ano);
    layouttest::expectGolden(
        r.gera(layout),
        QStringLiteral("despesa_extraorcamentaria/%1/despesa_extraorcamentaria.xml").arg(ano));
    EXPECT_EQ(r.status(), int(StatusArquivo::Gerado));
    EXPECT_TRUE(r.sink.rows.isEmpty());
}

// A missing liquidator or creditor document rejects the file in every year; one row per commitment
// and per creditor however many payments carry the problem.
TEST_P(DespesaExtraGolden, MissingLiquidatorAndCreditorRejectTheFile) {
    const int ano = GetParam();
    LayoutRun r(ano, QString::fromUtf8(kDespesa) + QString::fromUtf8(kErros));
    GeraDespesaExtraorcamentaria layout(r.conn, ano);
    r.gera(layout);
    EXPECT_FALSE(r.existe(layout.NomeArquivo()));
    EXPECT_EQ(r.status(), int(StatusArquivo::Rejeitado));
    ASSERT_EQ(r.sink.rows.size(), 2);
    EXPECT_EQ(r.sink.rows[0].SEQ, 15);
    EXPECT_EQ(r.sink.rows[0].TIPO, QStringLiteral("DESPESA EXTRA"));
    EXPECT_EQ(r.sink.rows[0].ID, QStringLiteral("33"));
    EXPECT_EQ(r.sink.rows[0].ERRO, QStringLiteral("CPF do Liquidante Não Configurado para Entidade: 2"));
    EXPECT_EQ(
        r.sink.rows[0].SOLUCAO,
        QStringLiteral("Configure nesse módulo: Relacionamento Unidade Orçamentária, campo Cpf Liquidante"));
    EXPECT_EQ(r.sink.rows[1].ID, QStringLiteral("200"));
    EXPECT_EQ(r.sink.rows[1].ERRO, QStringLiteral("CPF/CNPJ do credor/fornecedor não informado: 200"));
    EXPECT_EQ(
        r.sink.rows[1].SOLUCAO,
        QStringLiteral("Informe no módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores"));
}

// The officer of a payment is the liquidator whose period holds its date. When the unit's
// liquidator register cannot be read (a code part blank on the period or on the unit, a period
// without start or without CPF, the unit's local code lost) the officer is not known:
// the file must not send the unit's stored CPF or the entity's authority in that person's place,
// but name the missing CPF and be refused. Each shape either leaves every officer as the unchanged
// register gives it or refuses the file with that row.
TEST_P(DespesaExtraGolden, AnOfficerRegisterTheFileCannotReadIsNamedNotReplaced) {
    const int ano = GetParam();
    const auto cpfs = [](const QByteArray &xml) {
        QStringList l;
        const QRegularExpression re(QStringLiteral("<cpf_ordenador>([^<]*)</cpf_ordenador>"));
        for (auto it = re.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
            l << it.next().captured(1);
        return l;
    };
    QStringList base;
    {
        LayoutRun r(ano, QString::fromUtf8(kDespesa));
        GeraDespesaExtraorcamentaria layout(r.conn, ano);
        base = cpfs(r.gera(layout));
        ASSERT_TRUE(base.contains(QStringLiteral("32132132132")));
    }
    const char *const formas[] = {
        "UPDATE TABUNIDADE_LIQUIDANTE SET PODER = '  '",
        "UPDATE TABUNIDADE_LIQUIDANTE SET ORGAO = NULL",
        "UPDATE TABUNIDADE SET UNIDADE = ''",
        "UPDATE TABUNIDADE SET PODER = NULL",
        "UPDATE TABUNIDADE_LIQUIDANTE SET DT_INICIO = NULL",
        "UPDATE TABUNIDADE_LIQUIDANTE SET LIQUIDANTE_CPF = '   '",
        // The unit's local code lost: the account's unit is not found, and the entity's authority
        // must not stand in for its liquidator.
        "UPDATE TABUNIDADE SET CODLO = NULL",
        // Tied by its code alone, the period is still read.
        "UPDATE TABUNIDADE_LIQUIDANTE SET FK_TABUNIDADE = NULL",
    };
    for (const char *forma : formas) {
        SCOPED_TRACE(forma);
        LayoutRun r(ano, QString::fromUtf8(kDespesa) + QString::fromUtf8(forma) + QStringLiteral(";\n"));
        GeraDespesaExtraorcamentaria layout(r.conn, ano);
        const QStringList depois = cpfs(r.geraMesmoRecusado(layout));
        if (depois == base)
            continue;
        EXPECT_EQ(r.status(), int(StatusArquivo::Rejeitado)) << depois.join(u' ').toStdString();
        bool nomeado = false;
        for (const SincErrorRow &e : r.sink.rows)
            nomeado = nomeado || (e.ID == QStringLiteral("31") && e.ERRO.startsWith(QStringLiteral("CPF do Liquidante")));
        EXPECT_TRUE(nomeado);
    }
}

INSTANTIATE_TEST_SUITE_P(Anos, DespesaExtraGolden, ::testing::Values(2023, 2024, 2025));

// An extra-budget allocation without an account (NULL or blank) is a payment the suite holds whose
// court account cannot be told: it is written, named, and its file refused, never left out; an
// allocation of 3237 stays out.
TEST(DespesaExtraorcamentaria, AnAllocationWithoutAccountIsNamedAndAnAccountOf3237LeftOut) {
    layouttest::contaDaFichaExtra<GeraDespesaExtraorcamentaria>(
        kDespesa, "UPDATE DESDIS SET BALCO = %1 WHERE PK_DESDIS = 2;", "RESTOS A PAGAR DE OBRAS", "RECOLHIMENTO DO IRRF",
        "Conta contábil da ficha extraorçamentária não informada");
}

TEST(DespesaExtraorcamentaria, AnAllocationWithoutItsExtraBudgetAccountIsNamedNotLeftOut) {
    layouttest::vinculoDaContaExtra<GeraDespesaExtraorcamentaria>(
        kDespesa, "UPDATE DESDIS SET FK_EXTRA = %1, FICHA_EXTRA = %1 WHERE PK_DESDIS = 2;", "RESTOS A PAGAR DE OBRAS",
        "RECOLHIMENTO DO IRRF", "Cadastro não encontrado: conta extraorçamentária da ficha 802");
}

// From 2025 a payment reaches its ficha through its commitment's FK_DESDIS: the remainder 7002 whose
// commitment lacks it is named by this file when the ficha of its number is an extra-budget one this
// file holds, never left out; by a budget ficha's or an account of 3237's number it is not this file's.
TEST(DespesaExtraorcamentaria, APaymentWhoseCommitmentLinksNoFichaIsNamedByItsFichasKind) {
    const struct {
        const char *sql;
        bool nomeado;
    } casos[] = {
        {"UPDATE DESPES SET FK_DESDIS = NULL WHERE PK_DESPES = 12;", true},
        {"UPDATE DESPES SET FK_DESDIS = NULL WHERE PK_DESPES = 12; UPDATE DESDIS SET EXTRA = 'N' WHERE PK_DESDIS = 2;",
         false},
        {"UPDATE DESPES SET FK_DESDIS = NULL WHERE PK_DESPES = 12; UPDATE DESDIS SET BALCO = '3237.1' WHERE PK_DESDIS = 2;",
         false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        LayoutRun r(2025, QString::fromUtf8(kDespesa) + QString::fromUtf8(c.sql));
        GeraDespesaExtraorcamentaria layout(r.conn, 2025);
        const QByteArray bytes = r.geraMesmoRecusado(layout);
        QStringList nomeados;
        for (const SincErrorRow &e : r.sink.rows)
            if (e.ERRO.contains(QStringLiteral("movimento do período fora de despesa_extraorcamentaria.xml")))
                nomeados << e.ID;
        EXPECT_EQ(nomeados, c.nomeado ? QStringList{QStringLiteral("ficha do empenho 12")} : QStringList());
        if (c.nomeado)
            EXPECT_EQ(r.status(), int(StatusArquivo::Rejeitado));
        // The other payments are written still.
        EXPECT_TRUE(bytes.contains("RECOLHIMENTO DO IRRF"));
    }
}

// A payment number longer than the court's width keeps the width, and the cut is reported on the
// record instead of passing silently as another payment's number.
TEST(DespesaExtraorcamentaria, PaymentNumberCutToTheWidthIsReported) {
    LayoutRun r(
        2025, QString::fromUtf8(kDespesa) +
                  // The retention is paid with the split by their common CODRETPAGO.
                  QStringLiteral("UPDATE RATEIO_PAGAMENTO SET ID = 1234567890, CODRETPAGO = 77 WHERE ID = 501;"
                                 "UPDATE DESSUB_RETENCAO SET CODRETPAGO = 77 WHERE PK_DESSUB_RETENCAO = 1;"));
    GeraDespesaExtraorcamentaria layout(r.conn, 2025);
    const QByteArray bytes = r.gera(layout);
    EXPECT_TRUE(bytes.contains("<numero_pagamento_extra>12345678907</numero_pagamento_extra>"));
    EXPECT_EQ(r.status(), int(StatusArquivo::Gerado));
    ASSERT_EQ(r.sink.rows.size(), 1);
    EXPECT_EQ(r.sink.rows[0].TIPO, QStringLiteral("DESPESA EXTRA"));
    EXPECT_EQ(r.sink.rows[0].ID,
              QStringLiteral("numero_pagamento_extra: empenho 31, pagamento 123456789077"));
}

TEST(DespesaExtraorcamentaria, KindOfFiscalDocumentPerYear) {
    struct Caso {
        const char *doc, *tipodoc, *tipoPb, *t2025, *t2023;
    };
    const Caso casos[] = {
        {"RECIBO", "5", "01", "10", "10"}, {"RECIBO", "43", "", "10", "10"}, {"RECIBO", "7", "01", "9", "09"},
        {"recibo ", "19", "", "10", "10"}, {"NOTA", "", "00", "0", "00"},    {"NOTA", "", "01", "1", "01"},
        {"NOTA", "", "02", "2", "02"},     {"", "", "06", "4", "04"},        {"", "", "07", "5", "05"},
        {"", "", "08", "6", "06"},         {"", "", "13", "7", "07"},        {"", "", "15", "8", "08"},
        {"", "", "16", "10", "10"},        {"", "", "17", "10", "10"},       {"", "", "55", "0", "00"},
        {"", "", "", "0", "00"},           {"", "", "0123", "1", "01"},
    };
    for (const Caso &c : casos) {
        const QString doc = QString::fromLatin1(c.doc), tipodoc = QString::fromLatin1(c.tipodoc),
                      pb = QString::fromLatin1(c.tipoPb);
        EXPECT_EQ(SincFormato::tipoNota(doc, tipodoc, pb, false), QLatin1String(c.t2025))
            << c.tipoPb;
        EXPECT_EQ(SincFormato::tipoNota(doc, tipodoc, pb, false), QLatin1String(c.t2025))
            << c.tipoPb;
        EXPECT_EQ(SincFormato::tipoNota(doc, tipodoc, pb, true), QLatin1String(c.t2023))
            << c.tipoPb;
    }
}

} // namespace
