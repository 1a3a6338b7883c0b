#include "sinc/layouts/LayoutTestSupport.h"
#include "sinc/layouts/revenue/GeraCadastroConvenios.h"
#include "sinc/layouts/revenue/GeraRepasse.h"

#include <gtest/gtest.h>

using layouttest::LayoutRun;

namespace {

// Transfers of the bimester: two rows of transfer 15 that agree on everything (one record), transfer
// 20 that differs from them only in its key (a record of its own from 2024; 2023 identifies a
// transfer by its year and sums it with 15), a return from the fund to the town hall, a negative transfer to the consortium (TIPO 11), one
// between two entities outside the run, and one after the period.
const char *const kRepasse = R"SQL(
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN, FONINDUSO, FONGRUPO)
VALUES (1, 1, 701, 1, 'N', '1.500.1001', '1', '500');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FONTE_STN, FONINDUSO, FONGRUPO)
VALUES (1, 1, 601, 2, 'N', '1.600', '1', '600');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONTE_STN, FONINDUSO, FONGRUPO)
VALUES (1, 1, 1, 1, '1.700', '1', '700');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, PODER, ORGAO, UNIDADE, CODAUDESP, LIQUIDANTE_CPF)
VALUES (1, 1, '020101', '02', '01', '001', '101', '123.123.123-12');
INSERT INTO TABUNIDADE_LIQUIDANTE (PK_TABUNIDADE_LIQUIDANTE, DB, FK_TABUNIDADE, PODER, ORGAO, UNIDADE, DT_INICIO, DT_FIM,
                                   LIQUIDANTE_CPF)
VALUES (1, 1, 1, '02', '01', '001', '{ANO}-01-01', '{ANO}-01-31', '321.321.321-32');
INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, DB, TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, DTLAN, HISTO, VALOR,
                            TIPODEVOLUCAO, FK_DESDIS, FICHADESPESA)
VALUES (1, 1, 15, 1, 2, '{ANO}-01-10', 'Repasse à saúde' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'parcela 1', 1000.00,
        NULL, 1, 701);
INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, DB, TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, DTLAN, HISTO, VALOR,
                            TIPODEVOLUCAO, FK_DESDIS, FICHADESPESA)
VALUES (2, 1, 15, 1, 2, '{ANO}-01-10', 'Repasse à saúde' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'parcela 1', 500.00,
        NULL, 1, 701);
INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, DB, TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, DTLAN, HISTO, VALOR,
                            TIPODEVOLUCAO, FK_DESDIS, FICHADESPESA)
VALUES (7, 1, 20, 1, 2, '{ANO}-01-10', 'Repasse à saúde' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'parcela 1', 300.00,
        NULL, 1, 701);
INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, DB, TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, DTLAN, HISTO, VALOR,
                            TIPODEVOLUCAO, FK_RECDIS, FICHARECEITA)
VALUES (3, 1, 16, 2, 1, '{ANO}-02-03', 'Devolução de saldo', 200.00, 'R', 1, 601);
INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, DB, TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, DTLAN, HISTO, VALOR,
                            TIPODEVOLUCAO, FK_FK_TRANSFENTIDADE_CONTADORI, CONTAORIGEM, CONTADORIGEM)
VALUES (4, 1, 17, 1, 3, '{ANO}-02-04', 'Rateio do consórcio', -50.00, NULL, 1, 1, 1);
INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, DB, TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, DTLAN, HISTO, VALOR)
VALUES (5, 1, 18, 3, 3, '{ANO}-02-05', 'Entre consórcios', 7.00);
INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, DB, TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, DTLAN, HISTO, VALOR)
VALUES (6, 1, 19, 1, 2, '{ANO}-03-01', 'Fora do período', 9.00);
)SQL";

// Agreements: one of the town hall with two amendments; one of the fund published before the period
// and started within it, without parties nor bank account; one of the consortium; one after the
// period.
const char *const kConvenios = R"SQL(
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, AGENCIA) VALUES (1, 1, 55, 1, '001', '1234-5');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, INSMF) VALUES (10, 1, 500, '01', '12.345.678/0001-95');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, INSMF) VALUES (11, 1, 600, '01', '00.394.460/0001-41');
INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, ANO, EMPRESA, TIPO, NUMCONV, CODIF, CODIF_CONC, CONTA, VALOR,
                     VALORCONTRAPARTIDA, TIPOESFERA, LEGISLACAOTIPO, ESPECIF, DTPUB, DATA, DTVENC)
VALUES (1, 1, 1, 2023, 1, '1', '12/2023', 500, 600, 55, 100000.00, 5000.50, 'X', '1',
        'Construção & reforma <escola>', '2023-01-10', '2023-01-15', '2023-12-31');
INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, TIPOHIST) VALUES (1, 1, 1, 'Prazo');
INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, TIPOHIST) VALUES (2, 1, 1, 'PRAZO E VALOR');
INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, ANO, EMPRESA, TIPO, NUMCONV, CONTA, VALOR, TIPOESFERA, LEGISLACAOTIPO,
                     ESPECIF, DTPUB, DATA, DTVENC)
VALUES (2, 1, 2, 2022, 2, '10', '3', NULL, NULL, NULL, '5', 'Acordo de cooperação', '2022-12-20', '2023-02-01',
        '2024-01-31');
INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, ANO, EMPRESA, TIPO, NUMCONV, DTPUB, DATA)
VALUES (3, 1, 3, 2023, 3, '11', '4', '2023-01-10', '2023-01-10');
INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, ANO, EMPRESA, TIPO, NUMCONV, DTPUB, DATA)
VALUES (4, 1, 4, 2023, 1, '12', '5', '2023-03-10', '2023-03-10');
)SQL";

class RepasseGolden : public ::testing::TestWithParam<int> {};

TEST_P(RepasseGolden, FileMatches) {
    const int ano = GetParam();
    LayoutRun r(ano, QString::fromUtf8(kRepasse));
    GeraRepasse layout(r.conn, ano);
    layouttest::expectGolden(r.geraMesmoRecusado(layout), QStringLiteral("repasse/%1/repasse.xml").arg(ano));
    if (ano == 2023) {
        // 2023 reads every entity's transfers: the one between the consortia has neither ficha nor
        // account, so its source would reach the court empty; it is named and the file refused.
        EXPECT_EQ(r.status(), int(StatusArquivo::Rejeitado));
        ASSERT_EQ(r.sink.rows.size(), 1);
        EXPECT_EQ(r.sink.rows[0].ERRO.toStdString(),
                  "Fonte de recurso não informada: <fonte_recurso> vazio no registro 4 de repasse.xml");
    } else {
        EXPECT_EQ(r.status(), int(StatusArquivo::Gerado));
        EXPECT_TRUE(r.sink.rows.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Anos, RepasseGolden, ::testing::Values(2023, 2024, 2025));

TEST(Repasse, ConsolidatedRunStillFiltersByTheEntityList) {
    LayoutRun r(2025, QString::fromUtf8(kRepasse));
    r.run.consolidado = true;
    GeraRepasse layout(r.conn, 2025);
    const QByteArray bytes = r.gera(layout);
    EXPECT_EQ(bytes.count("<repasse>"), 4);
    EXPECT_FALSE(bytes.contains("FEV18"));
}

// The origin's unit lost the code its year finds it by (2023: its audit code or its power; later
// years: its local code): the unit's officer is not known, and the entity's authority would be
// another person. The officer is named and the file refused, never replaced.
TEST(Repasse, AnOriginUnitTheFileCannotFindNamesItsOfficerNotTheEntitysAuthority) {
    struct Caso {
        int ano;
        const char *sql;
    };
    for (const Caso c : {Caso{2023, "UPDATE TABUNIDADE SET PODER = NULL;"},
                         Caso{2023, "UPDATE TABUNIDADE SET CODAUDESP = NULL;"},
                         Caso{2024, "UPDATE TABUNIDADE SET CODLO = NULL;"},
                         Caso{2025, "UPDATE TABUNIDADE SET CODLO = '';"}}) {
        SCOPED_TRACE(std::to_string(c.ano) + " " + c.sql);
        LayoutRun r(c.ano, QString::fromUtf8(kRepasse) + QString::fromUtf8(c.sql));
        GeraRepasse layout(r.conn, c.ano);
        r.geraMesmoRecusado(layout);
        EXPECT_EQ(r.status(), int(StatusArquivo::Rejeitado));
        bool nomeado = false;
        for (const auto &e : r.sink.rows)
            nomeado = nomeado || e.ERRO.startsWith(QStringLiteral("CPF do ordenador não informado: <cpf_ordenador> vazio"));
        EXPECT_TRUE(nomeado);
    }
}

TEST(Repasse, MonthAbbreviations) {
    const char *const esperado[] = {"",    "JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                    "JUL", "AGO", "SET", "OUT", "NOV", "DEZ", ""};
    for (int m = 0; m <= 13; ++m)
        EXPECT_EQ(AbreviaturaMes(m), QLatin1String(esperado[m])) << m;
}

TEST(CadastroConvenios, FileMatchesAndAMissingAccountIsOneRowThatKeepsTheFile) {
    LayoutRun r(2023, QString::fromUtf8(kConvenios));
    GeraCadastroConvenios layout(r.conn);
    layouttest::expectGolden(r.gera(layout),
                             QStringLiteral("cadastro_convenios/2023/cadastro_convenios.xml"));
    EXPECT_EQ(r.status(), int(StatusArquivo::Gerado));
    ASSERT_EQ(r.sink.rows.size(), 1);
    EXPECT_EQ(r.sink.rows[0].SEQ, 16);
    EXPECT_EQ(r.sink.rows[0].TIPO, QStringLiteral("CONTA CORRENTE"));
    // Named by the agreement, which has no account to be named by.
    EXPECT_EQ(r.sink.rows[0].ID, QStringLiteral("Convênio 2"));
    EXPECT_EQ(r.sink.rows[0].ERRO, QStringLiteral("CONTA NÃO RELACIONADA AO CONVENIO"));
    EXPECT_EQ(r.sink.rows[0].SOLUCAO,
              QStringLiteral(
                  "INFORME NO MODULO ZADIVA/CADASTRO AUXILIARES/CONVÊNIOS A CONTA QUE É UTILIZADA PARA O "
                  "REPASSE!"));
}

// Two agreements without account are two rows, each naming its agreement (an empty name would make
// them one row of the error list); an agreement stored twice is registered once.
TEST(CadastroConvenios, EachAgreementWithoutAccountIsNamedAndOneStoredTwiceIsOneRecord) {
    const QString sql = QString::fromUtf8(kConvenios) +
                        QStringLiteral("INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, ANO, EMPRESA, TIPO, NUMCONV, CODIF, CODIF_CONC, DTPUB,"
                                       " DATA, DTVENC) VALUES (5, 1, 5, 2023, 1, '12', '6', 500, 600, '2023-01-11',"
                                       " '2023-01-11', '2023-12-31');"
                                       "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, ANO, EMPRESA, TIPO, NUMCONV, CODIF,"
                                       " CODIF_CONC, CONTA, VALOR, VALORCONTRAPARTIDA, TIPOESFERA, LEGISLACAOTIPO, ESPECIF,"
                                       " DTPUB, DATA, DTVENC) SELECT 101, DB, CONVENIO, ANO, EMPRESA, TIPO, NUMCONV, CODIF,"
                                       " CODIF_CONC, CONTA, VALOR, VALORCONTRAPARTIDA, TIPOESFERA, LEGISLACAOTIPO, ESPECIF,"
                                       " DTPUB, DATA, DTVENC FROM CADCONV WHERE PK_CADCONV = 1;"
                                       "INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, AGENCIA)"
                                       " VALUES (2, 1, 55, 1, '001', '1234-5');");
    LayoutRun r(2023, sql);
    GeraCadastroConvenios layout(r.conn);
    const QString arquivo = QString::fromUtf8(r.gera(layout));
    QStringList ids;
    for (const SincErrorRow &e : r.sink.rows)
        if (e.TIPO == u"CONTA CORRENTE")
            ids << e.ID;
    ids.sort();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("Convênio 2"), QStringLiteral("Convênio 5")}));
    EXPECT_EQ(arquivo.count(QStringLiteral("<num_processo>000000001</num_processo>")), 2) << arquivo.toStdString();
}

TEST(CadastroConvenios, VersionByAmendment) {
    const std::pair<const char *, const char *> casos[] = {
        {"", "01"},         {"PRAZO", "03"},    {"prazo", "03"}, {"VALOR", "04"}, {"PRAZO E VALOR", "05"},
        {"RESCISAO", "08"}, {"RESCISÃO", "01"}, {"OUTRO", "01"},
    };
    for (const auto &[aditado, versao] : casos)
        EXPECT_EQ(GeraCadastroConvenios::VersaoTermo(QString::fromUtf8(aditado)), QLatin1String(versao))
            << aditado;
}

} // namespace
