#include "sinc_contrata/ContrataTestSupport.h"

#include <gtest/gtest.h>

using contratatest::arquivo2022;
using contratatest::confere;

namespace {

// The first bimester of 2022: an auction with its own record and contract, a waiver of modality 11
// with its contract, a contract of a process without procurement row; a typed adhesion with its
// managing body and bidder, a typed auction with a sanction on the auction's contract and one
// without contract.
const char *k2022 = R"SQL(
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 10, 'PAPELARIA', '12.345.678/0001-95');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (2, 11, 'CONSORCIO', '07.333.444/0001-55');
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC, PROCESSO, PROCESSO_ANO) VALUES (1, 'L1', 1, '5.1/2022', 2022);
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC, PROCESSO, PROCESSO_ANO) VALUES (2, 'L2', 2, '6', 2022);
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC, PROCESSO, PROCESSO_ANO) VALUES (3, 'L3', 3, '9/2022', 2022);
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, NUMERO, ANO, CODMOD, DATAE, DTREAL, DTHOM, COMP, AUTORIZACAO_TCE,
    TIPOOBJETOTCE, LICIT, DISCR, VALOR, VALOR1, CONTROLE_ATA_RP, PROCESSO_ANO)
VALUES (1, 1, 1, '12', 2022, 9, '2022-01-05', '2022-01-20 10:00:00', '2022-01-25', '3', '1', '3', 'PREGAO ELETRONICO',
    'Papel', 1000.00, 900.00, '4/2022', 2022);
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, NUMERO, ANO, CODMOD, DTREAL, DTHOM, COMP, TIPOOBJETOTCE, DISCR, VALOR,
    VALOR1)
VALUES (2, 2, 2, '7', 2022, 11, '2022-02-01 00:00:00', '2022-02-02', '4', '4', 'Conserto', 300.00, 300.00);
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, GANTOR, ANO, NUMLIC, EMPRESA, CODIF, OBJETO, DTASSI, VIGENI, VIGENF, VALCON)
VALUES (1, '0012/22', 'CT-2022-0012', 2022, 'L1', 1, 10, 'Papel', '2022-01-30', '2022-02-01', '2022-12-31', 900.00);
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, GANTOR, ANO, NUMLIC, EMPRESA, CODIF, OBJETO, DTASSI, VIGENI, VIGENF,
    VALCON)
VALUES (2, '5/2022', 'CT-2022-0005', 2022, 'L2', 2, 11, 'Conserto', '2022-02-10', '2022-02-11', '2022-03-31', 300.00);
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, GANTOR, CONTRATO_XML, ANO, NUMLIC, EMPRESA, CODIF, OBJETO, DTASSI, VIGENI,
    VIGENF, VALCON)
VALUES (3, '8/2022', 'CT-2022-0008', 'PE82022', 2022, 'L3', 1, 10, 'Merenda', '2022-02-15', '2022-02-15', '2022-06-30',
    100.00);
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMPROC, ANOPROC, NUMEDITAL, ANOEDITAL, CODPROC, CRITERIO,
    FINALIDADE, DTADESAO, OBJETO, VRINICIAL, DTSESSAO, "RESULT", DTRES, VRFINAL, NUMATA, ANOATA, VIGENI, VIGENF)
VALUES (1, 1, 'AA32022', '60', 2022, 3, 2022, 'AA', 1, 2, '2022-02-09', 'Combustível', 12000.00, '2022-02-10', 1,
    '2022-02-12', 11800.00, '9', 2021, '2022-02-12', '2023-02-11');
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMPROC, ANOPROC, NUMEDITAL, ANOEDITAL, DTPUBL, CODPROC,
    CRITERIO, FINALIDADE, PREGAO, REGIME, OBJETO, VRINICIAL, DTSESSAO, "RESULT", DTRES)
VALUES (2, 1, 'PE152022', '70', 2022, 15, 2022, '2022-01-20', 'PE', 1, 3, 'COMPRASNET', 1, 'Frota', 30000.00,
    '2022-02-01', 2, '2022-02-03');
INSERT INTO VESKO_ORGAOS (ORGAO, PROCEDIMENTO, CODIF, PERFIL) VALUES (1, 1, 11, 'G');
INSERT INTO VESKO_LICITANTES (LICITANTE, PROCEDIMENTO, VENCEDOR, CLASSIFICA, CODIF) VALUES (1, 1, 'S', 1, 10);
INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, CONTRATO, TIPO, NUMLEI, ANOLEI, DTNOTIF, DTINI, DTFIM, ESFERA)
VALUES (1, 2, 11, '0012/22', 3, 14133, 2021, '2022-02-05', '2022-02-06', '2023-02-05', 'M');
INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, TIPO, NUMLEI, ANOLEI, DTNOTIF, ESFERA)
VALUES (2, 2, 10, 2, 8666, 1993, '2022-02-06', 'F');
)SQL";

TEST(Arquivos2022, TheSevenFilesWithTheirConditionalMembers) {
    layouttest::LayoutRun r(2022, QString::fromUtf8(k2022));
    // Written by hand from the court's key tables.
    for (int box = 0; box < 7; ++box) {
        ContrataArquivo layout(r.db.attachment(), arquivo2022(box));
        SCOPED_TRACE(layout.NomeArquivo().toStdString());
        confere(r.gera(layout), QStringLiteral("ano2022/") + layout.NomeArquivo());
    }
    EXPECT_TRUE(r.sink.rows.isEmpty());
}

TEST(Arquivos2022, ChecksRejectTheirFileAndAnEmptySelectionWritesNone) {
    struct Caso {
        const char *seed;
        int box;
        const char *tipo, *id, *erro;
    };
    const Caso casos[] = {
        {"UPDATE CADLIC SET CODMOD = 13 WHERE PK_CADLIC = 1;", 0, "PROCEDIMENTOS", "12/2022",
         "TIPO DE PROCEDIMENTO INVALIDO"},
        {"UPDATE DESFOR SET INSMF = NULL WHERE CODIF = 11;", 3, "ORGAOS", "9/2021", "CNPJ DO ORGAO INVALIDO"},
        {"UPDATE DESFOR SET INSMF = '' WHERE CODIF = 10;", 4, "LICITANTES", "9/2021", "CPF/CNPJ DO LICITANTE INVALIDO"},
        // The bidders are the suppliers of the procurement's contracts: a contract whose process number
        // answers no process, and a procurement whose process record lost its link, would drop a
        // bidder without a word.
        {"UPDATE CONTRATOS SET NUMLIC = '' WHERE PK_CONTRATOS = 1;", 4, "LICITANTES", "CT-2022-0012 / 12345678000195",
         "PROCESSO DO CONTRATO NAO ENCONTRADO"},
        {"UPDATE CADLICITACAO SET NUMLIC = NULL WHERE PK_CADLICITACAO = 1;", 4, "LICITANTES", "PE122022",
         "PROCESSO DA LICITACAO NAO ENCONTRADO"},
        // A result carries no entity's document: a procurement without entity, which every run
        // selects, is named there.
        {"UPDATE CADLIC SET EMPRESA = NULL WHERE PK_CADLIC = 2;", 1, "RESULTADOS", "DP72022",
         "ENTIDADE DA LICITACAO NAO INFORMADA"},
        // The contract of a sanction is named by the procedure's kind: without it, no identifier.
        {"UPDATE VESKO_PROCEDIMENTOS SET CODPROC = '' WHERE PROCEDIMENTO = 2;", 6, "SANCOES",
         "PE152022 / 07333444000155 / 3 / id_contrato", "INFORMACAO NAO INFORMADA EM ID_CONTRATO"},
        // A contract without amount is no contract of value 0: listed, and the file kept back.
        {"UPDATE CONTRATOS SET VALCON = NULL WHERE PK_CONTRATOS = 1;", 5, "CONTRATOS", "PE122022 / valor",
         "VALOR NUMERICO NAO INFORMADO EM VALOR"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.seed);
        layouttest::LayoutRun r(2022, QString::fromUtf8(k2022) + QString::fromUtf8(c.seed));
        ContrataArquivo layout(r.db.attachment(), arquivo2022(c.box));
        EXPECT_TRUE(r.gera(layout).isEmpty()) << "a rejected file is deleted";
        EXPECT_EQ(r.status(), 0);
        if (r.sink.rows.isEmpty()) {
            ADD_FAILURE() << "nothing named";
            continue;
        }
        EXPECT_EQ(r.sink.rows[0].SEQ, 4);
        EXPECT_EQ(r.sink.rows[0].TIPO, QLatin1String(c.tipo));
        EXPECT_EQ(r.sink.rows[0].ID, QLatin1String(c.id));
        EXPECT_EQ(r.sink.rows[0].ERRO, QString::fromUtf8(c.erro));
    }
    // The contract its sanction names, without signing date, belongs to no period: every run selects
    // it and names it, and the file waits for the date.
    // An empty year is named, never a bare 0 through its zeros, nor an identifier ending in 0.
    const Caso contratos[] = {
        {"UPDATE CONTRATOS SET DTASSI = NULL WHERE PK_CONTRATOS = 1;", 5, "CONTRATOS", "PE122022",
         "DATA DE ASSINATURA DO CONTRATO NAO INFORMADA"},
        {"UPDATE CONTRATOS SET ANO = NULL WHERE PK_CONTRATOS = 2;", 5, "CONTRATOS", "CONTRATO 2 / ano_contrato",
         "VALOR NUMERICO NAO INFORMADO EM ANO_CONTRATO"},
    };
    for (const Caso &c : contratos) {
        SCOPED_TRACE(c.seed);
        layouttest::LayoutRun r(2022, QString::fromUtf8(k2022) + QString::fromUtf8(c.seed));
        ContrataArquivo contrato(r.db.attachment(), arquivo2022(c.box));
        EXPECT_TRUE(r.gera(contrato).isEmpty()) << "the file is kept back";
        if (r.sink.rows.isEmpty()) {
            ADD_FAILURE() << "nothing named";
            continue;
        }
        EXPECT_EQ(r.sink.rows[0].TIPO, QLatin1String(c.tipo));
        EXPECT_EQ(r.sink.rows[0].ID, QLatin1String(c.id));
        EXPECT_EQ(r.sink.rows[0].ERRO, QString::fromUtf8(c.erro));
    }
    layouttest::LayoutRun r(2022, QString::fromUtf8(k2022) + QStringLiteral("DELETE FROM VESKO_SANCOES;"));
    ContrataArquivo sancao(r.db.attachment(), arquivo2022(6));
    EXPECT_TRUE(r.gera(sancao).isEmpty());
    EXPECT_TRUE(r.screen.statusList("lstStatus")->rows.isEmpty());
}

} // namespace
