#include "reports_in09/AnexosTestSupport.h"
#include "reports_in09/common/EmpenhosSeed.h"

#include "platform/db/StatementRecorder.h"
#include "reports_in09/common/ListagemEmpenhos.h"

using namespace vesko;

namespace {

class Listagem : public in09test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(xxvtest::kEmpenhos)); }
};

QStringList numeros(const QList<LinhaConsulta> &linhas) {
    QStringList out;
    for (const LinhaConsulta &l : linhas)
        out << l.value(QStringLiteral("NEMPG")).toString();
    return out;
}

const LinhaConsulta &linha(const QList<LinhaConsulta> &linhas, int nempg) {
    for (const LinhaConsulta &l : linhas)
        if (l.value(QStringLiteral("NEMPG")).toInt() == nempg)
            return l;
    static const LinhaConsulta vazia;
    ADD_FAILURE() << "no commitment " << nempg;
    return vazia;
}

QString valor(const LinhaConsulta &l, const char *campo) {
    return Valor(l.value(QString::fromLatin1(campo))).toString(2);
}

TEST_F(Listagem, KindFlagsMonthAndEntityChooseTheCommitments) {
    const struct {
        bool orc, restos, extra;
        int mes;
        const char *entidade;
        QStringList esperados;
    } casos[] = {
        {false, false, false, 3, "", {"41", "44", "45", "49", "46"}}, // none: every kind
        {true, false, false, 3, "", {"41", "49", "46"}},
        {false, true, false, 3, "", {"44"}},
        {false, false, true, 3, "", {"45"}},
        {true, true, true, 3, "", {"41", "44", "45", "49", "46"}},
        {false, false, false, 0, "", {"41", "44", "45", "49", "46", "47"}}, // the whole year
        {false, false, false, 3, "2", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.orc << c.restos << c.extra << " mes " << c.mes << " ent " << c.entidade);
        FiltroEmpenhos f;
        f.orcamentario = c.orc;
        f.restos = c.restos;
        f.extra = c.extra;
        f.mes = c.mes;
        f.entidade = QString::fromLatin1(c.entidade);
        EXPECT_EQ(numeros(ListagemEmpenhos(f).Le()), c.esperados);
    }
}

TEST_F(Listagem, AmountsSumTheRowsOfTheSamePeriodAndPayments) {
    FiltroEmpenhos marco;
    marco.mes = 3;
    const auto linhas = ListagemEmpenhos(marco).Le();
    // 41: the April reinforcement is of another month and does not count.
    const LinhaConsulta &l41 = linha(linhas, 41);
    EXPECT_EQ(valor(l41, "VADEM"), QStringLiteral("500.00"));
    EXPECT_EQ(valor(l41, "REFORCO"), QStringLiteral("100.00"));
    EXPECT_EQ(valor(l41, "VADEMANULADO"), QStringLiteral("30.00"));
    EXPECT_EQ(valor(l41, "VALIQ"), QStringLiteral("0.00"));
    EXPECT_EQ(valor(l41, "APAGAR"), QStringLiteral("570.00"));
    EXPECT_EQ(l41.value(QStringLiteral("NOME_ORGAO")).toString(), QStringLiteral("SECRETARIA DE SAÚDE"));
    EXPECT_EQ(l41.value(QStringLiteral("HISTORICO")).toString(), QStringLiteral("AQUISIÇÃO DE MATERIAL"));
    EXPECT_EQ(l41.value(QStringLiteral("FONTE")).toString(), QStringLiteral("_.__.__"));
    const LinhaConsulta &l46 = linha(linhas, 46);
    EXPECT_EQ(valor(l46, "VALIQ"), QStringLiteral("150.00"));
    EXPECT_EQ(valor(l46, "ALIQUIDAR"), QStringLiteral("50.00"));
    EXPECT_EQ(valor(l46, "VAPAG"), QStringLiteral("120.00"));
    EXPECT_EQ(valor(l46, "APAGAR"), QStringLiteral("80.00"));
    EXPECT_EQ(l46.value(QStringLiteral("ORDEMPAGAMENTO")).toInt(), 7);
    EXPECT_EQ(l46.value(QStringLiteral("CHEQUE")).toString(), QStringLiteral("000123"));
    // A payment through a discount account is paid but names no order or cheque.
    const LinhaConsulta &l49 = linha(linhas, 49);
    EXPECT_EQ(valor(l49, "APAGAR"), QStringLiteral("0.00"));
    EXPECT_TRUE(l49.value(QStringLiteral("CHEQUE")).isNull());

    FiltroEmpenhos ano;
    EXPECT_EQ(valor(linha(ListagemEmpenhos(ano).Le(), 41), "REFORCO"), QStringLiteral("125.00"));
}

TEST_F(Listagem, OrderAndGroupingFollowTheChoices) {
    EXPECT_EQ(ListagemEmpenhos::Ordem(-1, false), (QStringList{"DATAE", "NEMPG"}));
    EXPECT_EQ(ListagemEmpenhos::Ordem(0, false), (QStringList{"DATAE", "NEMPG"}));
    EXPECT_EQ(ListagemEmpenhos::Ordem(1, false), (QStringList{"NEMPG", "DATAE"}));
    EXPECT_EQ(ListagemEmpenhos::Ordem(1, true), (QStringList{"CODLO", "NEMPG", "DATAE"}));

    FiltroEmpenhos f;
    f.orcamentario = true;
    f.mes = 3;
    ListagemEmpenhos l(f);
    l.DefineOrdem(1, false);
    EXPECT_EQ(numeros(l.Le()), (QStringList{"41", "46", "49"}));
    l.DefineOrdem(0, true);
    EXPECT_EQ(numeros(l.Le()), (QStringList{"41", "49", "46"}));
}

// A vínculo that looks like an alias stays a value: the statement carries it only as a parameter, and
// the reinforcement and annulment of the same vínculo still count.
TEST_F(Listagem, TheVinculoIsBoundInEverySubQuery) {
    FiltroEmpenhos f;
    f.grupoVinculo = QStringLiteral("A.1");
    f.mes = 3;
    db::StatementRecorder gravador;
    const auto linhas = ListagemEmpenhos(f).Le();
    ASSERT_EQ(numeros(linhas), QStringList{QStringLiteral("41")});
    EXPECT_EQ(valor(linhas[0], "REFORCO"), QStringLiteral("100.00"));
    EXPECT_EQ(valor(linhas[0], "VADEMANULADO"), QStringLiteral("30.00"));
    const auto gravados = gravador.statements();
    ASSERT_EQ(gravados.size(), 1u);
    EXPECT_FALSE(gravados[0].sql.contains(QStringLiteral("A.1"))) << gravados[0].sql.toStdString();
    EXPECT_FALSE(gravados[0].sql.contains(QStringLiteral("Z.1")));
    EXPECT_GE(gravados[0].sql.count(QStringLiteral(":LE_VING")), 7);
    bool vinculado = false;
    for (const db::Value &v : gravados[0].values)
        vinculado = vinculado || v.toString() == QLatin1String("A.1");
    EXPECT_TRUE(vinculado);
}

} // namespace
