// The 2022 agreement, payable-remainder and trial-balance files (boxes 22 to 24) through the 2022
// generation routine and the program's own layout registration, on the four 2022 fixtures (the
// whole run of the 24 boxes: Completo2022Test.cpp).
#include "sinc/layouts/revenue/GeraCadastroConvenios.h"
#include "sinc/layouts_2022/GeraFechamento2022.h"

#include "sinc/layouts_2022/Sinc2022TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using vesko::test::SincRunRequest;
using vesko::test::SincRunResult;
using vesko::test::TestDatabase;

namespace {

const QStringList kFechamento = {"GeraCadastroConvenios", "GeraRestosPagar", "GeraBalancete"};

QString semente() {
    return sinc2022test::semente(
        {"sinc2022_orcamento.sql", "sinc2022_despesa.sql", "sinc2022_receita.sql", "sinc2022_fechamento.sql"});
}

class Fechamento2022 : public sinc2022test::Geracao {
protected:
    SincRunResult gera(const QString &extra, QStringList layouts = kFechamento, int bimestre = 1) {
        return executa(semente() + extra, pedido(std::move(layouts), bimestre));
    }
};

using sinc2022test::linhas;
using sinc2022test::status;

TEST_F(Fechamento2022, TheThreeFilesMatchTheExpectedFiles) {
    const SincRunResult r = comparaGolden(semente(), pedido(kFechamento), QStringLiteral("fechamento_2022_b1_g1"));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    // The agreement without account is listed once; it has neither signature nor end date either,
    // which would reach the court as empty dates: each is named and the register is refused (its
    // expected file holds the records it was refused with).
    EXPECT_EQ(linhas(r),
              (QStringList{"27 CONTA CORRENTE | Convênio 11 | CONTA NÃO RELACIONADA AO CONVENIO",
                           "22 CADASTRO CONVÊNIO | <data_assinatura> | Data de assinatura do convênio não informada: "
                           "<data_assinatura> vazio no registro 3 de cadastro_convenios.xml",
                           "22 CADASTRO CONVÊNIO | <data_fim> | Data final da vigência do convênio não informada: "
                           "<data_fim> vazio no registro 3 de cadastro_convenios.xml"}))
        << linhas(r).join(u'\n').toStdString();
    for (const auto &s : r.status)
        EXPECT_EQ(s.codigo, s.arquivo.endsWith(u"cadastro_convenios.xml") ? 0 : 1) << s.arquivo.toStdString();
}

// Agreement TR-77 of the fixture has no signature or end date, which refuses the register; tests of
// other matters give it both.
const QString kDatasDoTR77 =
    QStringLiteral("UPDATE CADCONV SET DTPUB = DATE '2022-01-18', DTVENC = DATE '2023-01-19' WHERE CONVENIO = 11;");

// Later bimesters hold only the cancellations; an entity without balance-matrix code refuses the
// trial balance once; months without any entry up to their end still leave the frame.
TEST_F(Fechamento2022, RemaindersBalanceAndEmptyMonths) {
    SincRunResult r = gera(QStringLiteral("UPDATE TABEMPRESA SET CONTA_MATRIZ = NULL WHERE EMPRESA = 3;"));
    EXPECT_EQ(status(r, "balancete.xml"), 0);
    EXPECT_EQ(linhas(r).filter(QStringLiteral("BALANCETE")),
              QStringList{"2 BALANCETE | 123 | PODER/ORGAO INVALIDO"});

    r = gera(QStringLiteral("UPDATE DESPES SET DATAE = DATE '2022-04-05' WHERE PKEMP = 205; DELETE FROM CONDIA_TCE;"),
             kFechamento, 2);
    ASSERT_TRUE(r.erroInesperado.isEmpty()) << vesko::test::descreve(r).toStdString();
    const QString restos = QString::fromUtf8(sinctest::readAll(arquivo(2, "restos_pagar.xml")));
    EXPECT_EQ(restos.count(QStringLiteral("<restos_pagar>")), 1);
    EXPECT_TRUE(restos.contains(QStringLiteral("<tipo_registro>C</tipo_registro>")));
    EXPECT_EQ(status(r, "balancete.xml"), 3);
    EXPECT_EQ(sinctest::readAll(arquivo(2, "balancete.xml")),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<balancetes>\r\n"
                         "</balancetes>\r\n"));
}

// The trial balance's status over its two months: refused when a row lacks its power/organ code,
// accepted when any record was written (a first month without entries does not hide the second's),
// no data only when neither month had a row.
TEST_F(Fechamento2022, TheTrialBalanceStatusOverItsTwoMonths) {
    struct Caso {
        const char *sql;
        int status;
        int registros;
    };
    const Caso casos[] = {
        {"", 1, 16},
        {"DELETE FROM CONDIA_TCE WHERE DATAE < DATE '2022-02-01';", 1, 5},
        {"UPDATE TABEMPRESA SET CONTA_MATRIZ = NULL WHERE EMPRESA = 3;", 0, -1},
        {"DELETE FROM CONDIA_TCE;", 3, 0},
    };
    for (const Caso &c : casos) {
        const SincRunResult r = gera(QLatin1String(c.sql), {QStringLiteral("GeraBalancete")});
        ASSERT_TRUE(r.erroInesperado.isEmpty()) << c.sql << r.erroInesperado.toStdString();
        EXPECT_EQ(status(r, "balancete.xml"), c.status) << c.sql;
        if (c.registros >= 0)
            EXPECT_EQ(valores(1, "balancete.xml", "mes").size(), c.registros) << c.sql;
    }
    // The second bimester: March and April without a leading zero.
    const SincRunResult r = gera({}, {QStringLiteral("GeraBalancete")}, 2);
    ASSERT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    QStringList meses = valores(2, "balancete.xml", "mes");
    meses.removeDuplicates();
    EXPECT_EQ(meses, QStringList({QStringLiteral("3"), QStringLiteral("4")}));
}

// The kind of term and the sphere of the money, one agreement of February per case (after the town
// hall's agreement of two amendments; the health fund's comes last).
TEST_F(Fechamento2022, TermKindAndOriginOfTheResources) {
    struct Caso {
        const char *tipo, *legislacao, *termo, *origem;
    };
    const Caso casos[] = {{"1", "1", "CR", "F"},  {"2", "4", "CR", "F"},  {"3", "2", "CR", "E"},
                          {"11", "5", "OT", "E"}, {"12", "3", "AC", "M"}, {"14", nullptr, "AC", "M"},
                          {"13", "9", "CV", "M"}, {"7", "1", "OT", "F"}};
    QString sql;
    QStringList termos, origens;
    int convenio = 50;
    for (const Caso &c : casos) {
        sql +=
            QStringLiteral(
                "INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, ANO, EMPRESA, TIPO, NUMCONV, CODIF, CONTA, "
                "LEGISLACAONUM, ESPECIF, DTPUB, DATA, DTVENC) VALUES (%1, 1, %1, 2022, 1, '%2', '1', 10, 1, %3, "
                "'Caso', DATE '2022-02-10', DATE '2022-02-10', DATE '2022-12-31');")
                .arg(convenio++)
                .arg(QLatin1String(c.tipo), c.legislacao
                                                ? QStringLiteral("'%1'").arg(QLatin1String(c.legislacao))
                                                : QStringLiteral("NULL"));
        termos << QLatin1String(c.termo);
        origens << QLatin1String(c.origem);
    }
    const SincRunResult r = gera(kDatasDoTR77 + sql, {QStringLiteral("GeraCadastroConvenios")});
    ASSERT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    EXPECT_EQ(valores(1, "cadastro_convenios.xml", "tipo_termo").mid(2, termos.size()), termos);
    EXPECT_EQ(valores(1, "cadastro_convenios.xml", "origem_recurso").mid(2, origens.size()), origens);
}

// Rows the registers hold twice or without a value, which a join would multiply or drop: amendments
// of one kind are one version of the term; a cancellation whose unit is not registered is still
// written, its officer the entity's authority; an account stored twice is read once; a journal line
// lacking a side or its kind (which would state the balance wrong), or a remainder without its
// source, is named and refuses the file.
TEST_F(Fechamento2022, RowsStoredTwiceOrWithoutAValue) {
    const SincRunResult base = gera(kDatasDoTR77);
    ASSERT_TRUE(base.erroInesperado.isEmpty()) << base.erroInesperado.toStdString();
    const QByteArray balancete = sinctest::readAll(arquivo(1, "balancete.xml"));
    const QStringList versoes = valores(1, "cadastro_convenios.xml", "versao_termo");
    const QStringList restos = valores(1, "restos_pagar.xml", "numero_rp");
    ASSERT_TRUE(restos.contains(QStringLiteral("02021000124")));

    SincRunResult r = gera(kDatasDoTR77 + QStringLiteral(
        "INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, DB, CONVENIO, TIPOHIST) VALUES (9, 1, 10, ' prazo ');"
        "UPDATE DESPES SET CODLO_ANT = '999999' WHERE PKEMP = 205;"
        "INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG)"
        " VALUES (9, '111110100', 'D', NULL, 1);"));
    ASSERT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    EXPECT_EQ(valores(1, "cadastro_convenios.xml", "versao_termo"), versoes);
    EXPECT_EQ(valores(1, "restos_pagar.xml", "numero_rp"), restos);
    EXPECT_EQ(valores(1, "restos_pagar.xml", "cpf_ordenador").at(restos.indexOf(QStringLiteral("02021000124"))),
              QStringLiteral("11144477735"));
    EXPECT_EQ(sinctest::readAll(arquivo(1, "balancete.xml")), balancete);
    for (const auto &s : r.status)
        EXPECT_EQ(s.codigo, 1) << s.arquivo.toStdString();

    for (const char *incompleto : {"DEBIT = NULL, CREDI = NULL", "DEBIT = NULL", "CREDI = NULL", "IE = NULL"}) {
        r = gera(QStringLiteral("UPDATE CONDIA_TCE SET %1 WHERE PK_CONDIA_TCE = 3;").arg(QLatin1String(incompleto)),
                 {QStringLiteral("GeraBalancete")});
        EXPECT_EQ(status(r, "balancete.xml"), 0) << incompleto;
        EXPECT_EQ(linhas(r), QStringList{"2 BALANCETE | Lançamento 3 | Débito, crédito ou tipo do lançamento contábil"
                                         " (DEBIT, CREDI, IE) não informado"})
            << incompleto;
    }
    // A second such line of one record is said too, beside the first.
    r = gera(QStringLiteral("UPDATE CONDIA_TCE SET CREDI = NULL WHERE PK_CONDIA_TCE IN (2, 3);"),
             {QStringLiteral("GeraBalancete")});
    EXPECT_EQ(linhas(r), (QStringList{"2 BALANCETE | Lançamento 2 | Débito, crédito ou tipo do lançamento contábil"
                                      " (DEBIT, CREDI, IE) não informado",
                                      "2 BALANCETE | Lançamento 3 e mais 1 | Débito, crédito ou tipo do lançamento"
                                      " contábil (DEBIT, CREDI, IE) não informado"}));
    // A cancellation without its source of funds or its account, and an agreement whose receiving
    // party is not registered, would reach the court as "0000", an empty account, fourteen zeros.
    struct Caso {
        const char *sql, *layout, *arquivo, *linha;
    };
    const Caso casos[] = {
        {"UPDATE DESPES SET FRG = NULL WHERE PKEMP = 205;", "GeraRestosPagar", "restos_pagar.xml",
         "23 RESTOS A PAGAR | Ent. 1 / 2021000124 / fonte | Fonte de recurso do resto a pagar não informada: Ent. 1 / "
         "2021000124"},
        {"UPDATE DESPES SET BALCO_CREDITO = NULL, BALCO_DEBITO = NULL WHERE PKEMP = 205;", "GeraRestosPagar",
         "restos_pagar.xml",
         "23 RESTOS A PAGAR | Ent. 1 / 2021000124 / conta | Conta contábil do resto a pagar não informada: Ent. 1 / "
         "2021000124"},
        // The health fund's remainders' ficha without kind: its cancellation is of no file.
        {"UPDATE DESDIS SET EXTRA = NULL WHERE FICHA = 24;", "GeraRestosPagar", "restos_pagar.xml",
         "23 RESTOS A PAGAR | Ficha 24 | Tipo da ficha de despesa (EXTRA) não informado: ficha 24"},
        // A part of the source blank: the source is not written as "0000" or a shorter code.
        {"UPDATE DESPES SET FRG = '  ' WHERE PKEMP = 205;", "GeraRestosPagar", "restos_pagar.xml",
         "23 RESTOS A PAGAR | Ent. 1 / 2021000124 / fonte | Fonte de recurso do resto a pagar não informada: Ent. 1 / "
         "2021000124"},
        // An agreement without its kind or its term's number would reach the court as an "OT" term, or
        // without the number the court reads the term by.
        {"UPDATE CADCONV SET TIPO = NULL WHERE CONVENIO = 10; UPDATE CADCONV SET CONTA = 1 WHERE CONVENIO = 11;",
         "GeraCadastroConvenios", "cadastro_convenios.xml",
         "27 CONVÊNIO | Convênio 10 / tipo | Tipo do convênio não informado: convênio 001/2022"},
        {"UPDATE CADCONV SET NUMCONV = ' ' WHERE CONVENIO = 10; UPDATE CADCONV SET CONTA = 1 WHERE CONVENIO = 11;",
         "GeraCadastroConvenios", "cadastro_convenios.xml",
         "22 CADASTRO CONVÊNIO | <numero_termo> | Valor de <numero_termo> não informado: <numero_termo> vazio no registro"
         " 1 de cadastro_convenios.xml"},
        {"UPDATE CADCONV SET CODIF = NULL WHERE CONVENIO = 10; UPDATE CADCONV SET CONTA = 1 WHERE CONVENIO = 11;",
         "GeraCadastroConvenios", "cadastro_convenios.xml",
         "27 CONVÊNIO | Convênio 10 / recebedor | CPF/CNPJ do recebedor do convênio não informado: convênio 10"},
    };
    for (const Caso &c : casos) {
        r = gera(kDatasDoTR77 + QLatin1String(c.sql), {QLatin1String(c.layout)});
        EXPECT_EQ(status(r, c.arquivo), 0) << c.sql;
        EXPECT_EQ(linhas(r), QStringList{QString::fromUtf8(c.linha)}) << c.sql << "\n" << linhas(r).join(u'\n').toStdString();
    }
    // The remainders' ficha (3211) without ledger account: its remainders, the one inscribed and the
    // one cancelled, are read and named, never left out of the file as if of another account.
    r = gera(kDatasDoTR77 + QStringLiteral("UPDATE DESDIS SET BALCO = '  ' WHERE FICHA = 20;"),
             {QStringLiteral("GeraRestosPagar")});
    EXPECT_EQ(status(r, "restos_pagar.xml"), 0);
    EXPECT_EQ(linhas(r), (QStringList{"23 RESTOS A PAGAR | Ent. 1 / 2021000123 / BALCO | Conta contábil da ficha"
                                      " extraorçamentária não informada (BALCO): Ent. 1 / 2021000123",
                                      "23 RESTOS A PAGAR | Ent. 1 / 2021000124 / BALCO | Conta contábil da ficha"
                                      " extraorçamentária não informada (BALCO): Ent. 1 / 2021000124"}));
    // A row of a remainders' ficha without type may be a cancellation: read and named, never left out.
    // The ficha's mark of processed remainders (RPROC) is read without blanks: blank is no mark, its
    // remainders not processed, as a NULL one; a mark other than S or N is named.
    const std::pair<const char *, QStringList> marcas[] = {
        {"UPDATE DESPES SET TPEM = NULL WHERE PKEMP = 205;",
         {"23 RESTOS A PAGAR | Ent. 1 / 2021000124 de 05/02/2022 / TPEM | Tipo de empenho desconhecido: \"\""}},
        {"UPDATE DESDIS SET RPROC = 'X' WHERE FICHA = 24;",
         {"23 RESTOS A PAGAR | Ent. 3 / 2021000200 de 25/01/2022 / RPROC | Ficha do resto a pagar sem indicação de"
          " processado (RPROC): \"X\""}},
    };
    for (const auto &[sql, esperadas] : marcas) {
        r = gera(kDatasDoTR77 + QLatin1String(sql), {QStringLiteral("GeraRestosPagar")});
        EXPECT_EQ(status(r, "restos_pagar.xml"), 0) << sql;
        EXPECT_EQ(linhas(r), esperadas) << sql << "\n" << linhas(r).join(u'\n').toStdString();
    }
    r = gera(kDatasDoTR77 + QStringLiteral("UPDATE DESDIS SET RPROC = ' ' WHERE FICHA = 24;"),
             {QStringLiteral("GeraRestosPagar")});
    EXPECT_EQ(status(r, "restos_pagar.xml"), 1) << linhas(r).join(u'\n').toStdString();
    const QStringList numeros = valores(1, "restos_pagar.xml", "numero_rp");
    const qsizetype i = numeros.indexOf(QStringLiteral("02021000200"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(valores(1, "restos_pagar.xml", "tipo_restos_pagar").value(i), QStringLiteral("2"));
    EXPECT_EQ(valores(1, "restos_pagar.xml", "valor").value(i), QStringLiteral("120.00"));
}

// The trial balance reads each code without the blanks around it: padded, the same code (the file
// keeps its bytes); blank or NULL where no default stands for it, the information its account's
// type carries, the type, the entity's power and organ or its CNPJ is missing: named, and the file
// refused, never a record of another combination, a shorter code or an empty element.
TEST_F(Fechamento2022, TrialBalanceCodesPaddedOrMissing) {
    const SincRunResult base = gera({}, {QStringLiteral("GeraBalancete")});
    const QByteArray balancete = sinctest::readAll(arquivo(1, "balancete.xml"));
    ASSERT_EQ(status(base, "balancete.xml"), 1);
    SincRunResult r = gera(QStringLiteral("UPDATE CONDIA_TCE SET CDCATEC_STN = '33903999  ', COMPFR_STN = '0   ',"
                                          " FONGRUPO = '002' WHERE PK_CONDIA_TCE = 5;"
                                          "UPDATE TABEMPRESA SET CONTA_MATRIZ = '10132  ' WHERE EMPRESA = 3;"),
                           {QStringLiteral("GeraBalancete")});
    EXPECT_EQ(status(r, "balancete.xml"), 1);
    EXPECT_EQ(sinctest::readAll(arquivo(1, "balancete.xml")), balancete);
    struct Caso {
        const char *sql, *linha;
    };
    const Caso casos[] = {
        {"UPDATE CONDIA_TCE SET CDFUNCAO = '  ' WHERE PK_CONDIA_TCE = 5;",
         "2 BALANCETE | Conta 622130100 / CDFUNCAO, CDSUBFUNCAO | Informação complementar não informada: função e subfunção (CDFUNCAO, CDSUBFUNCAO)"},
        {"UPDATE CONDIA_TCE SET CDSUBFUNCAO = NULL WHERE PK_CONDIA_TCE = 5;",
         "2 BALANCETE | Conta 622130100 / CDFUNCAO, CDSUBFUNCAO | Informação complementar não informada: função e subfunção (CDFUNCAO, CDSUBFUNCAO)"},
        {"UPDATE CONDIA_TCE SET CDCATEC_STN = '' WHERE PK_CONDIA_TCE = 5;",
         "2 BALANCETE | Conta 622130100 / CDCATEC_STN | Informação complementar não informada: natureza da despesa (CDCATEC_STN)"},
        {"UPDATE CONDIA_TCE SET ANO_DOC = NULL WHERE PK_CONDIA_TCE = 5;",
         "2 BALANCETE | Conta 622130100 / ANO_DOC | Informação complementar não informada: ano do documento (ANO_DOC)"},
        {"UPDATE CONDIA_TCE SET FONGRUPO = '  ' WHERE PK_CONDIA_TCE = 4;",
         "2 BALANCETE | Conta 821110100 / FONTE_STN, FONINDUSO, FONGRUPO | Informação complementar não informada: fonte de recursos (FONTE_STN, FONINDUSO, FONGRUPO)"},
        {"UPDATE CONDIA_TCE SET DIVIDACONSOLIDADA = ' ' WHERE PK_CONDIA_TCE = 4;",
         "2 BALANCETE | Conta 821110100 / DIVIDACONSOLIDADA | Informação complementar não informada: dívida consolidada (DIVIDACONSOLIDADA)"},
        {"UPDATE CONPLA_TCE SET IDENTIFICADOR_SUP_FINAN = '' WHERE PK_CONPLA_TCE = 2;",
         "2 BALANCETE | Conta 821110100 / ISF, IDENTIFICADOR_SUP_FINAN | Informação complementar não informada: atributo de superávit financeiro (ISF, IDENTIFICADOR_SUP_FINAN)"},
        {"UPDATE CONPLA_TCE SET TAG = NULL WHERE PK_CONPLA_TCE = 3;",
         "2 BALANCETE | Conta 622130100 / CONPLA_TCE.TAG | Informação complementar não informada: tipo da informação complementar da conta (CONPLA_TCE.TAG)"},
        {"UPDATE TABEMPRESA SET CONTA_MATRIZ = '  ' WHERE EMPRESA = 3;", "2 BALANCETE | 123 | PODER/ORGAO INVALIDO"},
        {"UPDATE TABEMPRESA SET TIPO = 2, CGC = ' ' WHERE EMPRESA = 3;",
         "24 BALANCETE | <cnpj_ug> | CNPJ ou tipo da entidade não informado: <cnpj_ug> vazio no registro"},
    };
    for (const Caso &c : casos) {
        r = gera(QLatin1String(c.sql), {QStringLiteral("GeraBalancete")});
        EXPECT_EQ(status(r, "balancete.xml"), 0) << c.sql;
        const QStringList l = linhas(r);
        EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const QString &t) { return t.startsWith(QString::fromUtf8(c.linha)); }))
            << c.sql << "\n" << l.join(u'\n').toStdString();
    }
}

TEST(Fechamento2022Tabelas, TermVersionAndRemainderCreditor) {
    for (const auto &[aditado, versao] : {std::pair{"PRAZO", "03"}, {"valor", "04"}, {"Prazo e Valor", "05"},
                                          {"RESCISAO", "08"}, {"", "01"}, {"OUTRO", "01"}})
        EXPECT_EQ(GeraCadastroConvenios::VersaoTermo(QLatin1String(aditado)), QLatin1String(versao)) << aditado;
    EXPECT_EQ(GeraRestosPagar2022::Credor({}, QStringLiteral("03")), QStringLiteral("00000000000000"));
    EXPECT_EQ(GeraRestosPagar2022::Credor(QStringLiteral("12.345.678/0001-95"), QStringLiteral("01")),
              QStringLiteral("12345678000195"));
    EXPECT_EQ(GeraRestosPagar2022::Credor(QStringLiteral("123.456.789-09"), QStringLiteral("02")),
              QStringLiteral("12345678909"));
    EXPECT_EQ(GeraRestosPagar2022::Credor({}, QStringLiteral("02")), QString());
}

} // namespace
