#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vesko::convert {

// Text-to-number rules that the suite's files were written for and which
// callers compare against (a bad year in QUVA.INI, an INI integer that falls back to its default).
//
// Integers: optional leading blanks, an optional sign, then decimal digits or a hexadecimal number
// after "$", "x" or "0x" (any case); nothing may follow. Decimal values must fit 32 bits; hexadecimal
// ones may use all 32 bits and are read as two's complement ("$FFFFFFFF" is -1).
std::optional<int> tryStrToInt(QStringView text);
// Raises ConversionError "'<text>' não é um número inteiro válido".
int strToInt(const QString &text);
int strToIntDef(const QString &text, int defaultValue);

// Floats as the system locale writes them: decimal comma, no thousands separator, an optional
// exponent, blanks allowed around the number.
std::optional<double> tryStrToFloat(QStringView text, QChar decimalSeparator = u',');

} // namespace vesko::convert
