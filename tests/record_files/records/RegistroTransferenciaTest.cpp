// Record 14 against lines written by hand from the transfer layout: a group run, a run of one
// entity and of all entities, option 6, and 2018's two kinds.
#include "record_files/records/RegistroTransferencia.h"

#include "record_files/RecordFilesTestSupport.h"
#include "support/FakeDialogService.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using recordtest::linha;
using registrotransferencia::Conta;

namespace {

// Accounts of entity 1: 10 a bank account (3112), 11 the cash (3111, bank "000"), 12 an
// investment (3114 on 111115002); 20 of entity 2; 40 and 41 of entity 4, outside the group and
// without its court code. Between accounts: 1 a withdrawal to the cash, 2 an investment, 3 of
// entity 4. Between entities: 1 the câmara's share, 2 its return (negative, "D"), 3 to entity 4.
const char *kSeed = R"(
UPDATE TABEMPRESA SET CODAUDESP = '5001', COD_TCE = '9001' WHERE EMPRESA = 1;
UPDATE TABEMPRESA SET CODAUDESP = '5002' WHERE EMPRESA = 2;
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, DV_CONTA_XML, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA)
VALUES (10, 1, '001', '10-1', '0010', '1', '1000', '0', 1, 2);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, AGENCIA_XML, CONTA_XML, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA)
VALUES (11, 1, '000', '11-1', '0011', '1100', 1, 2);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, AGENCIA_XML, CONTA_XML, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA)
VALUES (12, 1, '104', '12-1', '0012', '1200', 2, 1);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, AGENCIA_XML, CONTA_XML, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA)
VALUES (20, 2, '001', '20-1', '0020', '2000', 1, 2);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, AGENCIA_XML, CONTA_XML, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA)
VALUES (40, 4, '001', '40-1', '0040', '4000', 1, 2);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, AGENCIA_XML, CONTA_XML, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA)
VALUES (41, 4, '001', '41-1', '0041', '4100', 1, 2);
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_QUVA, BALCO_TCE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
VALUES (10, 1, '31120001', '111110100', '2', '02', '3', '4');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_QUVA) VALUES (11, 1, '31110001');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_QUVA, BALCO_TCE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
VALUES (12, 1, '31140001', '111115002', '1', '1', '1', '1');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_QUVA) VALUES (20, 1, '31120002');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_QUVA) VALUES (40, 1, '31120004');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_QUVA) VALUES (41, 1, '31120004');
INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, DTLAN, VALOR, NOME, LIQ_TCE, EMP_TCE)
VALUES (1, 10, 1, 11, 1, DATE '2019-03-10', 100, 'SAQUE', 'LQ1900010001', 'NE1900000001');
INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, DTLAN, VALOR, NOME)
VALUES (2, 10, 1, 12, 1, DATE '2019-03-11', 25.5, 'APLICACAO');
INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, DTLAN, VALOR, NOME)
VALUES (3, 40, 1, 41, 1, DATE '2019-03-11', 9, 'OUTRA');
INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADORIGEM,
                            CONTADESTINO, CONTADDESTINO, DTLAN, VALOR, HISTO)
VALUES (1, 1, 1, 2, 10, 1, 20, 1, DATE '2019-03-12', 500, 'DUODECIMO');
INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADORIGEM,
                            CONTADESTINO, CONTADDESTINO, DTLAN, VALOR, HISTO, TIPODEVOLUCAO)
VALUES (2, 2, 2, 1, 20, 1, 10, 1, DATE '2019-03-15', -30, 'DEVOLUCAO', 'D');
INSERT INTO TRANSFENTIDADE (PK_TRANSFENTIDADE, TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADORIGEM,
                            CONTADESTINO, CONTADDESTINO, DTLAN, VALOR, HISTO)
VALUES (3, 3, 1, 4, 10, 1, 40, 1, DATE '2019-03-20', 70, 'EXTERNA');
)";

const QString kLogUnidade = QStringLiteral(
    "Código da Entidade TCE / Completar o campo Código da Entidade TCE no Zadiva > Cad.Auxiliares > Entidades Contábeis.");

recordtest::Saida executa(const QString &seed, int ano, const QString &fonte, int grupo, const QString &entidade,
                          QList<int> entidades, bool tipoConta = false, int porEntidade = 0) {
    recordtest::Base base(QString::fromUtf8(recordtest::kEntidades) + seed);
    return recordtest::executaFonte(
        base.conexao, ano, fonte, porEntidade, QDate(ano, 3, 1), QDate(ano, 3, 31),
        [&](TDmGeraArquivos &dm) { dm.chkTipoContaDet = tipoConta; },
        [&](ContextoRegistros &ctx) {
            ctx.grupo = grupo;
            ctx.entidadeExecucao = entidade;
            ctx.entidades = entidades;
        });
}

void confere(const recordtest::Saida &s, const QStringList &e) {
    ASSERT_EQ(s.linhas.size(), e.size()) << s.linhas.join('\n').toStdString();
    for (int i = 0; i < e.size(); ++i)
        EXPECT_EQ(s.linhas[i].toStdString(), e[i].toStdString()) << "line " << i + 1;
}

// The log of the group's transfers with `mais` typed on the seed: in 2019 the reading of the run's
// transfers, in 2018 that of each entity's transfers between accounts.
QStringList logEntreContas(const QString &mais, int ano) {
    QString seed = QString::fromUtf8(kSeed) + mais;
    seed.replace(QStringLiteral("DATE '2019-"), QStringLiteral("DATE '%1-").arg(ano));
    return (ano == 2019 ? executa(seed, ano, fontes::Transferencia, 1, "1", {1, 2, 3})
                        : executa(seed, ano, fontes::TransferenciaA, 1, "1", {1, 2, 3}, false, 1))
        .log;
}

TEST(RegistroTransferencia, GroupRunInTheCourtsOrder) {
    for (const bool tipoConta : {false, true}) {
        SCOPED_TRACE(tipoConta);
        const auto s = executa(QString::fromUtf8(kSeed), 2019, fontes::Transferencia, 1, "1", {1, 2, 3}, tipoConta);
        // Option 6 classifies the investment account as 2 with movement 2.
        const QString movAplicacao = tipoConta ? "2" : "1";
        confere(s, {
                       // bank rule 1 (3112 to the cash "000"): kind 3, first, with its liquidation and commitment
                       linha({"14", "TRANSF1910000001", "5001", "10/03/2019", "3", "F", "", "", "", "001", "00101", "10000",
                              "1001", "1", "2", "1001", "000", "0011", "1100", "1001", "1", "2", "LQ1900010001",
                              "NE1900000001", "", "", "0.0.00.000000", "", "4", "100,00", "SAQUE"}),
                       // bank rule 3 (destination not of type 1): kind 5, order 4, investment kind 4
                       linha({"14", "TRANSF1910000002", "5001", "11/03/2019", "5", "F", "", "", "", "001", "00101", "10000",
                              "1001", "1", "2", "1001", "104", "0012", "1200", "1001", "2", movAplicacao, "", "", "", "",
                              "1.1.01.000001", "4", "4", "25,50", "APLICACAO"}),
                       // out of the run's entity (order 6), by date
                       linha({"14", "TRANSF1920000001", "5001", "12/03/2019", "8", "F", "", "", "", "001", "00101", "10000",
                              "1001", "1", "2", "5002", "001", "0020", "2000", "1001", "1", "2", "", "", "", "",
                              "0.0.00.000000", "", "4", "500,00", "DUODECIMO"}),
                       linha({"14", "TRANSF1920000003", "5001", "20/03/2019", "7", "F", "", "1", "", "001", "00101", "10000",
                              "1001", "1", "2", "", "001", "0040", "4000", "1001", "1", "2", "", "", "", "",
                              "0.0.00.000000", "", "4", "70,00", "EXTERNA"}),
                       // the return to the run's entity: kind 9, the accounts swapped, order 7, the amount unsigned
                       linha({"14", "TRANSF1920000002", "5001", "15/03/2019", "9", "F", "", "", "", "001", "00101", "10000",
                              "5001", "1", "2", "1001", "001", "0020", "2000", "1001", "1", "2", "", "", "", "",
                              "2.2.03.000004", "", "4", "30", "DEVOLUCAO"}),
                   });
        EXPECT_EQ(s.log, QStringList{kLogUnidade});
        EXPECT_EQ(s.resumo, QStringList{"014|665,5|5"});
    }
}

TEST(RegistroTransferencia, OneEntityAndAllEntities) {
    const auto umaEntidade = executa(QString::fromUtf8(kSeed).replace(QStringLiteral("DATE '2019-"), QStringLiteral("DATE '2020-")), 2020,
                                     fontes::Transferencia, 0, "1", {1});
    ASSERT_EQ(umaEntidade.linhas.size(), 5);
    // Out of the entity to any other is kind 8 in a run of one entity.
    EXPECT_EQ(umaEntidade.linhas[3].toStdString(),
              linha({"14", "TRANSF2020000003", "5001", "20/03/2020", "8", "F", "", "", "", "001", "00101", "10000", "1001",
                     "1", "2", "", "001", "0040", "4000", "1001", "1", "2", "", "", "", "", "0.0.00.000000", "", "4",
                     "70,00", "EXTERNA"})
                  .toStdString());
    const auto todas = executa(QString::fromUtf8(kSeed), 2019, fontes::Transferencia, 2, "", {1, 2, 3, 4});
    QStringList ids;
    for (const QString &l : todas.linhas)
        ids << l.section(u'|', 1, 1) + u' ' + l.section(u'|', 4, 4);
    // The accounts of entity 4 are listed only when the run takes every entity.
    EXPECT_EQ(ids, (QStringList{"TRANSF1910000001 3", "TRANSF1910000002 5", "TRANSF1910000003 7", "TRANSF1920000001 8",
                                "TRANSF1920000002 9", "TRANSF1920000003 7"}));
}

TEST(RegistroTransferencia, The2018KindsWithTheirOwnSummaryCodes) {
    const QString seed = QString::fromUtf8(kSeed).replace(QStringLiteral("DATE '2019-"), QStringLiteral("DATE '2018-"));
    const auto a = executa(seed, 2018, fontes::TransferenciaA, 1, "1", {1, 2, 3}, false, 1);
    confere(a, {
                   linha({"14", "TRANSF1810000001", "5001", "10/03/2018", "3", "F", "", "", "", "001", "00101", "10000",
                          "1001", "1", "2", "1001", "000", "0011", "1100", "1001", "1", "2", "LQ1900010001",
                          "NE1900000001", "", "", "0.0.00.000000", "", "4", "100,00", "SAQUE"}),
                   linha({"14", "TRANSF1810000002", "5001", "11/03/2018", "5", "F", "", "", "", "001", "00101", "10000",
                          "1001", "1", "2", "1001", "104", "0012", "1200", "1001", "2", "1", "", "", "", "",
                          "1.1.01.000001", "4", "4", "25,50", "APLICACAO"}),
               });
    EXPECT_EQ(a.resumo, QStringList{"014A|125,5|2"});
    const auto b = executa(seed, 2018, fontes::TransferenciaB, 1, "1", {1, 2, 3});
    // A group run names every transfer by the court code of the run's entity.
    confere(b, {
                   linha({"14", "TRANSF1820000001", "9001", "12/03/2018", "8", "F", "", "", "", "001", "10-1", "10", "5001",
                          "1", "2", "5002", "001", "20-1", "20", "5002", "1", "2", "", "", "", "", "0.0.00.000000", "",
                          "4", "500,00", "DUODECIMO"}),
                   linha({"14", "TRANSF1820000002", "9001", "15/03/2018", "9", "F", "", "", "", "001", "20-1", "20", "5002",
                          "1", "2", "5001", "001", "10-1", "10", "5001", "1", "2", "", "", "", "", "2.2.03.000004", "",
                          "4", "-30,00", "DEVOLUCAO"}),
                   linha({"14", "TRANSF1820000003", "9001", "20/03/2018", "7", "F", "", "1", "", "001", "10-1", "10", "5001",
                          "1", "2", "", "001", "40-1", "40", "", "1", "2", "", "", "", "", "0.0.00.000000", "", "4",
                          "70,00", "EXTERNA"}),
               });
    EXPECT_EQ(b.log, QStringList{kLogUnidade});
    EXPECT_EQ(b.resumo, QStringList{"014B|540|3"});
}

// An account or its detail stored twice under one code (two databases merged, a row typed again):
// each transfer once, with the amounts and log of the accounts stored once, in every year's form.
TEST(RegistroTransferencia, AnAccountStoredTwiceWritesEachTransferOnce) {
    struct Caso {
        int ano;
        QString fonte;
        int grupo;
        QString entidade;
        QList<int> entidades;
        int porEntidade;
    };
    for (const Caso &c : {Caso{2019, fontes::Transferencia, 1, "1", {1, 2, 3}, 0},
                          Caso{2020, fontes::Transferencia, 0, "1", {1}, 0},
                          Caso{2019, fontes::Transferencia, 2, "", {1, 2, 3, 4}, 0},
                          Caso{2018, fontes::TransferenciaA, 1, "1", {1, 2, 3}, 1},
                          Caso{2018, fontes::TransferenciaB, 1, "1", {1, 2, 3}, 0}}) {
        SCOPED_TRACE(testing::Message() << c.ano << ' ' << c.fonte.toStdString() << " grupo " << c.grupo);
        const QString seed =
            QString::fromUtf8(kSeed).replace(QStringLiteral("DATE '2019-"), QStringLiteral("DATE '%1-").arg(c.ano));
        const QString copias = recordtest::copiasDosCadastros(seed, {"DESCON", "DESCON_DETALHE"});
        ASSERT_EQ(copias.count(QStringLiteral("INSERT INTO")), 12);
        const auto gera = [&](const QString &s) {
            return executa(s, c.ano, c.fonte, c.grupo, c.entidade, c.entidades, false, c.porEntidade);
        };
        const recordtest::Saida a = gera(seed);
        const recordtest::Saida b = gera(seed + copias);
        ASSERT_FALSE(a.linhas.isEmpty());
        EXPECT_EQ(b.linhas.join('\n').toStdString(), a.linhas.join('\n').toStdString());
        EXPECT_EQ(b.resumo.join('\n').toStdString(), a.resumo.join('\n').toStdString());
        EXPECT_EQ(b.log.join('\n').toStdString(), a.log.join('\n').toStdString());
    }
}

TEST(RegistroTransferencia, BankRulesInvestmentKindAndField27) {
    auto c = [](const char *tipo, const char *quva, const char *tce, const char *banco) {
        return Conta{tipo, "", quva, tce, banco};
    };
    using registrotransferencia::RegraBanco;
    EXPECT_EQ(RegraBanco(c("1", "31120001", "", "001"), c("1", "31110001", "", "000")), 1);
    EXPECT_EQ(RegraBanco(c("1", "31110001", "", "001"), c("1", "31120001", "", "000")), 2);
    EXPECT_EQ(RegraBanco(c("1", "31120001", "", "001"), c("2", "31120002", "", "001")), 3);
    EXPECT_EQ(RegraBanco(c("1", "31120001", "", "001"), c("1", "31140002", "", "001")), 3);
    EXPECT_EQ(RegraBanco(c("4", "31120001", "", "001"), c("1", "31120002", "", "001")), 4);
    EXPECT_EQ(RegraBanco(c("1", "31120001", "", "001"), c("1", "31120002", "", "001")), 0);
    using registrotransferencia::TipoAplicacao;
    EXPECT_EQ(TipoAplicacao(c("1", "", "", ""), c("3", "", "", "")), "1");
    EXPECT_EQ(TipoAplicacao(c("1", "", "111115004", ""), c("1", "", "", "")), "1");
    EXPECT_EQ(TipoAplicacao(c("5", "", "", ""), c("1", "", "", "")), "2");
    EXPECT_EQ(TipoAplicacao(c("1", "", "", ""), c("1", "", "114111501", "")), "2");
    EXPECT_EQ(TipoAplicacao(c("1", "31140009", "111115009", ""), c("1", "", "", "")), "3");
    EXPECT_EQ(TipoAplicacao(c("2", "", "", ""), c("1", "", "", "")), "4");
    EXPECT_EQ(TipoAplicacao(c("1", "", "", ""), c("1", "", "", "")), "");
    using registrotransferencia::Campo27;
    EXPECT_EQ(Campo27(5, "", "2"), "4");
    EXPECT_EQ(Campo27(6, " 3 ", "2"), "3");
    EXPECT_EQ(Campo27(5, "", "3"), "1");
    EXPECT_EQ(Campo27(5, "", "6"), "2");
    EXPECT_EQ(Campo27(5, "", "7"), "3");
    EXPECT_EQ(Campo27(5, "", "1"), "");
    EXPECT_EQ(Campo27(3, "1", "2"), "");
    using registrotransferencia::Forma;
    using registrotransferencia::TipoEntreEntidades;
    EXPECT_EQ(TipoEntreEntidades(Forma::Grupo, 1, 1, 2, true, false, false), 8);
    EXPECT_EQ(TipoEntreEntidades(Forma::Todas, 0, 2, 1, false, false, true), 9);
    EXPECT_EQ(TipoEntreEntidades(Forma::Grupo, 0, 1, 3, true, false, false), 7);
    EXPECT_EQ(TipoEntreEntidades(Forma::Entidade, 2, 1, 2, true, false, false), 4);
    EXPECT_EQ(TipoEntreEntidades(Forma::Entidade, 0, 3, 3, false, true, false), 11);
    EXPECT_TRUE(registrotransferencia::Retorno(1, 2, true, "D"));
    EXPECT_FALSE(registrotransferencia::Retorno(1, 2, false, "D"));
    EXPECT_EQ(registrotransferencia::Ordem(false, 0, false, false, false), 5);
    EXPECT_EQ(registrotransferencia::Ordem(true, 4, false, false, false), 3);
    EXPECT_EQ(registrotransferencia::Ordem(true, 0, false, false, false), 8);
}

// Each entity numbers its transfers: transfer 1 between the accounts of the câmara is a transfer of
// its own beside the town hall's transfer 1. Transfer 2 typed on a second row to another account is
// not sent as one line of both amounts to the first row's account: it is named and the file kept
// back, while a transfer split over rows of the same accounts stays one line of their sum.
TEST(RegistroTransferencia, ANumberOfTwoEntitiesIsTwoTransfersAndRowsOnOtherAccountsAreNamed) {
    const QString contasDaCamara = QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, AGENCIA_XML, CONTA_XML, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA) "
        "VALUES (21, 2, '000', '21-1', '0021', '2100', 1, 2);"
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_QUVA) VALUES (21, 1, '31110002');"
        "INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, DTLAN, VALOR, NOME) "
        "VALUES (1, 20, 1, 21, 1, DATE '2019-03-13', 40, 'SAQUE DA CAMARA');"
        "INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, DTLAN, VALOR, NOME) "
        "VALUES (1, 20, 1, 21, 1, DATE '2019-03-13', 2, 'SAQUE DA CAMARA');");
    const QString outraConta = QStringLiteral(
        "INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, DTLAN, VALOR, NOME) "
        "VALUES (2, 10, 1, 11, 1, DATE '2019-03-11', 10, 'APLICACAO');");
    const auto s = executa(QString::fromUtf8(kSeed) + contasDaCamara, 2019, fontes::Transferencia, 1, "1", {1, 2, 3});
    QStringList linhas;
    for (const QString &l : s.linhas)
        if (l.section(u'|', 1, 1).startsWith(QLatin1String("TRANSF191")))
            linhas << l.section(u'|', 1, 2) + u'|' + l.section(u'|', -2, -2);
    EXPECT_EQ(linhas, (QStringList{"TRANSF1910000001|5001|100,00", "TRANSF1910000001|5002|42,00",
                                   "TRANSF1910000002|5001|25,50"}))
        << s.linhas.join(u'\n').toStdString();
    EXPECT_FALSE(s.log.join(u'\n').contains(QStringLiteral("contas de origem ou de destino diferentes")));

    // 2018 writes its transfers between accounts per entity, with the same reading of their rows.
    for (const int ano : {2019, 2018}) {
        SCOPED_TRACE(ano);
        const QStringList log = logEntreContas(outraConta, ano);
        EXPECT_TRUE(log.contains(QStringLiteral(
            "Transferência: 2 / Linhas da transferência com contas de origem ou de destino diferentes. Lance cada "
            "transferência com o seu número no módulo Zadiva: Conta Corrente, Transferências")))
            << log.join(u'\n').toStdString();
    }
}

// A unit whose treasury mark was left blank, registered before the treasury: it marks nothing, and
// the records keep the treasury's code.
TEST(RegistroTransferencia, ABlankTreasuryMarkMarksNothing) {
    const auto antes = executa(QString::fromUtf8(kSeed), 2019, fontes::Transferencia, 1, "1", {1, 2, 3});
    const auto depois = executa(QString::fromUtf8(kSeed) +
                                    QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, COD_TESOURO) "
                                                   "VALUES ('02', '02', '09', '020209', 'ANTIGA', ' ');"
                                                   "UPDATE TABUNIDADE SET PK_TABUNIDADE = -1 WHERE CODLO = '020209';"),
                                2019, fontes::Transferencia, 1, "1", {1, 2, 3});
    EXPECT_EQ(depois.linhas, antes.linhas);
    EXPECT_TRUE(antes.linhas.join(u'\n').contains(QStringLiteral("|1001|")));
}

// An account without its bank would send the transfer as another kind with its bank fields empty:
// it is named, in each year's reading of the transfers, and the file kept back.
TEST(RegistroTransferencia, AnAccountWithoutItsBankIsNamed) {
    for (const char *banco : {"NULL", "''", "'   '"}) {
        SCOPED_TRACE(banco);
        const QString semBanco = QStringLiteral("UPDATE DESCON SET BANCO = %1 WHERE CONTA = 11;").arg(QLatin1String(banco));
        for (const int ano : {2019, 2018}) {
            SCOPED_TRACE(ano);
            const QStringList log = logEntreContas(semBanco, ano);
            // From 2019 the branch and number are asked for with the bank.
            EXPECT_TRUE(log.contains(
                QStringLiteral("Transferência: 1 / Banco da conta bancária de destino da transferência (BANCO) não informado. "
                               "Informe o banco") +
                (ano == 2018 ? QString() : QStringLiteral(", a agência e o número")) +
                QStringLiteral(" no cadastro da conta bancária de destino, no módulo Zadiva")))
                << log.join(u'\n').toStdString();
        }
    }
}

// The run checks each transfer: without the destination entity the câmara's share would go as a
// transfer of another kind; a row without date belongs to no period and would be left out of every
// month's file (a transfer between entities, one between accounts, one row of two). Named, and the
// file kept back.
TEST(RegistroTransferencia, ATransferWithoutItsEntityOrDateIsNamedByTheRun) {
    const QString data = QStringLiteral("Data da transferência (DTLAN) não informado. Informe a data em todas as linhas "
                                        "da transferência no módulo Zadiva: Conta Corrente, Transferências");
    const struct {
        const char *muda;
        QString nomeado;
    } casos[] = {
        {"UPDATE TRANSFENTIDADE SET ENTIDADEDESTINO = NULL WHERE TRANSFENTIDADE = 1;",
         QStringLiteral("Transferência: 1 / Entidade de destino da transferência não informado. Informe o valor e as "
                        "contas em todas as linhas da transferência no módulo Zadiva: Conta Corrente, Transferências")},
        {"UPDATE TRANSFENTIDADE SET DTLAN = NULL WHERE TRANSFENTIDADE = 1;", QStringLiteral("Transferência: 1 / ") + data},
        {"UPDATE TRANSFERENCIA SET DTLAN = NULL WHERE NTRANSF = 2;", QStringLiteral("Transferência: 2 / ") + data},
        {"INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADORIGEM, CONTADESTINO, CONTADDESTINO, VALOR, NOME) "
         "VALUES (2, 10, 1, 12, 1, 4.5, 'APLICACAO');",
         QStringLiteral("Transferência: 2 / ") + data},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.muda);
        recordtest::Base base(QString::fromUtf8(recordtest::kEntidades) + QString::fromUtf8(kSeed) +
                              QString::fromUtf8(c.muda));
        RegistraArquivosRegistro();
        removeFontesRegistros();
        RegistraFontesArquivosRegistro();
        vesko::test::FakeDialogService dialogos;
        QTemporaryDir tmp;
        auto dm = TGeracaoFactory::GetInstanciaDmGeracao(2019, base.conexao);
        auto &g = static_cast<TDmGeraArquivos &>(*dm);
        EXPECT_FALSE(g.GeraCSVporEntidade(QDate(2019, 3, 1), QDate(2019, 3, 31), QStringLiteral("1"),
                                          tmp.filePath(QStringLiteral("r.csv")), 1));
        const QStringList log = recordtest::linhasLog(g);
        EXPECT_TRUE(log.contains(c.nomeado)) << log.join(u'\n').toStdString();
    }
}

} // namespace
