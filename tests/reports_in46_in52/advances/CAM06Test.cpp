#include "support/Caminhos.h"
#include "shell/InstalacaoShell.h"

#include "core/errors/TrataErros.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/data/TClientDataSet.h"
#include "platform/sys/Errors.h"
#include "reports_in46_in52/advances/RegistroCAM06.h"
#include "reports_in46_in52/advances/TDM_CAM06.h"
#include "reports_in46_in52/in52/writer/ValoresExigidosIN52.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vesko::test::InstalacaoShell;

namespace {

const QString kGolden = vesko::test::testsDir("/reports_in46_in52/golden/cam06/");

// Advances of both entities in date order: one paid twice and wholly returned after its accounts
// were rendered, one rendered and kept, one wholly returned but never rendered, one never paid;
// beside them what the statement leaves out: a reinforcement, an ordinary commitment and the
// commitments that return the money.
const char *kAdiantamentos = R"(
UPDATE TABEMPRESA SET TIPO = 1;
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA) VALUES (1, 1, 1, 'N');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA) VALUES (2, 2, 2, 'N');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 1, 'SERVIDOR', '529.982.247-25');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (2, 2, 'SEM DOCUMENTO', NULL);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU) VALUES (1, 101, 1, 5, '2025-01-10', 1500, 'AD', 1, 'Viagem à capital');
INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, DTPAG) VALUES (1, 101, 1, '2025-01-12');
INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, DTPAG) VALUES (2, 101, 2, '2025-01-11');
INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, DTPAG) VALUES (3, 101, 3, NULL);
INSERT INTO DESPESAD (PK_DESPESAD, PKEMP, DTPRESTACAO) VALUES (1, 101, '2025-02-01');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, VAPAG, TPEM, CODIF, PKEMPA, PRODU) VALUES (2, 102, 1, 6, '2025-02-02', -1000, -1000, 'AN', 1, 101, 'DEVOLUCAO');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, VAPAG, TPEM, CODIF, PKEMPA, PRODU) VALUES (3, 104, 1, 8, '2025-02-03', -500, -500, 'AN', 1, 101, 'DEVOLUCAO');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF, PRODU) VALUES (4, 103, 2, 7, '2025-02-01', 1230000.50, 'AD', 'N', 2, 'Material de expediente');
INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, DTPAG) VALUES (4, 103, 1, '2025-02-05');
INSERT INTO DESPESAD (PK_DESPESAD, PKEMP, DTPRESTACAO) VALUES (2, 103, '2025-03-20');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU) VALUES (5, 109, 1, 9, '2025-03-01', 3000, 'AD', 1, 'Suprimento de fundos');
INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, DTPAG) VALUES (5, 109, 1, '2025-03-10');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, VAPAG, TPEM, CODIF, PKEMPA, PRODU) VALUES (6, 110, 1, 10, '2025-03-15', -3000, -3000, 'AN', 1, 109, 'DEVOLUCAO');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU) VALUES (7, 111, 1, 11, '2025-04-01', 67.39, 'AD', 1, 'Pequenas despesas');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF, PRODU) VALUES (8, 112, 1, 12, '2025-04-02', 999, 'AD', 'S', 1, 'Reforco');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU) VALUES (9, 113, 1, 13, '2025-04-03', 50, 'OR', 1, 'Ordinario');
)";

QByteArray conteudo(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class CAM06 : public ::testing::Test {
protected:
    void inicia(const QString &seed) {
        InstalacaoShell::Opcoes o;
        o.seed = seed;
        inst = std::make_unique<InstalacaoShell>(o);
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        ArquivoCSV = saida.filePath(QStringLiteral("CAM06.csv"));
    }
    // The rows the typed table file holds now.
    int linhasDaTabela() {
        vesko::data::TClientDataSet cds;
        cds.LoadFromFile(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("CAM06.XML"));
        return cds.RecordCount();
    }
    void TearDown() override { inst.reset(); }

    vesko::test::FakeDialogService dialogs;
    std::unique_ptr<InstalacaoShell> inst;
    QTemporaryDir saida;
};

} // namespace

TEST_F(CAM06, WritesEveryAdvanceWithItsSituationThenTheTotalAndTheSuccess) {
    inicia(QString::fromUtf8(kAdiantamentos));
    {
        TDM_CAM06 dm(DM->Conexao);
        dm.Imprimir();
    }
    EXPECT_EQ(conteudo(ArquivoCSV), conteudo(kGolden + QStringLiteral("CAM06.csv")));
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!\rTotal gerado consolidado: 1.234.567,89"),
                           QStringLiteral("Arquivo Gerado Com Sucesso: ") + ArquivoCSV}));
    EXPECT_EQ(linhasDaTabela(), 4);

    // Without advances: the placeholder alone, and the table file emptied of the earlier rows.
    dialogs.shown.clear();
    DM->Conexao.ExecSQL(QStringLiteral("UPDATE DESPES SET TPEM = 'OR'"));
    {
        TDM_CAM06 dm(DM->Conexao);
        dm.Imprimir();
    }
    EXPECT_EQ(conteudo(ArquivoCSV), conteudo(kGolden + QStringLiteral("CAM06_vazio.csv")));
    EXPECT_EQ(linhasDaTabela(), 0);
    EXPECT_EQ(dialogs.texts().first(), QStringLiteral("Arquivos Gerados Com Sucesso!\rTotal gerado consolidado: 0,00"));
}

// What an advance's line reads from the registers: a supplier or an allocation stored twice is read
// once; an advance whose supplier or allocation's entity is not registered has no line by the file's
// rule: the file is written without it, and the advance is named first (an advance missing from the
// statement unnamed would be money the court never sees).
TEST_F(CAM06, RegistersStoredTwiceAreReadOnceAndAnAdvanceWithoutThemIsNamed) {
    struct Caso {
        const char *nome;
        const char *mudanca;
        const char *falta; // the line of the warning; empty: the file is the golden one
        const char *sem;   // then: the start of the golden line left out
    };
    const Caso casos[] = {
        {"supplier stored twice", "INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (3, 1, 'SERVIDOR', '529.982.247-25');",
         nullptr, nullptr},
        {"allocation stored twice", "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA) VALUES (3, 1, 1, 'N');", nullptr, nullptr},
        {"supplier not registered", "UPDATE DESPES SET CODIF = 99 WHERE PKEMP = 111;",
         "Fornecedor do adiantamento não cadastrado: empenho 11, ficha 1", "1-11|"},
        {"allocation without entity", "UPDATE DESDIS SET EMPRESA = NULL WHERE FICHA = 2;",
         "Ficha do adiantamento sem entidade cadastrada: empenho 7, ficha 2", "2-7|"},
        {"allocation not registered", "UPDATE DESPES SET FICHA = 77 WHERE PKEMP = 109;",
         "Ficha do adiantamento sem entidade cadastrada: empenho 9, ficha 77", "1-9|"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        inicia(QString::fromUtf8(kAdiantamentos) + QString::fromUtf8(c.mudanca));
        QFile::remove(ArquivoCSV);
        dialogs.shown.clear();
        {
            TDM_CAM06 dm(DM->Conexao);
            dm.Imprimir();
        }
        const QString ditas = dialogs.texts().join(u'\n');
        if (!c.falta) {
            EXPECT_EQ(conteudo(ArquivoCSV), conteudo(kGolden + QStringLiteral("CAM06.csv")));
        } else {
            QList<QByteArray> linhas = conteudo(kGolden + QStringLiteral("CAM06.csv")).split('\n');
            linhas.removeIf([&](const QByteArray &l) { return l.startsWith(c.sem); });
            EXPECT_EQ(conteudo(ArquivoCSV), linhas.join('\n'));
            // Named first; then the total and the success.
            ASSERT_EQ(dialogs.texts().size(), 3) << ditas.toStdString();
            EXPECT_EQ(dialogs.texts().front(), in52::MensagemForaDoArquivo(QStringLiteral("CAM06"), {QString::fromUtf8(c.falta)}));
        }
        inst.reset();
    }
}

// A paid sub-entry that lost its commitment moves no advance's date in silence: the file is written
// with the next payment's date, and the sub-entry is named first.
TEST_F(CAM06, APaidSubEntryWithoutItsCommitmentIsNamed) {
    inicia(QString::fromUtf8(kAdiantamentos) + QStringLiteral("UPDATE DESSUB SET PKEMP = NULL WHERE PK_DESSUB = 2;"));
    dialogs.shown.clear();
    {
        TDM_CAM06 dm(DM->Conexao);
        dm.Imprimir();
    }
    ASSERT_EQ(dialogs.texts().size(), 3) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(dialogs.texts().front(),
              in52::MensagemConfiraNoArquivo(QStringLiteral("CAM06"),
                                             {QStringLiteral("Subempenho pago sem empenho (a data do adiantamento não o "
                                                             "considera): subempenho 2, pago em 2025-01-11")}));
    EXPECT_TRUE(conteudo(ArquivoCSV).contains("|12/01/2025|")) << conteudo(ArquivoCSV).toStdString();
}

TEST_F(CAM06, AnUnreadableTableFileIsReportedAndLeftForTheUser) {
    inicia(QString::fromUtf8(kAdiantamentos));
    const QString tabela = RetornaCaminho(QStringLiteral("D")) + QStringLiteral("CAM06.XML");
    {
        QFile f(tabela);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é uma tabela");
    }
    TDM_CAM06 dm(DM->Conexao);
    EXPECT_EQ(dialogs.texts(), QStringList{MensagemErroAberturaCAM06(tabela)});
    EXPECT_TRUE(MensagemErroAberturaCAM06(tabela).endsWith(QStringLiteral("Excluir o arquivo indicado e refazer o processo ! ")));
    EXPECT_THROW(dm.Imprimir(), vesko::Error);
    EXPECT_EQ(conteudo(tabela), QByteArray("isto não é uma tabela"));
    EXPECT_FALSE(QFile::exists(ArquivoCSV));
}

TEST(CAM06Situacao, RenderingDecidesFirstThenTheWholeReturnToTheCent) {
    struct Caso {
        QDate prestacao;
        const char *valor, *devolvido, *situacao;
    };
    const Caso casos[] = {
        {QDate(2025, 2, 1), "1500", "1500", "Reprovada"},
        {QDate(2025, 2, 1), "1500", "1499.99", "Aprovada"},
        {QDate(2025, 2, 1), "1500", "1500.004", "Reprovada"},
        {QDate(2025, 2, 1), "1500", "0", "Aprovada"},
        {QDate(), "1500", "1500", "Em Analise"},
        {QDate(), "1500", "0", "Em Analise"},
    };
    for (const Caso &c : casos) {
        Adiantamento a;
        a.PRESTACAO = c.prestacao;
        a.VALOR = *vesko::Currency::parse(QString::fromLatin1(c.valor));
        a.DEVOLVIDO = *vesko::Currency::parse(QString::fromLatin1(c.devolvido));
        EXPECT_EQ(SituacaoCAM06(a), QString::fromLatin1(c.situacao)) << c.valor << " " << c.devolvido;
    }
}
