#pragma once

#include <QString>

// The suite's own reversible text cipher. The accounting suite stores its users' logins and rights
// with it, so the program must encipher exactly as the suite does, with the suite's key.
//
// The key is a setting shared with the suite's installation and has no built-in value: the start-up
// reads it (kKeySetting of the [QUVA] section of QUVA.INI) and hands it to SetStandardKey; every
// component created afterwards starts with it. Transformations with an empty key raise vesko::Error,
// so that a missing setting is never taken for a login that does not exist.
//
// Text, CriptoBin and CriptoHex always describe the same secret: setting one recomputes the others.
// The bin form holds characters 0 to 255 as code points; where it must travel as 8-bit text, the hex
// form is the safe one.
class TEvCriptografa {
public:
    static constexpr char kKeySetting[] = "ChaveCriptografia";
    static void SetStandardKey(const QString &key);
    static QString StandardKey();

    // With the standard key.
    TEvCriptografa();
    explicit TEvCriptografa(const QString &key);

    const QString &Key() const { return m_key; }
    // A different key clears Text, CriptoBin and CriptoHex.
    void SetKey(const QString &key);
    const QString &Text() const { return m_text; }
    void SetText(const QString &text);
    const QString &CriptoBin() const { return m_criptoBin; }
    void SetCriptoBin(const QString &value);
    const QString &CriptoHex() const { return m_criptoHex; }
    void SetCriptoHex(const QString &value);

    // Reversed, then each character's low byte XOR (key character + position) mod 256; the high byte
    // of a character passes unchanged.
    QString TextToCriptoBin(const QString &text) const;
    QString CriptoBinToText(const QString &bin) const;
    // The bin form's low bytes as upper-case hexadecimal pairs.
    QString TextToCriptoHex(const QString &text) const;
    // Pairs of hexadecimal digits (either case); text that is not such pairs gives an empty result.
    QString CriptoHexToText(const QString &hex) const;

    // The chained form: a random seed, then each character added to the previous cipher byte and
    // XOR the key. Empty (after trimming) text or an empty key gives an empty result.
    QString TextToCripto128(const QString &text) const;
    // The same with a given seed (0 to 255), so that a result can be reproduced.
    QString TextToCripto128(const QString &text, int seed) const;
    // Empty for an empty text or key, and for text that is not hexadecimal pairs.
    QString Cripto128ToText(const QString &cipher) const;

private:
    void requireKey() const;
    QString xorByPosition(const QString &text) const;

    QString m_key;
    QString m_text;
    QString m_criptoBin;
    QString m_criptoHex;
};
