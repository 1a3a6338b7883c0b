/*
 * Two reversible ciphers over one key. The positional one reverses the text and XORs each
 * character by its place; the setters keep m_text, m_criptoBin and m_criptoHex in step by working
 * out the others from the one assigned. The chained one feeds each cipher byte into the next and
 * stores nothing in the object. SetStandardKey has to run before an object is default-constructed,
 * since the constructor copies the key.
 */
#include "core/components/TEvCriptografa.h"

#include "platform/sys/Errors.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace {

QString &standardKey() {
    static QString key;
    return key;
}

QString hexPair(uint value) {
    return QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

std::optional<std::vector<uint>> hexPairs(const QString &hex) {
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::vector<uint> out;
    out.reserve(size_t(hex.size() / 2));
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        bool ok = false;
        const uint v = hex.mid(i, 2).toUInt(&ok, 16);
        // toUInt alone also takes a sign or a leading blank, so "+5" would read as 5; testing both
        // characters lets only pairs of digits through.
        if (!ok || !isxdigit(hex[i].toLatin1()) || !isxdigit(hex[i + 1].toLatin1()))
            return std::nullopt;
        out.push_back(v);
    }
    return out;
}

} // namespace

void TEvCriptografa::SetStandardKey(const QString &key) {
    standardKey() = key;
}

QString TEvCriptografa::StandardKey() {
    return standardKey();
}

TEvCriptografa::TEvCriptografa() : m_key(standardKey()) {}

TEvCriptografa::TEvCriptografa(const QString &key) : m_key(key) {}

void TEvCriptografa::SetKey(const QString &key) {
    if (key == m_key)
        return;
    m_key = key;
    // The stored forms belong to the old key, so they are dropped and not enciphered again.
    m_text.clear();
    m_criptoBin.clear();
    m_criptoHex.clear();
}

void TEvCriptografa::SetText(const QString &text) {
    if (text == m_text)
        return;
    m_text = text;
    m_criptoBin = TextToCriptoBin(m_text);
    m_criptoHex = TextToCriptoHex(m_text);
}

void TEvCriptografa::SetCriptoBin(const QString &value) {
    if (value == m_criptoBin)
        return;
    m_criptoBin = value;
    m_text = CriptoBinToText(value);
    m_criptoHex = TextToCriptoHex(m_text);
}

void TEvCriptografa::SetCriptoHex(const QString &value) {
    if (value == m_criptoHex)
        return;
    m_criptoHex = value;
    m_text = CriptoHexToText(value);
    m_criptoBin = TextToCriptoBin(m_text);
}

void TEvCriptografa::requireKey() const {
    if (m_key.isEmpty())
        throw vesko::Error(QStringLiteral("A chave de criptografia do QUVA não está configurada."));
}

// Position p (from 1) is XORed with the key character at p mod L (from 0: position 1 takes the
// second key character, position L the first) plus p.
QString TEvCriptografa::xorByPosition(const QString &text) const {
    requireKey();
    const qsizetype length = m_key.size();
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qsizetype p = i + 1;
        // With key "AB" and text "Hi", reversed to "iH", position 1 takes 66 + 1 and position 2
        // takes 65 + 2, both 67, and the hex form is 2A0B.
        const uint mask = (uint(m_key[p % length].unicode()) + uint(p)) % 256;
        out[i] = QChar(char16_t(out[i].unicode() ^ mask));
    }
    return out;
}

QString TEvCriptografa::TextToCriptoBin(const QString &text) const {
    QString reversed = text;
    std::reverse(reversed.begin(), reversed.end());
    return xorByPosition(reversed);
}

QString TEvCriptografa::CriptoBinToText(const QString &bin) const {
    // XOR with the same mask undoes itself, but the masks follow positions in the reversed text,
    // so the reversal has to come last.
    QString text = xorByPosition(bin);
    std::reverse(text.begin(), text.end());
    return text;
}

QString TEvCriptografa::TextToCriptoHex(const QString &text) const {
    QString hex;
    for (const QChar c : TextToCriptoBin(text))
        hex += hexPair(c.unicode() & 0xFF);
    return hex;
}

QString TEvCriptografa::CriptoHexToText(const QString &hex) const {
    // Checked before the pairs are read, so an empty key raises even when the hex text is
    // malformed.
    requireKey();
    const auto bytes = hexPairs(hex);
    if (!bytes)
        return {};
    QString bin;
    for (const uint b : *bytes)
        bin += QChar(char16_t(b));
    return CriptoBinToText(bin);
}

QString TEvCriptografa::TextToCripto128(const QString &text) const {
    return TextToCripto128(text, int(QRandomGenerator::global()->bounded(256)));
}

QString TEvCriptografa::TextToCripto128(const QString &text, int seed) const {
    // The trim serves the test alone; blanks around other text are enciphered with it.
    if (text.trimmed().isEmpty() || m_key.isEmpty())
        return {};
    uint s = uint(seed) & 0xFF;
    QString out = hexPair(s);
    qsizetype k = 0;
    for (const QChar c : text) {
        // With key "AB", seed 10 and text "Hi": 10 + 72 is 82, XOR 65 gives 19; 19 + 105 is 124,
        // XOR 66 gives 62; the result is 0A133E.
        s = ((s + c.unicode()) % 255) ^ m_key[k].unicode();
        out += hexPair(s);
        k = (k + 1) % m_key.size();
    }
    return out;
}

QString TEvCriptografa::Cripto128ToText(const QString &cipher) const {
    if (cipher.isEmpty() || m_key.isEmpty())
        return {};
    const auto values = hexPairs(cipher);
    if (!values || values->empty())
        return {};
    uint s = values->front();
    QString out;
    qsizetype k = 0;
    for (size_t i = 1; i < values->size(); ++i) {
        const uint v = (*values)[i];
        const int e = int(v ^ m_key[k].unicode());
        // Undoes the sum modulo 255: with s at 200 and "H" (72) the sum 272 left 17, and 17 - 200
        // + 255 is 72 again.
        const int c = int(s) < e ? e - int(s) : e - int(s) + 255;
        out += QChar(char16_t(c));
        s = v;
        k = (k + 1) % m_key.size();
    }
    return out;
}
