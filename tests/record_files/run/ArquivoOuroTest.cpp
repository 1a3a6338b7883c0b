// Whole record files, byte for byte, through the program's own registration: the demonstration
// movements on the four test entities (three in group 1, the fourth outside it), run for the group,
// for the prefeitura alone and for all entities, with every option off and every option on. Each
// expected line below was written by hand from the court's field tables for the fixture's rows; the
// runs' files are put together from those lines in the order of the year's steps.
#include "record_files/RecordFilesTestSupport.h"
#include "record_files/RegistraArquivosRegistro.h"
#include "record_files/generator/FontesRegistros.h"
#include "record_files/generator/TDmGeraArquivos.h"
#include "support/FakeDialogService.h"

#include "platform/sys/TextCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// What the golden runs add to the demonstration movements: the programme classification of the
// budget allocations (option 3 reads it as whole numbers), a commitment of the entity outside the
// group, which only the run of all entities writes, and a second unit marked as the treasury,
// registered after the first, as the demonstration database has one (each record stays once).
const char *kExtrasOuro = R"(
UPDATE DESDIS SET FUNCAO = '04', SUBFUNCAO = '122', PROGRAMA = '0002', PROJATIV = '2', ACAO = '0010001'
WHERE FICHA IN (1, 2, 3, 4);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, COD_TESOURO)
VALUES ('02', '01', '02', '020102', 'SECRETARIA MUNICIPAL DE FINANÇAS', 104, '020102');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, CATEC, PRODU)
VALUES (90080, 4, 910, DATE '{ANO}-01-09', 50, 'OR', 90008, '3.3.90.39.00', 'CONTRIBUIÇÃO AO INSTITUTO');
)";

struct Saida {
    QByteArray arquivo;
    QStringList log;     // "ARQUIVO / DETALHE"
    QStringList resumo;  // "TIPO|VALOR|QTD" of the kinds' rows
};

Saida gera(int ano, const QString &entidade, int grupo, bool opcoes) {
    RegistraArquivosRegistro();
    removeFontesRegistros();
    RegistraFontesArquivosRegistro();
    // The options as the options form keeps them, read by the run itself.
    QString seed = recordtest::movimentos(ano) +
                   QString::fromUtf8(kExtrasOuro).replace(QStringLiteral("{ANO}"), QString::number(ano));
    for (int codigo = 1; codigo <= 7; ++codigo)
        seed += QStringLiteral("INSERT INTO ZIRAD_PARAM (CODIGO, OPCAO) VALUES (%1, '%2');\n")
                    .arg(QString::number(codigo), opcoes ? QStringLiteral("S") : QStringLiteral("N"));
    recordtest::Base base(seed);
    vesko::test::FakeDialogService dialogs;
    QTemporaryDir tmp;
    auto dm = TGeracaoFactory::GetInstanciaDmGeracao(ano, base.conexao);
    auto &g = static_cast<TDmGeraArquivos &>(*dm);
    const QString caminho = tmp.filePath(QStringLiteral("registros.csv"));
    EXPECT_TRUE(dm->GeraCSVporEntidade(QDate(ano, 1, 1), QDate(ano, 12, 31), entidade, caminho, grupo));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
    Saida s;
    s.arquivo = recordtest::conteudo(caminho);
    s.log = recordtest::linhasLog(g);
    s.resumo = recordtest::linhasResumo(g);
    return s;
}

} // namespace

namespace {

// A line from its fields; "{A}" stands for the fiscal year and "{a}" for its last two digits.
QString L(std::initializer_list<const char *> campos) {
    QStringList c;
    for (const char *f : campos)
        c << QString::fromUtf8(f);
    return c.join(u'|');
}

using Linhas = std::map<QString, QString>;

// The line with another unit in its second field.
QString comUnidade(const QString &linha, const char *unidade) {
    QStringList c = linha.split(u'|');
    c[2] = QString::fromUtf8(unidade);
    return c.join(u'|');
}

// Option 1: the liquidation ids of the fixture's three liquidations with the sub-number in four
// digits.
QString liquidacaoAntiga(QString linha) {
    for (const auto &[nova, antiga] : {std::pair{"LQ{a}90050001", "LQ{a}900500001"},
                                      std::pair{"LQ{a}90052001", "LQ{a}900520001"},
                                      std::pair{"LQ{a}90051001", "LQ{a}900510001"}})
        linha.replace(QLatin1String(nova), QLatin1String(antiga));
    return linha;
}

// 2019 and 2020, every option off. Commitments: the treasury's unit 1001 (prefeitura) and 1002
// (câmara); no court classification rows, no bidding limits, no balance history (credit kind 3,
// resource kind 6); the allocations carry no sources of funds (0.0.00.000000).
Linhas linhas1920() {
    Linhas l;
    // Record 1: 34 fields; 2 and 19 the commitment id, 17 resource kind, 20 "2", 23 "9", 26 kind.
    l["e901"] = L({"1", "NE{a}00000901", "1001", "05/01/{A}", "2", "", "12345678909", "", "04", "122", "0002",
                   "20010001", "0.0.00.000000", "33903900", "", "3", "6", "1000,00", "NE{a}00000901", "2", "3", "",
                   "9", "0,00", "0,00", "8", "", "", "", "", "", "", "", "SERVIÇOS DE LIMPEZA"});
    // The estimated commitment under contract CT-90 (contracts system number 12A): kind 4 and the
    // contract number in field 31; creditor of type 03 written as 2 without document.
    l["e908"] = L({"1", "NE{a}00000908", "1001", "07/01/{A}", "2", "", "", "", "04", "122", "0002", "20010001",
                   "0.0.00.000000", "33903900", "", "3", "6", "200,00", "NE{a}00000908", "2", "1", "", "9", "0,00",
                   "0,00", "4", "", "", "", "", "12A", "", "", "CONTA DE ENERGIA ESTIMADA"});
    l["e909"] = L({"1", "NE{a}00000909", "1001", "08/01/{A}", "2", "", "", "", "04", "122", "0002", "20010001",
                   "0.0.00.000000", "33903600", "", "3", "6", "1200,00", "NE{a}00000909", "2", "2", "", "9", "0,00",
                   "0,00", "8", "", "", "", "", "", "", "", "ALUGUEL DO ANO"});
    l["e902"] = L({"1", "NE{a}00000902", "1002", "06/01/{A}", "2", "", "11222333000181", "", "04", "122", "0002",
                   "20010001", "0.0.00.000000", "33903000", "", "3", "6", "300,00", "NE{a}00000902", "2", "3", "",
                   "9", "0,00", "0,00", "8", "", "", "", "", "", "", "", "MATERIAL DE EXPEDIENTE"});
    l["e910"] = L({"1", "NE{a}00000910", "1004", "09/01/{A}", "2", "", "12345678909", "", "04", "122", "0002",
                   "20010001", "0.0.00.000000", "33903900", "", "3", "6", "50,00", "NE{a}00000910", "2", "3", "",
                   "9", "0,00", "0,00", "8", "", "", "", "", "", "", "", "CONTRIBUIÇÃO AO INSTITUTO"});
    // Records 2: the items, or the commitment itself with quantity 1.
    l["i901a"] = L({"2", "NE{a}00000901", "1001", "HORAS DE LIMPEZA", "10", "60,00"});
    l["i901b"] = L({"2", "NE{a}00000901", "1001", "MATERIAL", "4", "100,00"});
    l["i908"] = L({"2", "NE{a}00000908", "1001", "CONTA DE ENERGIA ESTIMADA", "1", "200,00"});
    l["i909"] = L({"2", "NE{a}00000909", "1001", "ALUGUEL DO ANO", "1", "1200,00"});
    l["i902"] = L({"2", "NE{a}00000902", "1002", "MATERIAL DE EXPEDIENTE", "1", "300,00"});
    l["i910"] = L({"2", "NE{a}00000910", "1004", "CONTRIBUIÇÃO AO INSTITUTO", "1", "50,00"});
    // Records 3: the commitment's month and amount (the schedule only for estimated and global
    // commitments with option 4, and these have no schedule rows).
    l["c901"] = L({"3", "NE{a}00000901", "1001", "1", "1000,00"});
    l["c908"] = L({"3", "NE{a}00000908", "1001", "1", "200,00"});
    l["c909"] = L({"3", "NE{a}00000909", "1001", "1", "1200,00"});
    l["c902"] = L({"3", "NE{a}00000902", "1002", "1", "300,00"});
    l["c910"] = L({"3", "NE{a}00000910", "1004", "1", "50,00"});
    // Records 5 and 6: the invoice (kind 5), the contract (kind 1, its number 12A), neither (kind 10,
    // sub-number and commitment number in 16 digits).
    l["l901"] = L({"5", "LQ{a}90050001", "1001", "10/02/{A}", "F", "NE{a}00000901", "2", "", "", "", "5", "4711",
                   "28/02/{A}", "600,00", "SERVIÇOS DE LIMPEZA"});
    l["n901"] = L({"6", "LQ{a}90050001", "1001", "33903900", "600,00"});
    l["l908"] = L({"5", "LQ{a}90052001", "1001", "14/02/{A}", "F", "NE{a}00000908", "2", "", "", "", "1", "12A", "",
                   "180,00", "CONTA DE ENERGIA ESTIMADA"});
    l["n908"] = L({"6", "LQ{a}90052001", "1001", "33903900", "180,00"});
    l["l902"] = L({"5", "LQ{a}90051001", "1002", "12/02/{A}", "F", "NE{a}00000902", "2", "", "", "", "10",
                   "0000010000000902", "", "300,00", "MATERIAL DE EXPEDIENTE"});
    l["n902"] = L({"6", "LQ{a}90051001", "1002", "33903000", "300,00"});
    // Records 10: by cheque (form 1, its number), by transfer from a typed account (form 3, "0000");
    // the creditor's default account, or "0" three times with types 1 and 9.
    l["p501"] = L({"10", "PAG{a}00000501", "1001", "05/03/{A}", "LQ{a}90050001", "1", "001", "00101", "10000", "1001",
                   "1", "2", "850123", "237", "0099", "123", "", "1", "2", "90050", "400", "SERVIÇOS DE LIMPEZA"});
    l["p503"] = L({"10", "PAG{a}00000503", "1001", "07/03/{A}", "LQ{a}90050001", "1", "001", "00101", "10000", "1001",
                   "1", "2", "850124", "237", "0099", "123", "", "1", "2", "90050", "200", "SERVIÇOS DE LIMPEZA"});
    l["p502"] = L({"10", "PAG{a}00000502", "1002", "06/03/{A}", "LQ{a}90051001", "3", "001", "00101", "10000", "1001",
                   "1", "2", "0000", "0", "0", "0", "", "1", "9", "90051", "300", "MATERIAL DE EXPEDIENTE"});
    // Records 15 to 19: the reinforcement, the annulment, the liquidation reversal (12,5 as the
    // amount reads), the câmara's reversed payment and the prefeitura's return of 10.
    l["r15"] = L({"15", "NE{a}00000901", "1001", "02/03/{A}", "3", "100,00", "REFORÇO DA LIMPEZA"});
    l["r16"] = L({"16", "NE{a}00000901", "1001", "03/03/{A}", "3", "40,00", "ANULAÇÃO PARCIAL"});
    l["r17"] = L({"17", "LQ{a}90050001", "1001", "04/03/{A}", "33903900", "12,5"});
    l["r18"] = L({"18", "PAG{a}00000502", "1002", "26/03/{A}"});
    l["r19"] = L({"19", "PAG{a}00000503", "1001", "27/03/{A}", "33903900", "10", "DEVOLUÇÃO DE SALDO"});
    // Records 20 to 22: the consignment payment's reversal (its consignment first) and the
    // tariff's, whose payment request is reversed with it.
    l["r21a"] = L({"21", "CONS{a}00090900", "1001", "28/03/{A}"});
    l["r22a"] = L({"22", "PAGEXT{a}000601090900", "1001", "28/03/{A}"});
    l["r20"] = L({"20", "SOLPAG{a}00090044", "1001", "29/03/{A}"});
    l["r22b"] = L({"22", "PAGEXT{a}000602097200", "1001", "29/03/{A}"});
    // Records 23 to 25: the investment income reversed in full, the IPTU entry annulled in part and
    // restituted by cheque.
    l["r23"] = L({"23", "ARREC{a}00090102", "201", "10/03/{A}"});
    l["r24"] = L({"24", "ARREC{a}00090100", "201", "11/03/{A}", "2", "", "11125001", "30,00", "ANULAÇÃO PARCIAL",
                  "1.1.01.000001"});
    l["r25"] = L({"25", "ARREC{a}00090100", "201", "15/03/{A}", "1", "321", "11125001", "12,5",
                  "RESTITUIÇÃO DE IPTU PAGO EM DOBRO", "1.1.01.000001"});
    // Records 12 and 13: ordered by revenue code; the IPTU into the bank (kind 2, with its account),
    // the investment income into the cash account (kind 3, no account fields), the agreement without
    // history ("receita diversas") and without the court's agreement code.
    l["a100"] = L({"12", "ARREC{a}00090100", "201", "05/03/{A}", "F", "2", "", "", "001", "00101", "10000", "1001", "1",
                   "2", "250,50", "IPTU DO MÊS"});
    l["ai100"] = L({"13", "ARREC{a}00090100", "201", "11125001", "250,50", "2", "", "12345678909", "", "", "", "", "",
                    "1.1.01.000001", "", "", "", ""});
    l["a102"] = L({"12", "ARREC{a}00090102", "201", "07/03/{A}", "F", "3", "", "", "", "", "", "", "", "", "10,00",
                   "RENDIMENTOS"});
    l["ai102"] = L({"13", "ARREC{a}00090102", "201", "13210011", "10,00", "2", "", "", "", "", "", "", "", "0.0.00.000000",
                    "", "", "", ""});
    l["a101"] = L({"12", "ARREC{a}00090101", "201", "06/03/{A}", "F", "2", "", "", "001", "00101", "10000", "1001", "1",
                   "2", "1000,00", "receita diversas"});
    l["ai101"] = L({"13", "ARREC{a}00090101", "201", "17181011", "1000,00", "2", "", "", "", "", "", "2", "",
                    "1.1.01.000001", "", "", "", ""});
    // Records 14 of a group run (group 1, whose code is the prefeitura's): the withdrawal to the cash
    // (kind 3 with its liquidation and commitment numbers), the investment (kind 5, investment kind
    // 4), the câmara's share (kind 8) and its return (kind 9, seen from the prefeitura's account, the
    // amount without its sign).
    l["t1"] = L({"14", "TRANSF{a}10090001", "201", "10/03/{A}", "3", "F", "", "", "", "001", "00101", "10000", "1001",
                 "1", "2", "1001", "000", "0011", "1100", "1001", "1", "2", "LQ", "NE", "", "", "0.0.00.000000", "",
                 "4", "100,00", "SAQUE PARA O CAIXA"});
    l["t2"] = L({"14", "TRANSF{a}10090002", "201", "11/03/{A}", "5", "F", "", "", "", "001", "00101", "10000", "1001",
                 "1", "2", "1001", "104", "0012", "1200", "1001", "2", "1", "", "", "", "", "0.0.00.000000", "4", "4",
                 "25,50", "APLICAÇÃO FINANCEIRA"});
    l["t3"] = L({"14", "TRANSF{a}20090001", "201", "12/03/{A}", "8", "F", "", "", "", "001", "00101", "10000", "1001",
                 "1", "2", "202", "001", "0020", "2000", "1001", "1", "2", "", "", "", "", "0.0.00.000000", "", "4",
                 "5000,00", "DUODÉCIMO DE MARÇO"});
    l["t4"] = L({"14", "TRANSF{a}20090002", "201", "15/03/{A}", "9", "F", "", "", "", "001", "00101", "10000", "201",
                 "1", "2", "1001", "001", "0020", "2000", "1001", "1", "2", "", "", "", "", "1.1.01.000001", "", "4",
                 "300", "DEVOLUÇÃO DE DUODÉCIMO"});
    // Records 7, 8 and 11 with option 2 off: the consignment paid by order 601 (id from the order's
    // year and the withholding code), one record 7 and one record 8 per creditor row of its revenue
    // entry (a person, the INSS by its court code, the pension institute as a managing unit); then
    // the tariff of court account 1138108 (kind 6, the order's own liquidation code) and the
    // carried-over commitment of allocation 8910 (kind 4, remainder 2, its commitment id).
    l["c7"] = L({"7", "CONS{a}00090900", "1001", "02/03/{A}", "1", "LQ{a}90050001", "NE{a}00000901", "33903900", "12,00",
                 "SERVIÇOS DE LIMPEZA"});
    l["c8a"] = L({"8", "CONS{a}00090900", "1001", "5", "2", "", "12345678909", "", "5,00"});
    l["c8b"] = L({"8", "CONS{a}00090900", "1001", "5", "1", "EXTRA9", "", "", "4,00"});
    l["c8c"] = L({"8", "CONS{a}00090900", "1001", "5", "3", "", "", "", "3,00"});
    l["x601"] = L({"11", "PAGEXT{a}000601090900", "1001", "15/03/{A}", "1", "850125", "001", "00101", "10000", "1001", "1",
                   "2", "1", "CONS{a}00090900", "", "", "", "", "", "", "5", "001", "0000", "0000", "", "1", "2", "90060",
                   "12,00", "ISS RETIDO"});
    // The tariff's unit is that of the allocation of the commitment its order's liquidation code names
    // (90061, allocation 97200 of unit 020101). Changed with the demonstration's order, which carried
    // an incomplete code ("LQ" and the year) that named no commitment and left the unit blank: such a
    // code is now named in the log and the file kept back.
    l["x602"] = L({"11", "PAGEXT{a}000602097200", "1001", "20/03/{A}", "3", "", "001", "00101", "10000", "1001", "1", "2",
                   "6", "", "", "", "", "", "LQ{a}90061001", "", "", "001", "0000", "0000", "", "1", "2", "90061", "7,50",
                   "TARIFA BANCÁRIA"});
    l["x603"] = L({"11", "PAGEXT{a}000603000001", "1001", "25/03/{A}", "1", "850127", "001", "00101", "10000", "1001", "1",
                   "2", "4", "", "", "", "2", "NE1700000905", "", "", "", "237", "0099", "123", "", "1", "2", "90062",
                   "20,00", "RESTOS A PAGAR"});
    // The run of all entities (its entity code empty): the transfers between entities keep their
    // own roles and units, no unit of the run's entity, and come after the others in date order.
    l["t3c"] = L({"14", "TRANSF{a}20090001", "", "12/03/{A}", "8", "F", "", "", "", "001", "00101", "10000", "201", "1",
                  "2", "202", "001", "0020", "2000", "1001", "1", "2", "", "", "", "", "0.0.00.000000", "", "4",
                  "5000,00", "DUODÉCIMO DE MARÇO"});
    l["t4c"] = L({"14", "TRANSF{a}20090002", "", "15/03/{A}", "9", "F", "", "", "", "001", "0020", "2000", "202", "1",
                  "2", "201", "001", "00101", "10000", "1001", "1", "2", "", "", "", "", "1.1.01.000001", "", "4", "300",
                  "DEVOLUÇÃO DE DUODÉCIMO"});
    return l;
}

// What every option on changes: the programme codes as whole numbers and the action's first four
// characters (3), the 13-character liquidation ids (1), the retentions from their own query with
// the consignment id of the withheld liquidation and the retention allocation (2), the revenue
// items' source from the revenue allocation (7), the investment account classed by its ledger
// accounts (6).
Linhas opcoes1920() {
    Linhas l;
    auto programa = [](const QString &linha) {
        QStringList c = linha.split(u'|');
        c[8] = QStringLiteral("4");
        c[10] = QStringLiteral("2");
        c[11] = QStringLiteral("2001");
        return c.join(u'|');
    };
    const Linhas base = linhas1920();
    for (const char *e : {"e901", "e908", "e909", "e902", "e910"})
        l[e] = programa(base.at(e));
    for (const char *k : {"l901", "n901", "l908", "n908", "l902", "n902", "p501", "p503", "p502", "r17"})
        l[k] = liquidacaoAntiga(base.at(k));
    l["k7"] = L({"7", "CONS{a}000900507100001", "1001", "02/03/{A}", "1", "LQ{a}900500001", "NE{a}00000901", "33903900",
                 "12,00", "SERVIÇOS DE LIMPEZA"});
    // Each row of the revenue entry that booked the withholding, its creditor and its share.
    for (const char *k : {"8a", "8b", "8c"})
        l[QStringLiteral("k") + QLatin1String(k)] = QString(base.at(QStringLiteral("c") + QLatin1String(k)))
                                    .replace(QLatin1String("CONS{a}00090900"), QLatin1String("CONS{a}000900507100001"));
    l["x601"] = L({"11", "PAGEXT{a}000601090900", "1001", "15/03/{A}", "1", "850125", "001", "00101", "10000", "1001", "1",
                   "2", "1", "CONS{a}000900507100001", "", "", "", "", "", "", "5", "001", "0000", "0000", "", "1", "2",
                   "90060", "12,00", "ISS RETIDO"});
    l["ai101"] = L({"13", "ARREC{a}00090101", "201", "17181011", "1000,00", "2", "", "", "", "", "", "2", "",
                    "0.0.00.000000", "", "", "", ""});
    l["t2"] = L({"14", "TRANSF{a}10090002", "201", "11/03/{A}", "5", "F", "", "", "", "001", "00101", "10000", "1001",
                 "1", "2", "1001", "104", "0012", "1200", "1001", "2", "2", "", "", "", "", "0.0.00.000000", "4", "4",
                 "25,50", "APLICAÇÃO FINANCEIRA"});
    l["k21"] = L({"21", "CONS{a}000900507100001", "1001", "28/03/{A}"});
    return l;
}

// 2018 where it differs from the later years: the commitment's credit kind by the allocation
// comparison first (1), resource kind 6 and field 20 "3"; the carried-over commitment of 2017
// incorporated (the year's period holds 1 January); payments naming the commitment's unit and the
// paying account twice, and the creditor types as text; part A of the extra-budget payments alone
// (the account as stored, the budget origin's "EMP" id, the withholding kind always written,
// creditor types 1 and 9); revenue items of 11 fields; the return's three fields; the annulment
// without source; no restitution. Transfers between accounts and between entities in two passes.
Linhas linhas2018() {
    Linhas l = linhas1920();
    for (const char *e : {"e901", "e908", "e909", "e902", "e910"}) {
        QStringList c = l.at(e).split(u'|');
        c[15] = QStringLiteral("1");
        c[19] = QStringLiteral("3");
        l[e] = c.join(u'|');
    }
    l["inc905"] = L({"4", "EMPINC17000009058910", "1001", "2018", "", "EMPINC17000009058910", "01/06/2017", "", "9",
                     "0,00", "0,00", "8", "", "", "", "", "", "2", "", "12345678909", "", "1", "1", "1", "6", "", "", "",
                     "", "0.0.00.000000", "", "20,00"});
    l["p501"] = L({"10", "PAG{a}00000501", "1001", "05/03/{A}", "LQ{a}90050001", "1", "001", "00101", "10000", "1001",
                   "1", "2", "850123", "001", "00101", "10000", "", "1", "2", "90050", "400", "SERVIÇOS DE LIMPEZA"});
    l["p503"] = L({"10", "PAG{a}00000503", "1001", "07/03/{A}", "LQ{a}90050001", "1", "001", "00101", "10000", "1001",
                   "1", "2", "850124", "001", "00101", "10000", "", "1", "2", "90050", "200", "SERVIÇOS DE LIMPEZA"});
    l["p502"] = L({"10", "PAG{a}00000502", "1002", "06/03/{A}", "LQ{a}90051001", "3", "001", "00101", "10000", "1002",
                   "1", "2", "0000", "001", "00101", "10000", "", "1", "9", "90051", "300", "MATERIAL DE EXPEDIENTE"});
    l["x601"] = L({"11", "PAGEXT{a}000601090900", "1001", "15/03/{A}", "1", "850125", "001", "10-1", "90010", "1001", "1",
                   "2", "1", "CONS{a}00090900", "", "", "", "", "", "", "5", "001", "0000", "0000", "", "1", "9", "90060",
                   "12,00", "ISS RETIDO"});
    l["ai100"] = L({"13", "ARREC{a}00090100", "201", "11125001", "250,50", "2", "", "12345678909", "", "", "", ""});
    l["ai102"] = L({"13", "ARREC{a}00090102", "201", "13210011", "10,00", "2", "", "", "", "", "", ""});
    l["ai101"] = L({"13", "ARREC{a}00090101", "201", "17181011", "1000,00", "2", "", "", "", "", "", ""});
    l["r19"] = L({"19", "PAG{a}00000503", "1001", "27/03/{A}"});
    l["r24"] = L({"24", "ARREC{a}00090100", "201", "11/03/{A}", "2", "", "11125001", "30,00", "ANULAÇÃO PARCIAL"});
    // 014A: the transfers between accounts read as the later years' (the 2018 line has the same
    // fields for them).
    // 014B of a group run: the unit is the court code of the group's entity code (the prefeitura's
    // 9001), kind 8 towards the câmara and 9 from it, the accounts as stored.
    l["t3"] = L({"14", "TRANSF{a}20090001", "9001", "12/03/{A}", "8", "F", "", "", "", "001", "10-1", "90010", "201", "1",
                 "2", "202", "001", "20-1", "90020", "202", "1", "2", "", "", "", "", "0.0.00.000000", "", "4",
                 "5000,00", "DUODÉCIMO DE MARÇO"});
    l["t4"] = L({"14", "TRANSF{a}20090002", "9001", "15/03/{A}", "9", "F", "", "", "", "001", "20-1", "90020", "202", "1",
                 "2", "201", "001", "10-1", "90010", "201", "1", "2", "", "", "", "", "1.1.01.000001", "", "4",
                 "-300,00", "DEVOLUÇÃO DE DUODÉCIMO"});
    // One entity: the origin entity's unit, only transfers from the prefeitura's accounts; all
    // entities: no entity code, so no court code.
    l["t3e"] = comUnidade(l.at("t3"), "201");
    l["t3c"] = comUnidade(l.at("t3"), "");
    l["t4c"] = comUnidade(l.at("t4"), "");
    return l;
}

// 2018 reads options 1 and 2 only.
Linhas opcoes2018() {
    const Linhas todas = opcoes1920(), base = linhas2018();
    Linhas l;
    for (const char *k : {"k7", "k8a", "k8b", "k8c", "k21"})
        l[k] = todas.at(k);
    for (const char *k : {"l901", "n901", "l908", "n908", "l902", "n902", "p501", "p503", "p502", "r17"})
        l[k] = liquidacaoAntiga(base.at(k));
    l["x601"] = L({"11", "PAGEXT{a}000601090900", "1001", "15/03/{A}", "1", "850125", "001", "10-1", "90010", "1001", "1",
                   "2", "1", "CONS{a}000900507100001", "", "", "", "", "", "", "5", "001", "0000", "0000", "", "1", "9",
                   "90060", "12,00", "ISS RETIDO"});
    return l;
}

} // namespace

namespace {

// The steps' lines of each run, by key, in the order the year's steps write them.
const char *kGrupoSem =
    "e901 i901a i901b c901 e908 i908 c908 e909 i909 c909 e902 i902 c902 l901 n901 l908 n908 l902 n902 p501 p503 p502 "
    "c7 c8a c8b c8c x601 x602 x603 a100 ai100 a102 ai102 a101 ai101 t1 t2 t3 t4 r15 r16 r17 r18 r19 r21a r22a r20 "
    "r22b r23 r24 r25";
// Option 4 leaves the estimated and global commitments without record 3 (no schedule rows);
// option 2 writes the retentions after the liquidations and the consignment's reversal in its own
// step, so the extra-budget reversal of the consignment payment writes its record 22 alone.
const char *kGrupoCom =
    "e901 i901a i901b c901 e908 i908 e909 i909 e902 i902 c902 l901 n901 l908 n908 l902 n902 k7 k8a k8b k8c p501 p503 p502 "
    "x601 x602 x603 a100 ai100 a102 ai102 a101 ai101 t1 t2 t3 t4 r15 r16 r17 r18 r19 k21 r22a r20 r22b r23 r24 r25";

struct Execucao {
    const char *nome;
    QString entidade;
    int grupo;
    bool opcoes;
    QString chaves;
    QString resumo; // "TIPO|VALOR|QTD" of each kind, in the order the kinds first appear
};

// The summary of a run: the group's commitments (1000 + 200 + 1200 + 300), their items and
// schedules, the liquidations (600 + 180 + 300), payments (400 + 200 + 300), the consignment (12,
// in three creditor rows of 5, 4 and 3, or one row of 12 from the retention query), the
// extra-budget payments (12 + 7,5 + 20; 2018 the consignment's alone), revenue (250,5 + 10 + 1000),
// transfers (100 + 25,5 between accounts, 5000 - 300 between entities), the reversals (15 to 17,
// 24 and 25 with their amounts, 18 to 22 with 0; 13 and 23 are not counted).
struct Contagem {
    const char *empenhos; // 001, 002 and 003 as "valor|qtd"
    const char *liquidacoes;
    const char *pagamentos;
    const char *entreEntidades; // 2018's 014B
    bool opcoes;
    bool camara;
};

QString resumo(int ano, const Contagem &c) {
    const bool ano2018 = ano == 2018;
    const QStringList e = QString::fromLatin1(c.empenhos).split(u' ');
    QStringList r{QStringLiteral("001|") + e[0], QStringLiteral("002|") + e[1], QStringLiteral("003|") + e[2]};
    if (ano2018)
        r << QStringLiteral("004|20|1");
    r << QStringLiteral("005|") + QLatin1String(c.liquidacoes) << QStringLiteral("006|") + QLatin1String(c.liquidacoes);
    const QStringList consignacao{QStringLiteral("007|12|1"), QStringLiteral("008|12|3")};
    if (c.opcoes)
        r << consignacao << QStringLiteral("010|") + QLatin1String(c.pagamentos);
    else
        r << QStringLiteral("010|") + QLatin1String(c.pagamentos) << consignacao;
    r << (ano2018 ? QStringLiteral("011|12|1") : QStringLiteral("011|39,5|3")) << QStringLiteral("012|1260,5|3");
    if (ano2018)
        r << QStringLiteral("014A|125,5|2") << QStringLiteral("014B|") + QLatin1String(c.entreEntidades);
    else
        r << QStringLiteral("014|4825,5|4");
    r << QStringLiteral("015|100|1") << QStringLiteral("016|40|1") << QStringLiteral("017|12,5|1");
    if (c.camara)
        r << QStringLiteral("018|0|1");
    r << QStringLiteral("019|0|1") << QStringLiteral("021|0|1") << QStringLiteral("022|0|2") << QStringLiteral("020|0|1")
      << QStringLiteral("024|30|1");
    if (!ano2018)
        r << QStringLiteral("025|12,5|1");
    return r.join(u'\n');
}

// The group's keys for the prefeitura alone (no câmara commitment, liquidation, payment or payment
// reversal; the transfers all touch its account) or for all entities (the outside entity's
// commitment after the group's, the transfers between entities from their own roles).
QString semCamara(QString chaves) {
    for (const char *k : {" e902 i902 c902", " l902 n902", " p502", " r18"})
        chaves.remove(QLatin1String(k));
    return chaves;
}
QString todas(QString chaves) {
    chaves.replace(QLatin1String(" c902 "), QLatin1String(" c902 e910 i910 c910 "));
    chaves.replace(QLatin1String(" t3 t4 "), QLatin1String(" t3c t4c "));
    return chaves;
}

QList<Execucao> execucoes1920() {
    const QString sem = QString::fromLatin1(kGrupoSem), com = QString::fromLatin1(kGrupoCom);
    return {
        {"grupo", QStringLiteral("1"), 1, false, sem, resumo(2019, {"2700|4 2700|5 2700|4", "1080|3", "900|3", "", false, true})},
        {"grupo, opções", QStringLiteral("1"), 1, true, com,
         resumo(2019, {"2700|4 2700|5 1300|2", "1080|3", "900|3", "", true, true})},
        {"entidade", QStringLiteral("1"), 0, false, semCamara(sem),
         resumo(2019, {"2400|3 2400|4 2400|3", "780|2", "600|2", "", false, false})},
        {"entidade, opções", QStringLiteral("1"), 0, true, semCamara(com),
         resumo(2019, {"2400|3 2400|4 1000|1", "780|2", "600|2", "", true, false})},
        {"todas", QString(), 2, false, todas(sem), resumo(2019, {"2750|5 2750|6 2750|5", "1080|3", "900|3", "", false, true})},
        {"todas, opções", QString(), 2, true, todas(com),
         resumo(2019, {"2750|5 2750|6 1350|3", "1080|3", "900|3", "", true, true})},
    };
}

// 2018: the estimated commitment has no schedule rows (no record 3 whatever the options), the
// incorporated commitment follows the commitments, one extra-budget payment, no restitution; the
// prefeitura alone sends only its own share to the câmara.
const char *kGrupoSem2018 =
    "e901 i901a i901b c901 e908 i908 e909 i909 c909 e902 i902 c902 inc905 l901 n901 l908 n908 l902 n902 p501 p503 "
    "p502 c7 c8a c8b c8c x601 a100 ai100 a102 ai102 a101 ai101 t1 t2 t3 t4 r15 r16 r17 r18 r19 r21a r22a r20 r22b "
    "r23 r24";
const char *kGrupoCom2018 =
    "e901 i901a i901b c901 e908 i908 e909 i909 c909 e902 i902 c902 inc905 l901 n901 l908 n908 l902 n902 k7 k8a k8b k8c p501 "
    "p503 p502 x601 a100 ai100 a102 ai102 a101 ai101 t1 t2 t3 t4 r15 r16 r17 r18 r19 k21 r22a r20 r22b r23 r24";

QString umaEntidade2018(QString chaves) {
    chaves = semCamara(chaves);
    chaves.replace(QLatin1String(" t3 t4 "), QLatin1String(" t3e "));
    return chaves;
}

QList<Execucao> execucoes2018() {
    const QString sem = QString::fromLatin1(kGrupoSem2018), com = QString::fromLatin1(kGrupoCom2018);
    return {
        {"grupo", QStringLiteral("1"), 1, false, sem,
         resumo(2018, {"2700|4 2700|5 2500|3", "1080|3", "900|3", "4700|2", false, true})},
        {"grupo, opções", QStringLiteral("1"), 1, true, com,
         resumo(2018, {"2700|4 2700|5 2500|3", "1080|3", "900|3", "4700|2", true, true})},
        {"entidade", QStringLiteral("1"), 0, false, umaEntidade2018(sem),
         resumo(2018, {"2400|3 2400|4 2200|2", "780|2", "600|2", "5000|1", false, false})},
        {"entidade, opções", QStringLiteral("1"), 0, true, umaEntidade2018(com),
         resumo(2018, {"2400|3 2400|4 2200|2", "780|2", "600|2", "5000|1", true, false})},
        {"todas", QString(), 2, false, todas(sem),
         resumo(2018, {"2750|5 2750|6 2550|4", "1080|3", "900|3", "4700|2", false, true})},
        {"todas, opções", QString(), 2, true, todas(com),
         resumo(2018, {"2750|5 2750|6 2550|4", "1080|3", "900|3", "4700|2", true, true})},
    };
}

QString doAno(QString texto, int ano) {
    return texto.replace(QLatin1String("{A}"), QString::number(ano))
        .replace(QLatin1String("{a}"), QString::number(ano % 100).rightJustified(2, u'0'));
}

QByteArray arquivoEsperado(int ano, const QString &chaves, const Linhas &linhas, const Linhas &trocas) {
    QString texto;
    for (const QString &k : chaves.split(u' ', Qt::SkipEmptyParts)) {
        auto t = trocas.find(k);
        auto b = linhas.find(k);
        EXPECT_TRUE(t != trocas.end() || b != linhas.end()) << k.toStdString();
        if (t != trocas.end())
            texto += t->second;
        else if (b != linhas.end())
            texto += b->second;
        texto += QStringLiteral("\r\n");
    }
    texto = doAno(texto, ano);
    return ano == 2018 ? vesko::text::toWin1252(texto) : texto.toUtf8();
}

// The validation log of the group's runs: the câmara-free checks of the commitments (a creditor of
// type 03 without document, a creditor without CPF, the contract number holding a letter), the
// liquidation's contract check, then the revenue items (the investment income without its kind,
// the agreement without the court's code). The same for every run: the câmara's and the outside
// entity's rows raise nothing.
QStringList logEsperado(int ano, bool opcoes = false) {
    const QString cpf = QStringLiteral(", o CPF/CNPJ precisa ser informado quando o campo tipo de credor/recolhedor tiver sido "
                                       "preenchido como: pessoa física/jurídica");
    const QString contrato =
        QStringLiteral("Contrato: CT-90, o número do contrato do gantor precisa ser um número inteiro, GANTOR: 12A");
    QStringList l{
        QStringLiteral("Empenho: NE{a}00000908 / Fornecedor: 90011, não está definido como CNPJ/CPF/EXTRAORDINARIO ou "
                       "UNIDADE GESTORA."),
        QStringLiteral("Empenho: NE{a}00000908 / Fornecedor: 90011") + cpf,
        QStringLiteral("Empenho: NE{a}00000908 / ") + contrato,
        QStringLiteral("Empenho: NE{a}00000909 / Fornecedor: 90012") + cpf,
        QStringLiteral("Empenho: NE{a}00000908 / ") + contrato,
        QStringLiteral("Arrecadação: ARREC{a}00090102 / O lançamento de receita nº 90102 foi feito com detalhamento "
                       "diferente de aplicação financeira. Verifique no módulo ZADIVA. - Tipo de aplicação vazio para "
                       "receita começando com 1321"),
        QStringLiteral("Arrecadação: ARREC{a}00090101 / Convenio: CV-5/{A}, não está definido código do convênio no SAE.\r"
                       "Completar informação no Q.Murvel > Cadastros > Convênio SAE"),
    };
    // Option 2 writes each creditor of the withholding's entry, the managing unit among them, whose
    // municipality code the demonstration lacks (2018 does not ask for it).
    if (opcoes && ano != 2018)
        l.insert(5, QStringLiteral("Consignação do Empenho: 901 / Fornecedor: 90010, o Código SAE do Município precisa ser "
                                   "informado quando o campo tipo de credor = 3 - unidade gestora\rAcessar Q.Murvel MA > "
                                   "Cadastro > Entidade > Código SAE do Município"));
    // 2018 has no check of the investment kind.
    if (ano == 2018)
        l.removeAt(5);
    for (QString &s : l)
        s = doAno(s, ano);
    return l;
}

void comparaLinhas(const QByteArray &obtido, const QByteArray &esperado, int ano) {
    const auto texto = [ano](const QByteArray &b) {
        return (ano == 2018 ? vesko::text::fromWin1252(b) : QString::fromUtf8(b)).split(QStringLiteral("\r\n"));
    };
    const QStringList o = texto(obtido), e = texto(esperado);
    for (qsizetype i = 0; i < std::max(o.size(), e.size()); ++i)
        EXPECT_EQ(i < o.size() ? o[i].toStdString() : "<nada>", i < e.size() ? e[i].toStdString() : "<nada>")
            << "linha " << i + 1;
}

TEST(ArquivoOuro, The2019And2020FilesLineByLine) {
    for (int ano : {2019, 2020})
        for (const Execucao &x : execucoes1920()) {
            SCOPED_TRACE(testing::Message() << ano << " " << x.nome);
            const Saida s = gera(ano, x.entidade, x.grupo, x.opcoes);
            const QByteArray esperado = arquivoEsperado(ano, x.chaves, linhas1920(), x.opcoes ? opcoes1920() : Linhas{});
            EXPECT_EQ(s.arquivo, esperado);
            if (s.arquivo != esperado)
                comparaLinhas(s.arquivo, esperado, ano);
            EXPECT_EQ(s.log.join(u'\n').toStdString(), logEsperado(ano, x.opcoes).join(u'\n').toStdString());
            EXPECT_EQ(s.resumo.join(u'\n').toStdString(), x.resumo.toStdString());
        }
}

TEST(ArquivoOuro, The2018FileLineByLine) {
    for (const Execucao &x : execucoes2018()) {
        SCOPED_TRACE(testing::Message() << "2018 " << x.nome);
        const Saida s = gera(2018, x.entidade, x.grupo, x.opcoes);
        const QByteArray esperado = arquivoEsperado(2018, x.chaves, linhas2018(), x.opcoes ? opcoes2018() : Linhas{});
        EXPECT_EQ(s.arquivo, esperado);
        if (s.arquivo != esperado)
            comparaLinhas(s.arquivo, esperado, 2018);
        EXPECT_EQ(s.log.join(u'\n').toStdString(), logEsperado(2018).join(u'\n').toStdString());
        EXPECT_EQ(s.resumo.join(u'\n').toStdString(), x.resumo.toStdString());
    }
}

} // namespace
