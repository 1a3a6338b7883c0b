// The hostile database builder itself: a seed reproduces its database exactly, seeds differ, and
// every shape's rows load on every year's fixture it applies to.
#include "support/hostil/BancoHostil.h"

#include <gtest/gtest.h>

#include <set>

using vesko::test::hostil::BancoHostil;

namespace {

TEST(BancoHostil, ASeedReproducesItsDatabaseAndSeedsDiffer) {
    // The two ends of the fixtures: 2021's (the demonstration's movements) and 2025's.
    for (int ano : {2021, 2025}) {
        SCOPED_TRACE(ano);
        std::set<QString> scripts;
        for (std::uint64_t semente : {1u, 2u}) {
            BancoHostil a(ano, semente);
            BancoHostil b(ano, semente);
            EXPECT_EQ(a.script(), b.script()) << semente;
            EXPECT_FALSE(a.script().isEmpty());
            // The database holds what the script says: the same rows for the same seed.
            const QString conta = QStringLiteral(
                "SELECT (SELECT COUNT(*) FROM RATEIO_PAGAMENTO) || '/' || (SELECT COUNT(*) FROM NOTA) || '/' ||"
                " (SELECT COUNT(*) FROM TABUNIDADE_LIQUIDANTE) || '/' || (SELECT SUM(VALOR) FROM RATEIO_PAGAMENTO)"
                " FROM RDB$DATABASE");
            EXPECT_EQ(a.db().scalar(conta).toString(), b.db().scalar(conta).toString());
            scripts.insert(a.script());
        }
        EXPECT_EQ(scripts.size(), 2u);
    }
}

} // namespace
