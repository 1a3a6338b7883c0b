#pragma once

#include <QString>

#include <functional>
#include <memory>

class CheckEditWatcher;
class QLineEdit;

// CNPJ check digits, the alphanumeric form of the federal revenue included: twelve characters of
// digits or upper-case letters (each worth its character code minus 48) and two check digits by the
// published weights. Dots, slash and hyphen are ignored; lower-case letters, other characters, a
// wrong length and a number of zeros only make it invalid.
class TEvCheckCNPJ {
public:
    TEvCheckCNPJ();
    ~TEvCheckCNPJ();
    TEvCheckCNPJ(const TEvCheckCNPJ &) = delete;
    TEvCheckCNPJ &operator=(const TEvCheckCNPJ &) = delete;

    const QString &CNPJ() const { return m_cnpj; }
    // Stores the text and recomputes Valid when it differs.
    void SetCNPJ(const QString &cnpj);
    bool Valid() const { return m_valid; }
    // Whatever is assigned, Valid is recomputed from CNPJ.
    void SetValid(bool);

    // The edit box to watch (not owned): leaving it with an invalid CNPJ is refused.
    QLineEdit *Associate() const;
    void SetAssociate(QLineEdit *edit);
    // Called in place of the beep when the watched edit holds an invalid number.
    void SetOnError(std::function<void()> handler);

    // Never raises, whatever the text.
    static bool IsValid(const QString &cnpj);
    // The two check digits of a 12-character base (punctuation allowed); raises vesko::Error
    // "CNPJ <base> não é válido para o cálculo do DV" for anything else.
    static QString CalculaDV(const QString &baseCNPJ);

private:
    QString m_cnpj;
    bool m_valid = false;
    std::function<void()> m_onError;
    std::unique_ptr<CheckEditWatcher> m_watcher;
};
