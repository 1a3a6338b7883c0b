/*
 * Drives the SINC-Contrata generator without its real window, and checks its refusals, its dates
 * and boxes, the files it writes and its error report. The fixture starts an installation on a
 * seeded database, then links the generator to a fake window and a recorded status list. A test
 * sets folder, period and boxes on the fake window, calls GerarArquivos and reads the outcome from
 * the last dialog text, the output folder and the window's own fields. _Show has to come before
 * those settings, because it overwrites the folder and both dates.
 */
#include "shell/InstalacaoShell.h"

#include "support/RecordingScreen.h"
#include "sinc_contrata/generator/TDM_GeraArquivoJSON_2024.h"
#include "sinc_contrata/generator/TfrmGeraArquivoJSON_2024.h"

#include "platform/report/Paginator.h"
#include "platform/report/ReportDocument.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonDocument>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

// Group 1 has two entities and group 2 none, which gives the check on groups something to refuse.
// The only movement is one sanction notified on 10 March 2024, so a run over March has one file to
// write and a run over another month has none.
const char *kSeed = R"SQL(
UPDATE TABEMPRESA SET CGC = '06.346.178/0001-75' WHERE EMPRESA = 1;
INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO, DESCRICAO) VALUES (1, 1, 1, 'MUNICIPIO');
INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO, DESCRICAO) VALUES (2, 1, 2, 'SEM ENTIDADES');
INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (1, 1, 1, 1);
INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (2, 1, 1, 2);
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 10, 'PAPELARIA', '12.345.678/0001-95');
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMEDITAL, ANOEDITAL, CODPROC)
VALUES (1, 1, 'PE122024', 12, 2024, 'PE');
INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, TIPO, NUMLEI, ANOLEI, DTNOTIF, ESFERA)
VALUES (1, 1, 10, 1, 14133, 2021, '2024-03-10', 'M');
)SQL";

// The window's side of the generator, as a test drives it.
class TelaFalsa : public TelaContrata {
public:
    // The getters hand the generator whatever the test put in the fields, and the setters store
    // what the generator changes, so both sides can be read afterwards.
    QString caminho() const override { return pasta; }
    QString grupo() const override { return grupoTexto; }
    QDate dataIni() const override { return ini; }
    QDate dataFim() const override { return fim; }
    void setDataIni(QDate d) override { ini = d; }
    void setDataFim(QDate d) override { fim = d; }
    void setCaminho(const QString &c) override { pasta = c; }
    // value() answers false for a box out of range, while marca() writes by index and needs a box
    // from 0 to 16.
    bool marcado(int box) const override { return marcados.value(box); }
    void marca(int box, bool m) override { marcados[box] = m; }
    void foco(const QString &c) override { focos << c; }
    void mostraSelecao(bool s) override { selecao = s; }
    void emExecucao(bool) override {}
    // Lets a test act in the middle of a run, for instance to cancel it. The test for an empty
    // function is needed because calling one throws.
    void processaMensagens() override {
        if (aoProcessar)
            aoProcessar();
    }

    QString pasta, grupoTexto = QStringLiteral("1");
    QDate ini{2024, 3, 1}, fim{2024, 3, 31};
    // Seventeen boxes, all ticked, so a test that leaves them alone asks for every file.
    QList<bool> marcados = QList<bool>(17, true);
    QStringList focos;
    bool selecao = false;
    std::function<void()> aoProcessar;
};

class GeradorContrata : public ::testing::Test {
protected:
    // The installation comes before the generator that works on it. If it does not start, the
    // ASSERT leaves SetUp and the test body is not run.
    void SetUp() override {
        InstalacaoShell::Opcoes o;
        o.anoIni = 2024;
        o.exercicio = QStringLiteral("2024");
        o.seed = QString::fromUtf8(kSeed);
        inst = std::make_unique<InstalacaoShell>(o);
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        tela.pasta = saida.path();
        TDM_GeraArquivoJSON_2024::Servicos s;
        // Read through the fixture at each call, so a test can change the year after the generator
        // is built.
        s.exercicio = [this] { return exercicio; };
        // A fixed day keeps the result independent of the clock; _Show takes it as the end of the
        // period.
        s.hoje = [] { return QDate(2024, 7, 15); };
        dm = std::make_unique<TDM_GeraArquivoJSON_2024>(s);
        // The generator is given the address of tela, so tests assign new values to that same
        // object and never replace it with another.
        dm->LigaTela(&tela, {nullptr, screen.statusList("lstStatus"), nullptr, nullptr, nullptr});
    }
    // The generator goes before the installation, while the fake window and the status list it was
    // linked to still exist.
    void TearDown() override {
        dm.reset();
        inst.reset();
    }
    // Empty when no dialog has been shown yet.
    QString ultima() const { return fake.texts().value(fake.texts().size() - 1); }

public:
    // Declared first, so it is in place before the installation starts and outlives it.
    test::FakeDialogService fake;
    std::unique_ptr<InstalacaoShell> inst;
    QTemporaryDir saida;
    TelaFalsa tela;
    QString exercicio = QStringLiteral("2024");
    sinc::RecordingScreen screen{SincYear::sinc2025()};
    std::unique_ptr<TDM_GeraArquivoJSON_2024> dm;
};

// Each case spoils one thing in a run that is otherwise ready, and expects the message of that
// check, no file and a generator that is no longer running.
TEST_F(GeradorContrata, RunChecksStopWithTheirMessage) {
    struct Caso {
        std::function<void(GeradorContrata &)> prepara;
        const char *mensagem;
    };
    // The loop renews the window and the year but not the database: a case placed after the one
    // that blanks the CNPJ also runs without it. The last case still expects its own message about
    // the boxes.
    const Caso casos[] = {
        {[](GeradorContrata &t) { t.tela.pasta = t.saida.filePath(QStringLiteral("nao_existe")); },
         "Caminho da pasta onde os arquivos serão salvos é inválido! Verifique!"},
        {[](GeradorContrata &t) { t.exercicio = QStringLiteral("24"); }, "O Exercício (24) não é Válido!"},
        {[](GeradorContrata &t) { t.tela.grupoTexto.clear(); },
         "Grupo de Entidade Contábil,\rNão Pode Ficar Vázio!"},
        {[](GeradorContrata &t) { t.tela.grupoTexto = QStringLiteral("2"); },
         "Nenhuma entidade relacionada ao grupo indicado ! Relacionar Entidades ao Grupo!"},
        {[](GeradorContrata &t) { t.tela.aoProcessar = [&t] { t.dm->Cancela(); }; }, "Operação Cancelada!!"},
        // Every file is named by the installation's CNPJ: none is written without it.
        {[](GeradorContrata &t) { t.inst->executa(QStringLiteral("UPDATE CADCLI SET CGC = ' '")); },
         "CNPJ do Cliente Não Informado! Informe o CNPJ no Cadastro do Cliente para Gerar os Arquivos."},
        {[](GeradorContrata &t) { t.dm->_CHECKBOX(2); }, "Selecione pelo menos um Arquivo para Gerar!"},
    };
    for (const Caso &c : casos) {
        // Also drops the hook of the cancel case, which would otherwise cancel the cases after it.
        tela = TelaFalsa{};
        tela.pasta = saida.path();
        exercicio = QStringLiteral("2024");
        dm->_Show();
        // Set again because _Show has just emptied it; without this every case would stop at the
        // folder check.
        tela.pasta = saida.path();
        tela.ini = QDate(2024, 3, 1);
        c.prepara(*this);
        dm->GerarArquivos();
        EXPECT_EQ(ultima(), QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(dm->executando());
    }
    // The window is new in each case, so this looks at the last one only: the case without ticked
    // boxes has to stay at the end of the table.
    EXPECT_TRUE(tela.selecao) << "no box ticked shows the selection";
    EXPECT_TRUE(QDir(saida.path()).entryList(QDir::Files).isEmpty());
}

// The period offered on opening runs from 1 January of the year to the fixed today, 15 July.
TEST_F(GeradorContrata, DatesTickEveryBoxAgainAndAnEarlierEndBecomesTheStart) {
    dm->_Show();
    EXPECT_EQ(tela.ini, QDate(2024, 1, 1));
    EXPECT_EQ(tela.fim, QDate(2024, 7, 15));
    EXPECT_TRUE(tela.pasta.isEmpty()) << "no folder remembered yet";
    tela.pasta = saida.path();
    tela.marca(3, false);
    tela.marca(16, false);
    // Two boxes were cleared, leaving 15; after the change of date the count is back to 17.
    dm->_edDataIniChange(QDate(2024, 2, 1));
    EXPECT_EQ(dm->_CHECKBOX(0), 17);
    EXPECT_EQ(TDM_GeraArquivoJSON_2024::titulo(QStringLiteral("2025")),
              QStringLiteral("S I N C - C O N T R A T A  -  2 0 2 5"));

    // The end lies before the start, so the run moves it from 1 to 5 September. The prefix has day
    // before month, hence 0509.
    tela.ini = QDate(2024, 9, 5);
    tela.fim = QDate(2024, 9, 1);
    tela.marcados = QList<bool>(17, false);
    tela.marca(5, true);
    dm->GerarArquivos();
    EXPECT_EQ(tela.fim, QDate(2024, 9, 5)) << "the run covers that one day";
    EXPECT_EQ(dm->run().NOMEARQUIVO, QStringLiteral("2024_0509_06346178000175_"));
    // The seeded sanction is of March, so this single day has nothing to write.
    EXPECT_EQ(ultima(), QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
}

TEST_F(GeradorContrata, ARunWritesTheFilesOfTheTickedBoxesThenAnEmptyRunSaysSo) {
    dm->_Show();
    tela.pasta = saida.path();
    tela.ini = QDate(2024, 3, 1);
    tela.fim = QDate(2024, 3, 31);
    dm->GerarArquivos();
    QStringList erros;
    for (const SincErrorRow &e : dm->Erros().rows())
        erros << e.ID + u' ' + e.ERRO;
    EXPECT_EQ(ultima(), QStringLiteral("Arquivos Gerados Com Sucesso!")) << erros.join(u'\n').toStdString();
    const QString nome = QStringLiteral("2024_0103_06346178000175_sancao_licitante.json");
    // All boxes are ticked, yet only the sanction has rows in March: the others leave no file, not
    // even an empty one.
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList{nome});
    QFile f(saida.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonParseError erro;
    QJsonDocument::fromJson(f.readAll(), &erro);
    EXPECT_EQ(erro.error, QJsonParseError::NoError);
    f.close();

    // The status label's double click on the file's row: no editor is set yet.
    auto *lista = screen.statusList("lstStatus");
    // With no row selected the call must be silent, so the last dialog is still the one of the
    // run.
    dm->AbreArquivoSelecionado();
    EXPECT_EQ(ultima(), QStringLiteral("Arquivos Gerados Com Sucesso!")) << "no row selected: nothing";
    // Row 0 is the file just written. The message about the missing application shows that the
    // selected row was acted on.
    lista->selected = 0;
    dm->AbreArquivoSelecionado();
    EXPECT_TRUE(ultima().startsWith(QStringLiteral("Aplicativo para abrir o Arquivo ainda não foi definido.")));

    // In May the same boxes find no rows, and the run says so instead of reporting success.
    tela.ini = QDate(2024, 5, 1);
    tela.fim = QDate(2024, 5, 31);
    dm->GerarArquivos();
    EXPECT_EQ(ultima(), QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
}

TEST_F(GeradorContrata, TheErrorReportCarriesTheSincContrataTitle) {
    // Before any error is recorded, printing only shows a message.
    dm->_Imprimir();
    EXPECT_EQ(ultima(), QStringLiteral("Nenhuma informação para imprimir!"));
    // The error rows are set up afresh before one is added by hand, so the report can be checked
    // without a failing run.
    dm->Erros().Recria();
    dm->Erros().AdicionaErro(6, "SANCAO LICITANTE", "PE122024 / 10", "CPF/CNPJ DO LICITANTE INVALIDO", "INFORME");
    const report::ReportDocument doc = report::layoutReport(*dm->RelatorioErros());
    QString texto;
    // Text is gathered from all pages, with a line break after each box so that two neighbouring
    // boxes cannot together form an expected phrase.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const auto &box : doc.page(p).boxes)
            texto += box.text + QLatin1Char('\n');
    for (const char *esperado : {"RELATORIO DE ERROS GERAÇÃO DO SINC CONTRATA", "Exercício: 2024", "SANCAO LICITANTE",
                                 "PE122024 / 10", "CPF/CNPJ DO LICITANTE INVALIDO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // A text can be present and still not fit its place, so the layout's overflows are checked
    // separately.
    EXPECT_TRUE(doc.overflows.empty()) << doc.overflowReport().join(u'\n').toStdString();
}

} // namespace
