// The whole 2022 run of the 24 boxes through the 2022 generation routine and the program's own
// layout registration, on the five 2022 fixtures: group 1 in the first bimester and group 2 in the
// third, every file and the error list compared byte for byte with tests/sinc/golden/completo_2022_*
// (tests/sinc/golden/completo_2022.py says where each expected file comes from); and a movement
// without amount in the files of the last boxes.
#include "sinc/generator/SincYear.h"
#include "sinc/layouts_2022/Sinc2022TestSupport.h"
#include "sinc/writer/SincLayoutRegistry.h"

#include <gtest/gtest.h>

using vesko::test::SincRunResult;
using vesko::test::TestDatabase;

namespace {

struct Caso {
    int bimestre;
    const char *grupo;
    int arquivos;         // status rows: box 04 runs in the first bimester only
    const char *fim;      // the period's last day, the journal lock of the group's entities
    const char *travadas; // the entities so locked; the others keep no lock
};

const Caso kCasos[] = {
    {1, "1", 24, "2022-02-28", "1,3"},
    {3, "2", 23, "2022-06-30", "2,3"},
};

// The year's budget, expense, revenue and closing movements and the third bimester's.
QString sementeCompleta() {
    return sinc2022test::semente({"sinc2022_orcamento.sql", "sinc2022_despesa.sql", "sinc2022_receita.sql",
                                  "sinc2022_fechamento.sql", "sinc2022_bimestre3.sql"});
}

class Completo2022 : public sinc2022test::Geracao, public ::testing::WithParamInterface<Caso> {};
class SemValor2022 : public sinc2022test::Geracao {};

TEST_P(Completo2022, EveryBoxTickedWritesTheExpectedFilesAndErrorList) {
    const Caso c = GetParam();
    RegistraLayoutsSinc();
    QStringList todos;
    // A box without a registered writer would be skipped without a word.
    for (const SincLayoutBox &b : SincYear::sinc2022().boxes) {
        EXPECT_NE(LayoutRegistrado(2022, b.writer), nullptr) << b.writer.toStdString();
        todos << b.writer;
    }
    TestDatabase::Options o;
    o.seedSql = sementeCompleta();
    TestDatabase base(o);
    const SincRunResult r = vesko::test::geraEComparaGolden(
        base, pedido(todos, c.bimestre, QLatin1String(c.grupo)),
        QStringLiteral("completo_2022_b%1_g%2").arg(c.bimestre).arg(QLatin1String(c.grupo)));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    EXPECT_TRUE(r.layoutsAusentes.isEmpty()) << r.layoutsAusentes.join(',').toStdString();
    EXPECT_EQ(r.status.size(), c.arquivos) << vesko::test::descreve(r).toStdString();
    EXPECT_EQ(r.mensagens.value(r.mensagens.size() - 1),
              QStringLiteral("Arquivos Gerados Com Erro, Clique em Imprimir Erros para Conferir!"));
    // The status label names each file as it is written, in the court's words, blanks included.
    QStringList rotulos;
    for (const QString &l : r.telaLog)
        if (l.startsWith(QStringLiteral("lblStatus text=")) && l.size() > 15)
            rotulos << l.mid(15);
    QStringList esperados = {"1. PLANEJAMENTO", "2. PROGRAMAS", "3. AÇÕES", "4. RECEITA PREVISTA ",
                             "5. UNIDADE ORÇAMENTÁRIA ", "6. DOTAÇÃO", "7. UNIDADE GESTORA ", "8. ORDENADOR DESPESA ",
                             "9. ATUALIZAÇÃO ORÇAMENTÁRIA", "10. EMPENHOS FOLHA", "11. EMPENHOS CONTRATO",
                             "12. EMPENHO OUTROS", " 13. LIQUIDAÇÃO FOLHA ", "14. LIQUIDAÇÃO OUTROS",
                             "15. PAGAMENTO FOLHA ", "16. PAGAMENTO OUTROS ", "17. RECEITA ORCAMENTÁRIA",
                             "18. Receita Extraorçamentária", "19. DESPESA EXTRAORÇAMENTÁRIA",
                             "20. PAGAMENTO EXTRAORÇAMENTÁRIO", "21. REPASSE", "22. CADASTRO CONVÊNIO ",
                             "23. RESTOS A PAGAR ", "24. BALANCETE "};
    if (c.bimestre != 1)
        esperados.removeAt(3);
    EXPECT_EQ(rotulos, esperados);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT LIST(EMPRESA) FROM (SELECT EMPRESA FROM TABEMPRESA WHERE "
                                         "TRAVADIARIO = '%1' ORDER BY EMPRESA)")
                              .arg(QLatin1String(c.fim)))
                  .toString(),
              QLatin1String(c.travadas));
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE TRAVADIARIO IS NOT NULL"))
                  .toInt64(),
              2);
}

// A nature, a bank account and its source, an agreement, a ficha, a creditor, an organ or the
// installation record stored twice is read once: no payment or agreement is written twice or with
// its amount doubled, so every file and the error list are the ones of the registers stored once.
TEST_F(SemValor2022, ARegisterRowStoredTwiceChangesNoFile) {
    RegistraLayoutsSinc();
    QStringList todos;
    for (const SincLayoutBox &b : SincYear::sinc2022().boxes)
        todos << b.writer;
    TestDatabase::Options o;
    o.seedSql = sementeCompleta();
    TestDatabase base(o);
    sinctest::duplicaCadastros(base);
    const SincRunResult r = vesko::test::geraEComparaGolden(base, pedido(todos, 1, QStringLiteral("1")),
                                                            QStringLiteral("completo_2022_b1_g1"));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bimestres, Completo2022, ::testing::ValuesIn(kCasos), [](const auto &info) {
    return "B" + std::to_string(info.param.bimestre) + "_G" + info.param.grupo;
});

} // namespace

namespace {

// An entry or movement stored without amount: its file is refused with an error row naming it, and
// the run goes on to its end.
TEST_F(SemValor2022, AMovementWithoutAmountRefusesItsFileAndNamesIt) {
    struct Caso {
        const char *sql;
        const char *writer;
        const char *arquivo;
        const char *erro;
    };
    const Caso casos[] = {
        {"UPDATE RECEIT SET VAREC = NULL WHERE NLANC = 6;", "GeraReceitaExtraorcamentaria",
         "receita_extraorcamentaria.xml",
         "18 RECEITA EXTRA | Ent. 1 / 6 | Valor do lançamento da receita extraorçamentária (VAREC) não "
         "informado"},
        {"UPDATE RATEIO_PAGAMENTO SET VALOR = NULL WHERE PK_RATEIO_PAGAMENTO = 21;",
         "GeraDespesaExtraorcamentaria", "despesa_extraorcamentaria.xml",
         "19 DESPESA EXTRA | Ent. 1 / 2021000123 | Valor do pagamento (VALOR) não informado"},
        {"UPDATE RATEIO_PAGAMENTO SET VALOR = NULL WHERE PK_RATEIO_PAGAMENTO = 23;",
         "GeraPagamentoExtraorcamentario", "pagamento_extraorcamentario.xml",
         "20 PAGAMENTO EXTRA | Ent. 1 / 2022000202 | Valor do pagamento (VALOR) não informado"},
        {"UPDATE TRANSFENTIDADE SET VALOR = NULL WHERE TRANSFENTIDADE = 1;", "GeraRepasse", "repasse.xml",
         "21 REPASSE | Repasse 1 | Valor do repasse (VALOR) não informado"},
        {"UPDATE DESPES SET VADEM = NULL WHERE PKEMP = 205;", "GeraRestosPagar", "restos_pagar.xml",
         "23 RESTOS A PAGAR | Ent. 1 / 2021000124 | Valor do resto a pagar (VADEM) não informado"},
    };
    for (const Caso &c : casos) {
        const SincRunResult r =
            executa(sinc2022test::semente({"sinc2022_orcamento.sql", "sinc2022_despesa.sql",
                                           "sinc2022_receita.sql", "sinc2022_fechamento.sql"}) +
                        QLatin1String(c.sql),
                    pedido({QLatin1String(c.writer)}));
        EXPECT_TRUE(r.erroInesperado.isEmpty()) << c.writer << ": " << r.erroInesperado.toStdString();
        EXPECT_EQ(sinc2022test::status(r, QLatin1String(c.arquivo)), 0) << c.writer;
        EXPECT_TRUE(sinc2022test::linhas(r).contains(QString::fromUtf8(c.erro)))
            << c.writer << ": " << sinc2022test::linhas(r).join(u'\n').toStdString();
    }
}

// A creditor document that fails its check digits is listed in the extra-budget files as in the
// commitment files; the files are kept.
TEST_F(SemValor2022, AnInvalidCreditorDocumentOfTheExtraBudgetFilesIsListed) {
    const SincRunResult r =
        executa(sinc2022test::semente({"sinc2022_orcamento.sql", "sinc2022_despesa.sql", "sinc2022_receita.sql",
                                       "sinc2022_fechamento.sql"}) +
                    QStringLiteral("UPDATE DESFOR SET INSMF = '12.345.678/0001-9X' WHERE CODIF IN (10, 11);"),
                pedido({QStringLiteral("GeraDespesaExtraorcamentaria"), QStringLiteral("GeraPagamentoExtraorcamentario")}));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    const QStringList rows = sinc2022test::linhas(r);
    for (const char *linha :
         {"19 DESPESA EXTRA | Ent. 1 / 2021000123 | CPF/CNPJ do credor/fornecedor inválido: 12.345.678/0001-9X (10)",
          "20 PAGAMENTO EXTRA | Ent. 1 / 2022000202 | CPF/CNPJ do credor/fornecedor inválido: 12.345.678/0001-9X (11)"})
        EXPECT_TRUE(rows.contains(QString::fromUtf8(linha))) << linha << "\n" << rows.join(u'\n').toStdString();
    EXPECT_EQ(sinc2022test::status(r, QStringLiteral("despesa_extraorcamentaria.xml")), 1);
    EXPECT_EQ(sinc2022test::status(r, QStringLiteral("pagamento_extraorcamentario.xml")), 1);
}

} // namespace
