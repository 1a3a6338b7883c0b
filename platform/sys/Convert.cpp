#include "platform/sys/Convert.h"

#include "platform/sys/Errors.h"

#include <cmath>
#include <cstdint>

namespace vesko::convert {

namespace {

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

} // namespace

std::optional<int> tryStrToInt(QStringView s) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }
    if (i >= n)
        return std::nullopt;

    bool hex = false;
    if (s[i] == u'$' || s[i] == u'x' || s[i] == u'X') {
        hex = true;
        ++i;
    } else if (s[i] == u'0' && i + 1 < n && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i >= n)
        return std::nullopt;

    std::uint64_t value = 0;
    for (; i < n; ++i) {
        const int d = hexDigit(s[i]);
        if (d < 0 || (!hex && d > 9))
            return std::nullopt;
        value = value * (hex ? 16 : 10) + std::uint64_t(d);
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (hex) {
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        return negative ? -bits : bits;
    }
    if (negative) {
        if (value > 2147483648ull)
            return std::nullopt;
        return static_cast<int>(-static_cast<std::int64_t>(value));
    }
    if (value > 2147483647ull)
        return std::nullopt;
    return static_cast<int>(value);
}

int strToInt(const QString &text) {
    if (const auto v = tryStrToInt(text))
        return *v;
    throw ConversionError(QStringLiteral("'%1' não é um número inteiro válido").arg(text));
}

int strToIntDef(const QString &text, int defaultValue) {
    return tryStrToInt(text).value_or(defaultValue);
}

std::optional<double> tryStrToFloat(QStringView s, QChar decimalSeparator) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    // Rebuild the number in C form so that the conversion never depends on the machine's locale.
    QByteArray c;
    qsizetype i = b;
    auto digits = [&]() {
        qsizetype count = 0;
        while (i < e && s[i].unicode() >= '0' && s[i].unicode() <= '9') {
            c += char(s[i].unicode());
            ++i;
            ++count;
        }
        return count;
    };
    if (i < e && (s[i] == u'-' || s[i] == u'+'))
        c += char(s[i++].unicode());
    qsizetype mantissa = digits();
    if (i < e && s[i] == decimalSeparator) {
        c += '.';
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return std::nullopt;
    if (i < e && (s[i] == u'e' || s[i] == u'E')) {
        c += 'e';
        ++i;
        if (i < e && (s[i] == u'-' || s[i] == u'+'))
            c += char(s[i++].unicode());
        if (digits() == 0)
            return std::nullopt;
    }
    if (i != e)
        return std::nullopt;
    bool ok = false;
    const double v = c.toDouble(&ok); // QByteArray::toDouble is locale-independent
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace vesko::convert
