// Records 12 and 13 against lines written by hand from the revenue layout, per year and option 7.
#include "record_files/records/RegistroArrecadacao.h"

#include "record_files/RecordFilesTestSupport.h"

#include <gtest/gtest.h>

using recordtest::linha;

namespace {

// Entity 1 (a prefeitura) collects: 106 on an allocation without nature (its item without one, named
// in the log: the run keeps the file back), 100 IPTU
// into a bank account, 107 an ISS entry the court adjustment has not reached, 102 an investment
// income without investment kind, 101 a deduction of 50 on an agreement nature without the court's
// agreement code and without history. Left out: 103 negative without deduction, 104 of a transfer
// between entities, 105 of April, 108 of an entry discounted from a sub-entry.
const char *kSeed = R"(
UPDATE TABEMPRESA SET CODAUDESP = '5001' WHERE EMPRESA = 1;
INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (8, 'JOSE', '01', '123.456.789-09');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA_XML, CONTA_XML, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA)
VALUES (80, 1, '001', '111', '222', 1, 2);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO) VALUES (81, 1, '000');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_QUVA, BALCO_TCE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
VALUES (80, 1, '31120001', '111110100', '2', '2', '3', '4');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_QUVA) VALUES (81, 1, '31110001');
INSERT INTO RECTAB (CODRE, NOME, COD_TCE) VALUES ('1112.50.0.1', 'IPTU', '11125001');
INSERT INTO RECTAB (CODRE, NOME, COD_TCE) VALUES ('1321.00.1.1', 'APLICACAO', '13210011');
INSERT INTO RECTAB (CODRE, NOME, COD_TCE) VALUES ('1718.10.1.1', 'CONVENIO', '17181011');
INSERT INTO RECTAB (CODRE, NOME, COD_TCE) VALUES ('1118.02.3.1.01', 'ISS', '1118023101');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO) VALUES (301, 1, 'N', '1112.50.0.1', '1', '1', '1', '1');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (302, 1, 'N', '1718.10.1.1');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (303, 1, 'N', '1321.00.1.1');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (304, 1, 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (305, 1, 'N', '1118.02.3.1.01');
INSERT INTO CADCONV (PK_CADCONV, CONVENIO, NUMCONV) VALUES (1, 5, 'CV-5');
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD, CODIF)
VALUES (1, 100, 301, DATE '2019-03-05', DATE '2019-03-05', 250.5, 'IPTU', 80, 1, 8);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, FICHADEDUZ, CONTA, CONTAD, CONVENIO, PARC_CONVENIO)
VALUES (2, 101, 302, DATE '2019-03-06', DATE '2019-03-06', -50, 9, 81, 1, 5, 2);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD)
VALUES (3, 102, 303, DATE '2019-03-07', DATE '2019-03-07', 10, 'APLICACAO', 81, 1);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, CONTA, CONTAD) VALUES (4, 103, 301, DATE '2019-03-07', DATE '2019-03-07', -5, 81, 1);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, TRANSFENTIDADE) VALUES (5, 104, 301, DATE '2019-03-07', DATE '2019-03-07', 5, 9);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC) VALUES (6, 105, 301, DATE '2019-04-01', DATE '2019-04-01', 5);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD)
VALUES (7, 106, 304, DATE '2019-03-08', DATE '2019-03-08', 7, 'SEM ITENS', 81, 1);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD)
VALUES (8, 107, 305, DATE '2019-03-09', DATE '2019-03-09', 5, 'ISS', 81, 1);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, PKEMP) VALUES (9, 108, 301, DATE '2019-03-09', DATE '2019-03-09', 5, 77);
INSERT INTO DESCSUB (PKEMP) VALUES (77);
)";

// The same seed runs through three years with option 7 on in 2020 alone, so one table of expected
// lines covers the short layout of 2018, the longer one of the later years, and both places the
// source code of entry 100 can come from. Lines, log and summary are compared in full and in
// order.
TEST(RegistroArrecadacao, LinesOfEachYearAndOption) {
    struct Caso {
        int ano;
        bool fonteArrec;
    } casos[] = {{2019, false}, {2020, true}, {2018, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.ano << " fonte " << c.fonteArrec);
        // kEntidades goes first because the seed begins with an UPDATE of entity 1, which changes
        // nothing unless the row is already there. Only literals that start with DATE '2019- are
        // shifted, so day and month stay: DATE '2019-03-05' becomes DATE '2018-03-05'. Without the
        // shift the entries of the other years would fall outside the period asked for.
        recordtest::Base base(QString::fromUtf8(recordtest::kEntidades) +
                              QString::fromUtf8(kSeed).replace(QStringLiteral("DATE '2019-"), QStringLiteral("DATE '%1-").arg(c.ano)));
        // The period is the whole of March of the case's year, which is what leaves out entry 105
        // of 1 April. The callback sets option 7 on the data module for this run only.
        const recordtest::Saida s = recordtest::executaFonte(base.conexao, c.ano, fontes::Arrecadacao, 1, QDate(c.ano, 3, 1),
                                                             QDate(c.ano, 3, 31),
                                                             [&](TDmGeraArquivos &dm) { dm.chkFonteRecArrec = c.fonteArrec; });
        const QString a = QString::number(c.ano), yy = QString::number(c.ano % 100);
        const bool ano2018 = c.ano == 2018;
        // The identifier is ARREC, the two-digit year and the entry number filled up to eight
        // digits. These entries all have three digits, so five fixed zeros are enough: 100 in 2019
        // gives ARREC1900000100.
        auto id = [&](const char *n) { return "ARREC" + yy + "00000" + n; };
        // Serves the entries booked on account 81, whose bank is 000: they carry kind 3 and empty
        // bank fields. Entry 100 sits on account 80 with bank 001, carries kind 2 and the bank
        // data, and is therefore written out in full below.
        auto r12 = [&](const char *n, const char *dia, const QString &valor, const char *historico) {
            return linha({"12", id(n), "5001", QString(dia) + "/03/" + a, "F", "3", "", "", "", "", "", "", "", "", valor,
                          historico});
        };
        // 2018 ends record 13 after the agreement code.
        auto r13 = [&](const char *n, const char *natureza, const char *valor, const char *cpf, const char *conv,
                       const char *parc, const QString &fonte) {
            // The eleven fields that every year shares. For 2018 one empty field closes the record
            // at twelve, and the parc and fonte arguments are dropped, so callers can pass them
            // whatever the year.
            QStringList f{"13", id(n), "5001", natureza, valor, "2", "", cpf, "", "", conv};
            if (ano2018)
                return linha(f << "");
            // From 2019 on seven more fields follow, eighteen in all. The positions matter: parc
            // comes right after the agreement code and the source two places later, with the empty
            // fields between and after them still written.
            return linha(f << parc << "" << fonte << "" << "" << "" << "");
        };
        // What a source looks like when none of its parts is filled: each part is padded with
        // zeros instead of being left empty. Allocations 302 to 305 and the detail of account 81
        // have no source columns, so their items carry this value.
        const QString semFonte = "0.0.00.000000";
        // The expected order follows the revenue code, the empty one first, and not the entry
        // number or the day: 106 (none), 100 (1112), 107 (1118), 102 (1321), 101 (1718). Entry 100
        // takes its source from allocation 301 (1, 1, 1, 1) with option 7 and from the account
        // detail (2, 2, 3, 4) without it. The deduction 101 is stored as -50: record 12 shows
        // 50,00 and a default history, while its item keeps the sign, -50,00.
        const QStringList e{
            r12("106", "08", "7,00", "SEM ITENS"),
            r13("106", "", "7,00", "", "", "", semFonte),
            linha({"12", id("100"), "5001", "05/03/" + a, "F", "2", "", "", "001", "111", "222", "1001", "1", "2", "250,50", "IPTU"}),
            r13("100", "11125001", "250,50", "12345678909", "", "", c.fonteArrec ? "1.1.01.000001" : "2.2.03.000004"),
            r12("107", "09", "5,00", "ISS"),
            r13("107", "1118023101", "5,00", "", "", "", semFonte),
            r12("102", "07", "10,00", "APLICACAO"),
            r13("102", "13210011", "10,00", "", "", "", semFonte),
            r12("101", "06", "50,00", "receita diversas"),
            r13("101", "17181011", "-50,00", "", "", "2", semFonte),
        };
        // The size is asserted before the loop because the loop indexes s.linhas by the expected
        // count; a shorter result would be read past its end. On failure the whole output is
        // printed.
        ASSERT_EQ(s.linhas.size(), e.size()) << s.linhas.join('\n').toStdString();
        for (int i = 0; i < e.size(); ++i)
            EXPECT_EQ(s.linhas[i].toStdString(), e[i].toStdString()) << "line " << i + 1;
        // The log is compared whole, so its order counts: first the row about unadjusted taxes,
        // then the rows of the entries in the order their lines are written. 2018 expects neither
        // the tax row nor the one of entry 102, which leaves two rows there against four in the
        // other years.
        QStringList log;
        if (!ano2018)
            log << QStringLiteral("Arrecadação de IRRF e ISS na PREFEITURA! / Existem lançamento de receita do ISS ou IRRF "
                                  "que não foram ajustados para essa geração ! \rVerificar na opção desse Módulo no menu: "
                                  "Outros > Arrecadação ISS IRRF");
        // Entry 106 has no CODRE on its allocation 304. Its record 13 is still expected above,
        // with an empty nature, and this row names the entry so the user can find it.
        log << "Arrecadação: " + id("106") +
                   QStringLiteral(" / Código da receita da ficha (CODRE) ou o seu código do TCE (COD_TCE) não informado. "
                                  "Informe o código do TCE do código da receita da ficha no módulo Zadiva: Receita, "
                                  "Tabela de Receitas, e o código da receita na ficha em Receita, Fichas da Receita");
        // Entry 102 is of a revenue code starting with 1321 but has no kind of investment. From
        // 2019 on that is reported, with the entry number repeated in the text.
        if (!ano2018)
            log << "Arrecadação: " + id("102") +
                       QStringLiteral(" / O lançamento de receita nº 102 foi feito com detalhamento diferente de aplicação "
                                      "financeira. Verifique no módulo ZADIVA. - Tipo de aplicação vazio para receita "
                                      "começando com 1321");
        // The message quotes NUMCONV, CV-5, and not the internal code 5 that the entry refers to.
        // The agreement field of the item stays empty in that case.
        log << "Arrecadação: " + id("101") +
                   QStringLiteral(" / Convenio: CV-5, não está definido código do convênio no SAE.\rCompletar informação "
                                  "no Q.Murvel > Cadastros > Convênio SAE");
        EXPECT_EQ(s.log, log);
        // The summary adds up the record 12 amounts: 7 + 250,5 + 5 + 10 + 50 = 322,5 over five
        // entries. The deduction counts as +50, as its record 12 shows it; with its stored sign
        // the total would be 222,5.
        EXPECT_EQ(s.resumo, QStringList{"012|322,5|5"});
    }
}

// The allocation, its revenue code, the creditor, the account and its detail, the agreement stored
// twice under one code: each entry is written once with its own amount, its items once, as when
// every register holds its code once.
TEST(RegistroArrecadacao, ARegisterStoredTwiceWritesEachEntryOnce) {
    // These tables are doubled by the support function from the seed itself. CADCONV is doubled by
    // hand below, since its copy needs a different PK_CADCONV while keeping the agreement code 5
    // that entry 101 points to.
    const QStringList cadastros{"DESFOR", "DESCON", "DESCON_DETALHE", "RECTAB", "RECDIS"};
    for (int ano : {2018, 2019, 2020}) {
        SCOPED_TRACE(ano);
        const QString seed = QString::fromUtf8(recordtest::kEntidades) +
                             QString::fromUtf8(kSeed).replace(QStringLiteral("DATE '2019-"),
                                                              QStringLiteral("DATE '%1-").arg(ano));
        const QString copias = recordtest::copiasDosCadastros(seed, cadastros) +
                               QStringLiteral("INSERT INTO CADCONV (PK_CADCONV, CONVENIO, NUMCONV) VALUES (2, 5, 'CV-5');\n");
        // Each call builds its own database, so the plain run and the doubled run cannot influence
        // each other. The empty callback leaves the options at their defaults in both.
        const auto gera = [&](const QString &s) {
            recordtest::Base base(s);
            return recordtest::executaFonte(base.conexao, ano, fontes::Arrecadacao, 1, QDate(ano, 3, 1),
                                            QDate(ano, 3, 31), [](TDmGeraArquivos &) {});
        };
        const recordtest::Saida a = gera(seed);
        const recordtest::Saida b = gera(seed + copias);
        // Five entries with one item each make ten lines. Fixing the count of the plain run first
        // matters because the comparisons below would also hold if both runs wrote nothing.
        ASSERT_EQ(a.linhas.size(), 10) << a.linhas.join('\n').toStdString();
        // A join that meets both copies of a register would repeat lines or add an entry's amount
        // twice; either shows up here.
        EXPECT_EQ(b.linhas.join('\n').toStdString(), a.linhas.join('\n').toStdString());
        // The summary is compared apart from the lines, since its totals could count a doubled row
        // even where the lines come out right.
        EXPECT_EQ(b.resumo.join('\n').toStdString(), a.resumo.join('\n').toStdString());
        EXPECT_EQ(b.log.join('\n').toStdString(), a.log.join('\n').toStdString());
    }
}

// Guards the edges of the period when bookings hold a time. A comparison up to 31 March at
// midnight would lose the entries of 23:59 and 18:30, while one that includes 1 April at midnight
// would take in entry 201. It also fixes that rows sharing an entry number form one record 12.
TEST(RegistroArrecadacao, AnEntryOnTwoRowsIsOneLineAndTheLastDayCountsWhole) {
    // The suite books with the time of day. Entry 200 is held on two rows (IPTU 100,00 and ITBI
    // 25,50) posted at 23:59 of the period's last day; 202 at midnight of its first day; 201 at
    // midnight of the day after belongs to April; the unadjusted ISS entry 203 is of the last day's
    // evening. Record 12 of entry 200 carries the entry's whole amount, its items one per row.
    const char *seed = R"(
UPDATE TABEMPRESA SET CODAUDESP = '5001' WHERE EMPRESA = 1;
INSERT INTO DESCON (CONTA, EMPRESA, BANCO) VALUES (81, 1, '000');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_QUVA) VALUES (81, 1, '31110001');
INSERT INTO RECTAB (CODRE, NOME, COD_TCE) VALUES ('1112.50.0.1', 'IPTU', '11125001');
INSERT INTO RECTAB (CODRE, NOME, COD_TCE) VALUES ('1112.53.0.1', 'ITBI', '11125301');
INSERT INTO RECTAB (CODRE, NOME, COD_TCE) VALUES ('1118.02.3.1.01', 'ISS', '1118023101');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (301, 1, 'N', '1112.50.0.1');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (302, 1, 'N', '1112.53.0.1');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (305, 1, 'N', '1118.02.3.1.01');
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD)
VALUES (1, 200, 301, TIMESTAMP '2019-03-31 23:59:00', DATE '2019-03-31', 100, 'IPTU E ITBI' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'LOTE 7', 81, 1);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD)
VALUES (2, 200, 302, TIMESTAMP '2019-03-31 23:59:00', DATE '2019-03-31', 25.5, 'IPTU E ITBI' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'LOTE 7', 81, 1);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD)
VALUES (3, 201, 301, TIMESTAMP '2019-04-01 00:00:00', DATE '2019-04-01', 9, 'ABRIL', 81, 1);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD)
VALUES (4, 202, 301, TIMESTAMP '2019-03-01 00:00:00', DATE '2019-03-01', 7, 'PRIMEIRO DIA', 81, 1);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA, CONTAD)
VALUES (5, 203, 305, TIMESTAMP '2019-03-31 18:30:00', DATE '2019-03-31', 5, 'ISS', 81, 1);
)";
    recordtest::Base base(QString::fromUtf8(recordtest::kEntidades) + QString::fromUtf8(seed));
    const recordtest::Saida s =
        recordtest::executaFonte(base.conexao, 2019, fontes::Arrecadacao, 1, QDate(2019, 3, 1), QDate(2019, 3, 31));
    // Takes the whole date text instead of a day, because the time is written only when it is not
    // midnight: 202 gives 01/03/2019 and 200 gives 31/03/2019 23:59:00.
    auto r12 = [](const char *n, const char *data, const char *valor, const char *historico) {
        return linha({"12", QStringLiteral("ARREC1900000") + n, "5001", data, "F", "3", "", "", "", "", "", "", "",
                      "", valor, historico});
    };
    auto r13 = [](const char *n, const char *natureza, const char *valor) {
        return linha({"13", QStringLiteral("ARREC1900000") + n, "5001", natureza, valor, "2", "", "", "", "", "", "",
                      "", "0.0.00.000000", "", "", "", ""});
    };
    // Entry 200 comes before 203 although it was posted later that evening, as the revenue codes
    // 1112 come before 1118. Its record 12 holds 100 + 25,50 = 125,50 and is followed by its two
    // items. The line break in its history is removed with nothing put in its place, hence
    // ITBILOTE.
    const QStringList e{
        r12("202", "01/03/2019", "7,00", "PRIMEIRO DIA"),
        r13("202", "11125001", "7,00"),
        r12("200", "31/03/2019 23:59:00", "125,50", "IPTU E ITBILOTE 7"),
        r13("200", "11125001", "100,00"),
        r13("200", "11125301", "25,50"),
        r12("203", "31/03/2019 18:30:00", "5,00", "ISS"),
        r13("203", "1118023101", "5,00"),
    };
    ASSERT_EQ(s.linhas.size(), e.size()) << s.linhas.join('\n').toStdString();
    for (int i = 0; i < e.size(); ++i)
        EXPECT_EQ(s.linhas[i].toStdString(), e[i].toStdString()) << "line " << i + 1;
    // 7 + 125,5 + 5 = 137,5, and the count is three: entry 200 counts once although it is held on
    // two rows.
    EXPECT_EQ(s.resumo, QStringList{"012|137,5|3"});
    // The tax check has to use the same period edges as the lines, or the ISS entry of 18:30 on
    // the last day would go unreported. It is the only row, since every item here has its nature.
    ASSERT_EQ(s.log.size(), 1) << s.log.join('\n').toStdString();
    EXPECT_TRUE(s.log.front().startsWith(QStringLiteral("Arrecadação de IRRF e ISS na PREFEITURA!")));

    // April holds the entry of its midnight, and the ISS entry of 31 March is no longer asked about.
    const recordtest::Saida abril =
        recordtest::executaFonte(base.conexao, 2019, fontes::Arrecadacao, 1, QDate(2019, 4, 1), QDate(2019, 4, 30));
    // Run on the same database, so entry 201, left out of March, is shown to be picked up by the
    // next period: each entry belongs to exactly one of the two months.
    EXPECT_EQ(abril.linhas, (QStringList{r12("201", "01/04/2019", "9,00", "ABRIL"), r13("201", "11125001", "9,00")}));
    EXPECT_TRUE(abril.log.isEmpty()) << abril.log.join('\n').toStdString();
}

// The tax check is separate from the writing of lines: it must report even when there is nothing
// to write, and it depends on the type of the entity.
TEST(RegistroArrecadacao, AnEntityWithoutEntriesLogsOnlyItsUnadjustedTaxes) {
    // The prefeitura's only ISS entry of the period sits on an extra-budget allocation: no revenue
    // line, the one log row; the câmara (type 2) is not asked about its taxes.
    const char *seed = R"(
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (305, 1, 'S', '1113.03.1.1.01');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (306, 2, 'S', '1113.03.1.1.01');
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC) VALUES (1, 107, 305, DATE '2019-03-09', DATE '2019-03-09', 5);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, DTREC, VAREC) VALUES (2, 108, 306, DATE '2019-03-09', DATE '2019-03-09', 5);
)";
    recordtest::Base base(QString::fromUtf8(recordtest::kEntidades) + QString::fromUtf8(seed));
    // Both entities hold the same kind of entry, on allocations with the same revenue code and on
    // the same day, so the different log sizes can come only from the entity.
    for (int entidade : {1, 2}) {
        const recordtest::Saida s =
            recordtest::executaFonte(base.conexao, 2019, fontes::Arrecadacao, entidade, QDate(2019, 3, 1), QDate(2019, 3, 31));
        EXPECT_TRUE(s.linhas.isEmpty());
        EXPECT_EQ(s.log.size(), entidade == 1 ? 1 : 0) << entidade;
    }
    // An agreement nature is recognised from its full eight digits. The five digits 17181 are
    // refused although they begin 17181011, the nature of entry 101 in the first test.
    EXPECT_TRUE(registroarrecadacao::NaturezaConvenio("24481099"));
    EXPECT_FALSE(registroarrecadacao::NaturezaConvenio("17181"));
}

} // namespace
