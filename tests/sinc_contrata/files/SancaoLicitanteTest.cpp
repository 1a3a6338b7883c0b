#include "support/Caminhos.h"
#include "sinc_contrata/ContrataTestSupport.h"
#include "sinc_contrata/files/ContrataArquivo.h"
#include "sinc/layouts/LayoutTestSupport.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Entities 1 and 2 take part in the run (layouttest's fixture); the sanctions of a waiver, of another
// entity's procedure and notified outside the period stay out of the file.
const char *kSancoes = R"SQL(
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 10, 'PAPELARIA', '12.345.678/0001-95');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (2, 11, 'CONSTRUTORA', '98.765.432/0001-10');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (3, 12, 'SEM DOCUMENTO', NULL);
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMEDITAL, ANOEDITAL, CODPROC)
VALUES (1, 1, 'PE122024', 12, 2024, 'PE');
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMEDITAL, ANOEDITAL, CODPROC)
VALUES (2, 2, 'CP12024', 1, 2024, 'CP');
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMEDITAL, ANOEDITAL, CODPROC)
VALUES (3, 1, 'DP42024', 4, 2024, 'DP');
INSERT INTO VESKO_PROCEDIMENTOS (PROCEDIMENTO, EMPRESA, ID, NUMEDITAL, ANOEDITAL, CODPROC)
VALUES (4, 3, 'PE92024', 9, 2024, 'PE');
INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, TIPO, NUMLEI, ANOLEI, DTNOTIF, DTINI, DTFIM, ESFERA)
VALUES (1, 1, 10, 3, 14133, 2021, '2024-02-10', '2024-03-15', '2025-03-14', 'M');
INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, TIPO, NUMLEI, ANOLEI, DTNOTIF, ESFERA)
VALUES (2, 1, 11, 1, 14133, 2021, '2024-01-01', 'N');
INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, TIPO, NUMLEI, ANOLEI, DTNOTIF, ESFERA)
VALUES (3, 2, 10, 2, 8666, 1993, '2024-02-29', 'F');
INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, TIPO, DTNOTIF, ESFERA) VALUES (4, 3, 10, 1, '2024-02-01', 'M');
INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, TIPO, DTNOTIF, ESFERA) VALUES (5, 4, 10, 1, '2024-02-01', 'M');
INSERT INTO VESKO_SANCOES (SANCAO, PROCEDIMENTO, CODIF, TIPO, DTNOTIF, ESFERA) VALUES (6, 1, 10, 2, '2024-03-01', 'M');
)SQL";

QByteArray golden(const char *nome) {
    return sinctest::readAll(vesko::test::testsDir("/sinc_contrata/golden/") + QLatin1String(nome));
}

TEST(SancaoLicitante, WritesTheBiddersSanctionsOfThePeriod) {
    layouttest::LayoutRun r(2024, QString::fromUtf8(kSancoes));
    ContrataArquivo layout(r.db.attachment(), arquivosContrata2024()[5]);
    const QByteArray bytes = r.gera(layout);
    // Written by hand from the court's key table.
    EXPECT_EQ(bytes, golden("sancao_licitante.json"));
    QJsonParseError erro;
    QJsonDocument::fromJson(bytes, &erro);
    EXPECT_EQ(erro.error, QJsonParseError::NoError);
    EXPECT_TRUE(r.sink.rows.isEmpty());
    EXPECT_EQ(r.status(), 1);
}

TEST(SancaoLicitante, ASupplierWithoutDocumentRejectsTheFileAndAnEmptyRunLeavesTheEarlierFileUntouched) {
    layouttest::LayoutRun r(2024,
                            QString::fromUtf8(kSancoes) +
                                QStringLiteral("UPDATE VESKO_SANCOES SET CODIF = 12 WHERE SANCAO = 2;"));
    ContrataArquivo layout(r.db.attachment(), arquivosContrata2024()[5]);
    r.gera(layout);
    ASSERT_EQ(r.sink.rows.size(), 1);
    EXPECT_EQ(r.sink.rows[0].SEQ, 6);
    EXPECT_EQ(r.sink.rows[0].TIPO, QStringLiteral("SANCAO LICITANTE"));
    EXPECT_EQ(r.sink.rows[0].ID, QStringLiteral("PE122024 / 12 / 1"));
    EXPECT_EQ(r.sink.rows[0].ERRO, QStringLiteral("CPF/CNPJ DO LICITANTE INVALIDO"));
    EXPECT_EQ(r.status(), 0);
    EXPECT_FALSE(r.existe(layout.NomeArquivo())) << "a rejected file is deleted";

    // A period without rows writes no file and leaves an earlier run's file of that name as it was
    // (the court's earlier delivery, for instance).
    const QByteArray anterior = golden("sancao_licitante.json");
    sinctest::writeAll(r.caminho(layout.NomeArquivo()), anterior);
    r.run.periodo = {QDate(2024, 6, 1), QDate(2024, 6, 30)};
    r.screen.statusList("lstStatus")->rows.clear();
    r.shell->esqueceLinhaStatus();
    r.gera(layout);
    EXPECT_EQ(sinctest::readAll(r.caminho(layout.NomeArquivo())), anterior);
    EXPECT_TRUE(r.screen.statusList("lstStatus")->rows.isEmpty()) << "no status row without rows";
}

// A sanction's law, and the term of a suspension, an unfitness or a bar (kinds 3 to 5), are what the
// court records the sanction by: named when missing, never "/0000" nor the zero date; a warning and a
// fine have no term.
TEST(SancaoLicitante, AMissingLawOrTermIsNamedAndKeepsTheFileBack) {
    contratatest::confereNomeados(
        2024, kSancoes,
        {
            {"UPDATE VESKO_SANCOES SET NUMLEI = NULL WHERE SANCAO = 2;", 5,
             "SANCAO LICITANTE | PE122024 / 11 / 1 / fundamentacao_legal | INFORMACAO NAO INFORMADA EM FUNDAMENTACAO_LEGAL"},
            {"UPDATE VESKO_SANCOES SET DTFIM = NULL WHERE SANCAO = 1;", 5,
             "SANCAO LICITANTE | PE122024 / 10 / 3 / data_fim | DATA NAO INFORMADA EM DATA_FIM"},
            {"UPDATE VESKO_SANCOES SET TIPO = 4 WHERE SANCAO = 3;", 5,
             "SANCAO LICITANTE | CP12024 / 10 / 4 / data_inicio | DATA NAO INFORMADA EM DATA_INICIO"},
        });
}

} // namespace
