// The budget layouts (planning, programmes, actions, revenue estimate, budget units,
// appropriations, managing units, authorisers, budget update) on a seeded database, driven through
// the writer shell as the generation drives them.

#include "support/Caminhos.h"
#include "sinc/layouts/planning/GeraAtualizacaoOrcamentaria.h"
#include "sinc/layouts/planning/LayoutsOrcamento.h"

#include "sinc/SincTestSupport.h"
#include "support/RecordingScreen.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincWriterShell.h"
#include "support/TestDatabase.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

using namespace vesko::sinc;
using vesko::test::TestDatabase;

namespace {

const char *const kCnpj = "06346178000175";

QString seedFile() {
    return vesko::test::testsDir("/sinc/golden/orcamento/seed.sql");
}

class Sink final : public SincErrorSink {
public:
    void AdicionaErro(const SincErrorRow &row) override {
        for (const auto &r : rows)
            if (r.TIPO.compare(row.TIPO, Qt::CaseInsensitive) == 0 &&
                r.ID.compare(row.ID, Qt::CaseInsensitive) == 0)
                return;
        rows.append(row);
    }
    QList<SincErrorRow> rows;
};

// A run of the budget layouts of one year and bimester on its own database and output folder.
struct Geracao {
    enum class Dados { Semente, Demonstracao };
    Geracao(int ano, int bimestre, const QString &extraSql = {}, Dados dados = Dados::Semente)
        : year(*SincYear::find(ano)), screen(year), shell(run, year, sink), ano(ano) {
        TestDatabase::Options o;
        if (dados == Dados::Semente)
            o.seedFile = seedFile();
        db = std::make_unique<TestDatabase>(o);
        if (dados == Dados::Demonstracao) {
            const QString pasta = vesko::test::dbScriptsDir() + QStringLiteral("/demo/accounting");
            for (const QString &f : QDir(pasta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
                db->run(QString::fromUtf8(sinctest::readAll(pasta + QLatin1Char('/') + f)));
        }
        if (!extraSql.isEmpty())
            db->run(extraSql);
        EXPECT_TRUE(tmp.isValid());
        run.caminho = tmp.path();
        run.exercicio = QString::number(ano);
        // The seed's dates are 2025's whatever the layouts' year: the years differ in their
        // layouts, not in how a period selects.
        run.periodo = {QDate(2025, 2 * bimestre - 1, 1),
                       QDate(2025, 2 * bimestre, 1).addMonths(1).addDays(-1)};
        run.BIMESTRE = QStringLiteral("0%1").arg(bimestre);
        run.CNPJ = QString::fromLatin1(kCnpj);
        run.NOMEARQUIVO =
            QStringLiteral("%1_%2%3%4_").arg(ano).arg(run.BIMESTRE, year.prefixMiddle, run.CNPJ);
        run.entidades = {{"1", "1"}, {"2", "2"}, {"3", "2"}};
        run.listaEntidades = QStringLiteral("1,2,3");
        shell.setPorts({&screen, lista(), screen.progressBar("GParte"), screen.progressBar("GTodos"),
                        screen.plain("lblStatus")});
        shell.setToday([] { return QDate(2025, 3, 15); });
    }
    RecordingStatusList *lista() { return screen.statusList("lstStatus"); }

    // The writers in the generation's order, as the generation calls them.
    void geraTodos() {
        for (const QString &w : LayoutsOrcamento::Writers())
            gera(w);
    }
    void gera(const QString &writer) {
        if (!LayoutsOrcamento::ChamaNoBimestre(writer, run.BIMESTRE))
            return;
        auto layout = LayoutsOrcamento::Cria(writer, db->attachment(), ano);
        ASSERT_TRUE(layout) << writer.toStdString();
        shell.GeraArquivo(*layout);
    }
    QString caminho(const QString &nome) const { return tmp.filePath(run.NOMEARQUIVO + nome); }
    QByteArray arquivo(const QString &nome) const { return sinctest::readAll(caminho(nome)); }
    // Status of the row of a file (-1 when the file has no row).
    int status(const QString &nome) {
        for (const auto &r : lista()->rows)
            if (r.caption == run.NOMEARQUIVO + nome)
                return r.status;
        return -1;
    }
    // The errors named, one a line.
    QString erros() const {
        QStringList todos;
        for (const SincErrorRow &r : sink.rows)
            todos << r.ERRO;
        return todos.join(u'\n');
    }

    const SincYear &year;
    RecordingScreen screen;
    SincRun run;
    Sink sink;
    SincWriterShell shell;
    int ano;
    std::unique_ptr<TestDatabase> db;
    QTemporaryDir tmp;
};

// The value of each element `tag` of a file, in order.
QStringList valores(const QByteArray &arquivo, const char *tag) {
    QStringList out;
    const QRegularExpression re(QStringLiteral("<%1>(.*)</%1>").arg(QLatin1String(tag)));
    for (auto it = re.globalMatch(QString::fromUtf8(arquivo)); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

const QStringList kArquivos2025 = {"planejamento.xml",
                                   "programa.xml",
                                   "acao.xml",
                                   "receita_prevista.xml",
                                   "unidades_orcamentarias.xml",
                                   "dotacao.xml",
                                   "unidade_gestora.xml",
                                   "ordenador_despesa.xml",
                                   "atualizacao_orcamentaria.xml"};
const QStringList kArquivos2023 = {"planejamento.xml",
                                   "programas.xml",
                                   "acao.xml",
                                   "receita_prevista.xml",
                                   "unidades_orcamentarias.xml",
                                   "dotacao.xml",
                                   "unidades_gestoras.xml",
                                   "ordenadores_despesas.xml",
                                   "atualizacao_orcamentaria.xml"};

class GoldenOrcamento : public ::testing::TestWithParam<int> {};

} // namespace

// Every file of a first-bimester run, byte for byte, for each year.
TEST_P(GoldenOrcamento, FirstBimesterFilesMatchTheExpectedFiles) {
    const int ano = GetParam();
    Geracao g(ano, 1);
    g.geraTodos();
    EXPECT_TRUE(g.sink.rows.isEmpty())
        << g.sink.rows.value(0).TIPO.toStdString() << " " << g.sink.rows.value(0).ERRO.toStdString();
    const QStringList &arquivos = ano <= 2023 ? kArquivos2023 : kArquivos2025;
    for (const QString &nome : arquivos) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(g.status(nome), int(StatusArquivo::Gerado));
        const QString esperado = QStringLiteral("orcamento/%1/%2").arg(ano).arg(nome);
        EXPECT_EQ(g.arquivo(nome), sinctest::golden(esperado.toUtf8().constData()));
    }
}

INSTANTIATE_TEST_SUITE_P(Anos, GoldenOrcamento, ::testing::Values(2023, 2024, 2025));

// The years that read an allocation by its number: every ficha of the seed stored twice leaves the
// budget changes as they were, none repeated or doubled; an installation record kept twice (once
// per entity) doubles no budget change nor appropriation.
TEST(OrcamentoCadastros, AFichaStoredTwiceChangesNoBudgetUpdate) {
    for (int ano : {2023, 2024}) {
        SCOPED_TRACE(ano);
        Geracao g(ano, 1);
        sinctest::duplicaCadastros(*g.db);
        for (const auto &[writer, arquivo] : {std::pair{"GeraAtualizacaoOrcamentaria", "atualizacao_orcamentaria.xml"},
                                              std::pair{"GeraDotacao", "dotacao.xml"}}) {
            g.gera(QString::fromLatin1(writer));
            const QString esperado = QStringLiteral("orcamento/%1/%2").arg(ano).arg(QLatin1String(arquivo));
            EXPECT_EQ(QString::fromUtf8(g.arquivo(QString::fromLatin1(arquivo))).toStdString(),
                      QString::fromUtf8(sinctest::golden(esperado.toUtf8().constData())).toStdString())
                << arquivo;
        }
    }
}

// The revenue estimate of 2024 and 2025, on rows the seed lacks: a code whose deduction sums to its
// estimate with the estimate's sign is both (not one merged row), an estimate row and a code of the
// revenue table stored twice are each read once, and an estimate row or a deduction without amount
// is named and refuses the file, never written as a smaller estimate.
TEST(OrcamentoReceitaPrevista, EachRowOnceBothPartsKeptAndAMissingAmountNamed) {
    const char *novoCodigo =
        "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOME, TIPO) VALUES (90, 1, '1.9.9.0.99.1.1', 'OUTRAS', "
        "'A');"
        "INSERT INTO RECORC (PK_RECORC, DB, EMPRESA, FICHA, FK_RECTAB, CODRE, FONTE_STN, TOTOR)"
        " VALUES (90, 1, 1, 90, 90, '1.9.9.0.99.1.1', '1.500', 700.00);";
    struct Caso {
        const char *nome;
        QString sql;
        const char *valor; // of code 19909911, when the file is written
        const char *erro;  // the error row's start, when it is refused
    };
    const Caso casos[] = {
        {"deduction equal to its estimate",
         QString::fromLatin1(novoCodigo) +
             "INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, FICHA, CODRE, CODRE_REF, VALOR)"
             " VALUES (90, 1, 90, '1.9.9.0.99.1.1', '9510.1.9.9', 700.00);",
         "1400.00", nullptr},
        {"estimate row and code stored twice",
         QString::fromLatin1(novoCodigo) +
             "INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, NOME, TIPO) VALUES (91, 1, '1.9.9.0.99.1.1', "
             "'OUTRAS', 'A');"
             "INSERT INTO RECORC (PK_RECORC, DB, EMPRESA, FICHA, FK_RECTAB, CODRE, FONTE_STN, TOTOR)"
             " VALUES (91, 1, 1, 90, 90, '1.9.9.0.99.1.1', '1.500', 700.00);"
             "INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, FICHA, CODRE, CODRE_REF, VALOR)"
             " VALUES (90, 1, 90, '1.9.9.0.99.1.1', '9510.1.9.9', -100.00);",
         "1300.00", nullptr},
        {"estimate row without amount",
         QString::fromLatin1(novoCodigo) +
             "INSERT INTO RECORC (PK_RECORC, DB, EMPRESA, FICHA, FK_RECTAB, CODRE, FONTE_STN, TOTOR)"
             " VALUES (91, 1, 1, 91, 90, '1.9.9.0.99.1.1', '1.500', NULL);",
         nullptr, "Valor da receita prevista (TOTOR) não informado"},
        {"deduction without amount",
         QString::fromLatin1(novoCodigo) +
             "INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, FICHA, CODRE, CODRE_REF, VALOR)"
             " VALUES (90, 1, 90, '1.9.9.0.99.1.1', '9510.1.9.9', NULL);",
         nullptr, "Valor da dedução da receita prevista (VALOR) não informado"},
    };
    for (int ano : {2024, 2025})
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::to_string(ano) + " " + c.nome);
            Geracao g(ano, 1, c.sql);
            g.gera(QStringLiteral("GeraReceitaPrevista"));
            if (c.erro) {
                EXPECT_FALSE(QFileInfo::exists(g.caminho(QStringLiteral("receita_prevista.xml"))));
                EXPECT_EQ(g.status(QStringLiteral("receita_prevista.xml")), int(StatusArquivo::Rejeitado));
                ASSERT_EQ(g.sink.rows.size(), 1);
                EXPECT_TRUE(g.sink.rows.front().ERRO.startsWith(QString::fromUtf8(c.erro)))
                    << g.sink.rows.front().ERRO.toStdString();
                continue;
            }
            EXPECT_TRUE(g.sink.rows.empty());
            const QByteArray f = g.arquivo(QStringLiteral("receita_prevista.xml"));
            const QStringList codigos = valores(f, "cod_receita_orcamentaria");
            const QStringList quantias = valores(f, "valor");
            ASSERT_EQ(codigos.count(QStringLiteral("19909911")), 1) << f.toStdString();
            EXPECT_EQ(quantias.value(codigos.indexOf(QStringLiteral("19909911"))).toStdString(), c.valor);
        }
}

// A record that the court refuses is still written, its error row names it, and the file ends with
// code 0 and is deleted.
TEST(OrcamentoRejeicao, ARefusedRecordLeavesNoFileCodeZeroAndItsErrorRow) {
    struct Caso {
        const char *nome;
        const char *sql;
        const char *writer;
        const char *arquivo;
        SincErrorRow erro;
    };
    const Caso casos[] = {
        {"programme without code",
         "UPDATE TABPROGRAMA SET PROGRAMA = '' WHERE PK_TABPROGRAMA = 1;",
         "GeraProgramas",
         "programa.xml",
         {2, "E", "PROGRAMAS", "Gestão Administrativa", "DENOMINACAO DO PROGRAMA INVALIDO",
          "INFORME NO MODULO PPA/LDO MENU PPA, 03 - PROGRAMAS"}},
        {"action without name",
         "UPDATE TABPROJATIV SET NOME = '' WHERE PK_TABPROJATIV = 1;",
         "GeraAcoes",
         "acao.xml",
         {3, "E", "ACAO", "2001", "DENOMINACAO DA ACAO INVALIDA",
          "INFORME NO MODULO ZADIVA, MENU CADASTROS AUXILIARES, TABELA DA DESPESA, ATIVIDADE"}},
        {"unit without name",
         "UPDATE TABUNIDADE SET NOME = NULL WHERE PK_TABUNIDADE = 2;",
         "GeraUnidadesOrcamentarias",
         "unidades_orcamentarias.xml",
         {5, "E", "UNIDADE ORCAMENTARIA", "010101", "DENOMINACAO DA UNIDADE INVALIDA",
          "INFORME NO MODULO PPA/LDO MENU TABELAS AUXILIARES, 03 - UNIDADE ORCAMENTARIA"}},
        {"authoriser without CPF",
         "INSERT INTO VESKO_ORDENADOR (CPF, NOME) VALUES ('', 'PEDRO SEM CPF');"
         "INSERT INTO TABUNIDADE_LIQUIDANTE (FK_TABUNIDADE, PODER, ORGAO, UNIDADE, LIQUIDANTE_CPF, "
         "LIQUIDANTE_NOME,"
         " DT_INICIO) VALUES (1, '02', '01', '01', '', 'PEDRO SEM CPF', DATE '2025-02-01');",
         "GeraOrdenadoresDespesa",
         "ordenador_despesa.xml",
         {8, "E", "ORDENADORES DE DESPESA", "PEDRO SEM CPF", "CPF DO ORDENADOR NÃO INFORMADO",
          "INFORME NESTE MÓDULO, CADASTROS, ORDENADORES DE DESPESAS"}},
        // An entity of the run without CNPJ is no managing unit the court can read, but it is
        // not left out of the file in silence either.
        {"entity without CNPJ",
         "UPDATE TABEMPRESA SET CGC = NULL WHERE EMPRESA = 2;",
         "GeraUnidadesGestoras",
         "unidade_gestora.xml",
         {7, "E", "UNIDADE GESTORA", "<cnpj_ug>",
          "CNPJ ou tipo da entidade não informado: <cnpj_ug> vazio no registro 1 de unidade_gestora.xml",
          "Informe o CNPJ e o tipo no cadastro da entidade (Entidades, CNPJ e Tipo)"}},
        // The court would take day zero of the date type for the act's date.
        {"ordinance without date",
         "UPDATE CADDECRETO SET DTLAN = NULL WHERE PK_CADDECRETO = 2;",
         "GeraAtualizacaoOrcamentaria",
         "atualizacao_orcamentaria.xml",
         {9, "E", "ATUALIZAÇÃO ORÇAMENTÁRIA", "<data_ato>",
          "Data do ato da alteração orçamentária não informada: <data_ato> vazio no registro 3 de "
          "atualizacao_orcamentaria.xml",
          "Informe a data do decreto no módulo Zadiva: Cadastros Auxiliares, Decretos"}},
        // A change whose act row is gone still reaches the file (never lost in silence): its record
        // names the act, once, and not again as its empty elements.
        {"change whose act is missing",
         "UPDATE DESALD SET FK_DECRETO = 99 WHERE PK_DESALD = 3;",
         "GeraAtualizacaoOrcamentaria",
         "atualizacao_orcamentaria.xml",
         {9, "E", "ATUALIZAÇÃO ORÇAMENTÁRIA", "ato P5",
          "Cadastro não encontrado: ato P5 (registro 3 de atualizacao_orcamentaria.xml)",
          "Corrija no módulo Zadiva o vínculo do movimento ao cadastro que ele lê"}},
        // One of two appropriations of a classification without amount: the sum would state the
        // appropriation short (alone, as 0.00).
        {"appropriation without amount",
         "UPDATE DESORC SET DOTAC = NULL WHERE PK_DESORC = 2;",
         "GeraDotacao",
         "dotacao.xml",
         {6, "E", "DOTACAO", "Dotação 2", "Valor da dotação (DOTAC) não informado",
          "Informe o valor da dotação no módulo Orçamento: Despesa Orçada"}},
        // The action's file leaves its programme empty by layout; the appropriations' file does not.
        {"appropriation without programme",
         "UPDATE DESORC SET PROGRAMA = '  ';",
         "GeraDotacao",
         "dotacao.xml",
         {6, "E", "DOTAÇÃO", "<cod_programa>",
          "Valor de <cod_programa> não informado: <cod_programa> vazio no registro 1 de dotacao.xml",
          "Informe no módulo Zadiva o dado que o Tribunal lê em <cod_programa>"}},
        {"budget law whose appropriation lacks its amount",
         "UPDATE DESORC SET DOTAC = NULL WHERE PK_DESORC = 2;",
         "GeraPlanejamento",
         "planejamento.xml",
         {1, "E", "PLANEJAMENTO", "Dotação 2", "Valor da dotação (DOTAC) não informado",
          "Informe o valor da dotação no módulo Orçamento: Despesa Orçada"}},
        {"ficha linked to an action that is missing",
         "UPDATE DESDIS SET FK_TABACAO = 99 WHERE PK_DESDIS = 3;",
         "GeraAcoes",
         "acao.xml",
         {3, "E", "AÇÕES", "ação da ficha 3",
          "Cadastro não encontrado: ação da ficha 3 (registro 1 de acao.xml)",
          "Corrija no módulo Zadiva o vínculo do movimento ao cadastro que ele lê"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Geracao g(2025, 1, QString::fromUtf8(c.sql));
        g.gera(QString::fromLatin1(c.writer));
        const QString nome = QString::fromLatin1(c.arquivo);
        EXPECT_FALSE(QFileInfo::exists(g.caminho(nome)));
        EXPECT_EQ(g.status(nome), int(StatusArquivo::Rejeitado));
        ASSERT_EQ(g.sink.rows.size(), 1);
        const SincErrorRow &r = g.sink.rows.front();
        EXPECT_EQ(r.SEQ, c.erro.SEQ);
        EXPECT_EQ(r.STATUS, c.erro.STATUS);
        EXPECT_EQ(r.TIPO, c.erro.TIPO);
        EXPECT_EQ(r.ID, c.erro.ID);
        EXPECT_EQ(r.ERRO.toStdString(), c.erro.ERRO.toStdString());
        EXPECT_EQ(r.SOLUCAO, c.erro.SOLUCAO);
        // The rejected file was counted before it went: its row carries the line count.
        ASSERT_EQ(g.lista()->rows.size(), 1);
        EXPECT_FALSE(g.lista()->rows.front().subItems.isEmpty());
    }
}

// A budget unit the appropriations cannot reach (2023 and 2024 read it by the appropriation's
// power, organ and unit; a power the suite lacks is no power "99") or whose local code, sent as its
// sign, is blank: the file names the unit and is refused, never delivered without the unit, without
// its sign or as a file without data.
TEST(OrcamentoUnidades, AUnitTheFileCannotReadIsNamedNotLeftOut) {
    struct Caso {
        const char *sql;
        int anoDe;
        const char *erro;
        int bimestre = 1;
    };
    const Caso casos[] = {
        {"UPDATE DESORC SET ORGAO = NULL", 2023, "Cadastro não encontrado: unidade 02..01 da dotação"},
        {"UPDATE DESORC SET PODER = '  '", 2023, "Cadastro não encontrado: unidade   .01.01 da dotação"},
        {"UPDATE DESORC SET PODER = NULL", 2023, "Cadastro não encontrado: unidade .01.01 da dotação"},
        {"UPDATE TABUNIDADE SET CODLO = ''", 2023, "Código local da unidade orçamentária não informado"},
        {"UPDATE TABUNIDADE SET CODLO = NULL", 2023, "Código local da unidade orçamentária não informado"},
        {"UPDATE DESORC SET FK_TABUNIDADE = NULL", 2025, "Cadastro não encontrado: unidade 020101 da dotação"},
        {"UPDATE TABUNIDADE SET DT_INSERIR = NULL", 2025, "Cadastro não encontrado: data de cadastro da unidade"},
        // The health fund, registered in March, is read through its one allocation alone.
        {"UPDATE DESDIS SET FK_TABUNIDADE = NULL WHERE PK_DESDIS = 3", 2025,
         "Cadastro não encontrado: unidade da ficha 3", 2},
    };
    for (const Caso &c : casos)
        for (int ano = c.anoDe; ano <= 2025; ++ano) {
            // 2025 reads the unit by its key, not by the appropriation's codes.
            if (ano == 2025 && QByteArray(c.sql).startsWith("UPDATE DESORC SET ") &&
                !QByteArray(c.sql).contains("FK_TABUNIDADE"))
                continue;
            SCOPED_TRACE(QStringLiteral("%1 b%2 %3").arg(ano).arg(c.bimestre).arg(QLatin1String(c.sql)).toStdString());
            Geracao g(ano, c.bimestre, QString::fromUtf8(c.sql) + u';');
            g.gera(QStringLiteral("GeraUnidadesOrcamentarias"));
            EXPECT_EQ(g.status(QStringLiteral("unidades_orcamentarias.xml")), int(StatusArquivo::Rejeitado));
            EXPECT_TRUE(g.erros().contains(QString::fromUtf8(c.erro))) << g.erros().toStdString();
        }
}

// An authoriser the file cannot list (its liquidator period not tied to its unit the way the year
// reads it, the appropriation's unit not found, the unit's CPF held by no authoriser record) is
// named and the file refused, never left out in silence; a liquidator without CPF reads no other
// person's authoriser record.
TEST(OrcamentoOrdenadores, AnAuthoriserTheFileCannotListIsNamedNotLeftOutOrReplaced) {
    struct Caso {
        const char *sql;
        const char *erro;
        int ano = 2025;
        int bimestre = 1;
    };
    const Caso casos[] = {
        {"UPDATE TABUNIDADE_LIQUIDANTE SET FK_TABUNIDADE = NULL WHERE PK_TABUNIDADE_LIQUIDANTE = 1",
         "Cadastro não encontrado: período do liquidante MARIA DAS GRACAS FICTICIA da unidade 020101"},
        {"UPDATE TABUNIDADE_LIQUIDANTE SET DT_INICIO = NULL WHERE PK_TABUNIDADE_LIQUIDANTE = 1",
         "Cadastro não encontrado: período do liquidante MARIA DAS GRACAS FICTICIA da unidade 020101"},
        {"UPDATE VESKO_ORDENADOR SET CPF = NULL WHERE PK_VESKO_ORDENADOR = 2",
         "Cadastro não encontrado: ordenador de CPF 33366699957 da unidade 010101"},
        {"UPDATE DESORC SET FK_TABUNIDADE = NULL WHERE PK_DESORC = 1",
         "Cadastro não encontrado: unidade da dotação 020101"},
        // José's period ends in March, and his unit holds no other allocation: he is read through
        // this one alone.
        {"UPDATE DESDIS SET FK_TABUNIDADE = NULL WHERE PK_DESDIS = 2", "Cadastro não encontrado: unidade da ficha 2",
         2025, 2},
        {"UPDATE DESDIS SET PODER = NULL WHERE PK_DESDIS = 2", "Cadastro não encontrado: unidade .01.01 da ficha 2",
         2023, 2},
        {"UPDATE DESDIS SET ORGAO = '  ' WHERE PK_DESDIS = 2", "Cadastro não encontrado: unidade 01.  .01 da ficha 2",
         2024, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 b%2 %3").arg(c.ano).arg(c.bimestre).arg(QLatin1String(c.sql)).toStdString());
        Geracao g(c.ano, c.bimestre, QString::fromUtf8(c.sql) + u';');
        g.gera(QStringLiteral("GeraOrdenadoresDespesa"));
        EXPECT_EQ(g.status(c.ano == 2023 ? QStringLiteral("ordenadores_despesas.xml")
                                         : QStringLiteral("ordenador_despesa.xml")),
                  int(StatusArquivo::Rejeitado));
        EXPECT_TRUE(g.erros().contains(QString::fromUtf8(c.erro))) << g.erros().toStdString();
    }
    // Pedro's period has no CPF, and neither has Lúcia's authoriser record (lost): Pedro's record
    // is named for its CPF and carries no address or e-mail of hers.
    Geracao g(2025, 1,
              QStringLiteral("INSERT INTO TABUNIDADE_LIQUIDANTE (FK_TABUNIDADE, PODER, ORGAO, UNIDADE, LIQUIDANTE_CPF,"
                             " LIQUIDANTE_NOME, DT_INICIO) VALUES (1, '02', '01', '01', '', 'PEDRO SEM CPF',"
                             " DATE '2025-02-01'); UPDATE VESKO_ORDENADOR SET CPF = '' WHERE PK_VESKO_ORDENADOR = 3;"));
    QByteArray recusado;
    SincWriterShell::setRefusedFileObserver([&recusado](const QString &c) { recusado = sinctest::readAll(c); });
    g.gera(QStringLiteral("GeraOrdenadoresDespesa"));
    SincWriterShell::setRefusedFileObserver({});
    EXPECT_EQ(g.status(QStringLiteral("ordenador_despesa.xml")), int(StatusArquivo::Rejeitado));
    ASSERT_TRUE(recusado.contains("PEDRO SEM CPF"));
    EXPECT_FALSE(recusado.contains("lucia@vilanova.example"));
    EXPECT_FALSE(recusado.contains("Avenida da Sa"));
}

// "SEM DADOS": an empty first bimester adds the layout's row; other bimesters add none.
TEST(OrcamentoSemDados, AnEmptyFirstBimesterAddsTheLayoutsRow) {
    const char *limpa = "DELETE FROM DESALD; DELETE FROM DESORC; DELETE FROM DESPES; DELETE FROM DESDIS;"
                        " DELETE FROM RECORC_DEDUCOES; DELETE FROM RECORC; DELETE FROM TABUNIDADE_LIQUIDANTE;"
                        " DELETE FROM PARAMORC;";
    Geracao g(2025, 1, QString::fromLatin1(limpa));
    g.geraTodos();
    QStringList tipos;
    for (const auto &r : g.sink.rows) {
        EXPECT_EQ(r.ERRO, QStringLiteral("SEM DADOS"));
        EXPECT_TRUE(r.ID.isEmpty());
        tipos << QStringLiteral("%1 %2").arg(r.SEQ).arg(r.TIPO);
    }
    // planejamento keeps its LDO record; the managing units come from the entities; the budget update
    // never adds the row.
    EXPECT_EQ(tipos, (QStringList{"2 PROGRAMA", "3 ACAO", "4 RECEITA PREVISTA", "5 UNIDADE ORCAMENTARIA",
                                  "6 DOTACAO", "8 ORDENADOR DESPESA"}));
    EXPECT_EQ(g.sink.rows.at(4).SOLUCAO,
              QStringLiteral("Certifique no módulo Orçamento, se foram informadas as Dotações !"));
    EXPECT_EQ(g.status("atualizacao_orcamentaria.xml"), int(StatusArquivo::SemDados));
    EXPECT_EQ(valores(g.arquivo("planejamento.xml"), "tipo_lei"), (QStringList{"PPA", "LDO"}));

    Geracao h(2025, 3, QString::fromLatin1(limpa));
    h.geraTodos();
    EXPECT_TRUE(h.sink.rows.isEmpty());
}

// Second bimester: programmes, actions, budget units and appropriations registered in March and
// April only, and no revenue estimate at all.
TEST(OrcamentoSegundoBimestre, ListsOnlyWhatWasRegisteredInThePeriod) {
    for (int ano : {2023, 2024, 2025}) {
        SCOPED_TRACE(ano);
        Geracao g(ano, 2);
        g.geraTodos();
        EXPECT_EQ(valores(g.arquivo(ano <= 2023 ? "programas.xml" : "programa.xml"), "cod_programa"),
                  QStringList{"0020"});
        EXPECT_EQ(valores(g.arquivo("acao.xml"), "cod_acao"), QStringList{"1001"});
        EXPECT_EQ(valores(g.arquivo("unidades_orcamentarias.xml"), "cod_uo"), QStringList{"020601"});
        EXPECT_EQ(valores(g.arquivo("dotacao.xml"), "valor"), QStringList{"-250.00"});
        EXPECT_EQ(g.status("receita_prevista.xml"), -1);
        EXPECT_FALSE(QFileInfo::exists(g.caminho("receita_prevista.xml")));
        EXPECT_TRUE(g.sink.rows.isEmpty());
    }
}

// The court's change type of each budget change, for each year.
TEST(OrcamentoTipoAlteracao, EachChangeGetsItsYearsType) {
    struct Caso {
        const char *dotac; // NULL, or the allocation's appropriation
        const char *credito;
        int ie;
        const char *valor;
        const char *t2025, *t2024, *t2023;
        const char *valorArquivo;
    };
    const Caso casos[] = {
        {"1000", "OR", 3, "800", "02", "02", "02", "800.00"},
        {"1000", "OR", 2, "800", "03", "03", "03", "800.00"},
        {"1000", "OR", 1, "800", "04", "04", "04", "800.00"},
        {"1000", "OR", 4, "800", "01", "01", "01", "800.00"},
        {"0", "OR", 3, "800", "02", "02", "02", "800.00"},
        {"0", "ES", 3, "800", "02", "02", "02", "800.00"},
        {"0", "ES", 2, "800", "03", "03", "03", "800.00"},
        {"0", "ES", 1, "800", "04", "04", "04", "800.00"},
        {"0", "ES", 4, "800", "01", "01", "01", "800.00"},
        {"1000", "OR", 1, "-1500", "11", "11", "11", "1500.00"},
        {"0", "ES", 4, "-10", "11", "11", "11", "10.00"},
        {"0", "EX", 3, "800", "01", "01", "01", "800.00"},
        {"0", "EX", 2, "800", "11", "11", "01", "800.00"},
        {"1000", "OR", 8, "500", "15", "15", "15", "500.00"},
        {"1000", "OR", 9, "-200", "12", "15", "15", "200.00"},
        {"1000", "OR", 9, "200", "13", "15", "15", "200.00"},
        {"0", "EX", 9, "200", "13", "15", "01", "200.00"},
        {"NULL", "OR", 3, "800", "11", "11", "11", "800.00"},
        {"1000", "OR", 5, "100", "11", "11", "11", "100.00"},
        {"0", "XX", 3, "800", "11", "11", "11", "800.00"},
    };
    // One allocation per case (its action code is the case number), one change each.
    QString sql = QStringLiteral("DELETE FROM DESALD;");
    int n = 0;
    for (const Caso &c : casos) {
        ++n;
        sql +=
            QStringLiteral(
                "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, FK_TABUNIDADE, PODER, ORGAO, UNIDADE, "
                "CODLO,"
                " FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, FONTE_STN, FONINDUSO,"
                " FONGRUPO, DOTAC, CREDITO) VALUES (%1, 1, %1, 1, 1, '02', '01', '01', '020101', '04', '122',"
                " '0010', '%2', '3', '3', '90', '1.500', '1', '500', %3, '%4');"
                "INSERT INTO DESALD (DB, FICHA, DTLAN, DECRETO, IE, VALOR, FK_DESDIS, FK_DECRETO)"
                " VALUES (1, %1, DATE '2025-02-10', '10/2025', %5, %6, %1, 1);")
                .arg(100 + n)
                .arg(n, 4, 10, QLatin1Char('0'))
                .arg(QLatin1String(c.dotac), QLatin1String(c.credito))
                .arg(c.ie)
                .arg(QLatin1String(c.valor));
    }
    for (int ano : {2023, 2024, 2025}) {
        SCOPED_TRACE(ano);
        Geracao g(ano, 1, sql);
        g.gera(QStringLiteral("GeraAtualizacaoOrcamentaria"));
        const QByteArray f = g.arquivo("atualizacao_orcamentaria.xml");
        const QStringList acoes = valores(f, "cod_acao");
        const QStringList tipos = valores(f, "tipo_alteracao");
        const QStringList somas = valores(f, "valor");
        ASSERT_EQ(acoes.size(), int(std::size(casos)));
        for (int i = 0; i < acoes.size(); ++i) {
            const Caso &c = casos[acoes.at(i).toInt() - 1];
            SCOPED_TRACE(acoes.at(i).toStdString());
            EXPECT_EQ(tipos.at(i), QLatin1String(ano >= 2025 ? c.t2025 : ano == 2024 ? c.t2024 : c.t2023));
            EXPECT_EQ(somas.at(i), QLatin1String(c.valorArquivo));
        }
    }
}

// A credit and its reversal by one act on one allocation: two change types, two records of 300.00;
// a zero sum of one type gives no record in 2025 and 0.00 in 2024.
TEST(OrcamentoTipoAlteracao, ChangesOfOneTypeAreSummedAndZeroSumsDependOnTheYear) {
    const QString sql =
        QStringLiteral("INSERT INTO DESALD (DB, FICHA, DTLAN, DECRETO, IE, VALOR, FK_DESDIS, FK_DECRETO)"
                       " VALUES (1, 2, DATE '2025-02-21', 'L77', 4, 100.00, 2, 3);"
                       "INSERT INTO DESALD (DB, FICHA, DTLAN, DECRETO, IE, VALOR, FK_DESDIS, FK_DECRETO)"
                       " VALUES (1, 2, DATE '2025-02-22', 'L77', 4, 50.00, 2, 3);"
                       "INSERT INTO DESALD (DB, FICHA, DTLAN, DECRETO, IE, VALOR, FK_DESDIS, FK_DECRETO)"
                       " VALUES (1, 2, DATE '2025-02-22', 'L77', 8, 70.00, 2, 3);"
                       "INSERT INTO DESALD (DB, FICHA, DTLAN, DECRETO, IE, VALOR, FK_DESDIS, FK_DECRETO)"
                       " VALUES (1, 2, DATE '2025-02-23', 'L77', 8, -70.00, 2, 3);");
    std::map<int, QStringList> esperado = {
        {2025, {"01 150.00", "02 300.00", "11 300.00"}},
        {2024, {"01 150.00", "02 300.00", "11 300.00", "15 0.00"}},
    };
    for (const auto &[ano, linhas] : esperado) {
        SCOPED_TRACE(ano);
        Geracao g(ano, 1, sql + QStringLiteral("DELETE FROM DESALD WHERE FICHA <> 2;"));
        g.gera(QStringLiteral("GeraAtualizacaoOrcamentaria"));
        const QByteArray f = g.arquivo("atualizacao_orcamentaria.xml");
        const QStringList tipos = valores(f, "tipo_alteracao");
        const QStringList somas = valores(f, "valor");
        QStringList obtido;
        for (int i = 0; i < tipos.size(); ++i)
            obtido << tipos.at(i) + QLatin1Char(' ') + somas.value(i);
        obtido.sort();
        EXPECT_EQ(obtido, linhas);
    }
}

// Only the LDO record when nothing else is registered: zeros, day zero, and the fiscal year.
TEST(OrcamentoPlanejamento, TheLdoRecordIsAlwaysThere) {
    Geracao g(2025, 1,
              QStringLiteral("DELETE FROM PPA_ACOES; DELETE FROM PPA_CADASTRO; DELETE FROM PARAMORC;"));
    g.gera(QStringLiteral("GeraPlanejamento"));
    const QByteArray f = g.arquivo("planejamento.xml");
    EXPECT_EQ(valores(f, "tipo_lei"), QStringList{"LDO"});
    EXPECT_EQ(valores(f, "numero_lei"), QStringList{"000000"});
    EXPECT_EQ(valores(f, "ano_lei"), QStringList{"0000"});
    EXPECT_EQ(valores(f, "data_publicacao_lei"), QStringList{"1899-12-30"});
    EXPECT_EQ(valores(f, "veiculo_publicacao_lei"), QStringList{""});
    EXPECT_EQ(valores(f, "vigencia_inicio"), QStringList{"2025"});
    EXPECT_EQ(valores(f, "vigencia_fim"), QStringList{"2025"});
    EXPECT_TRUE(valores(f, "valor").isEmpty());
}

// The contact texts the managing-unit and authoriser files copy as stored: a text of blanks
// alone is written empty, never as the blanks (only NULL takes the replacement text). The
// register rows are the run's own, both files are delivered.
TEST(OrcamentoContatos, ATextOfBlanksAloneIsWrittenEmpty) {
    struct Caso {
        int ano;
        const char *gestora;
        const char *ordenadores;
    };
    const Caso casos[] = {{2023, "unidades_gestoras.xml", "ordenadores_despesas.xml"},
                          {2024, "unidade_gestora.xml", "ordenador_despesa.xml"},
                          {2025, "unidade_gestora.xml", "ordenador_despesa.xml"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ano);
        Geracao g(c.ano, 1,
                  QStringLiteral("UPDATE TABEMPRESA SET ENDERECO = '   ', EMAIL_EMPRESA = '  ';"
                                 "UPDATE VESKO_ORDENADOR SET EMAIL = '   ';"));
        g.gera(QStringLiteral("GeraUnidadesGestoras"));
        g.gera(QStringLiteral("GeraOrdenadoresDespesa"));
        const QByteArray gestora = g.arquivo(QString::fromLatin1(c.gestora));
        ASSERT_FALSE(gestora.isEmpty());
        for (const char *e : {"endereco", "email"})
            for (const QString &v : valores(gestora, e))
                EXPECT_EQ(v, QString()) << e;
        const QByteArray ordenadores = g.arquivo(QString::fromLatin1(c.ordenadores));
        ASSERT_FALSE(ordenadores.isEmpty());
        const QStringList emails = valores(ordenadores, "email");
        EXPECT_FALSE(emails.isEmpty());
        for (const QString &v : emails)
            EXPECT_TRUE(v.isEmpty() || v == u"NAO INFORMADO") << v.toStdString();
    }
}

// A run over one entity that is not the town hall leaves out the planning files, budget units and
// appropriations without a trace; the other layouts are written.
TEST(OrcamentoEntidadeUnica, AnEntityOfTypeTwoAloneWritesNoPlanningFiles) {
    Geracao g(2025, 1);
    g.run.entidades = {{"2", "2"}};
    g.geraTodos();
    QStringList linhas;
    for (const auto &r : g.lista()->rows)
        linhas << r.caption.mid(g.run.NOMEARQUIVO.size());
    EXPECT_EQ(linhas,
              (QStringList{"unidade_gestora.xml", "ordenador_despesa.xml", "atualizacao_orcamentaria.xml"}));
    EXPECT_EQ(valores(g.arquivo("unidade_gestora.xml"), "cnpj_ug"), QStringList{"11825436000136"});
    EXPECT_EQ(valores(g.arquivo("unidade_gestora.xml"), "cep"), QStringList{"65999999"});
    EXPECT_EQ(valores(g.arquivo("atualizacao_orcamentaria.xml"), "tipo_alteracao"),
              (QStringList{"02", "11"}));
}

// The 2023 rule of an extraordinary credit without appropriation, as a function.
TEST(OrcamentoTipoAlteracao, TheWriterOf2023DecidesOnTheGroupsSums) {
    using vesko::db::Value;
    const auto c = [](const char *v) { return Value(*vesko::Currency::parse(QString::fromLatin1(v)), 2); };
    EXPECT_EQ(GeraAtualizacaoOrcamentaria::TipoAlteracao2023(c("0"), "EX", Value(7), c("-5")), "01");
    EXPECT_EQ(GeraAtualizacaoOrcamentaria::TipoAlteracao2023(Value(), "EX", Value(9), c("5")), "15");
    EXPECT_EQ(GeraAtualizacaoOrcamentaria::TipoAlteracao2023(c("2000"), "ES", Value(2), c("5")), "03");
    EXPECT_EQ(GeraAtualizacaoOrcamentaria::TipoAlteracao2023(c("0"), "OR", Value(2), c("0")), "11");
}

// The demonstration data: a first-bimester run of 2025 writes every budget file with several
// records, and the council's liquidator registered without CPF shows in the error list (which
// refuses the authoriser file).
TEST(OrcamentoDemonstracao, AFirstBimesterRunWritesEveryFileAndReportsTheMissingCpf) {
    Geracao g(2025, 1, {}, Geracao::Dados::Demonstracao);
    g.geraTodos();
    for (const QString &nome : kArquivos2025) {
        SCOPED_TRACE(nome.toStdString());
        if (nome == u"ordenador_despesa.xml") {
            EXPECT_EQ(g.status(nome), int(StatusArquivo::Rejeitado));
            continue;
        }
        EXPECT_EQ(g.status(nome), int(StatusArquivo::Gerado));
        EXPECT_GE(sinctest::readAll(g.caminho(nome)).count("    </"), 2);
    }
    ASSERT_EQ(g.sink.rows.size(), 1) << g.erros().toStdString();
    EXPECT_EQ(g.sink.rows.front().TIPO, QStringLiteral("ORDENADORES DE DESPESA"));
    EXPECT_EQ(g.sink.rows.front().ID, QStringLiteral("RAIMUNDO SEM DOCUMENTO"));
}

// 2023 completes the CNPJ from the installation record: a database with a second installation row
// (another entity database) must not count each appropriation twice.
TEST(OrcamentoDotacao, A2023RunCountsEachAppropriationOnceWithSeveralInstallationRows) {
    Geracao g(2023, 1,
              QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, CGC, MEXER)"
                             " VALUES (2, 2, 'OUTRA ENTIDADE', '99.999.999/0001-91', '2023');"));
    g.gera(QStringLiteral("GeraDotacao"));
    EXPECT_EQ(valores(g.arquivo("dotacao.xml"), "valor"), (QStringList{"100000.50", "-250.00", "50000.00"}));
    EXPECT_EQ(valores(g.arquivo("dotacao.xml"), "cnpj_ug").value(0), QStringLiteral("06346178000175"));
}
