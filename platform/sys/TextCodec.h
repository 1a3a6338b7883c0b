#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace vesko::text {

// Windows-1252, the suite's 8-bit encoding: the database connection, the INI files and the legacy
// data files all use it. Qt 6 ships no codec for it, so the table lives here.
QString fromWin1252(QByteArrayView bytes);
// The same, added at the end of out: a court file's line takes a column's text without a copy of
// its own.
void appendFromWin1252(QString &out, QByteArrayView bytes);
// UTF-8 bytes decoded at the end of out (plain ASCII without a copy of its own).
void appendFromUtf8(QString &out, QByteArrayView bytes);
// Characters with no Windows-1252 form become '?', as the Windows conversion does.
QByteArray toWin1252(QStringView text);
// The same, added at the end of out: a file written line by line keeps one buffer.
void appendWin1252(QByteArray &out, QStringView text);
// UTF-8 added at the end of out, the same bytes as text.toUtf8(): a file written line by line
// encodes each line straight into its buffer, accents included, without a second copy (room for
// three bytes a character is taken while it writes, so it suits lines, not whole documents).
void appendUtf8(QByteArray &out, QStringView text);
// The position of the first character that Windows-1252 has no form for (an emoji, U+2028); -1
// when every character has one.
qsizetype firstNotInWin1252(QStringView text);
bool isValidUtf8(QByteArrayView bytes);
// The decimal digits of a whole number from the last to the first (the sign apart) into reversed;
// answers their count. The smallest number's magnitude is taken without overflowing.
int digitsReversed(std::int64_t value, char16_t (&reversed)[20]);
// The number as QString::number() writes it, added at the end of out without a text of its own:
// the court files' lines and identifiers carry hundreds of thousands of them.
void appendDecimal(QString &out, std::int64_t value);

// Whether a character is a blank of any kind: a control character or the space of ASCII, and every
// blank of Unicode (the non-breaking space a copy from a web page or a spreadsheet brings along, the
// thin and zero-width ones, the byte-order mark). None of them shows on a screen or a listing, so no
// check of a document or a code may count them, and no court file may carry them.
bool isBlank(QChar c);
// The text without the blanks of any kind at its ends: how documents (CPF, CNPJ) and codes are read
// before they are checked and written.
QString withoutBlanksAtEnds(QStringView text);

} // namespace vesko::text
