#include "platform/sys/Currency.h"

#include "platform/sys/Errors.h"

#include <cmath>
#include <limits>

namespace vesko {

namespace {

std::int64_t checkedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        throw CurrencyOverflow(QStringLiteral("Estouro de valor monetário"));
    return r;
}

std::int64_t roundDiv(std::int64_t value, std::int64_t divisor, Currency::Rounding rule) {
    std::int64_t q = value / divisor;
    const std::int64_t r = value % divisor;
    if (r == 0 || rule == Currency::Rounding::TowardZero)
        return q;
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    const bool up = twice > divisor ||
                    (twice == divisor && (rule == Currency::Rounding::HalfAwayFromZero || (q % 2) != 0));
    if (up)
        q += value < 0 ? -1 : 1;
    return q;
}

std::int64_t fromDoubleUnits(double v) {
    const double scaled = std::round(v * double(Currency::kScale));
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        throw CurrencyOverflow(QStringLiteral("Estouro de valor monetário"));
    return static_cast<std::int64_t>(scaled);
}

std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

Currency Currency::fromInt(std::int64_t whole) {
    std::int64_t r;
    if (__builtin_mul_overflow(whole, kScale, &r))
        throw CurrencyOverflow(QStringLiteral("Estouro de valor monetário"));
    return Currency(r);
}

Currency Currency::fromDouble(double value) { return Currency(fromDoubleUnits(value)); }

std::optional<Currency> Currency::parse(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    std::int64_t whole = 0;
    std::int64_t frac = 0;
    int fracDigits = 0;
    int extraDigit = -1; // fifth decimal, for rounding
    bool sawDigit = false;
    bool sawPoint = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' || c == u',') {
            if (sawPoint)
                return std::nullopt;
            sawPoint = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        sawDigit = true;
        const int d = c.unicode() - '0';
        if (!sawPoint) {
            if (__builtin_mul_overflow(whole, 10, &whole) || __builtin_add_overflow(whole, d, &whole))
                return std::nullopt;
        } else if (fracDigits < 4) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (extraDigit < 0) {
            extraDigit = d;
        }
    }
    if (!sawDigit)
        return std::nullopt;
    frac *= pow10(4 - fracDigits);
    if (extraDigit >= 5)
        ++frac;
    std::int64_t units;
    if (__builtin_mul_overflow(whole, kScale, &units) || __builtin_add_overflow(units, frac, &units))
        return std::nullopt;
    return Currency(negative ? -units : units);
}

Currency Currency::fromScaled(std::int64_t value, int scale) {
    // scale is Firebird's: -2 means two decimals.
    const int decimals = -scale;
    if (decimals == 4)
        return Currency(value);
    if (decimals < 4) {
        std::int64_t r;
        if (__builtin_mul_overflow(value, pow10(4 - decimals), &r))
            throw CurrencyOverflow(QStringLiteral("Estouro de valor monetário"));
        return Currency(r);
    }
    return Currency(roundDiv(value, pow10(decimals - 4), Rounding::HalfAwayFromZero));
}

std::int64_t Currency::toScaled(int scale) const {
    const int decimals = -scale;
    if (decimals >= 4)
        return m_units * pow10(decimals - 4);
    return roundDiv(m_units, pow10(4 - decimals), Rounding::HalfAwayFromZero);
}

QString Currency::toString(int decimals) const {
    const Currency r = rounded(decimals < 4 ? decimals : 4);
    const std::int64_t units = r.m_units;
    const bool negative = units < 0;
    const std::uint64_t mag = negative ? std::uint64_t(-(units + 1)) + 1 : std::uint64_t(units);
    QString s = QString::number(mag / kScale);
    if (decimals > 0) {
        QString frac = QString::number(mag % kScale).rightJustified(4, u'0');
        if (decimals <= 4)
            frac.truncate(decimals);
        else
            frac += QString(decimals - 4, u'0');
        s += u'.' + frac;
    }
    return negative && mag != 0 ? u'-' + s : s;
}

Currency Currency::rounded(int decimals, Rounding rule) const {
    if (decimals >= 4)
        return *this;
    const std::int64_t step = pow10(4 - decimals);
    return Currency(roundDiv(m_units, step, rule) * step);
}

Currency Currency::operator+(Currency o) const { return Currency(checkedAdd(m_units, o.m_units)); }

Currency Currency::operator-(Currency o) const {
    std::int64_t r;
    if (__builtin_sub_overflow(m_units, o.m_units, &r))
        throw CurrencyOverflow(QStringLiteral("Estouro de valor monetário"));
    return Currency(r);
}

Currency Currency::operator*(std::int64_t k) const {
    std::int64_t r;
    if (__builtin_mul_overflow(m_units, k, &r))
        throw CurrencyOverflow(QStringLiteral("Estouro de valor monetário"));
    return Currency(r);
}

Currency Currency::multipliedBy(double factor) const { return Currency(fromDoubleUnits(toDouble() * factor)); }

Currency Currency::dividedBy(double divisor) const { return Currency(fromDoubleUnits(toDouble() / divisor)); }

} // namespace vesko
