// Whole SINC-Contrata runs, as "Gerar Arquivos" makes them: names, cancel between files.
#include "sinc_contrata/ContrataTestSupport.h"
#include "sinc_contrata/generator/TDM_GeraArquivoJSON_2024.h"
#include "support/ContrataHeadlessRun.h"
#include "support/DiscoPequeno.h"
#include "support/QtPrinters.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Entities 1 and 2 in group 1; a body, a contract and its amendment in March 2024, a procurement
// with its own record.
const char *kSemente = R"SQL(
INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO, DESCRICAO) VALUES (1, 1, 1, 'MUNICIPIO');
INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (1, 1, 1, 1);
INSERT INTO TABEMPREL (PK_TABEMPREL, DB, GRUPO, EMPRESA) VALUES (2, 1, 1, 2);
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 10, 'PAPELARIA', '12.345.678/0001-95');
INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, NUMLIC, CODMOD, PROCESSO, PROCESSO_ANO) VALUES (1, 'L1', 1, 9, '5', 2024);
INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, NUMERO, ANO, CODMOD, DATAE, DTREAL, DTHOM, COMP, CONTROLE_ATA_RP,
    PROCESSO_ANO, VALOR, VALOR1, TIPOOBJETOTCE, AUTORIZACAO_TCE, LICIT, DISCR)
VALUES (1, 1, 1, '15', 2024, 9, '2024-02-20', '2024-03-02 10:00:00', '2024-03-05', '3', '15/2024', 2024, 9000.00,
    8800.00, '3', '1', 'PREGAO ELETRONICO', 'Material de escritório');
INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, FK_CADLIC) VALUES (1, 1);
INSERT INTO PROLICS (PK_PROLICS, NUMLIC, SESSAO, CODIF, FK_CADLIC_SESSAO, FK_DESFOR) VALUES (1, 1, 1, 10, 1, 1);
INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, NUMLIC, ULT_SESSAO, CODIF, STATUS, SUBEM) VALUES (1, 1, 1, 10, 'C', 1);
INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, GANTOR, CONTRATO_XML, ANO, NUMLIC, EMPRESA, CODIF, OBJETO, DTASSI, VIGENI,
    VIGENF, VALCON)
VALUES (1, '1/2024', 'CT-1', 'PE152024', 2024, 'L1', 1, 10, 'Papel', '2024-03-10', '2024-03-11', '2024-12-31', 5000.00);
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, FK_CONTRATOS, TIPO_TCE, CODIGO, DATAINSC, TIPOHIST, DTLAN,
    DATAABERTURA, DATAENCERRAMENTO, VALOR)
VALUES (1, 1, 12, '1', '2024-03-20', 'PRAZO', '2024-03-20', '2025-01-01', '2025-06-30', 0);
)SQL";

// An installation (VESKOPARAM.INI in its data folder) and a database of its own.
class ExecucaoContrata : public sinctest::Installation {
public:
    // The base fixture goes first, then the connection takes the settings of the database built
    // with the fixture. The period is the whole of March 2024, so the seeded homologation (5
    // March), contract signing (10 March) and amendment (20 March) all fall inside it, and the
    // run's own day is 1 April, just after it.
    void SetUp() override {
        Installation::SetUp();
        conexao.Params() = db.settings();
        pedido.ano = 2024;
        pedido.inicio = QDate(2024, 3, 1);
        pedido.fim = QDate(2024, 3, 31);
        pedido.pasta = saida.path();
        pedido.hoje = QDate(2024, 4, 1);
    }
    // Sorted by name, so a test can compare the whole folder with one list and a file too many
    // fails as surely as a missing one.
    QStringList arquivos() const { return QDir(saida.path()).entryList(QDir::Files, QDir::Name); }

    // Declared before the connection, so it is built first and destroyed after it.
    vesko::test::TestDatabase db{vesko::test::TestDatabase::Accounting,
                                 layouttest::LayoutRun::semente(2024, QString::fromUtf8(kSemente))};
    vesko::data::TFDConnection conexao{QStringLiteral("Conexao")};
    // googletest builds a new fixture for each test, so every test starts with an empty folder,
    // removed with its contents at the end.
    QTemporaryDir saida;
    // SetUp fills in a complete request; a test changes only the fields it is about.
    vesko::test::ContrataRunRequest pedido;
};

// No list of files is set here, unlike in the tests below, so the run takes its default choice
// over the seed. The whole folder is then compared, which also shows that kinds without seeded
// rows, such as the works, leave no file behind.
TEST_F(ExecucaoContrata, TheFilesCarryTheYearTheStartAndTheInstallationsCnpj) {
    ExecucaoContrata &e = *this;
    const vesko::test::SincRunResult r = vesko::test::executaContrata(e.pedido, e.conexao);
    EXPECT_EQ(r.erroInesperado, QString());
    QStringList erros;
    for (const auto &e : r.erros)
        erros << e.ID.trimmed() + u' ' + e.ERRO.trimmed();
    // value() gives an empty string when there was no message at all, so the check then fails
    // normally instead of reading out of range. The collected error rows are printed because they
    // tell why a run did not succeed.
    EXPECT_EQ(r.mensagens.value(r.mensagens.size() - 1), QStringLiteral("Arquivos Gerados Com Sucesso!"))
        << erros.join(u'\n').toStdString();
    // Year, then day and month of the start, then the digits of the CNPJ: a start on 1 March 2024
    // gives 2024_0103.
    const QString prefixo = QStringLiteral("2024_0103_41222333000120_");
    EXPECT_EQ(e.arquivos(), QStringList({prefixo + QStringLiteral("alteracao_contratual.json"),
                                         prefixo + QStringLiteral("ata_registro.json"),
                                         prefixo + QStringLiteral("classificacao_ata.json"),
                                         prefixo + QStringLiteral("contrato.json"),
                                         prefixo + QStringLiteral("entidade_ata.json"),
                                         prefixo + QStringLiteral("licitante.json"),
                                         prefixo + QStringLiteral("procedimento_licitatorio.json"),
                                         prefixo + QStringLiteral("resultado.json")}));
    // A name proves nothing about the content, so each file must also parse as JSON.
    for (const QString &f : e.arquivos()) {
        QJsonParseError erro;
        QJsonDocument::fromJson(sinctest::readAll(e.saida.filePath(f)), &erro);
        EXPECT_EQ(erro.error, QJsonParseError::NoError) << f.toStdString();
    }
}

// "Cancelar" pressed while the third of five files is written: that file is finished and listed, the
// fourth and fifth are not written.
TEST_F(ExecucaoContrata, CancelDuringTheThirdOfFiveFilesEndsAfterIt) {
    ExecucaoContrata &e = *this;
    // The order matters: classificacao_ata.json is third, and the status row checked at the end is
    // the one of that file. The names go without the prefix the run puts before them.
    e.pedido.arquivos = {QStringLiteral("entidade_ata.json"), QStringLiteral("ata_registro.json"),
                         QStringLiteral("classificacao_ata.json"), QStringLiteral("contrato.json"),
                         QStringLiteral("alteracao_contratual.json")};
    // The hook runs inside the run and is given the generator itself, so it can cancel as the
    // button would. It waits for the count of 3, which is why three status rows and three files
    // are expected out of five.
    e.pedido.aCadaPassagem = [](TDM_GeraArquivoJSON_2024 &dm, int linhas) {
        if (linhas == 3)
            dm.Cancela();
    };
    const vesko::test::SincRunResult r = vesko::test::executaContrata(e.pedido, e.conexao);
    EXPECT_EQ(r.mensagens.value(r.mensagens.size() - 1), QStringLiteral("Operação Cancelada pelo Usuário!"));
    // ASSERT and not EXPECT, because the next lines read the row at index 2, which must exist.
    ASSERT_EQ(r.status.size(), 3);
    EXPECT_EQ(r.status[2].arquivo, QStringLiteral("2024_0103_41222333000120_classificacao_ata.json"));
    // The third file ends with the code of a written file, so the cancel did not cut it short.
    EXPECT_EQ(r.status[2].codigo, 1);
    EXPECT_EQ(e.arquivos().size(), 3);
}

// A full disk under the output folder: the run stops at the first file with the cause in Portuguese
// and no success message; the files of an earlier run stay as they were (a layout without rows this
// time never touches its earlier file either), and nothing half-written is left.
TEST_F(ExecucaoContrata, AFullDiskStopsTheRunAndLeavesTheEarlierFilesAsTheyWere) {
    ExecucaoContrata &e = *this;
    // A disk of 256 KiB is small enough to be filled completely by the test.
    vesko::test::DiscoPequeno disco(256 * 1024);
    VESKO_EXIGE_DISCO(disco);
    const QString prefixo = QStringLiteral("2024_0103_41222333000120_");
    // The slash at the end is needed: the expected error text below joins folder, prefix and file
    // name with nothing between them.
    e.pedido.pasta = disco.path() + QLatin1Char('/');
    e.pedido.arquivos = {QStringLiteral("contrato.json"), QStringLiteral("obra_inicio.json")};
    // The earlier contract has number 14 and value 1520.35, neither of which is in the seed
    // (5000.00), so a rewritten file cannot pass for the earlier one.
    const QByteArray contrato = "[\r\n    {\r\n        \"numero_contrato\":\"14\",\r\n        \"valor\":1520.35\r\n    }\r\n]\r\n";
    const QByteArray obra = "[\r\n    {\r\n        \"codigo_obra\":\"7\"\r\n    }\r\n]\r\n";
    // Both earlier files carry the exact names this run will use, and are written before the disk
    // is filled, since afterwards there is no room for them.
    vesko::test::grava(disco.filePath(prefixo + QStringLiteral("contrato.json")), contrato);
    vesko::test::grava(disco.filePath(prefixo + QStringLiteral("obra_inicio.json")), obra);
    disco.enche();

    const vesko::test::SincRunResult r = vesko::test::executaContrata(e.pedido, e.conexao);
    // The error has to name the final path of the contract file, the first of the two requested,
    // and not some working file.
    EXPECT_EQ(r.erroInesperado,
              QStringLiteral("Não foi possível gravar o arquivo \"%1\": não há espaço livre no disco.")
                  .arg(e.pedido.pasta + prefixo + QStringLiteral("contrato.json")));
    EXPECT_FALSE(r.mensagens.contains(QStringLiteral("Arquivos Gerados Com Sucesso!"))) << r.mensagens.join('\n').toStdString();
    EXPECT_EQ(vesko::test::conteudo(disco.filePath(prefixo + QStringLiteral("contrato.json"))), contrato);
    // The exact list of names would show any partial or temporary file left beside the two earlier
    // ones.
    EXPECT_EQ(vesko::test::arquivosDe(disco.path()),
              QStringList({prefixo + QStringLiteral("contrato.json"), prefixo + QStringLiteral("obra_inicio.json")}));

    // With the space back: the contract file is replaced whole; the works layout has no rows in the
    // period and its earlier file stays untouched.
    disco.esvazia();
    // The same request again: only the free space differs, so the failed run must not have left
    // anything that hinders the next one.
    const vesko::test::SincRunResult depois = vesko::test::executaContrata(e.pedido, e.conexao);
    EXPECT_EQ(depois.erroInesperado, QString());
    EXPECT_EQ(depois.mensagens.value(depois.mensagens.size() - 1), QStringLiteral("Arquivos Gerados Com Sucesso!"));
    // Only the fact that the content changed is checked here, not the new content itself.
    EXPECT_NE(vesko::test::conteudo(disco.filePath(prefixo + QStringLiteral("contrato.json"))), contrato);
    EXPECT_EQ(vesko::test::conteudo(disco.filePath(prefixo + QStringLiteral("obra_inicio.json"))), obra);
}

} // namespace
