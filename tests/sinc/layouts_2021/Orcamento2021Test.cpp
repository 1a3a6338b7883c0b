// The 2021 planning, budget and commitment files (boxes 01 to 10) through the 2021 generation
// routine and the program's own layout registration, on tests/sinc/fixtures/sinc2021.sql.
#include "sinc/layouts_2021/GeraEmpenho2021.h"
#include "sinc/layouts_2021/GeraOrcamento2021.h"
#include "sinc/layouts_2021/Sinc2021.h"

#include "sinc/layouts_2021/Sinc2021TestSupport.h"

#include <QFileInfo>

#include <algorithm>

#include <gtest/gtest.h>

using sinc2022test::linhas;
using sinc2022test::status;
using vesko::test::SincRunResult;

namespace {

const QStringList kDez = {"GeraPlanejamento",    "GeraProgramas",       "GeraAcoes",
                          "GeraReceitaPrevista", "GeraDotacao",         "GeraAtualizacaoOrcamentaria",
                          "GeraEmpenhoFolha",    "GeraEmpenhoContrato", "GeraEmpenhoOutros",
                          "GeraEstornoEmpenho"};

class Arquivos2021 : public sinc2021test::Geracao {};

} // namespace

TEST_F(Arquivos2021, TheTenFilesOfBimesters01And03MatchTheExpectedFiles) {
    struct Caso {
        int bimestre;
        const char *golden;
        QStringList erros;
        QList<QPair<QString, int>> estados;
    };
    const Caso casos[] = {
        // The health fund's organ has no court code: its programme, action, appropriation and
        // commitments are named (the programme by its power and organ, the others with the entity) and
        // refuse the programme, action, appropriation, contract and other commitment files (their
        // expected files are absent). The commitment of unknown type and the creditor without
        // document would reach the court as empty elements: named too.
        {1,
         "sinc_2021_b1_g1",
         {"2 PROGRAMAS | Programa 0020 / codUG | Código do Órgão não Configurado para Entidade/Unidade: 0206",
          "4 ACAO | Ação 2002 / codUG | Código do Órgão não Configurado para Entidade/Unidade: 3 / 0206",
          "5 DOTACAO | Ent. 3 / 020601 / codUG | Código do Órgão não Configurado para Entidade/Unidade: 3 / 020601",
          "15 EMPENHOS | Ent. 3 / 5 / codUG | Código do Órgão não Configurado para Entidade/Unidade: 3 / 20601",
          "15 EMPENHOS | Ent. 3 / 4 / TPEM | Tipo de empenho desconhecido: \"XX\"",
          "15 EMPENHOS | Ent. 3 / 4 / codUG | Código do Órgão não Configurado para Entidade/Unidade: 3 / 20601",
          "9 EMPENHO OUTROS | <credor> | CPF/CNPJ do credor/fornecedor não informado: <credor> vazio no registro 2 "
          "de empenho_outros.xml"},
         {{QStringLiteral("programa.xml"), 0},
          {QStringLiteral("acao.xml"), 0},
          {QStringLiteral("dotacao.xml"), 0},
          {QStringLiteral("empenho_contrato.xml"), 0},
          {QStringLiteral("empenho_outros.xml"), 0}}},
        // The reversed commitment's nine digits are cut to the court's eight and the user told; the
        // empty payroll and contract boxes keep their framed files with no data; the health fund's
        // budget change of May is named with the rest of its planning records.
        {3,
         "sinc_2021_b3_g1",
         {"2 PROGRAMAS | Programa 0020 / codUG | Código do Órgão não Configurado para Entidade/Unidade: 0206",
          "4 ACAO | Ação 2002 / codUG | Código do Órgão não Configurado para Entidade/Unidade: 3 / 0206",
          "5 DOTACAO | Ent. 3 / 020601 / codUG | Código do Órgão não Configurado para Entidade/Unidade: 3 / 020601",
          "6 ATUALIZACAO ORCAMENTARIA | Ent. 3 / 020601 / codUG | Código do Órgão não Configurado para "
          "Entidade/Unidade: 3 / 020601",
          "10 ESTORNO EMPENHO | numEmpenho: Ent. 1 / 10 | Valor \"202100009\" de numEmpenho maior que 8 "
          "caracteres "
          "e cortado: 20210000"},
         {{QStringLiteral("programa.xml"), 0},
          {QStringLiteral("acao.xml"), 0},
          {QStringLiteral("dotacao.xml"), 0},
          {QStringLiteral("atualizacao_orcamentaria.xml"), 0},
          {QStringLiteral("empenho_folha.xml"), 3},
          {QStringLiteral("empenho_contrato.xml"), 3}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.golden);
        const SincRunResult r = comparaGolden(sinc2021test::semente(), pedido2021(kDez, c.bimestre),
                                              QString::fromLatin1(c.golden));
        EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
        EXPECT_TRUE(r.layoutsAusentes.isEmpty());
        EXPECT_EQ(linhas(r), c.erros) << linhas(r).join(u'\n').toStdString();
        EXPECT_EQ(r.status.size(), 10);
        for (const auto &s : r.status) {
            int esperado = 1;
            for (const auto &[fim, codigo] : c.estados)
                if (s.arquivo.endsWith(fim))
                    esperado = codigo;
            EXPECT_EQ(s.codigo, esperado) << s.arquivo.toStdString();
        }
    }
}

TEST_F(Arquivos2021, ASingleEntityOfKind2GetsEveryBudgetFileAndAnEmptyBoxKeepsItsFramedFile) {
    // The programmes and actions of every entity reach each group's file: the health fund's organ
    // is given its court code, so that they are written.
    const SincRunResult r = executa(
        sinc2021test::semente(QStringLiteral("UPDATE TABORGAO SET CODAUDESP = 206 WHERE PODER = '02' AND ORGAO = '06';")),
        pedido2021(kDez.mid(0, 6), 1, QStringLiteral("2")));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    ASSERT_EQ(r.status.size(), 6);
    // The council has no revenue estimate: its file holds the mark, the declaration and the root.
    EXPECT_EQ(status(r, QStringLiteral("receita_prevista.xml")), 3);
    EXPECT_EQ(sinctest::readAll(arquivo2021(1, "receita_prevista.xml")),
              QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                         "<receitas_prevista>\r\n</receitas_prevista>\r\n"));
    EXPECT_EQ(valores2021(1, "dotacao.xml", "codUO"), QStringList{"000010101"});
    EXPECT_EQ(valores2021(1, "dotacao.xml", "codUG"), QStringList{"000000101"});
    EXPECT_TRUE(linhas(r).isEmpty()) << linhas(r).join(u'\n').toStdString();
}

// A plan's programme or action, or a budget line, whose register row is missing (its code blank, or
// of no registered row) is named and refuses its file, never left out of it.
TEST_F(Arquivos2021, APlanOrBudgetRowWhoseRegisterRowIsMissingIsNamedNotLeftOut) {
    const QString orgaoDoFundo = QStringLiteral("UPDATE TABORGAO SET CODAUDESP = 206 WHERE PODER = '02' AND ORGAO = '06';");
    struct Caso {
        const char *sql;
        QStringList recusados;
        QStringList erros;
    };
    const Caso casos[] = {
        {"UPDATE DESORC SET UNIDADE = '  ' WHERE EMPRESA = 1;",
         {"_dotacao.xml"},
         {"5 DOTACAO | Ent. 1 / 0201   / codUO | Código da Unidade Orçamentáriao não Configurado para Entidade/Unidade: 1"
          " / 0201  "}},
        {"UPDATE TABORGAO SET PODER = '  ' WHERE CODAUDESP = 201;",
         {"_programa.xml", "_acao.xml", "_dotacao.xml"},
         {"2 PROGRAMAS | Programa 0010 / codUG | Código do Órgão não Configurado para Entidade/Unidade: 0201",
          "4 ACAO | Ação 2001 / codUG | Código do Órgão não Configurado para Entidade/Unidade: 1 / 0201",
          "5 DOTACAO | Ent. 1 / 020101 / codUG | Código do Órgão não Configurado para Entidade/Unidade: 1 / 020101"}},
        {"UPDATE PPA_ACOES SET PROJATIV = '   ' WHERE PK_PPA_ACOES = (SELECT MIN(PK_PPA_ACOES) FROM PPA_ACOES);",
         {"_acao.xml"},
         {"3 AÇÃO | vínculo em branco | Cadastro não encontrado: vínculo em branco (registro 1 de acao.xml)"}},
        {"UPDATE TABPROGRAMA SET PROGRAMA = NULL WHERE PROGRAMA = '0010';",
         {"_programa.xml"},
         {"2 PROGRAMAS | programa 0010 | Cadastro não encontrado: programa 0010 (registro 1 de programa.xml)"}},
    };
    for (const Caso &c : casos) {
        const SincRunResult r = executa(sinc2021test::semente(orgaoDoFundo + QString::fromUtf8(c.sql)),
                                        pedido2021({"GeraProgramas", "GeraAcoes", "GeraDotacao"}));
        EXPECT_EQ(linhas(r), c.erros) << c.sql << "\n" << linhas(r).join(u'\n').toStdString();
        for (const auto &s : r.status) {
            const bool recusado =
                std::any_of(c.recusados.cbegin(), c.recusados.cend(), [&](const QString &f) { return s.arquivo.endsWith(f); });
            EXPECT_EQ(s.codigo, recusado ? 0 : 1) << c.sql << s.arquivo.toStdString();
        }
    }
}

// A commitment whose nature, resource link, creditor or unit is not registered (its code blank or of
// no row) is listed and named, refusing its file, never left out of it.
TEST_F(Arquivos2021, ACommitmentWhoseRegisterRowIsMissingIsNamedNotLeftOut) {
    const QString orgaoDoFundo = QStringLiteral("UPDATE TABORGAO SET CODAUDESP = 206 WHERE PODER = '02' AND ORGAO = '06';");
    struct Caso {
        const char *sql;
        QStringList erros;
    };
    const Caso casos[] = {
        {"UPDATE DESPES SET CATEC = '  ' WHERE NEMPG = 1;",
         {"8 EMPENHOS CONTRATO | vínculo em branco | Cadastro não encontrado: vínculo em branco (registro 1 de"
          " empenho_contrato.xml)"}},
        {"UPDATE DESPES SET VINCODIGO = NULL WHERE NEMPG = 1;",
         {"8 EMPENHOS CONTRATO | vínculo em branco | Cadastro não encontrado: vínculo em branco (registro 1 de"
          " empenho_contrato.xml)"}},
        {"UPDATE DESPES SET CODIF = 999 WHERE NEMPG = 1;",
         {"8 EMPENHOS CONTRATO | credor 999 | Cadastro não encontrado: credor 999 (registro 1 de empenho_contrato.xml)"}},
        // The unit's liquidator is the unit's: without the unit, neither is there.
        {"UPDATE TABUNIDADE SET UNIDADE = '  ' WHERE CODAUDESP = 20101;",
         {"15 EMPENHOS | 1 | CPF do Liquidante Não Configurado para Entidade/Unidade: 1 / ",
          "15 EMPENHOS | Ent. 1 / 1 / codUO | Código da Unidade Orçamentáriao não Configurado para Entidade/Unidade: 1 / "}},
    };
    for (const Caso &c : casos) {
        const SincRunResult r = executa(sinc2021test::semente(orgaoDoFundo + QString::fromUtf8(c.sql)),
                                        pedido2021({"GeraEmpenhoContrato"}));
        EXPECT_EQ(linhas(r), c.erros) << c.sql << "\n" << linhas(r).join(u'\n').toStdString();
        EXPECT_EQ(status(r, QStringLiteral("empenho_contrato.xml")), 0) << c.sql;
    }
}

TEST_F(Arquivos2021, ThePlanBoxesReportNothingNewInAnyBimester) {
    // Nothing of the plan was registered in May or June.
    const QString nadaNovo = QStringLiteral("UPDATE TABPROGRAMA SET DT_INSERIR = DATE '2021-01-01';"
                                            "UPDATE TABPROJATIV SET DT_INSERIR = DATE '2021-01-01';");
    const SincRunResult r = executa(sinc2021test::semente(nadaNovo), pedido2021(kDez.mid(0, 3), 3));
    EXPECT_EQ(linhas(r), (QStringList{"2 PROGRAMA |  | SEM DADOS", "2 ACAO |  | SEM DADOS"}));
    EXPECT_EQ(status(r, QStringLiteral("programa.xml")), 3);
    EXPECT_EQ(status(r, QStringLiteral("acao.xml")), 3);
    EXPECT_TRUE(QFileInfo::exists(arquivo2021(3, "acao.xml")));
}

TEST_F(Arquivos2021, APensionWithoutContractInBothFilesIsListedOnceAndRejectsBoth) {
    // The town hall's unit has no liquidating officer; commitment 4 has its creditor's document and
    // a known type, whose absence would refuse the other commitments' file too.
    const QString semOficial =
        sinc2022test::credorETipoDoEmpenho4() +
        QStringLiteral("UPDATE TABUNIDADE SET LIQUIDANTE_CPF = NULL WHERE CODLO = '020101';"
                       "DELETE FROM DESPES WHERE PKEMP IN (101, 102);"
                       "UPDATE TABORGAO SET CODAUDESP = 206 WHERE PODER = '02' AND ORGAO = '06';");
    const SincRunResult r =
        executa(sinc2021test::semente(semOficial), pedido2021({"GeraEmpenhoFolha", "GeraEmpenhoOutros"}));
    EXPECT_EQ(linhas(r),
              QStringList{"7 EMPENHOS | 8 | CPF do Liquidante Não Configurado para Entidade/Unidade: 1 / "
                          "20101"})
        << linhas(r).join(u'\n').toStdString();
    EXPECT_EQ(status(r, QStringLiteral("empenho_folha.xml")), 0);
    EXPECT_EQ(status(r, QStringLiteral("empenho_outros.xml")), 0);
    EXPECT_FALSE(QFileInfo::exists(arquivo2021(1, "empenho_folha.xml")));
    EXPECT_FALSE(QFileInfo::exists(arquivo2021(1, "empenho_outros.xml")));
}

TEST_F(Arquivos2021, ABudgetLawWithoutAppropriationsIsReportedWithZero) {
    executa(sinc2021test::semente(QStringLiteral("DELETE FROM DESORC;")), pedido2021({"GeraPlanejamento"}));
    EXPECT_EQ(valores2021(1, "planejamento.xml", "valor"),
              (QStringList{"7200.00", "1300.00", "0.00", "0.00"}));
}

TEST_F(Arquivos2021, AChangeWithoutAmountIsWrittenAsZeroAndRejectsItsFile) {
    const QString semValor =
        QStringLiteral("INSERT INTO DESALD (PK_DESALD, DB, FICHA, NLANC, DTLAN, DECRETO, IE, VALOR)"
                       " VALUES (-1, 1, 1, 9, DATE '2021-02-12', 'D1', 1, NULL);");
    const SincRunResult r =
        executa(sinc2021test::semente(semValor), pedido2021({"GeraAtualizacaoOrcamentaria"}));
    EXPECT_EQ(linhas(r), QStringList{"9 ATUALIZACAO ORCAMENTARIA | Ficha: 1 - Lanc: 9 | VALOR DA ALTERACAO "
                                     "ORCAMENTARIA NAO INFORMADO"})
        << linhas(r).join(u'\n').toStdString();
    EXPECT_EQ(status(r, QStringLiteral("atualizacao_orcamentaria.xml")), 0);
}

TEST(Sinc2021Valores, TheRevenueKindCommitmentTypeAndGoalType) {
    using vesko::Currency;
    struct Receita {
        const char *tipo;
        Currency totor;
        const char *esperado;
    };
    for (const Receita &c :
         {Receita{"3", Currency::fromInt(-200), "3"}, Receita{"3", Currency::fromInt(10), "3"},
          Receita{"1", Currency(), "5"}, Receita{"1", Currency::fromInt(-5), "5"},
          Receita{"1", Currency::fromInt(1), "1"}})
        EXPECT_EQ(GeraOrcamento2021::TipoReceita(QLatin1String(c.tipo), c.totor), QLatin1String(c.esperado))
            << c.tipo;

    for (const auto &[tpem, tipo] : {std::pair{"OR", "O"},
                                     {"ad", "O"},
                                     {"ES", "E"},
                                     {"RD", "E"},
                                     {"GL", "G"},
                                     {"AN", ""},
                                     {"XX", ""},
                                     {"", ""}})
        EXPECT_EQ(sinc2021::TipoEmpenho(QLatin1String(tpem)), QLatin1String(tipo)) << tpem;

    struct Meta {
        const char *histotce, *fonte, *funcao, *elemento, *catec, *tpem, *esperado;
    };
    for (const Meta &m :
         {Meta{"3", "1.214.2100", "10", "30", "", "OR", "3"},
          Meta{"-1", "1.214.2100", "10", "30", "", "OR", "0"},
          Meta{"", "1.215.2100", "08", "30", "", "OR", "0"},
          Meta{"", "1.214.2100", "04", "30", "", "OR", "1"},
          // 2022's sources are ordinary ones in 2021.
          Meta{"", "1.602", "10", "30", "", "OR", "7"}, Meta{"", "1.001", "04", "51", "", "OR", "4"},
          Meta{"", "1.001", "04", "39", "", "AD", "8"},
          Meta{"", "1.001", "04", "30", "3.3.90.30.01", "OR", "5"},
          Meta{"", "1.001", "04", "11", "3.1.90.11.01", "OR", "6"}})
        EXPECT_EQ(sinc2021::TipoMeta(QLatin1String(m.histotce), QLatin1String(m.fonte),
                                     QLatin1String(m.funcao), QLatin1String(m.elemento),
                                     QLatin1String(m.catec), QLatin1String(m.tpem)),
                  QLatin1String(m.esperado))
            << m.fonte << " " << m.elemento;
}

TEST(Sinc2021Valores, PayrollPrefixesDatesAndReversalMotives) {
    const QStringList treze = sinc2021::PrefixosFolha();
    ASSERT_EQ(treze.size(), 13);
    EXPECT_EQ(treze.front(), QStringLiteral("3.1.90.92.04"));
    EXPECT_EQ(treze.at(2), QStringLiteral("3.1.90.04"));
    EXPECT_EQ(treze.at(8), QStringLiteral("3.1.90.04.01"));
    EXPECT_EQ(treze.mid(11), (QStringList{"3.1.90.01", "3.1.90.03"}));
    // The other commitments leave 3.1.90.01 and 3.1.90.03 in.
    EXPECT_EQ(sinc2021::PrefixosFolha(11), treze.mid(0, 11));
    EXPECT_TRUE(sinc2021::ClasseFolhaSql(QStringLiteral("A.CATEC"), false, 11)
                    .startsWith(u"NOT (COALESCE(A.CATEC, '') LIKE '3.1.90.92.04%'"));

    EXPECT_EQ(sinc2021::Data(QDate(2021, 3, 5)), QStringLiteral("05/03/2021"));
    EXPECT_EQ(sinc2021::Data(QDate(2021, 1, 31)), QStringLiteral("31/01/2021"));
    // A date the suite lacks goes empty and is named, never 30/12/1899.
    EXPECT_EQ(sinc2021::Data(QDate()), QString());

    EXPECT_EQ(GeraEmpenho2021::Motivo(QString()), QStringLiteral("NAO INFORMADO"));
    EXPECT_EQ(GeraEmpenho2021::Motivo(QStringLiteral(" \r\n ")), QString());
    EXPECT_EQ(GeraEmpenho2021::Motivo(QString(250, u'a')).size(), 200);
}
