// The 2021 generator as a year of the shared generator: its boxes and period, the budget-unit check
// before the files, the byte-order mark of its files and the closing step AtualizaEnvio, with a
// stand-in writer registered for 2021 where a file is needed.
#include "sinc/generator/TDM_GeraArquivoTXT.h"

#include "sinc/SincTestSupport.h"
#include "platform/data/TFDConnection.h"
#include "sinc/writer/SincLayoutRegistry.h"
#include "support/SincHeadlessRun.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <utility>

using vesko::test::SincRunRequest;
using vesko::test::SincRunResult;
using vesko::test::TestDatabase;

namespace {

// Entities 1 and 2 in group 1, 3 in group 3; commitments and liquidations on and before the last
// day of the third bimester.
const char *const kSeed = R"(
INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, EST, MEXER, CGC, EMPRESA) VALUES (1, 1, 'PREFEITURA', 'MA', '2021', '06.346.178/0001-75', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CGC) VALUES (1, 'PREFEITURA', 1, '06.346.178/0001-75');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CGC) VALUES (2, 'CÂMARA', 2, '11.825.436/0001-36');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CGC, TRAVA) VALUES (3, 'FUNDO', 2, '14.402.987/0001-85', DATE '2021-12-31');
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'MUNICÍPIO');
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (3, 'FUNDO');
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1);
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 2);
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (3, 3);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, CODAUDESP) VALUES (-1, 1, '02', '01', '01', '020101', 1);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, CODAUDESP) VALUES (-1, 1, '02', '02', '01', '', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (1, 1, 'N', '020101');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (2, 2, 'N', '');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (-1, 1, 10, 'CREDOR');
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC) VALUES (-1, 1, '3.3.90.39.99');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'TESOURO');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, CATEC, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO, ENVIOU_TCE)
VALUES (1, 1, 1, 1, 10, '3.3.90.39.99', 1, DATE '2021-06-30', 100.00, '001', '001', 'S');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, CATEC, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO, ENVIOU_TCE)
VALUES (2, 1, 2, 1, 10, '3.3.90.39.99', 2, DATE '2021-06-29', 100.00, '001', '001', 'S');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, VADEM, ENVIOU_TCE) VALUES (1, 1, 1, 1, 1, DATE '2021-06-30', 100.00, 'S');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, VADEM, ENVIOU_TCE) VALUES (2, 1, 2, 1, 1, DATE '2021-05-30', 100.00, 'S');
)";

class Gerar2021 : public sinctest::Installation {
protected:
    void SetUp() override {
        sinctest::Installation::SetUp();
        RemoveLayoutsRegistrados();
        // A stand-in for the revenue estimate of 2021, one record.
        RegistraLayout(2021, QStringLiteral("GeraReceitaPrevista"), [](TDM_GeraArquivoTXT &) {
            // Each call of the factory makes a new writer, whose ownership passes to the caller.
            // The pointer is turned into one to SincLayout explicitly because the lambda's return
            // type is deduced from that statement.
            auto l = std::make_unique<sinctest::MemoryLayout>();
            l->file = QStringLiteral("receita_prevista.xml");
            l->rows = {{QStringLiteral("a"), QStringLiteral("1.00"), {}}};
            return std::unique_ptr<SincLayout>(std::move(l));
        });
    }
    void TearDown() override {
        RemoveLayoutsRegistrados();
        sinctest::Installation::TearDown();
    }
    // Seeds a new database, runs the request on it and returns the result. The extra SQL is
    // appended to the seed, so it can update or delete seeded rows. The connection is local and
    // ends with the call, while db stays for the checks that follow. The request is taken by
    // value, so a test can change its own copy and run it again.
    SincRunResult executa(SincRunRequest p, const QString &extra = {}) {
        db = std::make_unique<TestDatabase>(TestDatabase::Accounting, QString::fromUtf8(kSeed) + extra);
        vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
        conexao.Params() = db->settings();
        return vesko::test::executaSinc(p, conexao);
    }
    // Defaults to group 1, which holds entities 1 and 2, in a run that is not consolidated.
    SincRunRequest pedido(int bimestre, QStringList layouts, const QString &grupo = QStringLiteral("1")) const {
        SincRunRequest p;
        p.ano = 2021;
        p.bimestre = bimestre;
        p.grupo = grupo;
        p.consolidado = false;
        p.pasta = outDir;
        // The day after the third bimester ends; fixed so that the results do not depend on the
        // real date.
        p.hoje = QDate(2021, 7, 1);
        p.layouts = std::move(layouts);
        return p;
    }
    // Returns one value as text. A NULL would come back as an empty string like any empty text, so
    // tests that expect NULL ask db->scalar() and isNull() instead.
    QString valor(const char *sql) { return db->scalar(QLatin1String(sql)).toString(); }
    std::unique_ptr<TestDatabase> db;
};

} // namespace

// The request names no layouts, so the boxes decide what runs. The first bimester ticks 27 boxes
// and the second and fourth 22, yet the estimate can be produced in each of them.
TEST_F(Gerar2021, ThePeriodTicksTheBimestersBoxesAndTheEstimateRunsInAnyBimester) {
    for (const auto &[bimestre, marcados] : {std::pair{1, 27}, {2, 22}, {4, 22}}) {
        SCOPED_TRACE(bimestre);
        // -1 cannot be a count of boxes, so it would show that the hook never ran.
        int n = -1;
        SincRunRequest p = pedido(bimestre, {});
        // The hook runs before the generation. It keeps the count from _CHECKBOX(0), then calls
        // _CHECKBOX(2) and ticks Ch3, after which the run must leave exactly one status row.
        p.antes = [&n](TDM_GeraArquivoTXT &dm, vesko::sinc::RecordingScreen &s) {
            n = dm._CHECKBOX(0);
            dm._CHECKBOX(2);
            s.checkBox(QStringLiteral("Ch3"))->setChecked(true);
        };
        const SincRunResult r = executa(p);
        EXPECT_EQ(n, marcados);
        // Has to be an ASSERT: the next check calls front(), which is undefined on an empty list.
        ASSERT_EQ(r.status.size(), 1);
        // Every 2021 file starts with the byte-order mark, then the declaration.
        EXPECT_TRUE(sinctest::readAll(outDir + QLatin1Char('/') + r.status.front().arquivo)
                        .startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"));
    }
}

// The seed has one unit with local code 020101 and court code 1, and another with an empty local
// code and no court code. The first run succeeds, so the second unit does not count as incomplete;
// taking the court code from the first one stops the run.
TEST_F(Gerar2021, TheBudgetUnitCheckStopsOnALocalCodeWithoutCourtCode) {
    SincRunResult r = executa(pedido(1, {QStringLiteral("GeraReceitaPrevista")}));
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    r = executa(pedido(1, {QStringLiteral("GeraReceitaPrevista")}),
                QStringLiteral("UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = '020101';"));
    // The whole list is compared, so this must be the only message: no success message may follow
    // it. The empty status list below shows that no writer was started.
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("O Relacionamento de Unidades Orçamentárias Não Está "
                                                      "Completo!\rConfigure nesse módulo: Relacionamento Unidade "
                                                      "Orçamentária")});
    EXPECT_TRUE(r.status.isEmpty());
}

// Looks at the closing step from two sides: which rows lose their sent flag, depending on the
// ticked boxes, and which entity is locked at the last day of the bimester.
TEST_F(Gerar2021, AtualizaEnvioResetsTheLastDaysFlagsAndLocksTheGroupsEntity) {
    // Box 12 ticked: only the commitments of 30 June; box 14 not: no liquidation reset.
    executa(pedido(3, {QStringLiteral("GeraReceitaPrevista"), QStringLiteral("GeraLiquidacaoOutros")}));
    // The inner query sorts by key, so the position in the text is the row. Commitment 1 is dated
    // 30 June and goes to N; commitment 2 is one day earlier and stays S, which gives "NS".
    EXPECT_EQ(valor("SELECT LIST(ENVIOU_TCE, '') FROM (SELECT ENVIOU_TCE FROM DESPES ORDER BY PK_DESPES)"),
              QStringLiteral("NS"));
    EXPECT_EQ(valor("SELECT LIST(ENVIOU_TCE, '') FROM (SELECT ENVIOU_TCE FROM VIEWLIQ ORDER BY PK_VIEWLIQ)"),
              QStringLiteral("SS"));
    EXPECT_EQ(valor("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"), QStringLiteral("2021-06-30"));
    // Entity 2 belongs to group 1 as well but gets no lock: only the entity whose code equals the
    // group code, here 1, is locked.
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 2")).isNull());

    // Box 14 alone resets the liquidations; the lock of the group's entity moves back too.
    executa(pedido(3, {QStringLiteral("GeraEstornoLiquidacaoOutros")}, QStringLiteral("3")));
    // Liquidation 1 is dated 30 June and is reset; liquidation 2, of 30 May, keeps its S.
    EXPECT_EQ(valor("SELECT LIST(ENVIOU_TCE, '') FROM (SELECT ENVIOU_TCE FROM VIEWLIQ ORDER BY PK_VIEWLIQ)"),
              QStringLiteral("NS"));
    // The seed locks entity 3 at 31 December 2021, so the run replaces a later date with an
    // earlier one.
    EXPECT_EQ(valor("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 3"), QStringLiteral("2021-06-30"));

    // The entity whose code is the group code is locked even when the group no longer holds it, and
    // its later lock moves back; the group's own entity keeps its lock.
    executa(pedido(3, {QStringLiteral("GeraReceitaPrevista")}, QStringLiteral("3")),
            QStringLiteral("DELETE FROM TABEMPREL WHERE GRUPO = 3; INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (3, 2);"));
    EXPECT_EQ(valor("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 3"), QStringLiteral("2021-06-30"));
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 2")).isNull());
}

// The reset works in two steps: the commitments of the last day are picked first, then every row
// with one of their keys is reset, whatever its own date.
TEST_F(Gerar2021, AtualizaEnvioResetsEveryRowOfTheLastDaysCommitmentsAndNoOther) {
    // Rows 3 and 6 share row 1's commitment key (6 on the same day, so the day lists the key twice);
    // 4 has no amount, 5 an unregistered element of expense, 7 an extra-budget allocation: those
    // three are not the day's budget commitments and keep their flag.
    executa(pedido(3, {QStringLiteral("GeraReceitaPrevista"), QStringLiteral("GeraLiquidacaoOutros")}),
            QStringLiteral(
                "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (3, 1, 'S', '020101');"
                "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, CATEC, NEMPG, DATAE, VADEM, VINGRUPO,"
                " VINCODIGO, ENVIOU_TCE) VALUES (3, 1, 1, 1, 10, '3.3.90.39.99', 1, DATE '2021-05-10', 50.00,"
                " '001', '001', 'S');"
                "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, CATEC, NEMPG, DATAE, VADEM, VINGRUPO,"
                " VINCODIGO, ENVIOU_TCE) VALUES (4, 1, 4, 1, 10, '3.3.90.39.99', 4, DATE '2021-06-30', 0,"
                " '001', '001', 'S');"
                "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, CATEC, NEMPG, DATAE, VADEM, VINGRUPO,"
                " VINCODIGO, ENVIOU_TCE) VALUES (5, 1, 5, 1, 10, '3.3.90.30.99', 5, DATE '2021-06-30',"
                " 100.00, '001', '001', 'S');"
                "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, CATEC, NEMPG, DATAE, VADEM, VINGRUPO,"
                " VINCODIGO, ENVIOU_TCE) VALUES (6, 1, 1, 1, 10, '3.3.90.39.99', 1, DATE '2021-06-30', 20.00,"
                " '001', '001', 'S');"
                "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, CATEC, NEMPG, DATAE, VADEM, VINGRUPO,"
                " VINCODIGO, ENVIOU_TCE) VALUES (7, 1, 7, 3, 10, '3.3.90.39.99', 7, DATE '2021-06-30', 100.00,"
                " '001', '001', 'S');"));
    // Row by row: 1 is N as the day's commitment, 2 is S because it is dated 29 June, 3 is N
    // through the shared key although it is dated 10 May, 4 and 5 are S, 6 is N and 7 is S.
    EXPECT_EQ(valor("SELECT LIST(ENVIOU_TCE, '') FROM (SELECT ENVIOU_TCE FROM DESPES ORDER BY PK_DESPES)"),
              QStringLiteral("NSNSSNS"));
}

// Tells two cancels apart by their moment. Once a file is under way the closing step still resets
// flags and sets the lock; before the writers start, the database must stay as seeded.
TEST_F(Gerar2021, AtualizaEnvioRunsAfterACancelNotAfterAnEarlyOne) {
    SincRunRequest p = pedido(3, {QStringLiteral("GeraReceitaPrevista"), QStringLiteral("GeraLiquidacaoOutros")});
    bool cancelado = false;
    p.aCadaPassagem = [&cancelado](TDM_GeraArquivoTXT &dm, vesko::sinc::RecordingScreen &) {
        const auto *lista = dm.Tela.lststatus;
        // Waits for the first status row, which puts the cancel after the writers have begun. The
        // flag lets it happen only once.
        if (!cancelado && lista->rowCount() == 1 && lista->rowStatus(0) != 2) {
            // Set before the call, because Cancela can bring this hook in again before it returns.
            cancelado = true;
            dm.Cancela();
        }
    };
    SincRunResult r = executa(p);
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Operação Cancelada pelo Usuário!")});
    // The lock and the N below are written although the run ended with the cancel message.
    EXPECT_EQ(valor("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"), QStringLiteral("2021-06-30"));
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM DESPES WHERE PK_DESPES = 1"), QStringLiteral("N"));

    // "Cancelar" before the writers (Cancela passes the window messages again: once is enough).
    bool uma = false;
    // Replaces the first hook, so the second run is cancelled at its very first pass.
    // std::exchange sets the flag and returns the old value in one step, so a nested pass already
    // finds true and does nothing.
    p.aCadaPassagem = [&uma](TDM_GeraArquivoTXT &dm, vesko::sinc::RecordingScreen &) {
        if (!std::exchange(uma, true))
            dm.Cancela();
    };
    r = executa(p);
    // An early cancel has its own message, different from the one given while files are being
    // written.
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("Operação Cancelada!!")});
    // executa() seeded a new database, so the lock set by the first run is not there; NULL and the
    // S below therefore speak for the second run alone.
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1")).isNull());
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM DESPES WHERE PK_DESPES = 1"), QStringLiteral("S"));
}
