// Records 1, 2 and 3 against lines written by hand from the commitment layout, per year, through the
// source the program registers.
#include "record_files/records/RegrasEmpenho.h"

#include "record_files/RecordFilesTestSupport.h"

#include <gtest/gtest.h>

using recordtest::linha;
using vesko::Currency;

namespace {

// Entity 1: one budget unit, one allocation; creditors of types 02, 03 and 10; the bidding limits.
// Commitment 123456789 (nine digits): ordinary, no items; commitment 2: estimated, over its
// allocation, with two items, a contract whose number holds a letter and a schedule of months 1, 2
// and 13. Left out: an amount of zero, a reinforcement, a date after the period, an extra-budget one.
const char *kSeed = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1);
INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP, LIQUIDANTE_CPF) VALUES ('020101', 'FINANÇAS', 1001, '111.444.777-35');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, FONINDUSO, FONGRUPO,
                    FONCODIGO, FONRO, DOTAC, CREDITO, ESFERA)
VALUES (10, 1, 'N', '020101', '04', '122', '0002', '2001', '0001', '0', '1', '00', '000000', 1000, 'OR', '10');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (11, 1, 'S', '020101');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (5, 'EMPRESA', '06.346.178/0001-75', '02');
INSERT INTO DESFOR (CODIF, NOME, CODTIP) VALUES (6, 'SEM TIPO', '03');
INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, COD_TCE)
VALUES ('3.3.90.30.00', '3', '3', '90', '30', '00', '33903001');
INSERT INTO LIMLIC (COD, CNCOBR, CNCCOM, DSPOBR, DSPCOM, TMDOBR, TMDCOM, CNVOBR, CNVCOM)
VALUES ('00000', 3300000, 1430000, 33000, 17600, 3300000, 1430000, 330000, 176000);
INSERT INTO CONTRATOS (CODIGO, GANTOR) VALUES ('CT1', '12A');
INSERT INTO DESALD (FICHA, DTLAN, IE, VALOR) VALUES (10, DATE '2019-02-01', 3, 10);
INSERT INTO DESALD (FICHA, DTLAN, IE, VALOR) VALUES (10, DATE '2019-04-01', 1, 10);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, CATEC, LICIT, CATEGORIA, GRUPO, MODALIDADE,
                    ELEMENTO, DESDOBRO, SATUA, EMAED, PRODU, FUNDLEGAL)
VALUES (1, 10, 123456789, DATE '2019-03-05', 'OR', 150.50, 5, '3.3.90.30.00', 'PREGAO', '3', '3', '90', '30', '00',
        100, 50, 'MATERIAL' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'DE CONSUMO', 'LEI 8666');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, CATEC, LICIT, CATEGORIA, GRUPO, MODALIDADE,
                    ELEMENTO, DESDOBRO, SATUA, EMAED, PRODU, CONTRATO, ESFERA_ANT)
VALUES (2, 10, 2, DATE '2019-03-06', 'ES', 300, 6, '3.3.90.39.00', 'TOMADA DE PRECOS', '3', '3', '90', '30', '00',
        900, 200, 'SERVIÇOS', 'CT1', '20');
INSERT INTO DESPESITEM (PKEMP, ITEM, QTD, VLUNIT, DESCR) VALUES (2, 2, 3.5, 5.125, 'PAPEL');
INSERT INTO DESPESITEM (PKEMP, ITEM, QTD, VLUNIT, DESCR) VALUES (2, 1, 2.5, 10, 'CANETA|AZUL');
INSERT INTO DESPESCRO (PKEMP, MES, VALOR) VALUES (2, 13, 50);
INSERT INTO DESPESCRO (PKEMP, MES, VALOR) VALUES (2, 2, 150);
INSERT INTO DESPESCRO (PKEMP, MES, VALOR) VALUES (2, 1, 100);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF) VALUES (3, 10, 3, DATE '2019-03-07', 'OR', 0, 5);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, REFORCO)
VALUES (4, 10, 4, DATE '2019-03-07', 'OR', 10, 5, 'S');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF) VALUES (5, 10, 5, DATE '2019-04-01', 'OR', 10, 5);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF) VALUES (6, 11, 6, DATE '2019-03-07', 'OR', 10, 5);
)";

// The dates of the seed are 2019's; the same rows serve each year's generator.
QString seedDoAno(int ano) {
    // All dates of the seed move together, those of DESALD included, so the order between them and
    // the period stays the same in every year. For 2020, DATE '2019-03-05' becomes DATE
    // '2020-03-05'.
    return QString::fromUtf8(kSeed).replace(QStringLiteral("DATE '2019-"), QStringLiteral("DATE '%1-").arg(ano));
}

// One run: a year and two options. Both options are off by default, so Caso{2018} is a plain run
// of that year.
struct Caso {
    int ano;
    // Writes the programme codes without their leading zeros, 04 as 4; in 2018 it changes nothing.
    bool zeroEsquerda = false;
    // Splits record 3 by the months of the commitment's schedule; 2018 does so without being
    // asked.
    bool cronograma = false;
};

// Builds a new database for each call and runs entity 1 over March of the case's year, with the
// options set on the data module through the callback.
recordtest::Saida gera(const Caso &c) {
    recordtest::Base base(seedDoAno(c.ano));
    return recordtest::executaFonte(base.conexao, c.ano, fontes::Empenho, 1, QDate(c.ano, 3, 1), QDate(c.ano, 3, 31),
                                    [&](TDmGeraArquivos &dm) {
                                        dm.ChkZeroEsquerda = c.zeroEsquerda;
                                        dm.ChkCronograma = c.cronograma;
                                    });
}

// Builds the lines expected for a case, commitment by commitment: record 1, then its records 2,
// then its records 3. What depends on the year or on an option is settled at the top; the rest is
// the same in all cases.
QStringList esperado(const Caso &c) {
    const QString yy = QString::number(c.ano % 100);
    // The number has room for eight digits. The nine-digit 123456789 keeps its last eight, giving
    // NE1923456789 in 2019, and commitment 2 is filled up with zeros to NE1900000002.
    const QString e1 = QStringLiteral("NE") + yy + QStringLiteral("23456789");
    const QString e2 = QStringLiteral("NE") + yy + QStringLiteral("00000002");
    const bool z = c.zeroEsquerda && c.ano != 2018; // 2018 writes the codes as stored
    // Function, subfunction, programme and project. As stored, the last one joins PROJATIV 2001
    // and ACAO 0001 into 20010001; with the option on it is 2001 alone.
    const QStringList programa = z ? QStringList{"4", "122", "2", "2001"} : QStringList{"04", "122", "0002", "20010001"};
    // Named after its place in record 1, the seventeenth field. Outside 2018 commitment 2 gets 2,
    // as its SATUA 900 and EMAED 200 make 1100 against a DOTAC of 1000; commitment 1, with 100 +
    // 50, leaves the field empty.
    const QString f17e2 = c.ano == 2018 ? QStringLiteral("6") : QStringLiteral("2");
    const QString f17e1 = c.ano == 2018 ? QStringLiteral("6") : QString();
    const QString f20 = c.ano == 2018 ? QStringLiteral("3") : QStringLiteral("2");
    // 2020 writes the CATEC of the commitment without its dots, cut to eight digits: 3.3.90.30.00
    // gives 33903000. The other years write COD_TCE from TABCATEC, found by the separate category
    // columns. Those are equal in both commitments, so commitment 2 gets 33903001 although its own
    // CATEC says 39.
    const QString catec1 = c.ano == 2020 ? QStringLiteral("33903000") : QStringLiteral("33903001");
    const QString catec2 = c.ano == 2020 ? QStringLiteral("33903900") : QStringLiteral("33903001");
    const QString data1 = QStringLiteral("05/03/") + QString::number(c.ano);
    const QString data2 = QStringLiteral("06/03/") + QString::number(c.ano);
    QStringList l;
    // CNPJ and CPF are written as digits only, and the line break in the description becomes a
    // single space. PREGAO gives mode 9 with both limits at 0,00, since no limit applies to it.
    l << linha(QStringList{"1", e1, "1001", data1, "2", "", "06346178000175", ""} + programa +
               QStringList{"0.1.00.000000", catec1, "1", "1", f17e1, "150,50", e1, f20, "3", "9", "9", "0,00",
                           "0,00", "8", "", "", "", "", "", "LEI 8666", "11144477735", "MATERIAL DE CONSUMO"});
    // A commitment without items still needs a record 2: it is made from the commitment's
    // description, with quantity 1 and the whole amount as the price.
    l << linha({"2", e1, "1001", "MATERIAL DE CONSUMO", "1", "150,50"});
    // Without a schedule the whole amount goes to the month of the commitment, here March, in
    // every year and with either setting of the option.
    l << linha({"3", e1, "1001", "3", "150,50"});
    // Creditor 6 has no document, so that field stays empty, and the contract number 12A is
    // written as stored; both are reported in the log instead of holding the line back. The upper
    // limit of TOMADA is the TMDCOM value of the seed, 1430000,00.
    l << linha(QStringList{"1", e2, "1001", data2, "2", "", "", ""} + programa +
               QStringList{"0.1.00.000000", catec2, "3", "2", f17e2, "300,00", e2, f20, "1", "3", "9", "0,01",
                           "1430000,00", "4", "", "", "", "", "12A", "", "11144477735", "SERVIÇOS"});
    // Items follow their ITEM number, not the order of insertion. The bar inside CANETA|AZUL
    // becomes a space, as it would otherwise split the field. Quantities are whole numbers and a
    // half goes to the even neighbour: 2,5 gives 2 and 3,5 gives 4.
    l << linha({"2", e2, "1001", "CANETA AZUL", "2", "10,00"});
    // A unit price keeps a third decimal when it has one, 5,125, and otherwise shows two, 10,00.
    l << linha({"2", e2, "1001", "PAPEL", "4", "5,125"});
    // The months come out in ascending order though they were inserted as 13, 2, 1. Month 13 is
    // left out, so the two lines add up to 250 of the commitment's 300.
    if (c.ano == 2018 || c.cronograma) {
        l << linha({"3", e2, "1001", "1", "100,00"});
        l << linha({"3", e2, "1001", "2", "150,00"});
    } else {
        l << linha({"3", e2, "1001", "3", "300,00"});
    }
    return l;
}

TEST(RegistroEmpenho, LinesOfEachYearAndOption) {
    // The last case switches both options on for 2018 and expects the same lines as the plain 2018
    // run. The 2020 case with only the zeros option shows that the two options work independently.
    const Caso casos[] = {{2018}, {2019}, {2020}, {2019, true, true}, {2020, true, false}, {2018, true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.ano << " zeros " << c.zeroEsquerda << " cronograma " << c.cronograma);
        const recordtest::Saida s = gera(c);
        const QStringList e = esperado(c);
        ASSERT_EQ(s.linhas.size(), e.size()) << s.linhas.join('\n').toStdString();
        for (int i = 0; i < e.size(); ++i)
            EXPECT_EQ(s.linhas[i].toStdString(), e[i].toStdString()) << "line " << i + 1;
    }
}

// The suite lets a register be stored twice under one code: the budget line, its unit, the creditor,
// the contract and the agreement each read once give each commitment once, as when stored alone.
TEST(RegistroEmpenho, ARegisterStoredTwiceWritesEachCommitmentOnce) {
    // The agreement is doubled separately, since its copy needs another PK_CADCONV under the same
    // code 7.
    const QStringList cadastros{"TABUNIDADE", "DESDIS", "DESFOR", "CONTRATOS"};
    const QString convenio = QStringLiteral("INSERT INTO CADCONV (PK_CADCONV, CONVENIO, NUMCONV_PADRAOTCE, PARC_CONVENIO) "
                                            "VALUES (%1, 7, '77', 'PARCEIRO');\n");
    for (const Caso &c : {Caso{2018}, Caso{2019}, Caso{2020}}) {
        SCOPED_TRACE(c.ano);
        // kSeed holds no agreement, so one is added and tied to commitment 1; otherwise doubling
        // it would test nothing.
        const QString seed =
            seedDoAno(c.ano) + convenio.arg(1) + QStringLiteral("UPDATE DESPES SET CONVENIO = 7 WHERE PKEMP = 1;\n");
        // Only the registers are repeated. The commitments, their items and their schedule stay
        // single, so any extra line in the doubled run comes from a join.
        const QString copias = convenio.arg(2) + recordtest::copiasDosCadastros(seed, cadastros);
        recordtest::Base sozinho(seed);
        recordtest::Base dobrado(seed + copias);
        const auto gera = [&](recordtest::Base &base) {
            return recordtest::executaFonte(base.conexao, c.ano, fontes::Empenho, 1, QDate(c.ano, 3, 1),
                                            QDate(c.ano, 3, 31), [](TDmGeraArquivos &) {});
        };
        const recordtest::Saida a = gera(sozinho);
        const recordtest::Saida b = gera(dobrado);
        // Three lines for commitment 1 and four for commitment 2. 2018 has one more because the
        // schedule gives two records 3 instead of one. The fixed count also keeps two empty
        // outputs from passing as equal.
        ASSERT_EQ(a.linhas.size(), 7 + (c.ano == 2018 ? 1 : 0)) << a.linhas.join('\n').toStdString();
        EXPECT_EQ(b.linhas.join('\n').toStdString(), a.linhas.join('\n').toStdString());
        // Catches a total or a count taken over doubled rows, which the lines alone would not
        // show.
        EXPECT_EQ(b.resumo.join('\n').toStdString(), a.resumo.join('\n').toStdString());
        EXPECT_EQ(b.log.join('\n').toStdString(), a.log.join('\n').toStdString());
    }
}

TEST(RegistroEmpenho, ChecksAndSummaryInOrder) {
    // A plain 2019 run. All three log rows concern commitment 2: two for its creditor of type 03
    // without a document, then one for the contract number 12A, which is not a whole number.
    const recordtest::Saida s = gera({2019});
    EXPECT_EQ(s.log, (QStringList{
                         "Empenho: NE1900000002 / Fornecedor: 6, não está definido como CNPJ/CPF/EXTRAORDINARIO ou "
                         "UNIDADE GESTORA.",
                         "Empenho: NE1900000002 / Fornecedor: 6, o CPF/CNPJ precisa ser informado quando o campo tipo "
                         "de credor/recolhedor tiver sido preenchido como: pessoa física/jurídica",
                         "Empenho: NE1900000002 / Contrato: CT1, o número do contrato do gantor precisa ser um número "
                         "inteiro, GANTOR: 12A",
                     }));
    // Records 1 and 3 both add up to 150,5 + 300 = 450,5. Record 2 is summed with the rounded
    // quantities: 150,5 + 2 × 10 + 4 × 5,125 = 191; the stored quantities 2,5 and 3,5 would give
    // 193,4375.
    EXPECT_EQ(s.resumo, (QStringList{"001|450,5|2", "002|191|3", "003|450,5|2"}));
}

// A ficha without function is logged and its commitment written, also when option 3 writes the codes
// as plain numbers (the empty function stays empty instead of stopping the run).
TEST(RegistroEmpenho, AFichaWithoutFunctionIsLoggedAndWrittenWithEveryOption) {
    for (bool zeroEsquerda : {false, true}) {
        SCOPED_TRACE(zeroEsquerda);
        // Both commitments that are written sit on allocation 10, so this one update takes the
        // function from each of them.
        recordtest::Base base(seedDoAno(2019) + QStringLiteral("UPDATE DESDIS SET FUNCAO = NULL WHERE FICHA = 10;"));
        const recordtest::Saida s = recordtest::executaFonte(
            base.conexao, 2019, fontes::Empenho, 1, QDate(2019, 3, 1), QDate(2019, 3, 31),
            [&](TDmGeraArquivos &dm) { dm.ChkZeroEsquerda = zeroEsquerda; });
        ASSERT_FALSE(s.linhas.isEmpty());
        // The section index starts at zero, so 8 is the ninth field, where esperado places the
        // function. The assertion above makes sure there is a first line to read.
        EXPECT_EQ(s.linhas[0].section(u'|', 8, 8), QString()) << s.linhas[0].toStdString();
        // Looks for one row instead of comparing the whole log, as the rows about commitment 2 are
        // in it too.
        EXPECT_TRUE(s.log.contains(QStringLiteral(
            "Empenho: NE1923456789 / Função da ficha da despesa não informada. Informe a função na ficha da despesa "
            "no módulo Zadiva: Despesa, 5 - Fichas da Despesa")))
            << s.log.join(u'\n').toStdString();
    }
}

TEST(RegrasEmpenho, CreditKindInEachYearsOrder) {
    // A default Currency is zero. The cases rest on comparing the amount used with the allocation:
    // 1000 used of 1000 is not over it and gives 1, while 1001 gives 2. An allocation of zero has
    // kinds of its own in 2019, 3 and 4, but not in 2018, where ES gives 1 and a single unit used
    // already gives 2.
    const Currency mil = Currency::fromInt(1000), zero;
    struct K {
        int ano;
        Currency dotac;
        const char *credito;
        Currency satua;
        const char *esperado;
    } casos[] = {
        {2019, zero, "ES", zero, "3"}, {2019, zero, "", zero, "3"},      {2019, zero, "EX", zero, "4"},
        {2019, mil, "ES", mil, "1"},   {2019, mil, "EX", Currency::fromInt(1001), "2"},
        {2018, zero, "ES", zero, "1"}, {2018, zero, "EX", Currency::fromInt(1), "2"},
    };
    for (const K &k : casos)
        EXPECT_EQ(regrasempenho::Credito(k.ano, k.dotac, QString::fromLatin1(k.credito), k.satua, zero),
                  QString::fromLatin1(k.esperado))
            << k.ano << " " << k.credito;
    // A missing value and an unknown one such as 9 both fall back to 6.
    EXPECT_EQ(regrasempenho::TipoRecurso(std::nullopt), 6);
    EXPECT_EQ(regrasempenho::TipoRecurso(2), 1);
    EXPECT_EQ(regrasempenho::TipoRecurso(1), 4);
    EXPECT_EQ(regrasempenho::TipoRecurso(9), 6);
}

// The order of the rules decides. DISPENSA alone is 5, but the account 2189103001 turns it into 7
// and the text ART 24 into 10, so those two must be tried before the general rule. An unlisted
// text such as OUTROS gives 12, while pregao in small letters gives an empty result.
TEST(RegrasEmpenho, BiddingModeRulesFirstMatchCaseSensitive) {
    struct K {
        const char *licit, *balco, *esperado;
    } casos[] = {
        {"DISPENSA", "2189103001", "7"}, {"CONCURSO", "", "1"},        {"CONVITE", "", "2"},
        {"TOMADA", "", "3"},             {"CONCORRENCIA", "", "4"},    {"DISPENSA ART 24", "", "10"},
        {"DISPENSA", "", "5"},           {"INEXIGIBILIDADE", "", "6"}, {"PREGAO", "", "9"},
        {"LEILAO", "", "11"},            {"OUTROS", "", "12"},         {"pregao", "", ""},
    };
    for (const K &k : casos)
        EXPECT_EQ(regrasempenho::Licitacao(QString::fromLatin1(k.licit), QString::fromLatin1(k.balco)),
                  QString::fromLatin1(k.esperado))
            << k.licit;
}

TEST(RegrasEmpenho, LimitsSphereTypesAndSource) {
    // The braces set every limit to zero, so a limit that is not filled below counts as zero and
    // not as null.
    regrasempenho::Limites l{};
    l.cncobr = Currency::fromInt(100);
    l.tmdcom = Currency::fromInt(50);
    // A Currency cannot say that its column was null, so a bit mask does: bit 3 stands for DSPCOM,
    // the fourth limit column in the LIMLIC insert of the seed.
    l.nulos = 1u << 3; // DSPCOM null
    const std::optional<regrasempenho::Limites> lim = l;
    using regrasempenho::Licitante;
    // The lower limit starts one cent above the cncobr value: 100 gives 100,01.
    EXPECT_EQ(*regrasempenho::ValorMinimo(Licitante{"CONCORRENCIA OBRA", "4", "51", true}, lim),
              *Currency::parse(u"100.01"));
    // A mode without limits gives zero, which is a value. Without a limits row, or with a null
    // column, the result is empty instead, so callers have to tell the two apart.
    EXPECT_EQ(*regrasempenho::ValorMinimo(Licitante{"PREGAO", "3", "30", true}, lim), Currency());
    EXPECT_FALSE(regrasempenho::ValorMinimo(Licitante{"CONCORRENCIA OBRA", "4", "51", true}, std::nullopt));
    EXPECT_FALSE(regrasempenho::ValorMaximo(Licitante{"DISPENSA", "3", "30", true}, lim)); // null DSPCOM
    // The upper limit is the tmdcom value itself, with no cent added.
    EXPECT_EQ(*regrasempenho::ValorMaximo(Licitante{"TOMADA", "3", "30", true}, lim), Currency::fromInt(50));

    // The second argument is the earlier sphere. It changes the result even when the current one
    // is the same: 10 alone gives 1, 10 after 20 gives 3, as for commitment 2 of the seed, and 10
    // after 40 gives an empty text.
    EXPECT_EQ(regrasempenho::Esfera("10", ""), QStringLiteral("1"));
    EXPECT_EQ(regrasempenho::Esfera("10", "20"), QStringLiteral("3"));
    EXPECT_EQ(regrasempenho::Esfera("10", "40"), QString());
    EXPECT_EQ(regrasempenho::Esfera("30", ""), QStringLiteral("2"));

    // The same description of a commitment can map to different codes per year, so most cases are
    // asked for 2019 and 2018. Note the small o in precatorio, which is accepted.
    regrasempenho::Tipo t;
    t.elemento = "91";
    t.precatorio = "o";
    EXPECT_EQ(regrasempenho::TipoEmpenho(2019, t), QStringLiteral("1"));
    EXPECT_EQ(regrasempenho::TipoEmpenho(2018, t), QStringLiteral("1"));
    // Reset before each case, so that a field set for the previous one cannot decide the next.
    t = {};
    t.elemento = "42";
    EXPECT_EQ(regrasempenho::TipoEmpenho(2019, t), QStringLiteral("3"));
    EXPECT_EQ(regrasempenho::TipoEmpenho(2018, t), QStringLiteral("8"));
    t = {};
    t.grupo = "1";
    t.categoria = "3";
    t.elemento = "13";
    EXPECT_EQ(regrasempenho::TipoEmpenho(2019, t), QStringLiteral("8"));
    EXPECT_EQ(regrasempenho::TipoEmpenho(2018, t), QStringLiteral("6"));
    t = {};
    t.elemento = "21";
    t.modalidade = "90";
    EXPECT_EQ(regrasempenho::TipoEmpenho(2020, t), QStringLiteral("5"));

    // Empty parts are filled with zeros to their full width. In the second call 3 becomes 03 and
    // 12 becomes 000012, while the arguments 9 and 7 leave no trace in the result.
    EXPECT_EQ(regrasempenho::FonteRecurso("", "", "", "", "", "", ""), QStringLiteral("0.0.00.000000"));
    EXPECT_EQ(regrasempenho::FonteRecurso("1", "2", "9", "3", "7", "", "12"), QStringLiteral("1.2.03.000012"));
    EXPECT_EQ(regrasempenho::TipoCredor("10"), QStringLiteral("1"));
    EXPECT_EQ(regrasempenho::TipoCredor("03"), QStringLiteral("2"));
    // An unknown kind falls to 3; the seed's OR and ES appear as 1 and 2 in the expected lines.
    EXPECT_EQ(regrasempenho::ModalidadeEmpenho("XX"), QStringLiteral("3"));
}

} // namespace
