#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vesko {

// Exact money: a signed 64-bit count of ten-thousandths, the precision the suite's amounts carry.
//
// Policy: arithmetic between Currency values is exact (addition, subtraction, negation); overflow of
// the 64-bit range raises. Multiplication and division by a plain number and conversion from double
// round to four decimals half away from zero. Rounding to fewer decimals happens only through
// rounded(), with the rule named by the caller, never implicitly. Text forms use a point and no
// thousands separator; the Brazilian forms of the screens live with the routines that show them.
class Currency {
public:
    static constexpr std::int64_t kScale = 10000;
    enum class Rounding { HalfAwayFromZero, HalfEven, TowardZero };

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t units) { return Currency(units); }
    static Currency fromInt(std::int64_t whole);
    static Currency fromDouble(double value);
    // Digits with an optional sign and one decimal point (or comma); more than four decimals round
    // half away from zero. Empty or malformed text gives nothing.
    static std::optional<Currency> parse(QStringView text);
    // Firebird's scaled integers (NUMERIC/DECIMAL with a negative scale).
    static Currency fromScaled(std::int64_t value, int scale);

    constexpr std::int64_t raw() const { return m_units; }
    double toDouble() const { return double(m_units) / double(kScale); }
    // The value as a scaled integer of the given scale (0..-4..), rounding half away from zero.
    std::int64_t toScaled(int scale) const;
    // Fixed decimals, point separator, minus sign for negatives: "1234.50".
    QString toString(int decimals = 2) const;

    Currency rounded(int decimals, Rounding rule = Rounding::HalfAwayFromZero) const;
    Currency abs() const { return m_units < 0 ? Currency(-m_units) : *this; }
    bool isZero() const { return m_units == 0; }

    Currency operator-() const { return Currency(-m_units); }
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }
    Currency operator*(std::int64_t k) const;
    Currency multipliedBy(double factor) const;
    Currency dividedBy(double divisor) const;

    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    constexpr explicit Currency(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

} // namespace vesko
