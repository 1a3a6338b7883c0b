#include "sinc_contrata/ContrataTestSupport.h"

#include <gtest/gtest.h>

using contratatest::arquivo2024;
using contratatest::confere;

namespace {

// Entities 1 and 2 take part in the run (the first bimester of 2024). An auction realised on the
// period's last day after midnight; a waiver and an auction that adhere to another body's record; a
// typed competition with its portal number and a typed waiver, and a typed adhesion managed by two
// bodies; a procurement of March and one of entity 3 stay out.
const char *kProcedimentos = R"SQL(
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 10, 'PAPELARIA', '12.345.678/0001-95');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (2, 11, 'CONSORCIO', '07.333.444/0001-55');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (3, 12, 'MUNICIPIO', '06.222.333/0001-44');
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC, CODMOD, PROCESSO, PROCESSO_ANO) VALUES (1, 'L1', 1, 9, '1.234/2024', 2024);
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC, CODMOD, PROCESSO, PROCESSO_ANO) VALUES (2, 'L2', 2, 1, '77', 2024);
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC, CODMOD, PROCESSO, PROCESSO_ANO) VALUES (3, 'L3', 3, 9, '88/2024', 2024);
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, NUMERO, ANO, DATAE, DTREAL, LEI_12232_10, AUTORIZACAO_TCE, OBRA,
    REGISTROPRECO, LICIT, DISCR, VALOR)
VALUES (1, 1, 1, '12', 2024, '2024-01-15', '2024-02-29 15:30:00', 'S', '1', 'S', 'S', 'PREGAO "SRP" \ ELETRONICO',
    '  Material' || ASCII_CHAR(13) || ASCII_CHAR(10) || ' de  escritório  ', 1500.50);
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, NUMERO, ANO, CODMOD, DTREAL, AUTORIZACAO_TCE, TIPOOBJETOTCE, EXECUCAO_OBRA,
    DISCR, VALOR, CARONA, DTAUTORIZA_CARONA_RP, CODIF_ORGAO_CARONA, CONTROLE_ATA_ORGAO_CARONA, ANO_ORGAO_CARONA)
VALUES (2, 2, 2, '5', 2024, 1, '2024-01-20 08:00:00', '1', '4', 1, 'Locação de veículo', 8000.00, 'S', '2024-01-19', 11,
    '3/2023', 2023);
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, NUMERO, ANO, CODMOD, DTREAL, AUTORIZACAO_TCE, TIPOOBJETOTCE, EXECUCAO_OBRA,
    DISCR, VALOR, CARONA, DTAUTORIZA_CARONA_RP, CODIF_ORGAO_CARONA, CONTROLE_ATA_ORGAO_CARONA, ANO_ORGAO_CARONA)
VALUES (3, 3, 1, '8', 2024, 9, '2024-02-01 00:00:00', '1', '2', 2, 'Medicamentos', 600.00, 'S', '2024-01-30', 11, '7',
    2023);
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, NUMERO, ANO, DTREAL, AUTORIZACAO_TCE, TIPOOBJETOTCE, VALOR)
VALUES (4, 1, 1, '99', 2024, '2024-03-01 00:00:00', '1', '3', 1.00);
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, NUMERO, ANO, DTREAL, AUTORIZACAO_TCE, TIPOOBJETOTCE, VALOR)
VALUES (5, 1, 3, '98', 2024, '2024-02-01 00:00:00', '1', '3', 1.00);
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMPROC, ANOPROC, NUMEDITAL, ANOEDITAL, DTPUBL, CODPROC,
    CRITERIO, FINALIDADE, OBJETO, VRINICIAL, DTSESSAO, ID_PNCP, SIGILOSO)
VALUES (1, 1, 'CP12024', '10', 2024, 1, 2024, '2024-01-05', 'CP', 2, 3, 'Reforma da praça', 120000.00, '2024-02-10',
    '06346178000175-1-000031/2024', 'S');
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMPROC, ANOPROC, NUMEDITAL, ANOEDITAL, CODPROC, FINALIDADE,
    REGIME, OBJETO, DTSESSAO, DTADESAO, NUMATA, ANOATA)
VALUES (2, 2, 'AA32024', '20', 2024, 3, 2024, 'AA', 2, 1, 'Adesão', '2024-02-15', '2024-02-14', '5', 2023);
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMPROC, ANOPROC, NUMEDITAL, ANOEDITAL, CODPROC, CRITERIO,
    FINALIDADE, REGIME, OBJETO, DTSESSAO)
VALUES (3, 1, 'DP42024', '30', 2024, 4, 2024, 'DP', 1, 4, 9, 'Conserto', '2024-01-25');
INSERT INTO VESKO_ORGAOS (ORGAO, PROCEDIMENTO, CODIF, PERFIL) VALUES (1, 2, 11, 'N');
INSERT INTO VESKO_ORGAOS (ORGAO, PROCEDIMENTO, CODIF, PERFIL) VALUES (2, 2, 12, 'N');
INSERT INTO VESKO_ORGAOS (ORGAO, PROCEDIMENTO, CODIF, PERFIL) VALUES (3, 2, 10, 'G');
)SQL";

TEST(Procedimentos, TheThreeProcedureFilesMergePurchasingAndTypedProcedures) {
    layouttest::LayoutRun r(2024, QString::fromUtf8(kProcedimentos));
    // Written by hand from the court's key tables.
    const char *arquivos[] = {"procedimento_licitatorio.json", "procedimento_contratacao.json",
                              "procedimento_adesao.json"};
    for (int box = 0; box < 3; ++box) {
        ContrataArquivo layout(r.db.attachment(), arquivo2024(box));
        confere(r.gera(layout), QStringLiteral("procedimentos/") + QLatin1String(arquivos[box]));
    }
    EXPECT_TRUE(r.sink.rows.isEmpty()) << r.sink.rows.value(0).ERRO.toStdString();
}

// A value the court needs and the row lacks is named, and keeps its file back: a modality without
// kind, a competition without estimated value or publication, an object of blanks and line breaks
// (never sent as a placeholder), and a typed procedure without kind, in each file that could hold it.
TEST(Procedimentos, AMissingValueIsNamedAndKeepsItsFileBack) {
    contratatest::confereNomeados(
        2024, kProcedimentos,
        {
            {"UPDATE CADLIC SET CODMOD = 13 WHERE PK_CADLIC = 1;", 0,
             "PROCEDIMENTO LICITATORIO | 12/2024 | TIPO DE PROCEDIMENTO INVALIDO"},
            {"UPDATE VESKO_PROCEDIMENTOS SET VRINICIAL = NULL WHERE PROCEDIMENTO = 1;", 0,
             "PROCEDIMENTO LICITATORIO | CP12024 / valor_estimado | VALOR NUMERICO NAO INFORMADO EM VALOR_ESTIMADO"},
            {"UPDATE VESKO_PROCEDIMENTOS SET DTPUBL = NULL WHERE PROCEDIMENTO = 1;", 0,
             "PROCEDIMENTO LICITATORIO | CP12024 / data_publicacao | DATA NAO INFORMADA EM DATA_PUBLICACAO"},
            {"UPDATE CADLIC SET DISCR = ' ' || ASCII_CHAR(13) || ASCII_CHAR(10) || ' ' WHERE PK_CADLIC = 1;", 0,
             "PROCEDIMENTO LICITATORIO | PE122024 / objeto | INFORMACAO NAO INFORMADA EM OBJETO"},
            {"UPDATE VESKO_PROCEDIMENTOS SET CODPROC = '' WHERE PROCEDIMENTO = 3;", 0,
             "PROCEDIMENTO LICITATORIO | 4/2024 | TIPO DO PROCEDIMENTO NAO INFORMADO"},
            {"UPDATE VESKO_PROCEDIMENTOS SET CODPROC = '' WHERE PROCEDIMENTO = 3;", 1,
             "PROCEDIMENTO CONTRATACAO | 4/2024 | TIPO DO PROCEDIMENTO NAO INFORMADO"},
            {"UPDATE VESKO_PROCEDIMENTOS SET CODPROC = '  ' WHERE PROCEDIMENTO = 2;", 2,
             "PROCEDIMENTO ADESAO | 3/2024 | TIPO DO PROCEDIMENTO NAO INFORMADO"},
        });
}

// Results and bidders of the first bimester of 2024: an auction homologated with two meetings, whose
// bidder of both is one record, the winner; a deserted competition (stage 4), an adhesion of the purchasing module, a typed adhesion and a typed price
// inquiry.
const char *kResultados = R"SQL(
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 10, 'PAPELARIA', '12.345.678/0001-95');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF, ESTRANGEIRO) VALUES (2, 11, 'CONSTRUTORA', '98.765.432/0001-10', 'S');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (3, 12, 'JOSE', '111.222.333-96');
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC, CODMOD) VALUES (1, 'L1', 1, 9);
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC, CODMOD) VALUES (2, 'L2', 2, 2);
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC, CODMOD) VALUES (3, 'L3', 3, 9);
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, NUMERO, ANO, CODMOD, DTHOM, COMP, VALOR1)
VALUES (1, 1, 1, '12', 2024, 9, '2024-02-10', '3', 1000.45);
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, NUMERO, ANO, CODMOD, DTHOM, COMP) VALUES (2, 2, 2, '4', 2024, 2, '2024-01-20', '4');
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, NUMERO, ANO, CODMOD, DTHOM, COMP, VALOR1, CARONA)
VALUES (3, 3, 1, '9', 2024, 9, '2024-02-05', '3', 500.00, 'S');
INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, FK_CADLIC) VALUES (1, 1);
INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, FK_CADLIC) VALUES (2, 1);
INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, FK_CADLIC) VALUES (3, 2);
INSERT INTO PROLICS (PK_PROLICS, NUMLIC, SESSAO, CODIF, FK_CADLIC_SESSAO, FK_DESFOR) VALUES (1, 1, 1, 10, 1, 1);
INSERT INTO PROLICS (PK_PROLICS, NUMLIC, SESSAO, CODIF, FK_CADLIC_SESSAO, FK_DESFOR) VALUES (2, 1, 1, 10, 1, 1);
INSERT INTO PROLICS (PK_PROLICS, NUMLIC, SESSAO, CODIF, FK_CADLIC_SESSAO, FK_DESFOR) VALUES (3, 1, 2, 10, 2, 1);
INSERT INTO PROLICS (PK_PROLICS, NUMLIC, SESSAO, CODIF, FK_CADLIC_SESSAO, FK_DESFOR) VALUES (4, 1, 2, 11, 2, 2);
INSERT INTO PROLICS (PK_PROLICS, NUMLIC, SESSAO, CODIF, FK_CADLIC_SESSAO, FK_DESFOR) VALUES (5, 2, 1, 12, 3, 3);
INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, NUMLIC, ULT_SESSAO, CODIF, STATUS, SUBEM) VALUES (1, 1, 2, 10, 'C ', 1);
INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, NUMLIC, ULT_SESSAO, CODIF, STATUS, SUBEM) VALUES (2, 1, 2, 11, 'D', 1);
INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, NUMLIC, ULT_SESSAO, CODIF, STATUS, SUBEM) VALUES (3, 2, 1, 12, NULL, 1);
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMEDITAL, ANOEDITAL, CODPROC, "RESULT", DTRES, VRFINAL)
VALUES (1, 1, 'AA72024', 7, 2024, 'AA', 1, '2024-02-20', 300.00);
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMEDITAL, ANOEDITAL, CODPROC, "RESULT", DTRES)
VALUES (2, 2, 'TP22024', 2, 2024, 'TP', 3, '2024-01-31');
INSERT INTO VESKO_LICITANTES (LICITANTE, PROCEDIMENTO, VENCEDOR, CLASSIFICA, CODIF) VALUES (1, 1, 'S', 1, 10);
INSERT INTO VESKO_LICITANTES (LICITANTE, PROCEDIMENTO, CODIF) VALUES (2, 2, 11);
)SQL";

TEST(Resultados, ResultsAndBiddersOfTheHomologatedProcedures) {
    layouttest::LayoutRun r(2024, QString::fromUtf8(kResultados));
    ContrataArquivo resultado(r.db.attachment(), arquivo2024(3));
    confere(r.gera(resultado), QStringLiteral("resultados/resultado.json"));
    ContrataArquivo licitante(r.db.attachment(), arquivo2024(4));
    confere(r.gera(licitante), QStringLiteral("resultados/licitante.json"));
    EXPECT_TRUE(r.sink.rows.isEmpty()) << r.sink.rows.value(0).ERRO.toStdString();
}

// A result at a stage the court has no code for is named, never sent as 0; so is an awarded
// procedure without final value; a bidder typed twice for one procedure, once as winner, would reach
// the court as two records of one bidder.
TEST(Resultados, AMissingValueIsNamedAndKeepsItsFileBack) {
    contratatest::confereNomeados(
        2024, kResultados,
        {
            {"UPDATE CADLIC SET COMP = '2' WHERE PK_CADLIC = 2;", 3,
             "RESULTADO | CC42024 / tipo_resultado | VALOR NUMERICO NAO INFORMADO EM TIPO_RESULTADO"},
            {"UPDATE VESKO_PROCEDIMENTOS SET VRFINAL = NULL WHERE PROCEDIMENTO = 1;", 3,
             "RESULTADO | AA72024 / valor | VALOR NUMERICO NAO INFORMADO EM VALOR"},
            {"INSERT INTO VESKO_LICITANTES (LICITANTE, PROCEDIMENTO, VENCEDOR, CODIF) VALUES (3, 2, 'S', 11);", 4,
             "LICITANTE | 14402987000185 / TP22024 / 98765432000110 | REGISTRO EM DUPLICIDADE"},
            {"UPDATE VESKO_PROCEDIMENTOS SET CODPROC = '' WHERE PROCEDIMENTO = 2;", 4,
             "LICITANTE | TP22024 | TIPO DO PROCEDIMENTO NAO INFORMADO"},
        });
}

TEST(Resultados, ABidderWithoutDocumentIsNamedByProcedureAndCode) {
    layouttest::LayoutRun r(2024, QString::fromUtf8(kResultados) +
                                      QStringLiteral("UPDATE DESFOR SET INSMF = NULL WHERE CODIF = 12;"));
    ContrataArquivo licitante(r.db.attachment(), arquivo2024(4));
    EXPECT_TRUE(r.gera(licitante).isEmpty());
    ASSERT_EQ(r.sink.rows.size(), 1);
    EXPECT_EQ(r.sink.rows[0].SEQ, 5);
    EXPECT_EQ(r.sink.rows[0].TIPO, QStringLiteral("LICITANTE"));
    EXPECT_EQ(r.sink.rows[0].ID, QStringLiteral("CC42024 / 12"));
    EXPECT_EQ(r.sink.rows[0].ERRO, QStringLiteral("CPF/CNPJ DO LICITANTE INVALIDO"));
}

} // namespace
