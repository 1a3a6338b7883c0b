/*
 * Spells a money amount in Portuguese. Both GetExtensoFmt overloads reduce the amount to a count
 * of whole centavos, each in its own way, and pass it through signedWords to words, which cuts it
 * into groups of three digits, has groupText spell them and picks the commas, " e " and " de"
 * between them. The object adds only a stored amount, its text and the four currency names;
 * SetValue and SetCurrency refresh that text, while GetExtenso leaves it alone.
 */
#include "core/components/TEvExtenso.h"

#include "core/modules/funcoes.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr std::int64_t kLimitCents = 100000000000000; // one trillion reais

// Holds references, so it must not outlive the strings it is built from; the callers create it as
// a temporary that lasts for one call.
struct Words {
    const QString &unit, &units, &frac, &fracs;
};

// Words of a group of three digits with its suffix, singular below 2; nothing for 0.
QString groupText(int value, const char *singular, const char *plural) {
    static const char *const ones[] = {"um",   "dois", "três", "quatro", "cinco",
                                       "seis", "sete", "oito", "nove"};
    static const char *const teens[] = {"onze",      "doze",      "treze",   "quatorze", "quinze",
                                        "dezesseis", "dezessete", "dezoito", "dezenove"};
    static const char *const tens[] = {"dez",      "vinte",   "trinta",  "quarenta", "cinquenta",
                                       "sessenta", "setenta", "oitenta", "noventa"};
    static const char *const hundreds[] = {"cento",        "duzentos",   "trezentos",
                                           "quatrocentos", "quinhentos", "seiscentos",
                                           "setecentos",   "oitocentos", "novecentos"};
    if (value == 0)
        return {};
    QStringList parts;
    // "cem" is for exactly 100; 101 to 199 take "cento" from the table.
    if (value == 100) {
        parts << QStringLiteral("cem");
    } else {
        const int h = value / 100, t = value / 10 % 10, u = value % 10;
        if (h)
            parts << QString::fromUtf8(hundreds[h - 1]);
        // 11 to 19 are single words: 15 gives teens[4], "quinze". 10 goes on to tens[0], "dez".
        // The tables have no entry for zero, hence the digit minus one.
        if (t == 1 && u != 0) {
            parts << QString::fromUtf8(teens[u - 1]);
        } else {
            if (t)
                parts << QString::fromUtf8(tens[t - 1]);
            if (u)
                parts << QString::fromUtf8(ones[u - 1]);
        }
    }
    return parts.join(QStringLiteral(" e ")) + QString::fromUtf8(value < 2 ? singular : plural);
}

// ", " before a group of hundreds that is not round ("dois mil, cento e cinquenta"), " e " otherwise
// ("dois mil e quinhentos").
const char *separatorBefore(int value) {
    return value >= 100 && value % 100 != 0 ? ", " : " e ";
}

// 215050 centavos gives whole 2150, thousands 2, units 150 and centavos 50, so "dois mil", ", ",
// "cento e cinquenta", " reais", " e ", "cinquenta centavos".
QString words(std::int64_t cents, const Words &w) {
    if (cents <= 0 || cents >= kLimitCents)
        return {};
    const std::int64_t whole = cents / 100;
    const int billionsV = int(whole / 1000000000 % 1000), millionsV = int(whole / 1000000 % 1000);
    const int thousandsV = int(whole / 1000 % 1000), unitsV = int(whole % 1000);
    const int centsV = int(cents % 100);

    const QString billions = groupText(billionsV, " bilhão", " bilhões");
    const QString millions = groupText(millionsV, " milhão", " milhões");
    const QString thousands = groupText(thousandsV, " mil", " mil");
    const QString units = groupText(unitsV, "", "");
    const QString centsText = groupText(centsV, "", "");

    QString r = billions;
    // " e " is kept for millions that end the number and are below 100 or round: 1 500 000 000
    // reads "um bilhão e quinhentos milhões de reais".
    if (!r.isEmpty() && !millions.isEmpty())
        r += QString::fromLatin1(millionsV >= 100 && millionsV % 100 != 0   ? ", "
                                 : !thousands.isEmpty() || !units.isEmpty() ? ", "
                                                                            : " e ");
    r += millions;
    if (!r.isEmpty()) {
        // Round millions or billions need "de" before the currency: "dois milhões de reais". When
        // only the units follow, nothing is added here, because the step before the units adds
        // their separator.
        if (thousands.isEmpty() && units.isEmpty())
            r += QStringLiteral(" de");
        else if (thousandsV != 0 && unitsV != 0)
            r += QStringLiteral(", ");
        else if (!thousands.isEmpty())
            r += QString::fromLatin1(separatorBefore(thousandsV));
    }
    r += thousands;
    if (!r.isEmpty() && !units.isEmpty())
        r += QString::fromLatin1(separatorBefore(unitsV));
    r += units;
    // Below one real no currency name is written, leaving the centavos alone.
    if (whole >= 2)
        r += u' ' + w.units;
    else if (whole >= 1)
        r += u' ' + w.unit;
    if (!centsText.isEmpty()) {
        if (!r.isEmpty())
            r += QStringLiteral(" e ");
        r += centsText + u' ' + (centsV < 2 ? w.frac : w.fracs);
    }
    return r;
}

// An empty text stays empty, so a negative amount that rounds to zero does not become a lone
// "menos ".
QString signedWords(bool negative, std::int64_t cents, const Words &w) {
    const QString text = words(cents, w);
    return negative && !text.isEmpty() ? QStringLiteral("menos ") + text : text;
}

} // namespace

// The order matters, as GetExtenso reads the names by position. SetCurrency overwrites entries
// without adding or removing, so indexes 0 to 3 stay valid.
TEvExtenso::TEvExtenso()
    : m_currency{QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"),
                 QStringLiteral("centavos")} {}

void TEvExtenso::SetValue(double value) {
    if (value == m_value)
        return;
    m_value = value;
    m_text = GetExtenso(value);
}

void TEvExtenso::SetCurrency(const QStringList &words) {
    for (qsizetype i = 0; i < words.size() && i < 4; ++i)
        m_currency[i] = words[i];
    m_text = GetExtenso(m_value);
}

QString TEvExtenso::GetExtenso(double value) const {
    return GetExtensoFmt(value, m_currency[0], m_currency[1], m_currency[2], m_currency[3]);
}

QString TEvExtenso::GetExtenso(vesko::Currency value) const {
    return GetExtensoFmt(value, m_currency[0], m_currency[1], m_currency[2], m_currency[3]);
}

QString TEvExtenso::GetExtensoFmt(double value, const QString &unit, const QString &units,
                                  const QString &frac, const QString &fracs) {
    // An amount just below the limit, such as 999999999999.996, passes here but rounds up to one
    // trillion; words then refuses it.
    if (!std::isfinite(value) || std::fabs(value) >= 1e12)
        return {};
    // Centavos as the amount prints with two decimals, so the words match the figures beside them.
    const QString digits = SomenteNumeros(FormataValor(std::fabs(value), 2));
    return signedWords(value < 0, digits.toLongLong(), {unit, units, frac, fracs});
}

QString TEvExtenso::GetExtensoFmt(vesko::Currency value, const QString &unit, const QString &units,
                                  const QString &frac, const QString &fracs) {
    // raw() counts ten-thousandths: 2150.50 is 21505000, which gives 215050 centavos. Rounding
    // first makes the division exact.
    const std::int64_t cents = value.abs().rounded(2).raw() / 100;
    return signedWords(value.raw() < 0, cents, {unit, units, frac, fracs});
}
