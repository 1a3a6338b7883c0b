// Values left empty that a file would otherwise leave out unsaid, each on its year's small fixture
// (the one the hostile databases start from): a revenue ficha stored without its kind, and journal
// lines of an account the court's chart does not hold.
#include "sinc/SincTestSupport.h"
#include "sinc/writer/SincLayouts.h"
#include "support/SincHeadlessRun.h"
#include "support/hostil/BancoHostil.h"

#include "platform/data/TFDConnection.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class Lacunas : public sinctest::Installation {
protected:
    vesko::test::SincRunResult gera(int ano, const QString &alteracao, const QString &writer,
                                    bool consolidado = false) {
        vesko::test::TestDatabase::Options o;
        o.seedSql = vesko::test::hostil::fixtureDoAno(ano) + alteracao;
        banco.reset();
        banco = std::make_unique<vesko::test::TestDatabase>(o);
        QDir(outDir).removeRecursively();
        QDir().mkpath(outDir);
        banco->detach();
        RegistraLayoutsSinc();
        vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
        conexao.Params() = banco->settings();
        vesko::test::SincRunRequest pedido;
        pedido.ano = ano;
        pedido.bimestre = 1;
        pedido.grupo = QStringLiteral("1");
        pedido.consolidado = consolidado;
        pedido.layouts = {writer};
        pedido.pasta = outDir;
        pedido.dados = ano == 2021;
        pedido.hoje = QDate(ano, 12, 31);
        return vesko::test::executaSinc(pedido, conexao);
    }
    static QStringList erros(const vesko::test::SincRunResult &r) {
        QStringList out;
        for (const SincErrorRow &e : r.erros)
            out << e.TIPO + QStringLiteral(" | ") + e.ID + QStringLiteral(" | ") + e.ERRO;
        return out;
    }
    static int estado(const vesko::test::SincRunResult &r, const QString &arquivo) {
        for (const auto &s : r.status)
            if (s.arquivo.endsWith(arquivo))
                return s.codigo;
        return -1;
    }
    QByteArray arquivo(const QString &nome) const {
        for (const QString &a : QDir(outDir).entryList(QDir::Files))
            if (a.endsWith(nome)) {
                QFile f(outDir + u'/' + a);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }
        return {};
    }
    std::unique_ptr<vesko::test::TestDatabase> banco;
};

// A budget revenue ficha of group 1 with receipts in the first bimester, stored without its kind:
// the database's sum reads it as budget revenue and no extra-budget file reads it. Every year's
// budget revenue names it and is refused (2022 through the 2023 statement).
TEST_F(Lacunas, ARevenueFichaWithoutItsKindIsNamedAndRefusesTheBudgetRevenueOfEveryYear) {
    struct Caso {
        int ano;
        const char *vazio;
    };
    for (const Caso &c :
         {Caso{2021, "NULL"}, Caso{2022, "' '"}, Caso{2023, "NULL"}, Caso{2024, "' '"}, Caso{2025, "NULL"}}) {
        SCOPED_TRACE(c.ano);
        const QString chave = c.ano >= 2025 ? QStringLiteral("PK_RECDIS") : QStringLiteral("FICHA");
        const QString linha =
            c.ano >= 2025 ? QStringLiteral("A.FK_FICHA = R.PK_RECDIS") : QStringLiteral("A.FICHA = R.FICHA");
        const QString sem =
            QStringLiteral(
                "UPDATE RECDIS SET EXTRA = %1 WHERE %2 = (SELECT MIN(R.%2) FROM RECDIS R WHERE R.EXTRA ="
                " 'N' AND SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510' AND R.EMPRESA IN (SELECT EMPRESA FROM"
                " TABEMPREL WHERE GRUPO = 1) AND EXISTS (SELECT 1 FROM RECEIT A WHERE %3 AND A.VAREC > 0"
                " AND CAST(A.DTLAN AS DATE) BETWEEN DATE '%4-01-01' AND DATE '%4-02-28'));")
                .arg(QLatin1String(c.vazio), chave, linha, QString::number(c.ano));
        const vesko::test::SincRunResult r = gera(c.ano, sem, QStringLiteral("GeraReceitaOrcamentaria"));
        EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
        bool nomeada = false;
        for (const QString &e : erros(r))
            nomeada |= e.contains(QStringLiteral("Tipo da ficha de receita (EXTRA) não informado: ficha "));
        EXPECT_TRUE(nomeada) << erros(r).join(u'\n').toStdString();
        EXPECT_EQ(estado(r, QStringLiteral("receita_orcamentaria.xml")), 0);
    }
}

// 2021's revenue estimate of an entity without court code, and of a revenue row of no registered
// entity (the consolidated run reads every row): named once, the file refused, never 000000000.
TEST_F(Lacunas, A2021RevenueEstimateWithoutItsEntitysCourtCodeIsNamed) {
    for (const char *alteracao : {"UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 1;",
                                  "UPDATE RECORC SET EMPRESA = 99 WHERE EMPRESA = 1;"}) {
        SCOPED_TRACE(alteracao);
        const vesko::test::SincRunResult r =
            gera(2021, QLatin1String(alteracao), QStringLiteral("GeraReceitaPrevista"), true);
        EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
        EXPECT_EQ(erros(r), QStringList{QStringLiteral(
                                "RECEITA PREVISTA | Sem informação para <codUG> | Registrar Código"
                                " da Entidade TCE")});
        EXPECT_EQ(estado(r, QStringLiteral("receita_prevista.xml")), 0);
    }
}

// Journal lines of group 1 on an account the court's chart does not hold (999999999), and from 2024
// on one the chart holds without its matrix row (999999998): every year names the account and
// refuses the file, since a balance without the account's lines would misstate the entity's accounts.
TEST_F(Lacunas, JournalLinesOfAnAccountOutsideTheCourtsChartAreNamed) {
    struct Caso {
        int ano;
        const char *conta;
        const char *tabela;
        int estado;
    };
    for (const Caso &c :
         {Caso{2022, "999999999", "CONPLA_TCE", 0}, Caso{2023, "999999999", "CONPLA_TCE", 0},
          Caso{2024, "999999998", "CONPLA_TCE_MATRIZ", 0}, Caso{2025, "999999999", "CONPLA_TCE", 0},
          Caso{2025, "999999998", "CONPLA_TCE_MATRIZ", 0}}) {
        SCOPED_TRACE(std::to_string(c.ano) + " " + c.conta);
        const QString conta = QLatin1String(c.conta);
        QString sql;
        if (conta == u"999999998")
            sql += QStringLiteral(
                "INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG)"
                " VALUES (999998, '999999998', 'D', 'F', 1);");
        // Two lines in January, one of them the year's opening, each on one side.
        sql +=
            QStringLiteral(
                "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) SELECT 999991,"
                " '%1', MIN(EMPRESA), DATE '%2-01-01', 1, 999999999.99, NULL FROM TABEMPREL WHERE GRUPO = 1;"
                "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) SELECT 999992,"
                " '%1', MIN(EMPRESA), DATE '%2-01-20', 20, NULL, 150.00 FROM TABEMPREL WHERE GRUPO = 1;")
                .arg(conta, QString::number(c.ano));
        const vesko::test::SincRunResult r = gera(c.ano, sql, QStringLiteral("GeraBalancete"));
        EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
        EXPECT_TRUE(erros(r).contains(
            QStringLiteral("BALANCETE | Conta %1 | Conta do lançamento contábil não encontrada no"
                           " plano de contas do Tribunal (%2): %1")
                .arg(conta, QLatin1String(c.tabela))))
            << erros(r).join(u'\n').toStdString();
        EXPECT_EQ(estado(r, QStringLiteral("balancete.xml")), c.estado);
    }
}

} // namespace

// From 2023 the commitment and liquidation files read nothing of the unit's organ, yet a
// commitment whose unit's organ is not registered used to fall out of both files unsaid (the organ
// joined as a condition): every commitment of the bimester went missing. Now each is named and
// the file refused.
TEST_F(Lacunas, ACommitmentWhoseUnitsOrganIsNotRegisteredIsNamedInTheCommitmentAndLiquidationFiles) {
    for (const int ano : {2023, 2024, 2025}) {
        // Up to 2024 the organ is found by the ficha's power and organ codes, from 2025 by the unit's key.
        const QString semOrgao = ano >= 2025 ? QStringLiteral("UPDATE TABUNIDADE SET FK_TABORGAO = NULL;")
                                             : QStringLiteral("DELETE FROM TABORGAO;");
        for (const auto &[writer, arquivo] : {std::pair{"GeraEmpenho", "empenho.xml"},
                                              std::pair{"GeraLiquidacao", "liquidacao.xml"}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(ano).arg(QLatin1String(writer)).toStdString());
            const vesko::test::SincRunResult r = gera(ano, semOrgao, QLatin1String(writer));
            EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
            bool nomeado = false;
            for (const QString &e : erros(r))
                nomeado |= e.contains(QStringLiteral("Órgão da unidade orçamentária do empenho não cadastrado: "));
            EXPECT_TRUE(nomeado) << erros(r).join(u'\n').toStdString();
            EXPECT_EQ(estado(r, QLatin1String(arquivo)), 0);
        }
    }
}
