/*
 * Exercises the checks made before a report runs: the required entity and period, and whether a
 * from-to range is complete enough to filter.
 */
#include "shell/reports/ParametrosRelatorio.h"

#include <gtest/gtest.h>

namespace {

TEST(ParametrosRelatorio, EntityThenPeriodAreRequired) {
    // The second row lacks everything and still names the entity, so that check comes first. A
    // missing final date, here a date mask without digits, sends the focus to the initial date.
    const struct {
        const char *entidade, *ini, *fim, *mensagem;
        CampoParametro foco;
    } casos[] = {
        {"", "01/01/2025", "31/01/2025", "Entidade Obrigatória !", CampoParametro::Entidade},
        {"  ", "", "", "Entidade Obrigatória !", CampoParametro::Entidade},
        {"1", "", "31/01/2025", "Período Obrigatório !", CampoParametro::DataInicial},
        {"1", "01/01/2025", "  /  /    ", "Período Obrigatório !", CampoParametro::DataInicial},
        {"1", "01/01/2025", "31/01/2025", "", CampoParametro::Nenhum},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        const VerificacaoParametros v = VerificaParametrosRelatorio(
            QString::fromUtf8(c.entidade), QString::fromUtf8(c.ini), QString::fromUtf8(c.fim));
        EXPECT_EQ(v.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(v.foco, c.foco);
    }
}

TEST(ParametrosRelatorio, ARangeFiltersOnlyWithBothBounds) {
    EXPECT_TRUE(FaixaInformada(QStringLiteral("10"), QStringLiteral("20")));
    EXPECT_FALSE(FaixaInformada(QStringLiteral("10"), QString()));
    EXPECT_FALSE(FaixaInformada(QString(), QStringLiteral("20")));
    // A bound holding just a space counts as not given.
    EXPECT_FALSE(FaixaInformada(QStringLiteral(" "), QStringLiteral("20")));
    EXPECT_FALSE(FaixaInformada(QString(), QString()));
}

} // namespace
