#pragma once

#include <QString>

#include <functional>
#include <memory>

class CheckEditWatcher;
class QLineEdit;

// CPF check digits. The text may carry blanks, ".", "-", "/" and "_" (the edit mask's blank) around the
// digits; it needs exactly eleven digits, not all equal, whose last two follow the CPF rule. Any other
// character (letters, accented ones included) makes it invalid.
class TEvCheckCPF {
public:
    TEvCheckCPF();
    ~TEvCheckCPF();
    TEvCheckCPF(const TEvCheckCPF &) = delete;
    TEvCheckCPF &operator=(const TEvCheckCPF &) = delete;

    const QString &CPF() const { return m_cpf; }
    void SetCPF(const QString &cpf);
    bool Valid() const { return m_valid; }
    void SetValid(bool);

    QLineEdit *Associate() const;
    void SetAssociate(QLineEdit *edit);
    void SetOnError(std::function<void()> handler);

    // Never raises, whatever the text.
    static bool IsValid(const QString &s);

private:
    QString m_cpf;
    bool m_valid = false;
    std::function<void()> m_onError;
    std::unique_ptr<CheckEditWatcher> m_watcher;
};
