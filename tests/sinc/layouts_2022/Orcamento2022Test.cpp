// The 2022 planning and budget files (boxes 01 to 09) through the 2022 generation routine, on the
// fixture tests/sinc/fixtures/sinc2022_orcamento.sql: whole files against the expected files typed
// from the layouts' element tables, and the rules that the fixture's variations bring out.
#include "sinc/generator/TDM_GeraArquivoTXT.h"
#include "sinc/layouts/planning/GeraAtualizacaoOrcamentaria.h"

#include "sinc/generator/SincYear.h"
#include "sinc/layouts_2022/Sinc2022TestSupport.h"
#include "sinc/writer/SincLayoutRegistry.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using vesko::test::SincRunRequest;
using vesko::test::SincRunResult;
using vesko::test::TestDatabase;

namespace {

const QStringList kOrcamento = {"GeraPlanejamento",          "GeraProgramas", "GeraAcoes",
                                "GeraReceitaPrevista",       "GeraUnidadesOrcamentarias",
                                "GeraDotacao",               "GeraUnidadesGestoras",
                                "GeraOrdenadoresDespesa",    "GeraAtualizacaoOrcamentaria"};

QString semente() {
    return sinc2022test::semente({"sinc2022_orcamento.sql"});
}

class Orcamento2022 : public sinc2022test::Geracao {
protected:
    // A 2022 run of the budget boxes on the fixture (plus extra statements) for a group.
    SincRunResult gera(int bimestre, const QString &grupo, const QString &extra = {}, bool consolidado = false,
                       QStringList layouts = kOrcamento) {
        return executa(semente() + extra, pedido(std::move(layouts), bimestre, grupo, consolidado));
    }
    static int status(const SincRunResult &r, const QString &fim) { return sinc2022test::status(r, fim); }
};

struct CasoGolden {
    int bimestre;
    const char *grupo;
};

class Orcamento2022Golden : public Orcamento2022, public ::testing::WithParamInterface<CasoGolden> {};

// Group 1 in the first bimester, group 2 in the third (registers of May and June only, the
// authoriser of a period starting in May), every budget box ticked.
TEST_P(Orcamento2022Golden, TheNineFilesMatchTheExpectedFiles) {
    const CasoGolden c = GetParam();
    const SincRunResult r =
        comparaGolden(semente(), pedido(kOrcamento, c.bimestre, QLatin1String(c.grupo)),
                      QStringLiteral("orcamento_2022_b%1_g%2").arg(c.bimestre).arg(QLatin1String(c.grupo)));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    EXPECT_TRUE(r.layoutsAusentes.isEmpty()) << r.layoutsAusentes.join(',').toStdString();
    EXPECT_TRUE(r.erros.isEmpty()) << vesko::test::descreve(r).toStdString();
    EXPECT_EQ(r.mensagens.value(r.mensagens.size() - 1), QStringLiteral("Arquivos Gerados Com Sucesso!"));
}

INSTANTIATE_TEST_SUITE_P(Bimestres, Orcamento2022Golden,
                         ::testing::Values(CasoGolden{1, "1"}, CasoGolden{3, "2"}),
                         [](const auto &info) {
                             return "B" + std::to_string(info.param.bimestre) + "_G" + info.param.grupo;
                         });

TEST(Orcamento2022Registro, EveryBudgetBoxOf2022HasItsOwnWriter) {
    RegistraLayoutsSinc();
    for (const SincLayoutBox &b : SincYear::sinc2022().boxes)
        if (b.box <= 8)
            EXPECT_NE(LayoutRegistrado(2022, b.writer), nullptr) << b.writer.toStdString();
    // The 2023-2025 writers registered for every year do not stand in for a 2022 file.
    EXPECT_EQ(LayoutRegistrado(2022, QStringLiteral("GeraEmpenho")), nullptr);
    EXPECT_NE(LayoutRegistrado(2023, QStringLiteral("GeraEmpenho")), nullptr);
}

TEST(Orcamento2022TipoAlteracao, EachMovementGetsItsCode) {
    using vesko::db::Value;
    const auto v = [](int n) { return Value(vesko::Currency::fromInt(n), 2); };
    struct Caso {
        const char *nome;
        Value dotac;
        const char *credito;
        int ie;
        Value valor;
        int ateFim, antesFim;
        const char *esperado;
    };
    const Caso casos[] = {
        {"ordinary supplementary", v(100), "OR", 1, v(10), 0, 0, "04"},
        {"ordinary special", v(100), "OR", 2, v(10), 0, 0, "03"},
        {"ordinary extraordinary", v(100), "OR", 3, v(10), 0, 0, "02"},
        {"ordinary by surplus", v(100), "OR", 4, v(10), 0, 0, "01"},
        {"ordinary without appropriation", v(0), "OR", 1, v(10), 0, 0, "04"},
        {"special opened, IE 3", v(0), "ES", 3, v(10), 0, 0, "07"},
        {"special reinforced, IE 3", v(0), "ES", 3, v(10), 1, 0, "02"},
        {"special opened, IE 2", v(0), "ES", 2, v(10), 0, 0, "09"},
        {"special reinforced, IE 2", v(0), "ES", 2, v(10), 2, 2, "03"},
        {"special opened, IE 1", v(0), "ES", 1, v(10), 0, 0, "08"},
        {"special reinforced, IE 1", v(0), "ES", 1, v(10), 1, 1, "04"},
        {"special IE 4 counted only up to the last day", v(0), "ES", 4, v(10), 1, 0, "06"},
        {"special IE 4 with an earlier movement", v(0), "ES", 4, v(10), 1, 1, "01"},
        {"reduction", v(100), "OR", 2, v(-500), 0, 0, "11"},
        {"reduction of a special line", v(0), "ES", 4, v(-1), 0, 0, "11"},
        {"extraordinary credit", v(0), "EX", 3, v(10), 0, 0, "10"},
        {"extraordinary credit, any movement", v(0), "EX", 8, v(10), 0, 0, "10"},
        {"transposition", v(100), "OR", 8, v(10), 0, 0, "15"},
        {"transfer", v(100), "OR", 9, v(-10), 0, 0, "15"},
        {"no appropriation amount", Value(), "OR", 1, v(10), 0, 0, ""},
        {"unknown IE", v(100), "OR", 5, v(10), 0, 0, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(GeraAtualizacaoOrcamentaria::TipoAlteracao2022(c.dotac, QString::fromLatin1(c.credito), Value(c.ie),
                                                                 c.valor, c.ateFim, c.antesFim),
                  QLatin1String(c.esperado))
            << c.nome;
}

// A group of one entity of TIPO 2: no file, no status row for boxes 01 to 06; 07 to 09 written.
TEST_F(Orcamento2022, ASingleEntityOfTypeTwoWritesOnlyTheUnitsAuthorisersAndUpdates) {
    const SincRunResult r = gera(3, QStringLiteral("3"));
    QStringList arquivos;
    for (const auto &s : r.status)
        arquivos << s.arquivo.mid(QStringLiteral("2022_03_06346178000175_").size());
    EXPECT_EQ(arquivos, (QStringList{"unidades_gestoras.xml", "ordenadores_despesas.xml",
                                     "atualizacao_orcamentaria.xml"}));
}

// A group of one entity whose kind is not stored: whether boxes 01 to 06 reach the court depends on
// it, so each is listed as refused with the kind named, never skipped in silence as for TIPO 2.
TEST_F(Orcamento2022, ASingleEntityWithoutItsKindNamesThePlanningFilesNotSkipsThem) {
    const SincRunResult r = gera(3, QStringLiteral("3"), QStringLiteral("UPDATE TABEMPRESA SET TIPO = NULL WHERE EMPRESA = 2;"));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    for (const char *arquivo :
         {"planejamento.xml", "programas.xml", "acao.xml", "unidades_orcamentarias.xml", "dotacao.xml"}) {
        SCOPED_TRACE(arquivo);
        EXPECT_EQ(status(r, QLatin1String(arquivo)), 0);
        bool nomeado = false;
        for (const auto &e : r.erros)
            nomeado = nomeado || e.ERRO == QStringLiteral("Tipo da entidade 2 não informado: o arquivo %1 depende dele")
                                               .arg(QLatin1String(arquivo));
        EXPECT_TRUE(nomeado) << vesko::test::descreve(r).toStdString();
    }
}

// "SEM DADOS" rows (SEQ 2) only in the first bimester; in the third an empty box adds nothing.
TEST_F(Orcamento2022, NoDataRowsOnlyInTheFirstBimester) {
    const QString limpa = QStringLiteral("DELETE FROM PPA_ACOES; DELETE FROM TABPROGRAMA; DELETE FROM TABPROJATIV;"
                                         " DELETE FROM RECORC_DEDUCOES;"
                                         " DELETE FROM RECORC; DELETE FROM DESALD;");
    SincRunResult r = gera(1, QStringLiteral("1"), limpa);
    QStringList tipos;
    for (const auto &e : r.erros) {
        EXPECT_EQ(e.SEQ, 2);
        EXPECT_EQ(e.ERRO, QStringLiteral("SEM DADOS"));
        EXPECT_TRUE(e.ID.isEmpty());
        tipos << e.TIPO;
    }
    EXPECT_EQ(tipos, (QStringList{"PROGRAMA", "ACAO", "RECEITA ORCAMENTARIA"}));
    EXPECT_EQ(r.erros.value(2).SOLUCAO, QStringLiteral("Certifique no módulo Orçamento, se foram informadas as Receitas !"));
    EXPECT_EQ(status(r, "programas.xml"), 3);
    EXPECT_EQ(status(r, "atualizacao_orcamentaria.xml"), 3);

    r = gera(3, QStringLiteral("2"), limpa);
    EXPECT_TRUE(r.erros.isEmpty());
    EXPECT_EQ(status(r, "programas.xml"), 3);
}

// The LDO record is there without a guidelines law: zero law number and year, the zero date.
TEST_F(Orcamento2022, TheLdoRecordWithoutLaw) {
    gera(1, QStringLiteral("1"), QStringLiteral("DELETE FROM PPA_CADASTRO WHERE MODULO = 'LDO';"), false,
         {QStringLiteral("GeraPlanejamento")});
    EXPECT_EQ(valores(1, "planejamento.xml", "tipo_lei"), (QStringList{"PPA", "LDO", "LOA"}));
    EXPECT_EQ(valores(1, "planejamento.xml", "numero_lei").value(1), QStringLiteral("000000"));
    EXPECT_EQ(valores(1, "planejamento.xml", "ano_lei").value(1), QStringLiteral("0000"));
    EXPECT_EQ(valores(1, "planejamento.xml", "data_publicacao_lei").value(1), QStringLiteral("1899-12-30"));
    // Still the plan's second year: the plan starts in 2021.
    EXPECT_EQ(valores(1, "planejamento.xml", "valor").value(1), QStringLiteral("1100.00"));
}

// A plan without a revised start keeps its own first year; the LDO of a plan starting in 2020
// reports the plan's third year.
TEST_F(Orcamento2022, PlanYearsWithoutRevisionDate) {
    gera(1, QStringLiteral("1"),
         QStringLiteral("UPDATE PPA_CADASTRO SET DTINIALT = NULL, ANOINI = '2020', ANOFIM = '2023' WHERE CODLEI = 1;"),
         false, {QStringLiteral("GeraPlanejamento")});
    EXPECT_EQ(valores(1, "planejamento.xml", "vigencia_inicio"), (QStringList{"2020", "2022", "2022"}));
    EXPECT_EQ(valores(1, "planejamento.xml", "vigencia_fim"), (QStringList{"2023", "2022", "2022"}));
    EXPECT_EQ(valores(1, "planejamento.xml", "valor").value(1), QStringLiteral("1200.00"));
}

// Record checks: the file is written, counted, then deleted (code 0), and its error row names it.
TEST_F(Orcamento2022, RefusedRecordsRejectTheirFile) {
    struct Caso {
        const char *sql;
        const char *arquivo;
        int seq;
        const char *tipo, *id, *erro;
    };
    const Caso casos[] = {
        {"UPDATE TABUNIDADE SET LIQUIDANTE_CPF = NULL WHERE CODLO = '010101';", "ordenadores_despesas.xml", 2,
         "ORDENADORES DE DESPESA", "Ent. 2 - 0101", "CPF DO ORDENADOR NÃO INFORMADO"},
        {"UPDATE TABPROJATIV SET NOME = '' WHERE PROJATIV = '2002';", "acao.xml", 4, "ACAO", "2002",
         "DENOMINACAO DA ACAO INVALIDA"},
        {"UPDATE TABUNIDADE SET NOME = NULL WHERE CODLO = '010101';", "unidades_orcamentarias.xml", 4,
         "UNIDADE ORCAMENTARIA", "0101", "DENOMINACAO DA UNIDADE INVALIDA"},
        {"UPDATE DESALD SET VALOR = NULL WHERE NLANC = 6;", "atualizacao_orcamentaria.xml", 9,
         "ATUALIZACAO ORCAMENTARIA", "Ficha: 3 - Lanc: 6", "VALOR DA ALTERACAO ORCAMENTARIA NAO INFORMADO"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo);
        const SincRunResult r = gera(3, QStringLiteral("2"), QString::fromUtf8(c.sql));
        EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
        EXPECT_FALSE(QFileInfo::exists(arquivo(3, c.arquivo)));
        EXPECT_EQ(status(r, QLatin1String(c.arquivo)), 0);
        ASSERT_EQ(r.erros.size(), 1) << vesko::test::descreve(r).toStdString();
        EXPECT_EQ(r.erros.front().SEQ, c.seq);
        EXPECT_EQ(r.erros.front().TIPO, QString::fromUtf8(c.tipo));
        EXPECT_EQ(r.erros.front().ID, QString::fromUtf8(c.id));
        EXPECT_EQ(r.erros.front().ERRO, QString::fromUtf8(c.erro));
        EXPECT_EQ(r.mensagens.value(r.mensagens.size() - 1),
                  QStringLiteral("Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!"));
    }
}

// An appropriation whose unit is not found by its power, organ and unit (the organ lost), or whose
// entity is lost (it may be one of the run's); a plan action whose activity, programme, entity or
// plan is lost: the files that list them name what is missing and are refused, never delivered
// without them.
TEST_F(Orcamento2022, ARowWhoseRegisterIsNotFoundIsNamedNotLeftOut) {
    struct Caso {
        const char *sql, *falta;
        std::initializer_list<const char *> arquivos;
    };
    const Caso casos[] = {
        {"UPDATE DESORC SET ORGAO = NULL;", "Cadastro não encontrado: unidade ",
         {"ordenadores_despesas.xml", "unidades_orcamentarias.xml"}},
        {"UPDATE DESORC SET EMPRESA = NULL WHERE PODER = '01';", "Cadastro não encontrado: entidade da dotação ",
         {"ordenadores_despesas.xml", "unidades_gestoras.xml"}},
        {"UPDATE PPA_ACOES SET PROJATIV = NULL WHERE PK_PPA_ACOES = 1;",
         "Cadastro não encontrado: atividade (em branco) da ação do programa 10 do plano 1", {"acao.xml"}},
        {"UPDATE PPA_ACOES SET EMPRESA = NULL WHERE PK_PPA_ACOES = 1;", "Cadastro não encontrado: entidade",
         {"acao.xml", "programas.xml"}},
        {"UPDATE PPA_CADASTRO SET CODLEI = NULL;", "Cadastro não encontrado: plano", {"acao.xml", "programas.xml"}},
        {"UPDATE TABPROGRAMA SET PROGRAMA = NULL WHERE PROGRAMA = '0010';",
         "Cadastro não encontrado: cadastro do programa 0010", {"programas.xml"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        const SincRunResult r = gera(1, QStringLiteral("2"), QString::fromUtf8(c.sql));
        EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
        for (const char *arquivo : c.arquivos) {
            SCOPED_TRACE(arquivo);
            EXPECT_EQ(status(r, QLatin1String(arquivo)), 0);
            bool nomeado = false;
            for (const auto &e : r.erros)
                nomeado = nomeado ||
                          (e.ERRO.startsWith(QString::fromUtf8(c.falta)) && e.ERRO.contains(QLatin1String(arquivo)));
            EXPECT_TRUE(nomeado) << vesko::test::descreve(r).toStdString();
        }
    }
}

// A consolidated run: box 09 lists every entity's movements; boxes 07 and 08 stay with the group.
TEST_F(Orcamento2022, AConsolidatedRunWidensOnlyTheBudgetUpdate) {
    gera(1, QStringLiteral("3"), {}, true,
         {QStringLiteral("GeraUnidadesGestoras"), QStringLiteral("GeraAtualizacaoOrcamentaria")});
    EXPECT_EQ(valores(1, "atualizacao_orcamentaria.xml", "cnpj_ug"),
              (QStringList{"06346178000175", "06346178000175", "14402987000185"}));
    EXPECT_EQ(valores(1, "unidades_gestoras.xml", "cnpj_ug"), QStringList{"11825436000136"});
}

// The period combo: bimester 01 ticks the 24 boxes, 06 boxes 07 to 24; a box 04 ticked by hand in
// bimester 06 writes nothing, boxes 01 to 03 ticked by hand run.
TEST_F(Orcamento2022, ThePeriodComboTicksTheBimestersBoxes) {
    struct Caso {
        int bimestre;
        QDate inicio, fim;
        int marcados;
    };
    for (const Caso c : {Caso{1, QDate(2022, 1, 1), QDate(2022, 2, 28), 24},
                         Caso{3, QDate(2022, 5, 1), QDate(2022, 6, 30), 18},
                         Caso{6, QDate(2022, 11, 1), QDate(2022, 12, 31), 18}}) {
        SCOPED_TRACE(c.bimestre);
        int marcados = -1;
        bool quatro = true;
        SincPeriod periodo;
        SincRunRequest p = pedido({}, c.bimestre);
        p.antes = [&](TDM_GeraArquivoTXT &dm, vesko::sinc::RecordingScreen &s) {
            marcados = dm._CHECKBOX(0);
            quatro = s.checkBox(QStringLiteral("Ch3"))->isChecked();
            periodo = dm.run().periodo;
            // The user adds boxes 02 and 04 and leaves the rest to the writers of later issues.
            dm._CHECKBOX(2);
            s.checkBox(QStringLiteral("Ch1"))->setChecked(true);
            s.checkBox(QStringLiteral("Ch3"))->setChecked(true);
        };
        const SincRunResult r = executa(semente(), p);
        EXPECT_EQ(marcados, c.marcados);
        EXPECT_EQ(quatro, c.bimestre == 1);
        EXPECT_EQ(periodo.inicio, c.inicio);
        EXPECT_EQ(periodo.fim, c.fim);
        QStringList arquivos;
        for (const auto &st : r.status)
            arquivos << st.arquivo.mid(23);
        const QStringList esperados = c.bimestre == 1 ? QStringList{"programas.xml", "receita_prevista.xml"}
                                                      : QStringList{"programas.xml"};
        EXPECT_EQ(arquivos, esperados);
    }
}

// The routine's stops in 2022: the group is required even for a consolidated run, the payment split
// check names the first order, the extra-budget unit check of later years does not apply.
TEST_F(Orcamento2022, The2022StopsBeforeTheWriters) {
    const QString pagamento = QStringLiteral(
        "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (10, 4, 2, 'S', DATE '2022-05-10');"
        "INSERT INTO RATEIO_PAGAMENTO (ORDPG, EMPRESA, ID) VALUES (10, 2, NULL);");
    SincRunResult r = gera(3, QString(), {}, true);
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Grupo de Entidade Contábil,\rNão Pode Ficar Vázio!")});
    r = gera(3, QStringLiteral("2"), pagamento);
    EXPECT_EQ(r.mensagens,
              QStringList{QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no "
                                         "módulo zadiva, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                                         "\"6-Efetuar Rateio dos cheques p/ empenhos\"\rExemplo: OP: 4 da Entidade: 2")});
    EXPECT_TRUE(r.status.isEmpty());
    // An entity outside the group does not stop it.
    r = gera(3, QStringLiteral("1"), pagamento, false, {QStringLiteral("GeraProgramas")});
    EXPECT_EQ(r.mensagens.value(0), QStringLiteral("Arquivos Gerados Com Sucesso!"));
    r = gera(3, QStringLiteral("1"),
             QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO) VALUES (9, 1, 'S', NULL, '21880');"),
             false, {QStringLiteral("GeraProgramas")});
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
}

// Cancel after the second file: both files stay, the journal is still locked; a later lock is never
// moved back; a run that writes no file says so.
TEST_F(Orcamento2022, CancelLockAndTheEmptyRun) {
    int passagens = 0;
    SincRunRequest p = pedido(kOrcamento);
    p.aCadaPassagem = [&](TDM_GeraArquivoTXT &dm, vesko::sinc::RecordingScreen &) {
        // "Cancelar" once the second file's row is filled.
        const auto *lista = dm.Tela.lststatus;
        if (!passagens && lista->rowCount() == 2 && lista->rowStatus(1) != 2) {
            ++passagens;
            dm.Cancela();
        }
    };
    SincRunResult r = executa(
        semente() + QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = DATE '2022-12-31' WHERE EMPRESA = 3;"), p);
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Operação Cancelada pelo Usuário!")});
    EXPECT_EQ(r.status.size(), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toString(),
              QStringLiteral("2022-02-28"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 3")).toString(),
              QStringLiteral("2022-12-31"));
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 2")).isNull());

    p.aCadaPassagem = {};
    p.bimestre = 3;
    p.layouts = {QStringLiteral("GeraAtualizacaoOrcamentaria")};
    db->run(QStringLiteral("DELETE FROM DESALD;"));
    vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
    conexao.Params() = db->settings();
    r = vesko::test::executaSinc(p, conexao);
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Nenhum Arquivo para Ser Exportado!")});
}

} // namespace
