#include "sinc_contrata/ContrataTestSupport.h"

#include <gtest/gtest.h>

using contratatest::arquivo2024;
using contratatest::confere;

namespace {

// The first bimester of 2024: an agreement with its bank account and one whose account is not
// registered, three amendments; a work of two contracts of the run's entity and one of entity 3.
const char *kConvenios = R"SQL(
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 10, 'MUNICIPIO', '06.222.333/0001-44');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (2, 11, 'ESTADO', '07.333.444/0001-55');
INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO, AGENCIA) VALUES (1, 100, 1, '001', '1234-5');
INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO, AGENCIA) VALUES (2, 999, 1, '104', '0021');
INSERT INTO CADCONV (PK_CADCONV, CONVENIO, ANO, EMPRESA, NUMCONV, CODIF, CODIF_CONC, CONTA, VALOR, VALORCONTRAPARTIDA,
    ESPECIF, DATA, DTVENC, TIPO_ATIVIDADE, PROCESSO, DTASSI)
VALUES (1, 10, 2024, 1, '31', 10, 11, 100, 1000.00, 50.00, 'Transporte' || ASCII_CHAR(13) || ASCII_CHAR(10) || ' escolar',
    '2024-01-10', '2024-12-31', 1, '77', '2024-01-09');
INSERT INTO CADCONV (PK_CADCONV, CONVENIO, ANO, EMPRESA, NUMCONV, CODIF, CODIF_CONC, CONTA, VALOR, VALORCONTRAPARTIDA,
    ESPECIF, DATA, DTVENC, TIPO_ATIVIDADE, PROCESSO, DTASSI)
VALUES (2, 11, 2024, 1, '32', 10, 11, 999, 2000.00, 0.00, 'Reforma', '2024-02-01', '2024-11-30', 1, '78', '2024-01-31');
INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, CONVENIO, FK_CADCONV, TIPO_ADITIVO, VALOR, TERMO, DTLAN, DATAINSC,
    DATAENCERRAMENTO, DESCRICAO)
VALUES (1, 10, 1, '03', 250.00, 'T-1', '2024-02-02', '2024-02-03', '2024-12-31', RPAD('ACRESCIMO ', 125, 'Y'));
INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, CONVENIO, FK_CADCONV, TIPO_ADITIVO, VALOR, TERMO, DTLAN, DESCRICAO)
VALUES (2, 11, 2, '03', 0.00, '2', '2024-02-10', 'Prorrogação');
INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, CONVENIO, FK_CADCONV, TIPO_ADITIVO, VALOR, TERMO, DTLAN, DESCRICAO)
VALUES (3, 10, 1, '01', 0.00, '3', '2024-02-15', 'Reajuste');
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, GANTOR, EMPRESA) VALUES (1, '1/2024', 'CT-1', 1);
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, GANTOR, EMPRESA) VALUES (2, '2/2024', 'CT-2', 1);
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, GANTOR, EMPRESA) VALUES (3, '3/2024', 'CT-3', 3);
INSERT INTO CADOBRA (PK_CADOBRA, NUMERO, LAT_INICIAL, LONG_INICIAL, LAT_FINAL, LONG_FINAL, DATAINI, DATACON)
VALUES (1, 'OB-1', -2.5301, -44.2825, -2.5412, -44.3, '2024-01-15', '2024-02-20');
INSERT INTO CONTRATOS_OBRA (PK_CONTRATOS_OBRA, FK_CONTRATOS, FK_CADOBRA) VALUES (1, 1, 1);
INSERT INTO CONTRATOS_OBRA (PK_CONTRATOS_OBRA, FK_CONTRATOS, FK_CADOBRA) VALUES (2, 2, 1);
INSERT INTO CONTRATOS_OBRA (PK_CONTRATOS_OBRA, FK_CONTRATOS, FK_CADOBRA) VALUES (3, 3, 1);
)SQL";

TEST(Convenios, AgreementAndWorksFiles) {
    layouttest::LayoutRun r(2024, QString::fromUtf8(kConvenios));
    // Written by hand from the court's key tables; the coordinates are the signed decimals the
    // register keeps.
    for (int box = 13; box <= 16; ++box) {
        ContrataArquivo layout(r.db.attachment(), arquivo2024(box));
        SCOPED_TRACE(layout.NomeArquivo().toStdString());
        confere(r.gera(layout), QStringLiteral("convenios/") + layout.NomeArquivo());
    }
    EXPECT_TRUE(r.sink.rows.isEmpty());
    const auto &linhas = r.screen.statusList("lstStatus")->rows;
    ASSERT_EQ(linhas.size(), 4);
    for (const auto &l : linhas)
        EXPECT_EQ(l.status, 1);
}

} // namespace

namespace {

// A value the court needs and the register lacks is named with its record, and its file kept back:
// an agreement whose account is not registered, or that has no signing date, would reach the court
// with a blank bank or the zero date; an amendment that adds to the value without one, as 0.
TEST(Convenios, AMissingValueIsNamedAndKeepsItsFileBack) {
    struct Caso {
        const char *seed;
        int box;
        const char *id, *erro, *solucao;
    };
    const Caso casos[] = {
        {"DELETE FROM DESCON WHERE CONTA = 999;", 13, "11", "CONTA NÃO RELACIONADA AO CONVENIO",
         "INFORME NO MODULO ZADIVA/CADASTRO AUXILIARES/CONVÊNIOS A CONTA QUE É UTILIZADA PARA O REPASSE!"},
        {"UPDATE CADCONV SET DTASSI = NULL WHERE PK_CADCONV = 1;", 13, "10 / data_assinatura",
         "DATA NAO INFORMADA EM DATA_ASSINATURA", "O ARQUIVO NAO FOI ENTREGUE. INFORME O CAMPO NO REGISTRO 10"},
        {"UPDATE CADCONVADITAMENTO SET VALOR = NULL WHERE PK_CADCONVADITAMENTO = 1;", 14, "10 / T-1 / valor",
         "VALOR NUMERICO NAO INFORMADO EM VALOR", "O ARQUIVO NAO FOI ENTREGUE. INFORME O CAMPO NO REGISTRO 10 / T-1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.seed);
        layouttest::LayoutRun r(2024, QString::fromUtf8(kConvenios) + QString::fromUtf8(c.seed));
        ContrataArquivo layout(r.db.attachment(), arquivo2024(c.box));
        EXPECT_TRUE(r.gera(layout).isEmpty()) << "the file is kept back";
        EXPECT_EQ(r.status(), 0);
        QStringList erros;
        for (const SincErrorRow &e : r.sink.rows)
            erros << e.ID + QStringLiteral(" | ") + e.ERRO + QStringLiteral(" | ") + e.SOLUCAO;
        EXPECT_TRUE(erros.contains(QString::fromUtf8(c.id) + QStringLiteral(" | ") + QString::fromUtf8(c.erro) +
                                   QStringLiteral(" | ") + QString::fromUtf8(c.solucao)))
            << erros.join(u'\n').toStdString();
    }
}

} // namespace
