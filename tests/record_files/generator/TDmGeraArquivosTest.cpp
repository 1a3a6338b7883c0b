// The generation run with stand-in record sources: options, entity lists, pre-checks, step order,
// the summary and what a stop or an error leaves on disk.
#include "record_files/generator/TDmGeraArquivos.h"

#include "record_files/RecordFilesTestSupport.h"
#include "record_files/file/ArquivoRegistros.h"
#include "record_files/file/FormasRegistro.h"
#include "record_files/generator/FontesRegistros.h"
#include "support/DiscoPequeno.h"
#include "support/FakeDialogService.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vesko::Currency;

namespace {

const QString kUmaLinha = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :E");

// Every source of both years' tables writes one line per entity: its record type, the source's
// name and the entity; sources of the run write one line naming the run's entities.
void registraSubstitutos() {
    // Starting from an empty registry keeps sources that another test replaced, such as a failing
    // one, out of this run.
    removeFontesRegistros();
    QStringList nomes;
    for (int ano : {2018, 2019})
        for (const EtapaAno &e : AnoRegistros::find(ano)->etapas)
            for (const FonteAno &f : e.fontes)
                nomes << f.nome;
    // The two years share many steps, and a source can serve several of them, so the names are
    // reduced to one registration apiece.
    nomes.removeDuplicates();
    for (const QString &nome : nomes) {
        FonteRegistros fonte;
        fonte.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
            // Entity 0 marks a source that belongs to the whole run. No company row is looked up
            // for it; a constant row supplies EMPRESA 0, which is why the transfer step shows up
            // as 1|TRANSFERENCIA|0.
            if (ctx.entidade == 0)
                return ctx.consultas.abre(QStringLiteral("SELECT 0 AS EMPRESA, 'RUN' AS NOME FROM RDB$DATABASE"));
            return ctx.consultas.abre(kUmaLinha, ParametrosRegistro().add(QStringLiteral("E"), ctx.entidade));
        };
        // The name is captured by value because the lambda is called during the run, long after
        // this loop variable has gone.
        fonte.escreve = [nome](ContextoRegistros &ctx, const LinhaRegistro &l) {
            ctx.arquivo.inicia(1);
            ctx.arquivo.campo(nome);
            ctx.arquivo.campo(l.texto(QStringLiteral("EMPRESA")));
            // The fixed kind 001 and value 1 keep the record complete for the summary; the tests
            // that use these lines look at the file text instead.
            ctx.fim(QStringLiteral("001"), Currency::fromInt(1));
        };
        registraFonteRegistros(nome, fonte);
    }
    // The retention reversals give the run the columns of its own record 21.
    FonteRegistros estorno;
    // No escreve is set here: the run itself turns these three columns into the record 21 line, so
    // the column names must match the ones it reads. The date 2019-02-03 comes out as 03/02/2019.
    estorno.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
        return ctx.consultas.abre(QStringLiteral("SELECT 'CONS1900000007' AS NUMEROCONSIGNACAO, 1001 AS UNIDADEGESTORA, "
                                                 "DATE '2019-02-03' AS DATACONTABILIZACAO FROM RDB$DATABASE"));
    };
    registraFonteRegistros(fontes::EstornoConsignacao, estorno);
}

struct Execucao : recordtest::Base {
    // The extra SQL is appended to the entity script, so it can update or add to rows that script
    // has already inserted.
    explicit Execucao(const QString &extra = {})
        : Base(QString::fromUtf8(recordtest::kEntidades) + extra) {
        registraSubstitutos();
    }
    ~Execucao() { removeFontesRegistros(); }

    // Does one complete run over the calendar year with a new generator. If the run throws, the
    // lines after the call are skipped, and progresso and log keep their earlier values.
    bool gera(int ano, const QString &entidade, int grupo) {
        auto dm = TGeracaoFactory::GetInstanciaDmGeracao(ano, conexao);
        int passos = 0;
        // The first callback counts progress steps; the second, for repainting, does nothing here.
        dm->setTela({[&] { ++passos; }, [] {}});
        const bool ok = dm->GeraCSVporEntidade(QDate(ano, 1, 1), QDate(ano, 12, 31), entidade,
                                                saida(), grupo);
        progresso = passos;
        log.clear();
        // The log is copied out as "file / detail" strings because the data set belongs to the
        // generator, which is destroyed when this method returns.
        auto &cds = dm->GetDataSourceLog();
        for (cds.First(); !cds.Eof(); cds.Next())
            log << cds.FieldByName(u"ARQUIVO")->AsString().trimmed() + QStringLiteral(" / ") +
                       cds.FieldByName(u"DETALHE")->AsString().trimmed();
        return ok;
    }
    QString saida() const { return tmp.filePath(QStringLiteral("registros.csv")); }
    // Records end in CR LF, so splitting leaves an empty string after the last one, and removeLast
    // drops it. Two records give three parts and then two lines; an empty file gives an empty
    // list.
    QStringList linhas() const {
        QStringList l = QString::fromUtf8(recordtest::conteudo(saida())).split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }

    QTemporaryDir tmp;
    vesko::test::FakeDialogService dialogs;
    int progresso = 0;
    QStringList log;
};

TEST(GeracaoFactory, OnlyTheYears2018To2020HaveAGenerator) {
    recordtest::Base base(QString{});
    for (int ano : {2018, 2019, 2020})
        EXPECT_NE(TGeracaoFactory::GetInstanciaDmGeracao(ano, base.conexao), nullptr) << ano;
    // The years just outside the range yield a null pointer rather than an exception, so a caller
    // has to test the result before using it.
    for (int ano : {2017, 2021})
        EXPECT_EQ(TGeracaoFactory::GetInstanciaDmGeracao(ano, base.conexao), nullptr) << ano;
}

TEST(GeracaoResumo, CountsPerKindInOrderAndLeavesTheHeaderAlone) {
    recordtest::Base base(QString{});
    TDmGeraArquivos_2019 dm(base.conexao);
    // Creates the header row, group 0 with a null quantity. The calls to Geracao below must leave
    // that null as it is, which the <vazio> marker makes visible in the comparison.
    RecriaResumo(dm.CdsGeracao, QStringLiteral("1-PREFEITURA Período: 01 - Janeiro à 01 - Janeiro"));
    // Kind 005 is reported twice with another kind in between. Both calls must land in one row,
    // 10.5 + 2.25 = 12,75 with quantity 2, and that row keeps the place of its first appearance,
    // ahead of 001.
    dm.Geracao(QStringLiteral("005"), *Currency::parse(u"10.5"));
    dm.Geracao(QStringLiteral("001"), Currency());
    dm.Geracao(QStringLiteral("005"), *Currency::parse(u"2.25"));
    dm.Geracao(QStringLiteral("014"), Currency());
    QStringList linhas;
    for (dm.CdsGeracao.First(); !dm.CdsGeracao.Eof(); dm.CdsGeracao.Next())
        linhas << QStringList{dm.CdsGeracao.FieldByName(u"GRUPO")->AsString(),
                              dm.CdsGeracao.FieldByName(u"TIPO")->AsString(),
                              dm.CdsGeracao.FieldByName(u"DETALHE")->AsString(),
                              dm.CdsGeracao.FieldByName(u"VALOR")->AsString(),
                              dm.CdsGeracao.FieldByName(u"QTD")->IsNull()
                                  ? QStringLiteral("<vazio>")
                                  : dm.CdsGeracao.FieldByName(u"QTD")->AsString()}
                      .join(u'|');
    EXPECT_EQ(linhas, (QStringList{
                          QStringLiteral("0|00|1-PREFEITURA Período: 01 - Janeiro à 01 - Janeiro|0|<vazio>"),
                          QStringLiteral("1|005|Liquidação|12,75|2"),
                          QStringLiteral("1|001|Empenho|0|1"),
                          QStringLiteral("1|014|Transferências|0|1"),
                      }));
    TDmGeraArquivos_2018 dm18(base.conexao);
    // Type names depend on the year: 2018 splits transfers, so it knows 014A but not a plain 014,
    // while 2019 names 014 and 025. A code absent from the year's table yields the "Não Definido"
    // text instead of failing.
    EXPECT_EQ(dm18.ano().nomeTipo(QStringLiteral("014")), QStringLiteral("Não Definido"));
    EXPECT_EQ(dm18.ano().nomeTipo(QStringLiteral("014A")), QStringLiteral("Transferências entre zadiva"));
    EXPECT_EQ(dm.ano().nomeTipo(QStringLiteral("025")), QStringLiteral("Restituição de Arrecadação de Receita"));
    EXPECT_EQ(dm.ano().nomeTipo(QStringLiteral("013")), QStringLiteral("Não Definido"));
}

TEST(GeracaoLog, RowsAreCutToTheirWidths) {
    recordtest::Base base(QString{});
    TDmGeraArquivos_2020 dm(base.conexao);
    int repinturas = 0;
    // The progress callback is left empty since just the repaint is counted: one call to Log must
    // repaint once.
    dm.setTela({{}, [&] { ++repinturas; }});
    dm.Log(QString(60, u'a'), QString(600, u'b'));
    // Reads the current row without moving the cursor, so Log has to leave the data set on the row
    // it has just added. The 60 characters become 50 and the 600 become 500.
    EXPECT_EQ(dm.CdsLog.FieldByName(u"ARQUIVO")->AsString().size(), 50);
    EXPECT_EQ(dm.CdsLog.FieldByName(u"DETALHE")->AsString().size(), 500);
    EXPECT_EQ(repinturas, 1);
}

TEST(GeracaoExecucao, GroupRunWritesEachStepForAllEntitiesBeforeTheNext) {
    Execucao r;
    // Group 1 starting from entity 1 expands to entities 1, 2 and 3, whereas group 0 in the next
    // test keeps to the entity given.
    ASSERT_TRUE(r.gera(2019, QStringLiteral("1"), 1));
    const QStringList l = r.linhas();
    // Stops here if the file is too short, as the order check below needs six lines.
    ASSERT_GE(l.size(), 6);
    EXPECT_EQ(l.mid(0, 6), (QStringList{"1|EMPENHO|1", "1|EMPENHO|2", "1|EMPENHO|3", "1|LIQUIDACAO|1",
                                        "1|LIQUIDACAO|2", "1|LIQUIDACAO|3"}));
    // Without option 2 neither retention source runs; transfers run once for the run.
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("CONSIGNACAO_RETENCAO")));
    EXPECT_EQ(l.filter(QStringLiteral("|TRANSFERENCIA|")), QStringList{"1|TRANSFERENCIA|0"});
    // Thirteen steps write one line for each of the three entities and the transfer step writes
    // one for the run: 13 * 3 + 1 = 40.
    EXPECT_EQ(l.size(), 13 * 3 + 1);
    // Progress moves with the steps of the run, not with the lines: 16 calls against 40 records.
    EXPECT_EQ(r.progresso, 16);
    EXPECT_TRUE(r.dialogs.texts().isEmpty());
}

TEST(GeracaoExecucao, OptionTwoRunsTheRetentionStepsAndTheRunWritesRecord21) {
    // A row in ZIRAD_PARAM with CODIGO 2 and OPCAO 'S' switches option 2 on; without the row it is
    // off, as the previous test shows.
    Execucao r(QStringLiteral("INSERT INTO ZIRAD_PARAM (CODIGO, OPCAO) VALUES (2, 'S');"));
    ASSERT_TRUE(r.gera(2019, QStringLiteral("2"), 0));
    const QStringList l = r.linhas();
    EXPECT_EQ(l.filter(QStringLiteral("CONSIGNACAO_RETENCAO")), QStringList{"1|CONSIGNACAO_RETENCAO|2"});
    EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^21\\|"))),
              QStringList{"21|CONS1900000007|1001|03/02/2019"});
    // 2018 has its own step table: incorporations second, transfers in two halves.
    ASSERT_TRUE(r.gera(2018, QStringLiteral("2"), 0));
    const QStringList l18 = r.linhas();
    EXPECT_EQ(l18.mid(0, 3), (QStringList{"1|EMPENHO|2", "1|INCORPORA|2", "1|LIQUIDACAO|2"}));
    // The first half runs per entity and carries entity 2; the second runs once for the run and
    // carries 0.
    EXPECT_EQ(l18.filter(QStringLiteral("TRANSFERENCIA")),
              (QStringList{"1|TRANSFERENCIA_A|2", "1|TRANSFERENCIA_B|0"}));
    EXPECT_FALSE(l18.join(u'\n').contains(QStringLiteral("RESTITUICAO")));
}

TEST(GeracaoExecucao, AllEntitiesAndTheOptionsReadAfreshEachRun) {
    Execucao r(QStringLiteral("INSERT INTO ZIRAD_PARAM (CODIGO, OPCAO) VALUES (2, 'S');"));
    // An empty entity with group 2 takes in the four companies of the test data, so a per-entity
    // step writes four lines.
    ASSERT_TRUE(r.gera(2020, QString(), 2));
    EXPECT_EQ(r.linhas().filter(QStringLiteral("|EMPENHO|")).size(), 4);
    EXPECT_EQ(r.linhas().filter(QStringLiteral("CONSIGNACAO_RETENCAO")).size(), 4);
    // The row is gone: the next run of the same generator starts from false.
    r.db->run(QStringLiteral("DELETE FROM ZIRAD_PARAM;"));
    auto dm = TGeracaoFactory::GetInstanciaDmGeracao(2020, r.conexao);
    // The factory's return type does not give access to chkLiqAntiga, so the pointer is cast to
    // the class that holds the option flags.
    auto *gerador = static_cast<TDmGeraArquivos *>(dm.get());
    r.db->run(QStringLiteral("INSERT INTO ZIRAD_PARAM (CODIGO, OPCAO) VALUES (1, 'S');"));
    ASSERT_TRUE(gerador->GeraCSVporEntidade(QDate(2020, 1, 1), QDate(2020, 1, 31), QStringLiteral("1"),
                                             r.saida(), 0));
    // The same generator is used for both runs on purpose. A flag that was set but not reset would
    // pass with a new object and show up here as true after the row is deleted.
    EXPECT_TRUE(gerador->chkLiqAntiga);
    r.db->run(QStringLiteral("DELETE FROM ZIRAD_PARAM;"));
    ASSERT_TRUE(gerador->GeraCSVporEntidade(QDate(2020, 1, 1), QDate(2020, 1, 31), QStringLiteral("1"),
                                             r.saida(), 0));
    EXPECT_FALSE(gerador->chkLiqAntiga);
}

// Each stop says its text and leaves the previous file and no temporary one.
TEST(GeracaoExecucao, PreChecksStopWithTheirTextAndKeepThePreviousFile) {
    struct Caso {
        int ano;
        const char *entidade;
        int grupo;
        // SQL that breaks one precondition. An empty seed leaves the data valid, and the stop then
        // comes from the entity and group pair alone.
        const char *seed;
        const char *texto;
        // The same text can be shown through a different kind of dialog depending on the year: for
        // the unit checks, 2018 uses a MessageBox where 2019 and 2020 use a TypedDialog.
        vesko::ui::MessageKind tipo;
    } casos[] = {
        {2019, "1", 1, "UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = '020601';",
         "Relacione todas as Unidades Gestoras pertencentes a entidade 3 com o código do TCE",
         vesko::ui::MessageKind::TypedDialog},
        {2018, "1", 1, "UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = '020601';",
         "Relacione todas as Unidades Gestoras pertencentes a entidade 3 com o código do TCE",
         vesko::ui::MessageKind::MessageBox},
        {2020, "2", 0, "UPDATE TABUNIDADE SET COD_TESOURO = NULL;", "Defina a unidade do Tesouro",
         vesko::ui::MessageKind::TypedDialog},
        {2018, "2", 0, "UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE COD_TESOURO IS NOT NULL;",
         "Defina a unidade do Tesouro", vesko::ui::MessageKind::MessageBox},
        // The records take the first marked unit by its key, stored after the others: that one's
        // code is checked.
        {2019, "2", 0,
         "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, COD_TESOURO) "
         "VALUES ('02', '02', '09', '020209', 'TESOURO ANTIGO', '020209');"
         "UPDATE TABUNIDADE SET PK_TABUNIDADE = -1 WHERE CODLO = '020209';",
         "Defina a unidade do Tesouro", vesko::ui::MessageKind::TypedDialog},
        {2019, "2", 1, "", "Não identificado nenhuma Entidade para geração!\rVerifique a relação de Entidades desse grupo!",
         vesko::ui::MessageKind::MessageBox},
        {2018, "2", 1, "", "Não identificado nenhuma Entidade para geração!\rVerifique a relação de Entidades desse grupo!",
         vesko::ui::MessageKind::MessageBox},
    };
    for (const Caso &k : casos) {
        // Each case gets its own database, dialogs and folder, so one seed cannot trigger the stop
        // that another case expects.
        Execucao r(QString::fromUtf8(k.seed));
        QFile f(r.saida());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
        f.close();
        EXPECT_FALSE(r.gera(k.ano, QString::fromLatin1(k.entidade), k.grupo)) << k.texto;
        // Exactly one dialog must appear. The assertion also protects the shown[0] accesses that
        // follow.
        ASSERT_EQ(r.dialogs.shown.size(), 1) << k.texto;
        EXPECT_EQ(r.dialogs.shown[0].message.text, QString::fromUtf8(k.texto));
        EXPECT_EQ(r.dialogs.shown[0].message.kind, k.tipo) << k.texto;
        if (k.tipo == vesko::ui::MessageKind::MessageBox)
            EXPECT_EQ(r.dialogs.shown[0].message.caption, QStringLiteral("Atenção"));
        EXPECT_EQ(recordtest::conteudo(r.saida()), QByteArray("anterior\r\n")) << k.texto;
        EXPECT_EQ(QDir(r.tmp.path()).entryList(QDir::Files), QStringList{"registros.csv"}) << k.texto;
    }
}

// A full disk under the output file: the run fails with the cause in Portuguese instead of ending
// well over an empty file, and the previous file keeps every byte. A small file (its bytes still in
// the buffers when the run ends) and one larger than the free space.
TEST(GeracaoExecucao, AFullDiskKeepsThePreviousFileAndSaysWhy) {
    for (int linhasExtras : {0, 20000}) {
        SCOPED_TRACE(linhasExtras);
        Execucao r;
        if (linhasExtras > 0) {
            FonteRegistros muitas;
            muitas.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
                return ctx.consultas.abre(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA"));
            };
            muitas.escreve = [linhasExtras](ContextoRegistros &ctx, const LinhaRegistro &l) {
                for (int i = 0; i < linhasExtras; ++i) {
                    ctx.arquivo.inicia(10);
                    ctx.arquivo.campo(l.texto(QStringLiteral("NOME")));
                    ctx.arquivo.campo(QString::number(i));
                    ctx.fim(QStringLiteral("010"), Currency::fromInt(1));
                }
            };
            // Has to come after the Execucao is built, because its constructor clears the registry
            // and would discard this source.
            registraFonteRegistros(fontes::PagamentoExtra, muitas);
        }
        vesko::test::DiscoPequeno disco(128 * 1024);
        VESKO_EXIGE_DISCO(disco);
        const QString saida = disco.filePath(QStringLiteral("2019_registros.txt"));
        vesko::test::grava(saida, "1|2019|ANTERIOR\r\n");
        // The disk is filled after the previous file is written; the other way round there would
        // be no room for the file whose survival is being tested.
        disco.enche();
        auto dm = TGeracaoFactory::GetInstanciaDmGeracao(2019, r.conexao);
        dm->setTela({[] {}, [] {}});
        // A try block is used instead of EXPECT_THROW because the message, including the output
        // path, is compared too. Reaching the line after the call means the run reported success
        // and is recorded as a failure.
        try {
            dm->GeraCSVporEntidade(QDate(2019, 1, 1), QDate(2019, 12, 31), QStringLiteral("1"), saida, 0);
            ADD_FAILURE() << "the run ended well";
        } catch (const vesko::Error &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Não foi possível gravar o arquivo \"%1\": não há espaço livre no disco.").arg(saida));
        }
        EXPECT_EQ(vesko::test::conteudo(saida), QByteArray("1|2019|ANTERIOR\r\n"));
        EXPECT_EQ(vesko::test::arquivosDe(disco.path()), QStringList{QStringLiteral("2019_registros.txt")});
    }
}

TEST(GeracaoExecucao, ADatabaseErrorMidRunKeepsThePreviousFile) {
    Execucao r;
    FonteRegistros quebrada;
    // Opening the query fails on the unknown column, so this source needs no escreve.
    quebrada.abre = [](ContextoRegistros &ctx) -> LinhaRegistro & {
        return ctx.consultas.abre(QStringLiteral("SELECT NAO_EXISTE FROM TABEMPRESA"));
    };
    registraFonteRegistros(fontes::PagamentoExtra, quebrada);
    QFile f(r.saida());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anterior\r\n");
    f.close();
    // A database error leaves the run as an exception, unlike the pre-checks, which show a dialog
    // and return false.
    EXPECT_THROW(r.gera(2019, QStringLiteral("1"), 0), vesko::Error);
    EXPECT_EQ(recordtest::conteudo(r.saida()), QByteArray("anterior\r\n"));
    EXPECT_EQ(QDir(r.tmp.path()).entryList(QDir::Files), QStringList{"registros.csv"});
}

} // namespace
