/*
 * Sorts extra-budget movements into the court's kinds by testing account prefixes in a fixed order
 * and returning at the first match. The functions read nothing but their arguments, and an account
 * that fits no prefix ends in the closing default.
 */
#include "sinc/layouts/revenue/SincCodigosExtra.h"

#include <QStringList>

namespace {

bool comeca(const QString &texto, std::initializer_list<const char *> prefixos) {
    for (const char *p : prefixos)
        if (texto.startsWith(QLatin1String(p)))
            return true;
    return false;
}

} // namespace

QString CodigoExtra(TabelaExtra tabela, const QString &BALCO_TCE, const QString &BALCO) {
    const QString &c = BALCO_TCE;
    if (comeca(c, {"218810102"}))
        return QStringLiteral("1");
    if (comeca(c, {"218820101"}))
        return QStringLiteral("2");
    if (comeca(c, {"218810104"}))
        return QStringLiteral("3");
    if (comeca(c, {"218810115", "218810199", "218820199"}))
        return QStringLiteral("5");
    // Tests BALCO, not the court's account, and comes before the deposits: with BALCO 32110 and
    // BALCO_TCE 218810401 the 2025 table gives "9", not "12".
    if (tabela != TabelaExtra::Receita2024 && BALCO.startsWith(QLatin1String("3211")))
        return QStringLiteral("9");
    if (tabela == TabelaExtra::Completa2025 ? comeca(c, {"2188102", "2188103", "2188104"})
                                            : comeca(c, {"2188104"}))
        return QStringLiteral("12");
    if (tabela == TabelaExtra::Completa2025 &&
        comeca(c, {"1138106", "1138108", "1138109", "1138199", "2188199"}))
        return QStringLiteral("13");
    if (tabela == TabelaExtra::Despesa2024 && comeca(c, {"1138108"}))
        return QStringLiteral("13");
    return QStringLiteral("4");
}

QString CodigoExtra2023(bool despesa, const QString &BALCO_ALOCACAO, const QString &BALCO_EXTRA) {
    if (despesa && BALCO_ALOCACAO.startsWith(QLatin1String("3211")))
        return QStringLiteral("RP");
    // An expense is tested here on BALCO_EXTRA, though "RP" looked at BALCO_ALOCACAO; for revenue
    // BALCO_EXTRA is ignored.
    if ((despesa ? BALCO_EXTRA : BALCO_ALOCACAO).startsWith(QLatin1String("3232")))
        return QStringLiteral("CO");
    return QStringLiteral("OO");
}
