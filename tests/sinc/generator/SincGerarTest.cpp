// The generation routine end to end: _Gerar on a recording screen against an embedded database,
// with stand-in layout writers registered under the program's writer names.
#include "sinc/generator/TDM_GeraArquivoTXT.h"

#include "sinc/SincTestSupport.h"
#include "platform/data/TFDConnection.h"
#include "platform/sys/IniFile.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincLayoutRegistry.h"
#include "sinc/writer/SincLayouts.h"
#include "support/SincHeadlessRun.h"
#include "support/EncaixeRelatorio.h"
#include "support/FakeDialogService.h"
#include "support/TestDatabase.h"
#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vesko;
using namespace vesko::sinc;
using vesko::test::SincRunRequest;
using vesko::test::SincRunResult;

namespace {

// The CNPJ of entity 1 in the seed, 06.346.178/0001-75, reduced to its digits, as the file names
// carry it.
const char *kCnpj = "06346178000175";

// Three entities: 1 and 2 in group 7, 3 outside it; locks empty, earlier and later than June.
const char *kSeed = R"(
INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, ENDERE, EST, MEXER, CGC, EMPRESA)
VALUES (1, 1, 'PREFEITURA', 'PRAÇA DA MATRIZ, 100', 'MA', '2025', '06.346.178/0001-75', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TOKEN_TCE, TRAVADIARIO)
VALUES (1, 'PREFEITURA & CÂMARA <SEDE> ' || ASCII_CHAR(7) || 'AÇÃO', 1, '06.346.178/0001-75', NULL);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TOKEN_TCE, TRAVADIARIO)
VALUES (2, 'CÂMARA MUNICIPAL', 2, '11.825.436/0001-36', DATE '2025-02-28');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TOKEN_TCE, TRAVADIARIO)
VALUES (3, 'FUNDO DE SAÚDE', 2, '14.402.987/0001-85', DATE '2025-12-31');
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (7, 'MUNICÍPIO');
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 1);
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 2);
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 2);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO, DT_INSERIR) VALUES (1, 1, 'N', NULL, '3111', DATE '2024-05-01');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO, DT_INSERIR) VALUES (2, 1, 'S', NULL, '32370001', NULL);
INSERT INTO DESCON (CONTA, EMPRESA, DT_INSERIR) VALUES (1, 1, DATE '2024-05-01');
INSERT INTO CONPLA_QUVA (EMPRESA, CONTA, DT_INSERIR) VALUES (1, '111', NULL);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (10, 4, 1, 'S', DATE '2025-05-10');
INSERT INTO RATEIO_PAGAMENTO (ORDPG, EMPRESA, ID) VALUES (10, 1, 99);
)";

// A stand-in writer: one record per entity of TABEMPRESA (of the run's list), read into CdsAux.
class StandIn final : public SincLayout {
public:
    // The four flags choose how the writer departs from a normal run: reject refuses the file,
    // empty selects no record, fail throws at the second record and error adds an entry to the
    // error list for each record. With all of them false it writes two records.
    StandIn(TDM_GeraArquivoTXT &dm, QString file, bool reject, bool empty, bool fail, bool error)
        : m_dm(dm), m_sel(dm.CdsAux), m_file(std::move(file)), m_reject(reject), m_empty(empty), m_fail(fail),
          m_error(error) {}
    QString NomeArquivo() const override { return m_file + QStringLiteral(".xml"); }
    QString TextoStatus() const override { return m_file.toUpper(); }
    QString Raiz() const override { return QStringLiteral("empresas"); }
    // Entities are numbered from 1, so a limit of 0 selects nothing and a limit of 2 gives
    // entities 1 and 2, leaving out 3. The selection returned wraps CdsAux, the same data set
    // GravaRegistro reads its fields from.
    SincSelection &Seleciona(SincWriterShell &) override {
        m_dm.Conexao();
        m_dm.CdsAux.Close();
        m_dm.CdsAux.setSQL(QStringLiteral("select EMPRESA, NOME from TABEMPRESA where EMPRESA <= :N order by EMPRESA"));
        m_dm.CdsAux.ParamByName(u"N")->setAsInteger(m_empty ? 0 : 2);
        m_dm.CdsAux.Open();
        return m_sel;
    }
    void GravaRegistro(SincWriterShell &s) override {
        // m_written is 1 only when the second record begins, so the error comes after one whole
        // record and before any part of the next is opened. The incomplete file checked further
        // down depends on this point.
        if (m_fail && m_written == 1)
            throw vesko::Error(QStringLiteral("falha de leitura"));
        // A refusal does not end the record: the elements below are still written, so a refused
        // file has content by the time the run deals with it.
        if (m_reject)
            s.RejeitaArquivo();
        // Runs for each record, so the two selected entities give two entries in the error list.
        if (m_error)
            s.AdicionaErro(11, QStringLiteral("EMPENHOS"), m_dm.CdsAux.FieldByName(u"EMPRESA")->AsString(),
                           QStringLiteral("SEM DADOS"), QStringLiteral("Corrija no módulo."));
        s.AbreRegistro(u"empresa");
        s.Elemento(u"codigo", m_dm.CdsAux.FieldByName(u"EMPRESA")->AsString());
        s.Elemento(u"nome", m_dm.CdsAux.FieldByName(u"NOME")->AsString());
        s.Elemento(u"vazio", QString());
        s.FechaRegistro(u"empresa");
        ++m_written;
    }

private:
    // Belongs to one writer object. The factory in registra makes a new object at each call, so
    // the count starts again from 0.
    int m_written = 0;
    TDM_GeraArquivoTXT &m_dm;
    SincDataSetSelection m_sel;
    QString m_file;
    bool m_reject, m_empty, m_fail, m_error;
};

// An aggregate filled by position: {"GeraEmpenho", "empenho"} is a normal writer, and a flag needs
// those before it spelled out, as in {"GeraLiquidacao", "liquidacao", false, true} for an empty
// one. writer is the name it is registered under, file the stem of its output name.
struct StandInSpec {
    const char *writer;
    const char *file;
    bool reject = false, empty = false, fail = false, error = false;
};

// Each test gets a fresh seeded database. The runs work through conexao, while the checks read
// through db, so what they see is what a run really stored and not the state of its data sets.
class Gerar : public sinctest::Installation {
protected:
    // The base goes first because tmp is used right after it. The layout registry is shared by the
    // whole process, so it is emptied here and again in TearDown: a writer left by another test
    // would otherwise take part in the runs of this one.
    void SetUp() override {
        sinctest::Installation::SetUp();
        previousDir = QDir::currentPath();
        QDir::setCurrent(tmp.path());
        db = std::make_unique<test::TestDatabase>(test::TestDatabase::Accounting, QString::fromUtf8(kSeed));
        conexao.Params() = db->settings();
        RemoveLayoutsRegistrados();
    }
    // Undoes SetUp in reverse: the registry, the connection and the current directory are put back
    // before the base cleans up its own part.
    void TearDown() override {
        RemoveLayoutsRegistrados();
        conexao.Close();
        QDir::setCurrent(previousDir);
        sinctest::Installation::TearDown();
    }
    // Year 0 registers a writer for whichever year runs: the tests use one registration for 2023,
    // 2024 and 2025.
    void registra(const QList<StandInSpec> &specs, int ano = 0) {
        for (const StandInSpec &s : specs)
            RegistraLayout(ano, QString::fromLatin1(s.writer), [s](TDM_GeraArquivoTXT &dm) {
                // The lambda holds its own copy of the spec, because the list passed to registra
                // is usually a temporary that is gone when a run asks for the writer.
                return std::make_unique<StandIn>(dm, QString::fromLatin1(s.file), s.reject, s.empty, s.fail, s.error);
            });
    }
    // The request the tests start from: third bimester of 2025, group 7, which holds entities 1
    // and 2, and a fixed date of 1 July 2025 so that dates in the results do not depend on the day
    // the tests run. Tests change only the fields they are about.
    SincRunRequest pedido(int bimestre = 3, QStringList layouts = {QStringLiteral("GeraEmpenho")}) {
        SincRunRequest p;
        p.ano = 2025;
        p.bimestre = bimestre;
        p.grupo = QStringLiteral("7");
        p.consolidado = false;
        p.layouts = layouts;
        p.pasta = outDir;
        p.dados = true;
        p.hoje = QDate(2025, 7, 1);
        return p;
    }
    SincRunResult executa(const SincRunRequest &p) { return test::executaSinc(p, conexao); }
    // Sorted by name, so a comparison with a literal list does not depend on the order the file
    // system returns.
    QStringList arquivos() const { return QDir(outDir).entryList(QDir::Files, QDir::Name); }
    // Turns an SQL null into the word null, which keeps an empty date visible in the joined texts
    // compared below.
    QString data(const QString &sql) { return db->scalar(sql).isNull() ? QStringLiteral("null") : db->scalar(sql).toString(); }
    // The journal locks of entities 1, 2 and 3 in that order, parted by spaces. With the seed this
    // is the text in travasIniciais.
    QString travas() {
        return QStringList{data("select TRAVADIARIO from TABEMPRESA where EMPRESA = 1"),
                           data("select TRAVADIARIO from TABEMPRESA where EMPRESA = 2"),
                           data("select TRAVADIARIO from TABEMPRESA where EMPRESA = 3")}
            .join(QLatin1Char(' '));
    }
    // One text for the three tables that carry insertion dates. count(DT_INSERIR) skips nulls, so
    // the seed gives 2024-05-01 2024-05-01 1 for DESDIS, and a stamp of both rows shows as a count
    // of 2. DESCON and CONPLA_QUVA hold one row each, so a plain select is enough.
    QString datasInserir() {
        return QStringList{data("select min(DT_INSERIR) || ' ' || max(DT_INSERIR) || ' ' || count(DT_INSERIR) from DESDIS"),
                           data("select DT_INSERIR from DESCON"), data("select DT_INSERIR from CONPLA_QUVA")}
            .join(QLatin1Char('|'));
    }

    // Declared before conexao and so destroyed after it: the connection never outlives the
    // database it points to.
    std::unique_ptr<test::TestDatabase> db;
    data::TFDConnection conexao;
    QString previousDir;
    const QString travasIniciais = QStringLiteral("null 2025-02-28 2025-12-31");
};

} // namespace

// Table-driven: each case breaks one thing in an otherwise good request or in the seed, and the
// run must stop with that one message, leaving files, locks, dates and the parameter file as they
// were. A new check made before the writers belongs in this list.
TEST_F(Gerar, EachStopBeforeTheWritersShowsItsMessageAndChangesNothing) {
    registra({{"GeraEmpenho", "empenho"}});
    const QString datasAntes = datasInserir();
    // prepare may change the request, the database or both. message is the whole text expected,
    // line breaks included, because it is compared for equality.
    struct Case {
        const char *name;
        std::function<void(SincRunRequest &, test::TestDatabase &)> prepare;
        QString message;
    };
    const QList<Case> cases = {
        {"folder", [](SincRunRequest &p, test::TestDatabase &) { p.pasta = QStringLiteral("/nao/existe"); },
         QStringLiteral("Caminho da pasta onde os arquivos serão salvos é inválido! Verifique!")},
        {"bimester",
         [](SincRunRequest &p, test::TestDatabase &) {
             // The chosen bimester lives in the combo box of the screen, so it is taken away there
             // through antes instead of in the request; index -1 means that nothing is selected.
             p.antes = [](TDM_GeraArquivoTXT &, RecordingScreen &s) { s.comboBox("cboMesSAGRES")->setCurrentIndex(-1); };
         },
         QStringLiteral("Escolha o Bimestre de Referência !")},
        {"year",
         [](SincRunRequest &p, test::TestDatabase &) {
             // Replaces the year in the run's own state and then calls the combo's change routine
             // with the text already shown, so that the five-digit year passes through the same
             // step as a change made by the user.
             p.antes = [](TDM_GeraArquivoTXT &dm, RecordingScreen &s) {
                 dm.run().exercicio = QStringLiteral("20250");
                 dm._CboMesChange(s.comboBox("cboMesSAGRES")->text());
             };
         },
         QStringLiteral("O Exercício (20250) não é Válido!")},
        {"group", [](SincRunRequest &p, test::TestDatabase &) { p.grupo.clear(); },
         QStringLiteral("Grupo de Entidade Contábil,\rNão Pode Ficar Vázio!")},
        {"no entity", [](SincRunRequest &p, test::TestDatabase &) { p.grupo = QStringLiteral("8"); },
         QStringLiteral("Nenhuma entidade relacionada ao grupo indicado ! Relacionar Entidades ao Grupo!")},
        {"group not a number", [](SincRunRequest &p, test::TestDatabase &) { p.grupo = QStringLiteral("7' or 1=1"); },
         QStringLiteral("Nenhuma entidade relacionada ao grupo indicado ! Relacionar Entidades ao Grupo!")},
        {"payment",
         [](SincRunRequest &, test::TestDatabase &d) { d.run("update RATEIO_PAGAMENTO set ID = null;"); },
         QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo zadiva, "
                        "no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ "
                        "empenhos\"\rExemplo: OP: 4 da Entidade: 1")},
        {"extra-budget",
         [](SincRunRequest &, test::TestDatabase &d) {
             // The seed already has an extra-budget row with a null CODLO, under BALCO 32370001,
             // and it passes. The row added here differs in its BALCO of 21880, so the stop
             // depends on that account and not on the null alone.
             d.run("insert into DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO) values (3, 2, 'S', null, '21880');");
         },
         QStringLiteral("Existem despesas extraorçamentárias sem Unidade Orçamentária!\rConfigure no módulo Zadiva: "
                        "Despesa: 5 - Fichas da Despesa: 3 - Ficha Extra - Manutenção")},
        {"payroll CNPJ",
         [](SincRunRequest &p, test::TestDatabase &d) {
             // A first-bimester run is the one that stamps the insertion dates. Finding them
             // unchanged after this case shows that the CNPJ check comes before the stamp.
             p.bimestre = 1;
             d.run("update TABEMPRESA set TOKEN_TCE = null where EMPRESA = 2;");
         },
         QStringLiteral("Existem Entidades sem CNPJ para empenhos de Folha de Pagamento!\rConfigure neste módulo: "
                        "Cadastros - Entidades")},
    };
    // The cases share one database, so each has to put back what it changed before the next
    // begins; otherwise a later case could stop on the message of an earlier one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SincRunRequest p = pedido();
        c.prepare(p, *db);
        const SincRunResult r = executa(p);
        // Equality with a one-item list also proves that no second message follows the first.
        EXPECT_EQ(r.mensagens, QStringList{c.message});
        EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
        EXPECT_TRUE(arquivos().isEmpty());
        // No status row means that no writer was even started, which the empty folder alone would
        // not show.
        EXPECT_TRUE(r.status.isEmpty());
        EXPECT_EQ(travas(), travasIniciais);
        EXPECT_EQ(datasInserir(), datasAntes);
        // The parameter file is written by a run that gets past these checks, so its absence
        // places the stop before that step.
        EXPECT_FALSE(QFileInfo::exists(veskoParam()));
        EXPECT_FALSE(r.telaLog.contains(QStringLiteral("window running=true")));
        EXPECT_TRUE(r.telaLog.contains(QStringLiteral("btnGeraArq enabled=true"))); // the final step ran
        // Undo the case's data.
        db->run("update RATEIO_PAGAMENTO set ID = 99; delete from DESDIS where FICHA = 3;"
                "update TABEMPRESA set TOKEN_TCE = '11.825.436/0001-36' where EMPRESA = 2;");
    }
}

// The counterpart of the payroll CNPJ case above: with the same CNPJ missing, the runs of 2023 and
// 2024 finish with the success message.
TEST_F(Gerar, TheSameDataStopsOnlyThe2025RunOnAMissingPayrollCnpj) {
    registra({{"GeraEmpenho", "empenho"}});
    db->run("update TABEMPRESA set TOKEN_TCE = null where EMPRESA = 2;");
    for (int ano : {2023, 2024}) {
        // The year is kept in two places, MEXER in CADCLI and ano in the request, and the tests
        // change both together. The seed holds 2025.
        db->run(QStringLiteral("update CADCLI set MEXER = '%1';").arg(ano));
        SincRunRequest p = pedido();
        p.ano = ano;
        const SincRunResult r = executa(p);
        EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")}) << ano;
    }
}

// For bimester 3 the 2023 name is 2023_03_06346178000175_empenho.xml, while 2024 and 2025 put 001
// after the bimester: 2024_03_001_06346178000175_empenho.xml.
TEST_F(Gerar, FilesAreNamedWithTheYearsPrefix) {
    registra({{"GeraEmpenho", "empenho"}});
    for (int ano : {2023, 2024, 2025}) {
        db->run(QStringLiteral("update CADCLI set MEXER = '%1';").arg(ano));
        SincRunRequest p = pedido();
        p.ano = ano;
        const SincRunResult r = executa(p);
        const QString esperado = ano == 2023 ? QStringLiteral("2023_03_%1_empenho.xml").arg(kCnpj)
                                             : QStringLiteral("%1_03_001_%2_empenho.xml").arg(ano).arg(kCnpj);
        ASSERT_EQ(r.status.size(), 1) << ano;
        EXPECT_EQ(r.status[0].arquivo, esperado);
        EXPECT_TRUE(QFileInfo::exists(outDir + QLatin1Char('/') + esperado)) << esperado.toStdString();
        // Column 3 of a status row is the full path of the file, which other tests use to find it
        // on disk.
        EXPECT_EQ(r.status[0].colunas.value(3), outDir + QLatin1Char('/') + esperado);
    }
}

TEST_F(Gerar, TheFirstBimesterStampsTheInsertionDatesAndOthersLeaveThem) {
    registra({{"GeraEmpenho", "empenho"}});
    const QString antes = datasInserir();
    // The second bimester has to run first: after a first-bimester run the dates would no longer
    // be those of the seed, and the comparison with antes would prove nothing.
    executa(pedido(2));
    EXPECT_EQ(datasInserir(), antes);
    executa(pedido(1));
    // The stamp is 1 January of the run's year. It replaces the dates of 2024 as well as filling
    // the nulls, which is why the count for DESDIS rises from 1 to 2.
    EXPECT_EQ(datasInserir(), QStringLiteral("2025-01-01 2025-01-01 2|2025-01-01|2025-01-01"));
}

// The third bimester ends on 30 June. Entity 1 has no lock and entity 2 has one of 28 February, so
// both move to 2025-06-30.
TEST_F(Gerar, TheJournalLockMovesEmptyAndEarlierLocksToThePeriodsEnd) {
    registra({{"GeraEmpenho", "empenho"}});
    const SincRunResult r = executa(pedido(3));
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    EXPECT_EQ(travas(), QStringLiteral("2025-06-30 2025-06-30 2025-12-31")); // entity 3 is not in the group

    // Entity 1 now has a lock later than the period's end. The second request is consolidated and
    // names no group, and still no lock may move back to 30 June.
    db->run("update TABEMPRESA set TRAVADIARIO = DATE '2025-12-31' where EMPRESA = 1;");
    SincRunRequest todos = pedido(3);
    todos.consolidado = true;
    todos.grupo.clear();
    executa(todos);
    EXPECT_EQ(travas(), QStringLiteral("2025-12-31 2025-06-30 2025-12-31")); // a later lock stays
}

// A cancel between files keeps what is finished: the third writer never gets a status row, the two
// files stay and the journal is locked as after a full run.
TEST_F(Gerar, CancelAfterTheSecondFileKeepsTwoFilesAndStillLocksTheJournal) {
    registra({{"GeraUnidadesGestoras", "unidade_gestora"}, {"GeraOrdenadoresDespesa", "ordenador"},
              {"GeraEmpenho", "empenho"}});
    SincRunRequest p = pedido(3, {"GeraUnidadesGestoras", "GeraOrdenadoresDespesa", "GeraEmpenho"});
    // Called again and again during the run, so the cancelado test makes sure Cancela is called
    // once. Waiting for status 1 on the second row places the cancel after that file is complete
    // and not while it is being written.
    p.aCadaPassagem = [](TDM_GeraArquivoTXT &dm, RecordingScreen &s) {
        const auto &rows = s.statusList("lstStatus")->rows;
        if (!dm.run().cancelado && rows.size() == 2 && rows[1].status == 1)
            dm.Cancela();
    };
    const SincRunResult r = executa(p);
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Operação Cancelada pelo Usuário!")});
    ASSERT_EQ(r.status.size(), 2);
    EXPECT_EQ(arquivos().size(), 2);
    EXPECT_EQ(travas(), QStringLiteral("2025-06-30 2025-06-30 2025-12-31"));
    EXPECT_TRUE(r.telaLog.contains(QStringLiteral("window running=false")));
}

// Cancels at the first pass, before a writer starts. The message differs from that of a cancel
// between files, and here the locks stay. The first bimester is used so that the test also shows
// which steps come before the cancel takes effect.
TEST_F(Gerar, CancelBeforeTheWritersWritesNoFileAndNoLock) {
    registra({{"GeraEmpenho", "empenho"}});
    SincRunRequest p = pedido(1);
    p.aCadaPassagem = [](TDM_GeraArquivoTXT &dm, RecordingScreen &) {
        if (!dm.run().cancelado)
            dm.Cancela();
    };
    const SincRunResult r = executa(p);
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Operação Cancelada!!")});
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(travas(), travasIniciais);
    // The stamps of the first bimester and the parameter file come before that test.
    EXPECT_EQ(datasInserir(), QStringLiteral("2025-01-01 2025-01-01 2|2025-01-01|2025-01-01"));
    EXPECT_TRUE(QFileInfo::exists(veskoParam()));
}

TEST_F(Gerar, ParameterFileKeepsFolderAndDadosByYear) {
    registra({{"GeraEmpenho", "empenho"}});
    executa(pedido());
    IniFile ini(veskoParam());
    // The default of ? tells a missing key from an empty one: UNIDADE must exist and be empty,
    // which needs both the valueExists check and the read.
    EXPECT_EQ(ini.readString("GALDE", "CAMINHO", "?"), outDir);
    EXPECT_TRUE(ini.valueExists("GALDE", "UNIDADE"));
    EXPECT_EQ(ini.readString("GALDE", "UNIDADE", "?"), QString());
    EXPECT_EQ(ini.readString("GALDE", "DADOS", "?"), QStringLiteral("S"));

    // The file of the 2025 run has to go first, or its DADOS key would still be there when the
    // 2023 run is checked for not writing one.
    QFile::remove(veskoParam());
    db->run("update CADCLI set MEXER = '2023';");
    SincRunRequest p = pedido();
    p.ano = 2023;
    executa(p);
    IniFile ini23(veskoParam());
    EXPECT_EQ(ini23.readString("GALDE", "CAMINHO", "?"), outDir);
    EXPECT_FALSE(ini23.valueExists("GALDE", "DADOS"));
}

// One run with the four outcomes side by side: 1 for an accepted file, 0 for a rejected one, 3 for
// a selection without records and 2 for a writer that threw. The throwing writer comes last, so
// the others have finished before the error.
TEST_F(Gerar, StatusCodesZeroToThreeAndTheRejectedFileIsDeleted) {
    registra({{"GeraUnidadesGestoras", "aceito"}, {"GeraOrdenadoresDespesa", "rejeitado", true},
              {"GeraAtualizacaoOrcamentaria", "vazio", false, true}, {"GeraEmpenho", "quebrado", false, false, true}});
    const SincRunResult r = executa(
        pedido(3, {"GeraUnidadesGestoras", "GeraOrdenadoresDespesa", "GeraAtualizacaoOrcamentaria", "GeraEmpenho"}));
    ASSERT_EQ(r.status.size(), 4);
    const QString prefixo = QStringLiteral("2025_03_001_%1_").arg(kCnpj);
    EXPECT_EQ(r.status[0].codigo, 1);
    EXPECT_EQ(r.status[1].codigo, 0);
    EXPECT_EQ(r.status[1].colunas.value(0), QStringLiteral("13")); // counted before it went
    EXPECT_EQ(r.status[2].codigo, 3);
    // With nothing selected there is no file to describe, so the row has a status code but no
    // columns.
    EXPECT_TRUE(r.status[2].colunas.isEmpty());
    EXPECT_EQ(r.status[3].codigo, 2);
    // The broken file stays as far as its first record, under a name that marks it incomplete, never
    // under the court's.
    EXPECT_EQ(arquivos(), (QStringList{prefixo + "aceito.xml", prefixo + "quebrado.xml.incompleto"}));
    EXPECT_TRUE(sinctest::readAll(outDir + "/" + prefixo + "quebrado.xml.incompleto").endsWith("    </empresa>\r\n"));
    EXPECT_EQ(r.erroInesperado, QStringLiteral("falha de leitura"));
    EXPECT_EQ(travas(), travasIniciais); // an unexpected error does not lock the journal
    EXPECT_TRUE(r.telaLog.contains(QStringLiteral("btnGeraArq enabled=true")));
}

// Compares the output with the stored gerar_bytes file. The seed's first entity name holds an
// ampersand, angle brackets, control character 7 and accented capitals, so the comparison also
// covers how such text is escaped and encoded.
TEST_F(Gerar, FileBytesAndTheSizeTextInTheBrazilianFormat) {
    // The program's layouts first, so that the stand-in below replaces the real commitment writer.
    RegistraLayoutsSinc();
    registra({{"GeraEmpenho", "empresa"}});
    const SincRunResult r = test::geraEComparaGolden(*db, pedido(), QStringLiteral("gerar_bytes"));
    ASSERT_EQ(r.status.size(), 1);
    // The size is read from the file on disk, through the path in the status row, so the text in
    // column 2 is checked against the real number of bytes.
    const qint64 bytes = QFileInfo(r.status[0].colunas.value(3)).size();
    // The date fixed in the request, 1 July 2025, written with the day first.
    EXPECT_EQ(r.status[0].colunas.value(1), QStringLiteral("01/07/2025"));
    EXPECT_EQ(r.status[0].colunas.value(2), TextoTamanho(bytes, SincSizeText::General));
    // 1536 bytes divided by 1024 is 1.5, shown with a decimal comma.
    EXPECT_EQ(TextoTamanho(1536, SincSizeText::General), QStringLiteral("1,5 Kb"));
}

// Two runs in a row on the same connection: the first leaves entries in the error list, the second
// has no records. The second must neither show the first one's errors nor leave the button for
// viewing them visible.
TEST_F(Gerar, OutcomeMessagesAndTheErrorList) {
    registra({{"GeraEmpenho", "empenho", false, false, false, true}, {"GeraLiquidacao", "liquidacao", false, true}});
    SincRunResult r = executa(pedido(3, {"GeraEmpenho"}));
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!")});
    ASSERT_EQ(r.erros.size(), 2);
    EXPECT_EQ(r.erros[0].TIPO, QStringLiteral("EMPENHOS"));
    EXPECT_TRUE(r.telaLog.contains(QStringLiteral("btnVisualizar visible=true")));
    EXPECT_TRUE(r.telaLog.contains(QStringLiteral("RzSplitter1 share=70"))) << r.telaLog.join('\n').toStdString();

    r = executa(pedido(3, {"GeraLiquidacao"}));
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Nenhum Arquivo para Ser Exportado!")});
    EXPECT_TRUE(r.erros.isEmpty());
    EXPECT_TRUE(r.telaLog.contains(QStringLiteral("btnVisualizar visible=false")));
}

TEST_F(Gerar, RunsWithNoLayoutRegisteredAndSkipsRevenueForecastOutsideTheFirstBimester) {
    // An empty layout list does not untick everything: the run gets past the selection check,
    // finds no writer registered and names the absent ones in layoutsAusentes instead of failing.
    SincRunResult r = executa(pedido(3, {}));
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Nenhum Arquivo para Ser Exportado!")});
    EXPECT_TRUE(r.erroInesperado.isEmpty());
    EXPECT_FALSE(r.layoutsAusentes.isEmpty());

    // The writer is registered and requested in both runs, so only the bimester can explain why it
    // has no status row in the third and one in the first.
    registra({{"GeraReceitaPrevista", "receita_prevista"}});
    r = executa(pedido(3, {"GeraReceitaPrevista"}));
    EXPECT_TRUE(r.status.isEmpty());
    r = executa(pedido(1, {"GeraReceitaPrevista"}));
    EXPECT_EQ(r.status.size(), 1);
}

TEST_F(Gerar, NoTickedLayoutShowsTheSelectionTab) {
    SincRunRequest p = pedido();
    // antes acts on the screen after the request has filled it, and _CHECKBOX(2) leaves no layout
    // ticked there. An empty list in the request would not do, as the test above shows.
    p.antes = [](TDM_GeraArquivoTXT &dm, RecordingScreen &) { dm._CHECKBOX(2); };
    const SincRunResult r = executa(p);
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Selecione pelo menos um Arquivo para Gerar!")});
    EXPECT_TRUE(r.telaLog.contains(QStringLiteral("btnselecionaarq click")));
}

// Builds the report straight from an error list filled by hand, without a run. The name, address
// and CNPJ expected in the header come from the CADCLI row of the seed, so the data module needs
// the connection service but no screen.
TEST_F(Gerar, TheErrorReportPrintsTheHeaderAndTheWholeSolution) {
    test::FakeDialogService dialogs;
    std::unique_ptr<report::Report> shown;
    SincServices s;
    s.conexao = [this] { return &conexao; };
    TDM_GeraArquivoTXT dm(SincYear::sinc2025(), s);
    dm.Erros().Recria();
    // 14 characters of text and 286 letters k make a solution of 300. The lower-case k is a
    // marker: counting it in the laid-out text shows whether any part was cut.
    const QString solucao = QStringLiteral("Solução longa ") + QString(286, QLatin1Char('k'));
    dm.Erros().AdicionaErro(11, "EMPENHOS", "2025001", "SEM CREDOR", solucao);
    // A key of the field's whole 60 characters, as a payment of an extra-budget entry has it.
    const QString chave = QStringLiteral("numero_pagamento_extra: empenho 6302, pagamento 123456789012");
    dm.Erros().AdicionaErro(12, "PAGAMENTOS EXTRAORCAMENTARIOS DA DESPESA", chave, "SEM CONTA", "Cadastre");
    std::unique_ptr<report::Report> relatorio = dm.RelatorioErros();
    const report::ReportDocument doc = report::layoutReport(*relatorio);
    QString texto;
    // Gathers the text of every box on every page, one per line, so the checks below do not depend
    // on where the layout placed it.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto &box : doc.page(p).boxes)
            texto += box.text + QLatin1Char('\n');
    for (const char *esperado : {"RELATORIO DE ERROS GERAÇÃO DO SINC", "Exercício: 2025", "PREFEITURA",
                                 "PRAÇA DA MATRIZ, 100", "06.346.178/0001-75", "Tipo:", "EMPENHOS", "ID:", "2025001",
                                 "Erro:", "SEM CREDOR", "Solução:", "Página 1 de 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_EQ(texto.count(QLatin1Char('k')), 286) << "the report prints the whole solution";
    // simplified() turns line breaks into single spaces, so the key is also found when it was
    // wrapped between words.
    EXPECT_TRUE(texto.simplified().contains(chave)) << "the key is never cut\n" << texto.toStdString();
    // Finding the text is not enough: these two checks also require that the boxes fit and that
    // the layout recorded no overflow.
    EXPECT_TRUE(test::confereEncaixe(doc).isEmpty()) << test::confereEncaixe(doc).join(u'\n').toStdString();
    EXPECT_TRUE(doc.overflows.empty()) << doc.overflowReport().join(u'\n').toStdString();
}
