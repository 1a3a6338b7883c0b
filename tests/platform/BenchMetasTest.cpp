#include "bench/Metas.h"

#include <gtest/gtest.h>

// A benchmark's goal line must read as it was judged: a figure over its limit never shows only the
// digits that make it look equal to the limit.
TEST(BenchMetas, AFigureOverItsLimitIsPrintedWithTheDigitsThatShowIt) {
    struct Caso {
        double valor, limite;
        int casas;
        const char *esperado;
    };
    const Caso casos[] = {
        {1.2, 1.2, 2, " (goal: at most 1.20)"},
        {1.196, 1.2, 2, " (goal: at most 1.20)"},
        {1.204, 1.2, 2, " (goal: at most 1.20) EXCEEDED: 1.204"},
        {1.2004, 1.2, 2, " (goal: at most 1.20) EXCEEDED: 1.2004"},
        {1.21, 1.2, 2, " (goal: at most 1.20) EXCEEDED"},
        {5.4, 5, 0, " (goal: at most 5) EXCEEDED: 5.4"},
        {6, 5, 0, " (goal: at most 5) EXCEEDED"},
        {64.2, 80, 0, " (goal: at most 80)"},
    };
    Metas m;
    int cumpridas = 0;
    for (const Caso &c : casos) {
        EXPECT_EQ(m.noMaximo(c.valor, c.limite, c.casas).toStdString(), c.esperado) << c.valor << " / " << c.limite;
        cumpridas += c.valor <= c.limite ? 1 : 0;
    }
    EXPECT_EQ(m.total(), int(std::size(casos)));
    EXPECT_EQ(m.cumpridas(), cumpridas);
}
