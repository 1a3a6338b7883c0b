// Records 5 and 6 against lines written by hand from the liquidation layout, per year and option.
#include "record_files/records/RegistroLiquidacao.h"

#include "record_files/RecordFilesTestSupport.h"

#include <gtest/gtest.h>

using recordtest::linha;

namespace {

// Commitment 7 with an invoice on its liquidation 2 and a contract; commitment 8 of personnel
// (group 1) with neither nature; commitment 9 carried over from 2017 (its year in ANO_RESTO) with
// only a previous-year nature and a contract whose number holds a letter. Left out: a processed
// carried-over allocation and a liquidation of zero.
const char *kSeed = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1);
INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP, ATESTADOR_CPF, LIQUIDANTE_CPF)
VALUES ('020101', 'FINANÇAS', 1001, '222.333.444-05', '111.444.777-35');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (10, 1, 'N', '020101');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, CODLO) VALUES (11, 1, 'S', 'N', '090909');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, CODLO) VALUES (12, 1, 'S', 'S', '020101');
INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, COD_TCE)
VALUES ('3.3.90.30.00', '3', '3', '90', '30', '00', '33903001');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3.3.90.39.00', '33903901');
INSERT INTO CONTRATOS (CODIGO, GANTOR) VALUES ('CT1', '555');
INSERT INTO CONTRATOS (CODIGO, GANTOR) VALUES ('CT2', '9B');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO,
                    CONTRATO, PRODU)
VALUES (34, 10, 7, DATE '2019-02-01', 100, '3.3.90.30.00', '3', '3', '90', '30', '00', 'CT1',
        'A' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'B');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, GRUPO, ELEMENTO) VALUES (35, 10, 8, DATE '2019-02-01', 10, '1', '11');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC_ANT, ELEMENTO, CONTRATO, ANO_RESTO, CODLO_ANT)
VALUES (36, 11, 9, DATE '2017-05-01', 5, '3.3.90.39.00', '39', 'CT2', '2017', '020101');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (37, 12, 10, DATE '2017-05-01', 5);
INSERT INTO NOTA (PKEMP, NUMSUB, NOTA) VALUES (34, 2, 'NF-77');
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM, VENCI) VALUES (34, 3, 10, DATE '2019-03-11', 20, NULL);
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM, VENCI) VALUES (34, 2, 10, DATE '2019-03-10', 80.25, DATE '2019-03-20');
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (35, 1, 10, DATE '2019-03-12', 10);
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM, VENCI) VALUES (36, 1, 11, DATE '2019-03-15', 5, DATE '2019-03-15');
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (37, 1, 12, DATE '2019-03-15', 5);
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (35, 2, 10, DATE '2019-03-16', 0);
)";

// The options default to off, so {2019} in the table below means that year with neither of them.
struct Caso {
    int ano;
    bool liqAntiga = false;
    bool desdobro = false;
};

TEST(RegistroLiquidacao, LinesOfEachYearAndOption) {
    // 2018 with both options is there to show that the second one changes nothing in that year,
    // while the first still lengthens the ids.
    const Caso casos[] = {{2019}, {2018}, {2020}, {2019, true, true}, {2020, false, true}, {2018, true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.ano << " antiga " << c.liqAntiga << " desdobro " << c.desdobro);
        // Only the 2019 dates move. Commitments 9 and 10 stay in 2017 and are therefore carried
        // over in each year tested.
        recordtest::Base base(QString::fromUtf8(kSeed).replace(QStringLiteral("DATE '2019-"),
                                                               QStringLiteral("DATE '%1-").arg(c.ano)));
        const recordtest::Saida s = recordtest::executaFonte(
            base.conexao, c.ano, fontes::Liquidacao, 1, QDate(c.ano, 3, 1), QDate(c.ano, 3, 31),
            [&](TDmGeraArquivos &dm) {
                dm.chkLiqAntiga = c.liqAntiga;
                dm.ChkDesdobroResto = c.desdobro;
            });
        const QString a = QString::number(c.ano), yy = QString::number(c.ano % 100);
        // The parts are the year, the commitment's key in five digits and the liquidation in
        // three, with a zero between them under the old option: LQ1900034002 or LQ19000340002.
        auto id = [&](const char *pk, const char *sub) {
            return QStringLiteral("LQ") + yy + QLatin1String(pk) + (c.liqAntiga ? QStringLiteral("0") : QString()) +
                   QLatin1String(sub);
        };
        // In 2020 the nature is the commitment's own code without dots, 33903000. In the other
        // years it is the COD_TCE registered for that code, 33903001.
        const QString nat1 = c.ano == 2020 ? QStringLiteral("33903000") : QStringLiteral("33903001");
        QString nat4 = c.ano == 2020 ? QStringLiteral("33903900") : QStringLiteral("33903901");
        // The option keeps the first six digits of a carried-over nature and ends it in 98: 339039
        // becomes 33903998. Commitment 7 belongs to the year itself, so nat1 is not touched.
        if (c.desdobro && c.ano != 2018)
            nat4 = QStringLiteral("33903998");
        // The year in the id is 17, from the commitment, whatever year is run. In 2018 the
        // incorporation form is expected, which ends in the allocation, 11.
        const QString e9 = c.ano == 2018 ? QStringLiteral("EMPINC170000000911") : QStringLiteral("NE1700000009");
        const QString e7 = QStringLiteral("NE") + yy + QStringLiteral("00000007");
        const QString e8 = QStringLiteral("NE") + yy + QStringLiteral("00000008");
        // Each record 5 is followed by its record 6. Liquidation 2 comes before 3 although the
        // seed inserts them the other way round. Liquidation 2 is documented by its invoice; 3 has
        // none and falls back on the contract's 555. Commitment 8 has neither, so its document
        // number is built from numbers. The carried-over commitment leaves the usual id field
        // empty and puts its id two fields later.
        const QStringList e = {
            linha({"5", id("00034", "002"), "1001", "10/03/" + a, "F", e7, "3", "", "22233344405", "11144477735", "5",
                   "NF-77", "20/03/" + a, "80,25", "A B"}),
            linha({"6", id("00034", "002"), "1001", nat1, "80,25"}),
            linha({"5", id("00034", "003"), "1001", "11/03/" + a, "F", e7, "3", "", "22233344405", "11144477735", "1",
                   "555", "", "20,00", "A B"}),
            linha({"6", id("00034", "003"), "1001", nat1, "20,00"}),
            linha({"5", id("00035", "001"), "1001", "12/03/" + a, "F", e8, "3", "", "22233344405", "11144477735", "3",
                   "0000010000000008", "", "10,00", ""}),
            linha({"6", id("00035", "001"), "1001", "", "10,00"}),
            linha({"5", id("00036", "001"), "1001", "15/03/" + a, "V", "", "3", e9, "22233344405", "11144477735", "1",
                   "9B", "15/03/" + a, "5,00", ""}),
            linha({"6", id("00036", "001"), "1001", nat4, "5,00"}),
        };
        // The loop below indexes the result by the expected count, so a shorter result has to stop
        // the test first.
        ASSERT_EQ(s.linhas.size(), e.size()) << s.linhas.join('\n').toStdString();
        for (int i = 0; i < e.size(); ++i)
            EXPECT_EQ(s.linhas[i].toStdString(), e[i].toStdString()) << "line " << i + 1;
        // The contract number 9B is reported but still written in the line as it is stored.
        EXPECT_EQ(s.log, QStringList{QStringLiteral("Empenho: ") + e9 +
                                     " / Contrato: CT2, o número do contrato do gantor precisa ser um número inteiro, "
                                     "GANTOR: 9B"});
        // 80.25 + 20 + 10 + 5 = 115.25. Both records repeat the same amounts, so their totals have
        // to agree.
        EXPECT_EQ(s.resumo, (QStringList{"005|115,25|4", "006|115,25|4"}));
    }
}

// The budget lines, the unit and the contracts stored twice under one code: each liquidation once,
// as when every register holds its code once.
TEST(RegistroLiquidacao, ARegisterStoredTwiceWritesEachLiquidationOnce) {
    // The three years differ in the carried-over id (2018) and in where the nature comes from
    // (2020), so the doubled rows are tried against each form.
    for (int ano : {2018, 2019, 2020}) {
        SCOPED_TRACE(ano);
        const QString seed =
            QString::fromUtf8(kSeed).replace(QStringLiteral("DATE '2019-"), QStringLiteral("DATE '%1-").arg(ano));
        // Every call opens a new database, so the copies of the second run cannot reach the first.
        const auto gera = [&](const QString &s) {
            recordtest::Base base(s);
            return recordtest::executaFonte(base.conexao, ano, fontes::Liquidacao, 1, QDate(ano, 3, 1),
                                            QDate(ano, 3, 31), [](TDmGeraArquivos &) {});
        };
        const recordtest::Saida a = gera(seed);
        // The copies come from the seed with its year already replaced and are added after it, so
        // the original rows are stored first.
        const recordtest::Saida b = gera(seed + recordtest::copiasDosCadastros(seed, {"TABUNIDADE", "DESDIS", "CONTRATOS"}));
        ASSERT_GE(a.linhas.size(), 4) << a.linhas.join('\n').toStdString();
        EXPECT_EQ(b.linhas.join('\n').toStdString(), a.linhas.join('\n').toStdString());
        EXPECT_EQ(b.resumo.join('\n').toStdString(), a.resumo.join('\n').toStdString());
        EXPECT_EQ(b.log.join('\n').toStdString(), a.log.join('\n').toStdString());
    }
}

// The cases run in order of precedence. An invoice wins over a contract (5), a contract over
// personnel (1), and group 1 over element 91 (3). Element 91 alone gives 6, an account that begins
// with 218810102 gives 4, and nothing at all gives 10.
TEST(RegistroLiquidacao, DocumentKindsAndNumbers) {
    using registroliquidacao::DadosDocumento;
    // The cases are filled by position, so they depend on the order of the fields in
    // DadosDocumento.
    struct K {
        DadosDocumento d;
        int tipo;
        const char *numero;
    } casos[] = {
        {{true, "NF1", "CT", "77", "3", "30", "", 1, 2}, 5, "NF1"},
        {{false, "", "CT", "77", "1", "91", "218810102", 1, 2}, 1, "77"},
        {{false, "", "", "", "1", "91", "", 12, 1234567890123}, 3, "0000124567890123"},
        {{false, "", "", "", "3", "91", "", 1, 2}, 6, "0000010000000002"},
        {{false, "", "", "", "3", "30", "2188101020", 1, 2}, 4, "0000010000000002"},
        {{false, "", "", "", "3", "30", "", 1, 2}, 10, "0000010000000002"},
    };
    for (const K &k : casos) {
        const auto r = registroliquidacao::TipoDocumento(k.d);
        EXPECT_EQ(r.tipo, k.tipo) << k.numero;
        // Without an invoice or a contract the number is six digits of the first value and ten of
        // the second, which loses its leading digits when longer: 12 and 1234567890123 give 000012
        // and 4567890123.
        EXPECT_EQ(r.numero, QString::fromLatin1(k.numero));
    }
}

} // namespace
