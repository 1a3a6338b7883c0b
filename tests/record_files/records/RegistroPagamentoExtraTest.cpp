// Records 11, 7 and 8 against lines written by hand from the extra-budget payment and retention
// layouts: a consignment paid on (part A) with its retention of three detail rows, a payment of a
// court account 1138108 (part C) and of a carried-over commitment (part B), with option 2 off and on.
#include "record_files/records/RegistroPagamentoExtra.h"

#include "record_files/RecordFilesTestSupport.h"

#include <gtest/gtest.h>

using recordtest::linha;

namespace {

// Commitment 50 of entity 1 (liquidation 1 of February) had 12,00 withheld for ISS, booked by the
// revenue entry 700 in three rows (creditors 8 person, 9 extraordinary, 10 managing unit); the
// consignment allocation 7100 pays it on with order 601 (split 900). Order 602 pays the court
// account 113810801 for liquidation LQ1900050001; order 603 a commitment of 2018 carried over in
// allocation 8100.
const char *kSeed = R"(
UPDATE TABEMPRESA SET COD_SAE_MUN = '777' WHERE EMPRESA = 1;
INSERT INTO DESFOR (CODIF, NOME, CODTIP) VALUES (7, 'BANCO DO MUNICIPIO', '02');
INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (8, 'JOSE', '01', '123.456.789-09');
INSERT INTO DESFOR (CODIF, NOME, CODTIP, CODIGO_SAE) VALUES (9, 'EXTRAORDINARIO', '10', ' EXTRA9 ');
INSERT INTO DESFOR (CODIF, NOME, CODTIP, CODIGO_SAE) VALUES (10, 'UNIDADE', '11', 'UG10');
INSERT INTO DESFOR_BANCO (PK_DESFOR_BANCO, CODIF, BANCO, AGENCIA, CONTA, PADRAO, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA)
VALUES (1, 8, '237', '0099', '123', 'N', 5, 1);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, DV_CONTA_XML, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA)
VALUES (90, 1, '001', '1234', '5', '98765', 'X', 1, 2);
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_QUVA, BALCO_TCE) VALUES (90, 1, '31120001', '111110100');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO_TCE) VALUES (7100, 1, 'S', '020101', '218810108');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO_TCE) VALUES (7200, 1, 'S', '020101', '113810801');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, CODLO, BALCO_TCE) VALUES (8100, 1, 'S', 'S', '020101', '632100000');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, CATEC, PRODU)
VALUES (50, 1, 5, DATE '2019-01-05', 100, 8, '3.3.90.39.00', 'SERVICO');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, PRODU) VALUES (60, 7100, 6, DATE '2019-03-01', 12, 7, 'ISS RETIDO');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, PRODU) VALUES (61, 7200, 7, DATE '2019-03-01', 7.5, 7, 'TARIFA');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, PRODU, CODLO_ANT)
VALUES (62, 8100, 8, DATE '2018-06-01', 20, 8, 'RESTOS', '020601');
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (50, 1, 1, DATE '2019-02-10', 100);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE) VALUES (50, 1, 1, DATE '2019-02-10');
INSERT INTO RECEIT (PK_RECEIT, NLANC, PKEMP, NUMSUB, DTLAN, VAREC, CODIF) VALUES (1, 700, 50, 1, DATE '2019-03-02', 5, 8);
INSERT INTO RECEIT (PK_RECEIT, NLANC, PKEMP, NUMSUB, DTLAN, VAREC, CODIF) VALUES (2, 700, 50, 1, DATE '2019-03-02', 4, 9);
INSERT INTO RECEIT (PK_RECEIT, NLANC, PKEMP, NUMSUB, DTLAN, VAREC, CODIF) VALUES (3, 700, 50, 1, DATE '2019-03-02', 3, 10);
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, CODRETENCAO, CODRETPAGO, RECEIT, VALOR)
VALUES (1, 60, 1, 1, 900, 700, 12);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, ORDPG) VALUES (9101, 60, 1, DATE '2019-03-15', 601);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, ORDPG) VALUES (9102, 61, 1, DATE '2019-03-20', 602);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, ORDPG) VALUES (9103, 62, 1, DATE '2019-03-25', 603);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (1, 60, 1, 601, 'S');
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (2, 61, 1, 602, 'S');
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (3, 62, 1, 603, 'S');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (601, 21, DATE '2019-03-15', DATE '2019-03-14', 12);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR, CODIGO_VESKO)
VALUES (602, 22, DATE '2019-03-20', DATE '2019-03-20', 7.5, 'LQ1900050001');
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (603, 23, DATE '2019-03-25', DATE '2019-03-25', 20);
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (1, 601, 90, 1, '55', 2, 12);
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (2, 602, 90, 1, '56', 1, 7.5);
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (3, 603, 90, 1, '57', 2, 20);
)";

struct Caso {
    int ano;
    bool consignacao = false;
    bool liqAntiga = false;
};

// The seed's lines of a year and options, typed from the extra-budget payment and retention
// layouts, and the summary rows.
struct Esperado {
    QStringList linhas, resumo;
};

Esperado esperado(const Caso &c) {
    const QString a = QString::number(c.ano), yy = QString::number(c.ano % 100);
    const bool ano2018 = c.ano == 2018;
    const QString consOrdem = "CONS" + yy + "00000900";
    const QString consNova = "CONS" + yy + "00000050" + "7100" + "001";
    const QString cons = c.consignacao ? consNova : consOrdem;
    const QString lq = "LQ" + yy + "00050" + (c.liqAntiga ? "0" : "") + "001";
    QStringList e;
    // 2018 keeps the extraordinary creditor's leading blank (the reader drops trailing ones).
    if (!c.consignacao) {
        e << linha({"7", consOrdem, "1001", "02/03/" + a, "1", lq, "NE" + yy + "00000005", "33903900", "12,00", "SERVICO"})
          << linha({"8", consOrdem, "1001", "5", "2", "", "12345678909", "", "5,00"})
          << linha({"8", consOrdem, "1001", "5", "1", ano2018 ? " EXTRA9" : "EXTRA9", "", "", "4,00"})
          << linha({"8", consOrdem, "1001", "5", "3", "", "", "777", "3,00"});
    }
    if (ano2018) {
        e << linha({"11", "PAGEXT" + yy + "000021000900", "1001", "15/03/" + a, "1", "55", "001", "", "90", "1001", "1",
                    "2", "1", cons, "", "", "", "", "", "", "5", "001", "0000", "0000", "", "1", "9", "60", "12,00",
                    "ISS RETIDO"});
    } else {
        e << linha({"11", "PAGEXT" + yy + "000021000900", "1001", "15/03/" + a, "1", "55", "001", "12345", "98765X",
                    "1001", "1", "2", "1", cons, "", "", "", "", "", "", "5", "001", "0000", "0000", "777", "1", "2",
                    "60", "12,00", "ISS RETIDO"})
          << linha({"11", "PAGEXT" + yy + "000022007200", "1001", "20/03/" + a, "3", "", "001", "12345", "98765X",
                    "1001", "1", "2", "6", "", "", "", "", "", "LQ1900050001", "", "", "001", "0000", "0000", "", "1",
                    "2", "61", "7,50", "TARIFA"})
          << linha({"11", "PAGEXT" + yy + "000023000001", "1003", "25/03/" + a, "1", "57", "001", "12345", "98765X",
                    "1001", "1", "2", "4", "", "", "", "2", "NE1800000008", "", "", "", "237", "0099", "123", "", "5",
                    "1", "62", "20,00", "RESTOS"});
    }
    QStringList resumo;
    if (!c.consignacao)
        resumo << "007|12|1" << "008|12|3";
    resumo << (ano2018 ? "011|12|1" : "011|39,5|3");
    return {e, resumo};
}

void confere(const Caso &c, const QString &formas) {
    recordtest::Base base(QString::fromUtf8(recordtest::kEntidades) +
                          QString::fromUtf8(kSeed).replace(QStringLiteral("DATE '2019-"),
                                                           QStringLiteral("DATE '%1-").arg(c.ano)) +
                          formas);
    auto opcoes = [&](TDmGeraArquivos &dm) {
        dm.chkConsignacao = c.consignacao;
        dm.chkLiqAntiga = c.liqAntiga;
    };
    const recordtest::Saida s = recordtest::executaFonte(base.conexao, c.ano, fontes::PagamentoExtra, 1,
                                                         QDate(c.ano, 3, 1), QDate(c.ano, 3, 31), opcoes);
    const Esperado e = esperado(c);
    ASSERT_EQ(s.linhas.size(), e.linhas.size()) << s.linhas.join('\n').toStdString();
    for (int i = 0; i < e.linhas.size(); ++i)
        EXPECT_EQ(s.linhas[i].toStdString(), e.linhas[i].toStdString()) << "line " << i + 1;
    EXPECT_TRUE(s.log.isEmpty()) << s.log.join('\n').toStdString();
    EXPECT_EQ(s.resumo, e.resumo);
}

TEST(RegistroPagamentoExtra, LinesOfEachYearAndOption) {
    const Caso casos[] = {{2019}, {2019, true}, {2020, false, true}, {2018}, {2018, true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.ano << " consignacao " << c.consignacao << " antiga " << c.liqAntiga);
        confere(c, {});
    }
}

TEST(RegistroPagamentoExtra, OneLinePerPaymentHoweverManyTreasuryUnitsChequesOrCreditorAccounts) {
    // A second unit marked as the treasury (registered after the first); each order paid by two
    // cheques (601: 7 + 5 for the consignment of 12; 602: 5 + 2,50 of the court account; 603:
    // 15 + 5 from the same account detail), each in two paid shares of its commitment; the creditor
    // of part B with a second account that is not its default. Each payment is still one line, with
    // its records 7 and 8 once, the first cheque's number and, where the cheques make the amount,
    // their sum.
    const QString formas = QStringLiteral(R"(
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, COD_TESOURO)
VALUES ('02', '02', '02', '020202', 'TESOURARIA', 1099, '020202');
UPDATE CHEQORD SET VALOR = 7 WHERE PK_CHEQORD = 1;
UPDATE CHEQORD SET VALOR = 5 WHERE PK_CHEQORD = 2;
UPDATE CHEQORD SET VALOR = 15 WHERE PK_CHEQORD = 3;
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (4, 601, 90, 1, '58', 2, 5);
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (5, 602, 90, 1, '59', 1, 2.5);
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (6, 603, 90, 1, '60', 2, 5);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, ORDPG, VALOR)
SELECT PK_RATEIO_PAGAMENTO + 10, PKEMP, NUMSUB, DTLAN, ORDPG, VALOR FROM RATEIO_PAGAMENTO;
INSERT INTO DESFOR_BANCO (PK_DESFOR_BANCO, CODIF, BANCO, AGENCIA, CONTA, PADRAO, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA)
VALUES (2, 8, '341', '0100', '999', 'N', 1, 2);
)");
    const Caso casos[] = {{2019}, {2020, true}, {2018}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.ano << " consignacao " << c.consignacao);
        confere(c, formas);
    }
}

// The 12,00 withheld booked in two rows of one withholding payment: two halves alike in every
// column, or 7 and 5.
const char *kRetencaoEmMetades = R"(
UPDATE DESSUB_RETENCAO SET VALOR = 6 WHERE PK_DESSUB_RETENCAO = 1;
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, CODRETENCAO, CODRETPAGO, RECEIT, VALOR)
VALUES (2, 60, 1, 1, 900, 700, 6);
)";
const char *kRetencaoDesigual = R"(
UPDATE DESSUB_RETENCAO SET VALOR = 7 WHERE PK_DESSUB_RETENCAO = 1;
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, CODRETENCAO, CODRETPAGO, RECEIT, VALOR)
VALUES (2, 60, 1, 1, 900, 700, 5);
)";

TEST(RegistroPagamentoExtra, AWithholdingSplitOverRowsIsPaidWhole) {
    // The payment's line and its records 7 and 8 still carry the whole 12,00.
    const Caso casos[] = {{2019}, {2020, true}, {2018}};
    for (const char *formas : {kRetencaoEmMetades, kRetencaoDesigual})
        for (const Caso &c : casos) {
            SCOPED_TRACE(testing::Message() << c.ano << " consignacao " << c.consignacao << formas);
            confere(c, QString::fromUtf8(formas));
        }
}

TEST(RegistroPagamentoExtra, ARegisterStoredTwiceLeavesTheWithholdingsAsTheyAre) {
    // The unit, the budget lines and the creditors stored twice under one code: each withholding's
    // records 7 and 8 once, with the amounts of the lines typed for registers held once.
    const QStringList cadastros{"TABUNIDADE", "DESDIS", "DESFOR"};
    const QString copias =
        recordtest::copiasDosCadastros(QString::fromUtf8(recordtest::kEntidades) + QString::fromUtf8(kSeed), cadastros);
    for (const Caso &c : {Caso{2019}, Caso{2019, true}, Caso{2020}, Caso{2018}}) {
        SCOPED_TRACE(testing::Message() << c.ano << " consignacao " << c.consignacao);
        confere(c, copias);
    }
}

TEST(RegistroPagamentoExtra, TheUnitOfPartsBAndCAndTheCodesThatNameNone) {
    // Order 603 pays commitment 62 of allocation 8100 (unit 020101, 1001), whose earlier unit is
    // 020601 (1003); order 602 pays the court account under the code LQ1900050001 (commitment 50,
    // unit 1001). Commitment 63 of the câmara's allocation 2 (unit 010101, 1002) is one more the
    // codes can name. `unidade` is the line's second field; `falta`, the unit named in the log.
    struct Caso {
        const char *sql;
        const char *id;
        const char *unidade;
        const char *falta;
    } casos[] = {
        // Part B: the earlier unit when it has a court code, else the allocation's.
        {"", "PAGEXT19000023000001", "1003", nullptr},
        {"UPDATE DESPES SET CODLO_ANT = NULL WHERE PKEMP = 62", "PAGEXT19000023000001", "1001", nullptr},
        {"UPDATE DESPES SET CODLO_ANT = '   ' WHERE PKEMP = 62", "PAGEXT19000023000001", "1001", nullptr},
        {"UPDATE DESPES SET CODLO_ANT = ' 010101 ' WHERE PKEMP = 62", "PAGEXT19000023000001", "1002", nullptr},
        {"UPDATE DESPES SET CODLO_ANT = '999999' WHERE PKEMP = 62", "PAGEXT19000023000001", "1001", nullptr},
        {"UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = '020601'", "PAGEXT19000023000001", "1001", nullptr},
        {"UPDATE DESPES SET CODLO_ANT = NULL WHERE PKEMP = 62; UPDATE DESDIS SET CODLO = '999999' WHERE FICHA = 8100",
         "PAGEXT19000023000001", "", "Unidade orçamentária do empenho extraorçamentário (CODLO_ANT, CODLO)"},
        {"UPDATE DESPES SET CODLO_ANT = '999999' WHERE PKEMP = 62; UPDATE DESDIS SET CODLO = NULL WHERE FICHA = 8100",
         "PAGEXT19000023000001", "", "Unidade orçamentária do empenho extraorçamentário (CODLO_ANT, CODLO)"},
        // Part C: the liquidation's commitment's allocation, the commitment's earlier unit, the entity's.
        {"", "PAGEXT19000022007200", "1001", nullptr},
        {"UPDATE ORDPAG SET CODIGO_VESKO = 'LQ1900063001' WHERE ORDPG = 602", "PAGEXT19000022007200", "1002", nullptr},
        {"UPDATE ORDPAG SET CODIGO_VESKO = 'NE1800000008' WHERE ORDPG = 602", "PAGEXT19000022007200", "1003", nullptr},
        {"UPDATE ORDPAG SET CODIGO_VESKO = NULL WHERE ORDPG = 602; UPDATE TABEMPRESA SET CODAUDESP = 201 WHERE EMPRESA = 1",
         "PAGEXT19000022007200", "201", nullptr},
        {"UPDATE ORDPAG SET CODIGO_VESKO = 'OUTRO' WHERE ORDPG = 602", "PAGEXT19000022007200", "",
         "Código da Entidade TCE (CODAUDESP) da entidade 1"},
        // A code cut short or with a letter where its digits go names no unit, and the run goes on.
        {"UPDATE ORDPAG SET CODIGO_VESKO = 'LQ19ABCDE001' WHERE ORDPG = 602", "PAGEXT19000022007200", "",
         "Unidade orçamentária da liquidação do código da ordem (CODIGO_VESKO)"},
        {"UPDATE ORDPAG SET CODIGO_VESKO = 'LQ19' WHERE ORDPG = 602", "PAGEXT19000022007200", "",
         "Unidade orçamentária da liquidação do código da ordem (CODIGO_VESKO)"},
        {"UPDATE ORDPAG SET CODIGO_VESKO = 'LQ1999999001' WHERE ORDPG = 602", "PAGEXT19000022007200", "",
         "Unidade orçamentária da liquidação do código da ordem (CODIGO_VESKO)"},
        {"UPDATE ORDPAG SET CODIGO_VESKO = 'NE' WHERE ORDPG = 602", "PAGEXT19000022007200", "",
         "Unidade orçamentária anterior do empenho do código da ordem (CODIGO_VESKO)"},
        {"UPDATE ORDPAG SET CODIGO_VESKO = 'NE18000000X8' WHERE ORDPG = 602", "PAGEXT19000022007200", "",
         "Unidade orçamentária anterior do empenho do código da ordem (CODIGO_VESKO)"},
        {"UPDATE ORDPAG SET CODIGO_VESKO = 'NEXX00000008' WHERE ORDPG = 602", "PAGEXT19000022007200", "",
         "Unidade orçamentária anterior do empenho do código da ordem (CODIGO_VESKO)"},
        // Commitment 50 has no earlier unit.
        {"UPDATE ORDPAG SET CODIGO_VESKO = 'NE1900000005' WHERE ORDPG = 602", "PAGEXT19000022007200", "",
         "Unidade orçamentária anterior do empenho do código da ordem (CODIGO_VESKO)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        recordtest::Base base(QString::fromUtf8(recordtest::kEntidades) + QString::fromUtf8(kSeed) +
                              QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, PRODU) "
                                             "VALUES (63, 2, 9, DATE '2019-01-10', 5, 8, 'CAMARA');\n") +
                              QString::fromUtf8(c.sql).replace(QStringLiteral("; "), QStringLiteral(";\n")) +
                              QStringLiteral(";\n"));
        const recordtest::Saida s = recordtest::executaFonte(base.conexao, 2019, fontes::PagamentoExtra, 1,
                                                             QDate(2019, 3, 1), QDate(2019, 3, 31));
        QString unidade = QStringLiteral("<sem linha>");
        for (const QString &l : s.linhas)
            if (l.section(u'|', 1, 1) == QLatin1String(c.id))
                unidade = l.section(u'|', 2, 2);
        EXPECT_EQ(unidade.toStdString(), c.unidade);
        QStringList esperado;
        if (c.falta)
            esperado << QStringLiteral("Pagamento extra: %1 (OP %2) / %3 não informado")
                            .arg(QLatin1String(c.id), QLatin1String(c.id).contains(QLatin1String("000023")) ? QLatin1String("603") : QLatin1String("602"),
                                 QString::fromUtf8(c.falta));
        QStringList log;
        for (const QString &l : s.log)
            log << l.section(QStringLiteral(". "), 0, 0);
        EXPECT_EQ(log, esperado);
    }
}

TEST(RegistroPagamentoExtra, RetentionQueryWritesOneConsignmentPerWithholdingAndOneDetailPerCreditor) {
    // The entry 700 that booked the 12,00 has three rows: the person's 5,00, the extraordinary
    // creditor's 4,00 and the managing unit's 3,00, each a detail of its own.
    // The withholding split over two rows is still one record 7 of 12,00 and one detail per creditor.
    for (const char *formas : {"", kRetencaoEmMetades, kRetencaoDesigual})
    for (int ano : {2019, 2018}) {
        SCOPED_TRACE(testing::Message() << ano << formas);
        recordtest::Base base(QString::fromUtf8(recordtest::kEntidades) +
                              QString::fromUtf8(kSeed).replace(QStringLiteral("DATE '2019-"), QStringLiteral("DATE '%1-").arg(ano)) +
                              QString::fromUtf8(formas));
        const recordtest::Saida s = recordtest::executaFonte(base.conexao, ano, fontes::ConsignacaoRetencao, 1,
                                                             QDate(ano, 3, 1), QDate(ano, 3, 31));
        const QString a = QString::number(ano), yy = QString::number(ano % 100);
        // 2018 takes the consignment's year from the paying commitment, later years from the
        // withheld liquidation's sub-entry.
        const QString cons = "CONS" + yy + "00000050" + "7100" + "001";
        EXPECT_EQ(s.linhas, (QStringList{
                                linha({"7", cons, "1001", "02/03/" + a, "1", "LQ" + yy + "00050001", "NE" + yy + "00000005",
                                       "33903900", "12,00", "SERVICO"}),
                                linha({"8", cons, "1001", "5", "2", "", "12345678909", "", "5,00"}),
                                linha({"8", cons, "1001", "5", "1", ano == 2018 ? " EXTRA9" : "EXTRA9", "", "", "4,00"}),
                                linha({"8", cons, "1001", "5", "3", "", "", "777", "3,00"}),
                            }));
        EXPECT_EQ(s.resumo, (QStringList{"007|12|1", "008|12|3"}));
        EXPECT_TRUE(s.log.isEmpty()) << s.log.join('\n').toStdString();
    }
}

TEST(RegistroPagamentoExtra, AWithholdingBookedInTheLastDaysEveningBelongsToThatDay) {
    // The revenue entry of the withholding keeps its time of day: 23:59 of 2 March.
    recordtest::Base base(QString::fromUtf8(recordtest::kEntidades) +
                          QString::fromUtf8(kSeed).replace(QStringLiteral("DATE '2019-03-02'"),
                                                           QStringLiteral("TIMESTAMP '2019-03-02 23:59:00'")));
    const QString cons = QStringLiteral("CONS19000000507100001");
    const recordtest::Saida ate2 = recordtest::executaFonte(base.conexao, 2019, fontes::ConsignacaoRetencao, 1,
                                                            QDate(2019, 3, 1), QDate(2019, 3, 2));
    EXPECT_EQ(ate2.linhas, (QStringList{
                               linha({"7", cons, "1001", "02/03/2019 23:59:00", "1", "LQ1900050001", "NE1900000005",
                                      "33903900", "12,00", "SERVICO"}),
                               linha({"8", cons, "1001", "5", "2", "", "12345678909", "", "5,00"}),
                               linha({"8", cons, "1001", "5", "1", "EXTRA9", "", "", "4,00"}),
                               linha({"8", cons, "1001", "5", "3", "", "", "777", "3,00"}),
                           }));
    const recordtest::Saida depois = recordtest::executaFonte(base.conexao, 2019, fontes::ConsignacaoRetencao, 1,
                                                              QDate(2019, 3, 3), QDate(2019, 3, 31));
    EXPECT_TRUE(depois.linhas.isEmpty()) << depois.linhas.join('\n').toStdString();
}

// Two more withholdings on order 601: 901 from a commitment of 2018 carried over (allocation
// 8200, unprocessed), for the managing unit 10; 902 for a creditor of an unknown kind without
// document.
const char *kSeedRestos = R"(
INSERT INTO DESFOR (CODIF, NOME, CODTIP) VALUES (11, 'SEM TIPO', '05');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, CODLO) VALUES (8200, 1, 'S', 'N', '020101');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, CATEC_ANT, PRODU, CODLO_ANT)
VALUES (51, 8200, 15, DATE '2018-11-05', 50, 8, '3.3.90.39.01', 'RESTO', '020101');
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (51, 1, 8200, DATE '2019-02-11', 50);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE) VALUES (51, 1, 1, DATE '2019-02-11');
INSERT INTO RECEIT (PK_RECEIT, NLANC, PKEMP, NUMSUB, DTLAN, VAREC, CODIF) VALUES (4, 701, 51, 1, DATE '2019-03-03', 2, 10);
INSERT INTO RECEIT (PK_RECEIT, NLANC, PKEMP, NUMSUB, DTLAN, VAREC, CODIF) VALUES (5, 702, 50, 1, DATE '2019-03-04', 1, 11);
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, CODRETENCAO, CODRETPAGO, RECEIT, VALOR)
VALUES (2, 60, 1, 2, 901, 701, 2);
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, CODRETENCAO, CODRETPAGO, RECEIT, VALOR)
VALUES (3, 60, 1, 3, 902, 702, 1);
)";

TEST(RegistroPagamentoExtra, ACarriedOverWithholdingComesFromSetBUncounted) {
    recordtest::Base base(QString::fromUtf8(recordtest::kEntidades) + QString::fromUtf8(kSeed) + QString::fromUtf8(kSeedRestos));
    const recordtest::Saida s = recordtest::executaFonte(base.conexao, 2019, fontes::PagamentoExtra, 1, QDate(2019, 3, 1),
                                                         QDate(2019, 3, 31), [](TDmGeraArquivos &dm) { dm.chkLiqAntiga = true; });
    QStringList linhas901;
    for (const QString &l : s.linhas)
        if (l.contains(QLatin1String("000901")))
            linhas901 << l;
    // Set B keeps the 12-character liquidation; record 11 of the remainder (kind 5, remainder 1)
    // carries the 13-character one.
    EXPECT_EQ(linhas901, (QStringList{
                             linha({"7", "CONS1900000901", "1001", "03/03/2019", "2", "LQ1900051001", "NE1800000015",
                                    "33903901", "2,00", "RESTO"}),
                             linha({"8", "CONS1900000901", "1001", "5", "3", "", "", "777", "2,00"}),
                             linha({"11", "PAGEXT19000021000901", "1001", "15/03/2019", "1", "55", "001", "12345",
                                    "98765X", "1001", "1", "2", "5", "CONS1900000901", "", "", "", "", "LQ19000510001", "",
                                    "5", "001", "0000", "0000", "777", "1", "2", "60", "2,00", "ISS RETIDO"}),
                         }));
    // Set B's records are written but not counted; 902's record 7 and 8 come from set A.
    EXPECT_EQ(s.resumo.mid(0, 2), (QStringList{"007|13|2", "008|13|4"}));
}

TEST(RegistroPagamentoExtra, TheRetentionQueryChecksAndShortensAnEarlierYearsNature) {
    recordtest::Base base(QString::fromUtf8(recordtest::kEntidades) + QString::fromUtf8(kSeed) + QString::fromUtf8(kSeedRestos));
    const recordtest::Saida s = recordtest::executaFonte(base.conexao, 2019, fontes::ConsignacaoRetencao, 1, QDate(2019, 3, 1),
                                                         QDate(2019, 3, 31), [](TDmGeraArquivos &dm) { dm.ChkDesdobroResto = true; });
    ASSERT_EQ(s.linhas.size(), 8) << s.linhas.join('\n').toStdString();
    // The carried-over withholding, its nature cut to six characters; a managing unit as creditor
    // leaves the document field empty.
    EXPECT_EQ(s.linhas[4].toStdString(),
              linha({"7", "CONS19000000517100001", "1001", "03/03/2019", "2", "LQ1900051001", "NE1800000015", "339039",
                     "2,00", "RESTO"})
                  .toStdString());
    EXPECT_EQ(s.linhas[5].toStdString(), linha({"8", "CONS19000000517100001", "1001", "5", "3", "", "", "777", "2,00"}).toStdString());
    EXPECT_EQ(s.log, (QStringList{
                         QStringLiteral("Consignação do Empenho: 5 / Fornecedor: 11, não está definido como "
                                        "CNPJ/CPF/EXTRAORDINARIO ou UNIDADE GESTORA.\rVerifique a ficha 7100"),
                         QStringLiteral("Consignação do Empenho: 5 / Fornecedor: 11, o CPF/CNPJ precisa ser informado "
                                        "quando o campo tipo de credor/recolhedor tiver sido preenchido como: pessoa "
                                        "física/jurídica"),
                     }));
}

TEST(RegistroPagamentoExtra, KindAndRemainderOfAConsignment) {
    using registropagamentoextra::ParteA;
    struct K {
        int ano;
        ParteA p;
        const char *tipo;
        const char *restos;
    } casos[] = {
        // no balance, withheld from a carried-over allocation 8000-8999: 5 (not in 2018)
        {2019, {false, "", false, true, 8100, "", true, "S", "S"}, "5", "2"},
        {2018, {false, "", false, true, 8100, "", true, "S", "S"}, "1", "2"},
        // the origin's year of the carried-over commitment decides 1 or 4
        {2019, {false, "", false, true, 1, "", false, "N", "S"}, "1", "1"},
        {2019, {false, "", false, true, 1, "2018", false, "N", "S"}, "4", "1"},
        // a balance of an earlier year: 4 with its commitment, 1 without; 2020 makes one below 2020 a 5
        {2019, {true, "2018", true, false, 0, "", true, "", ""}, "4", "3"},
        {2019, {true, "2018", false, false, 0, "", true, "", ""}, "1", ""},
        {2020, {true, "2019", true, false, 0, "", true, "", ""}, "5", "3"},
        {2020, {true, "2020", true, false, 0, "", true, "", ""}, "4", "3"},
    };
    for (const K &k : casos) {
        EXPECT_EQ(registropagamentoextra::TipoPagamento(k.ano, k.p), k.tipo) << k.ano << " " << k.tipo;
        EXPECT_EQ(registropagamentoextra::RestosAPagar(k.p), k.restos) << k.ano << " " << k.tipo;
    }
}

} // namespace
