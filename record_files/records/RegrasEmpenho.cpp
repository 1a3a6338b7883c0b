/*
 * Derives the coded columns of a commitment from its raw ones through functions that depend on
 * their arguments alone. Most are chains of tests in which the first match returns, so the order
 * of the tests is the priority between rules and moving one changes results. Credit and commitment
 * type also depend on the year, with 2018 following its own path. The two bidding amounts read the
 * same optional limits row and tell a zero amount from an empty field.
 */
#include "record_files/records/RegrasEmpenho.h"

namespace regrasempenho {

using vesko::Currency;

QString Credito(int ano, Currency dotac, const QString &creditoDotacao, Currency satua, Currency emaed) {
    // A blank credit kind counts as ES, so a zero allocation without a kind gives "3" outside
    // 2018.
    const QString credito = creditoDotacao.isEmpty() ? QStringLiteral("ES") : creditoDotacao;
    const Currency dot = dotac.rounded(2);
    auto zero = [&]() -> QString {
        if (dot.isZero() && credito == QLatin1String("ES"))
            return QStringLiteral("3");
        if (dot.isZero() && credito == QLatin1String("EX"))
            return QStringLiteral("4");
        return {};
    };
    // Reaching the allocation exactly is still within it: 600.00 plus 400.00 against 1000.00 gives
    // "1", and 400.01 in place of 400.00 gives "2".
    const QString comparacao = satua + emaed > dot ? QStringLiteral("2") : QStringLiteral("1");
    if (ano == 2018)
        return comparacao;
    // Zero allocations of a kind other than ES and EX get no answer from the zero rule and keep
    // the comparison. In 2018 this point is not reached.
    const QString z = zero();
    return z.isEmpty() ? comparacao : z;
}

int TipoRecurso(std::optional<qint64> ie) {
    if (!ie)
        return 6;
    // Kinds 2 to 4 move down by one and 1 becomes 4; an unlisted IE gives 6, the same as a missing
    // one.
    switch (*ie) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 1: return 4;
    default: return 6;
    }
}

QString TipoCredor(const QString &codtip) {
    if (codtip == QLatin1String("10"))
        return QStringLiteral("1");
    if (codtip == QLatin1String("11"))
        return QStringLiteral("3");
    return QStringLiteral("2");
}

QString ModalidadeEmpenho(const QString &tpem) {
    if (tpem == QLatin1String("ES"))
        return QStringLiteral("1");
    if (tpem == QLatin1String("GL"))
        return QStringLiteral("2");
    return QStringLiteral("3");
}

QString Licitacao(const QString &l, const QString &balcoCredito) {
    auto tem = [&](const char *s) { return l.contains(QLatin1String(s)); };
    // Must come before the plain DISPENSA, INEX and OUTR tests below, which would otherwise take
    // these texts and give 5, 6, 10 or 12.
    if ((tem("DISPENSA") || tem("OUTR") || tem("INEX")) && balcoCredito.startsWith(QLatin1String("2189103")))
        return QStringLiteral("7");
    if (tem("CONCUR"))
        return QStringLiteral("1");
    if (tem("CONVITE"))
        return QStringLiteral("2");
    if (tem("TOMADA"))
        return QStringLiteral("3");
    if (tem("CONCORR"))
        return QStringLiteral("4");
    // The digits 24 anywhere in the text separate the two waivers: "DISPENSA" gives 5 and
    // "DISPENSA ART. 24" gives 10.
    if (tem("DISPENSA") && !tem("24"))
        return QStringLiteral("5");
    if (tem("INEX"))
        return QStringLiteral("6");
    if (tem("PREG"))
        return QStringLiteral("9");
    if (tem("DISPENSA") && tem("24"))
        return QStringLiteral("10");
    if (tem("LEIL"))
        return QStringLiteral("11");
    if (tem("OUTR"))
        return QStringLiteral("12");
    return {};
}

namespace {

// A limit of the row, or nothing when the row or the column is missing.
std::optional<Currency> limite(const std::optional<Limites> &l, int i, Currency Limites::*campo) {
    // The index has to be the position of the member in Limites, because the null bits follow that
    // order; a mismatch would test one limit and return another.
    if (!l || l->nulo(i))
        return std::nullopt;
    return (*l).*campo;
}

} // namespace

std::optional<Currency> ValorMinimo(const Licitante &c, const std::optional<Limites> &l) {
    auto tem = [&](const char *s) { return c.licit.contains(QLatin1String(s)); };
    const bool obras = tem("OBRA") || c.elemento == QLatin1String("51");
    const Currency centavo = Currency::fromRaw(100);
    if (tem("DISPENSA") && c.grupo != QLatin1String("1"))
        return centavo;
    if (tem("TOMADA"))
        return centavo;
    if (tem("CONCOR") && obras) {
        auto v = limite(l, 0, &Limites::cncobr);
        // The minimum starts just above the limit, and a null limit leaves the field empty instead
        // of turning into a small amount.
        return v ? std::optional<Currency>(*v + centavo) : std::nullopt;
    }
    if (tem("CONCOR") && !tem("OBRA")) {
        auto v = limite(l, 1, &Limites::cnccom);
        return v ? std::optional<Currency>(*v + centavo) : std::nullopt;
    }
    if (tem("CONVIT"))
        return centavo;
    // Zero is an amount to be written, unlike the empty optional.
    return Currency();
}

std::optional<Currency> ValorMaximo(const Licitante &c, const std::optional<Limites> &l) {
    auto tem = [&](const char *s) { return c.licit.contains(QLatin1String(s)); };
    const bool obras = tem("OBRA") || c.elemento == QLatin1String("51");
    const bool dispensa = tem("DISPENSA") && c.grupo != QLatin1String("1");
    // A waiver takes the works limit when a work is linked or the element is 51, and the purchases
    // limit below otherwise. Group 1 is left out of both.
    if (dispensa && (!c.codobraNulo || c.elemento == QLatin1String("51")))
        return limite(l, 2, &Limites::dspobr);
    if (dispensa && c.codobraNulo)
        return limite(l, 3, &Limites::dspcom);
    // TOMADA with element 51 reads limit 4; with element 30 and no OBRA in the text it reads limit
    // 5.
    if (tem("TOMADA") && obras)
        return limite(l, 4, &Limites::tmdobr);
    if (tem("TOMADA") && !tem("OBRA"))
        return limite(l, 5, &Limites::tmdcom);
    if (tem("CONVITE") && obras)
        return limite(l, 6, &Limites::cnvobr);
    if (tem("CONVITE") && !tem("OBRA"))
        return limite(l, 7, &Limites::cnvcom);
    return Currency();
}

QString TipoEmpenho(int ano, const Tipo &t) {
    const bool credito2189103 = t.balcoCredito.startsWith(QLatin1String("2189103"));
    const bool convenioElemento = t.elemento == QLatin1String("41") || t.elemento == QLatin1String("42") ||
                                  t.elemento == QLatin1String("43");
    // Element 71 under modality 90 counts here, but under modality 71 it does not and can fall
    // through to "8".
    const bool auxilio = (t.elemento == QLatin1String("71") || t.elemento == QLatin1String("21") ||
                          t.elemento == QLatin1String("22")) &&
                         t.modalidade != QLatin1String("71");
    if (ano == 2018) {
        if (credito2189103)
            return QStringLiteral("2");
        // 2018 asks whether the contract is null and the other years whether its code is empty, so
        // a caller has to fill both members.
        if (!t.contratoNulo)
            return QStringLiteral("4");
        if (!t.convenio.isEmpty())
            return QStringLiteral("3");
        if (t.grupo == QLatin1String("1"))
            return QStringLiteral("6");
        if (auxilio)
            return QStringLiteral("5");
        if (t.elemento == QLatin1String("91"))
            return QStringLiteral("1");
        return QStringLiteral("8");
    }
    const QString precatorio = t.precatorio.toUpper();
    // Stands before the 2189103 test, so element 91 with "o" or "O" and such a credit account
    // gives "1", where 2018 gives "2".
    if (t.elemento == QLatin1String("91") && (precatorio == QLatin1String("O") || precatorio == QLatin1String("E")))
        return QStringLiteral("1");
    if (credito2189103)
        return QStringLiteral("2");
    if (convenioElemento)
        return QStringLiteral("3");
    if (!t.contratoCodigo.isEmpty())
        return QStringLiteral("4");
    // Group 1 with category 3 and element 13 is the exception: without an earlier match it ends as
    // "8".
    if (t.grupo == QLatin1String("1") && !(t.categoria == QLatin1String("3") && t.elemento == QLatin1String("13")))
        return QStringLiteral("6");
    if (auxilio)
        return QStringLiteral("5");
    return QStringLiteral("8");
}

namespace {

QString esferaDe(const QString &codigo) {
    if (codigo == QLatin1String("10"))
        return QStringLiteral("1");
    if (codigo == QLatin1String("20"))
        return QStringLiteral("3");
    if (codigo == QLatin1String("30"))
        return QStringLiteral("2");
    return {};
}

} // namespace

QString Esfera(const QString &esfera, const QString &esferaAnt) {
    // An ESFERA_ANT with an unknown code gives an empty text; it does not fall back to ESFERA.
    return esferaAnt.isEmpty() ? esferaDe(esfera) : esferaDe(esferaAnt);
}

QString FonteRecurso(const QString &foninduso, const QString &fongrupoMa, const QString &fongrupo,
                     const QString &foncodigoMa, const QString &foncodigo, const QString &fonroMa,
                     const QString &fonro) {
    // The _MA column wins over the plain one, and the default serves only when both are empty.
    auto primeiro = [](const QString &a, const QString &b, const QString &c) {
        return !a.isEmpty() ? a : !b.isEmpty() ? b : c;
    };
    const QString induso = foninduso.isEmpty() ? QStringLiteral("0") : foninduso;
    const QString grupo = primeiro(fongrupoMa, fongrupo, QStringLiteral("0"));
    // Zeros go in front and the right end is kept: "5" becomes "005" and then "05", nothing gives
    // "00", and "123" would keep only "23".
    const QString codigo = (QStringLiteral("00") + primeiro(foncodigoMa, foncodigo, QString())).right(2);
    const QString ro = (QStringLiteral("000000") + primeiro(fonroMa, fonro, QStringLiteral("0"))).right(6);
    return induso + u'.' + grupo + u'.' + codigo + u'.' + ro;
}

} // namespace regrasempenho
