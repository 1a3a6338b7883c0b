#pragma once

#include <QString>

#include <stdexcept>

namespace vesko {

// Base of every exception the program raises itself; carries the user-facing text as a QString so that
// accented Portuguese messages survive untouched (what() holds the UTF-8 form).
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A text that is not a valid number or date. One type wherever it is raised (datasets, path resolver,
// document checks) so that the global handler recognises every conversion failure alike.
class ConversionError : public Error {
public:
    using Error::Error;
};

// An amount past the range of the fixed-point currency type. Whoever knows more (the column, the
// record, the file being written) raises it again with that added, so the user learns which amount
// to correct; the text always begins "Estouro de valor monetário".
class CurrencyOverflow : public Error {
public:
    using Error::Error;
};

} // namespace vesko
