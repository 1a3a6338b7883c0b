/*
 * Checks a CPF in one pass over the text and two weighted sums; the setters keep m_valid in step
 * with m_cpf, and the watcher is given the same IsValid.
 */
#include "core/components/TEvCheckCPF.h"

#include "core/components/CheckEditWatcher.h"
#include "platform/sys/TextCodec.h"

TEvCheckCPF::TEvCheckCPF() = default;
TEvCheckCPF::~TEvCheckCPF() = default;

void TEvCheckCPF::SetCPF(const QString &cpf) {
    if (cpf == m_cpf)
        return;
    m_cpf = cpf;
    m_valid = IsValid(cpf);
}

void TEvCheckCPF::SetValid(bool) {
    m_valid = IsValid(m_cpf);
}

QLineEdit *TEvCheckCPF::Associate() const {
    return m_watcher ? m_watcher->edit() : nullptr;
}

void TEvCheckCPF::SetAssociate(QLineEdit *edit) {
    if (!m_watcher) {
        m_watcher = std::make_unique<CheckEditWatcher>(&TEvCheckCPF::IsValid);
        // Hands over a handler that was set before the watcher existed; SetOnError passes on later
        // ones.
        m_watcher->setOnError(m_onError);
    }
    m_watcher->setEdit(edit);
}

void TEvCheckCPF::SetOnError(std::function<void()> handler) {
    m_onError = std::move(handler);
    if (m_watcher)
        m_watcher->setOnError(m_onError);
}

bool TEvCheckCPF::IsValid(const QString &s) {
    int d[12];
    int count = 0;
    for (const QChar c : vesko::text::withoutBlanksAtEnds(s)) {
        if (c >= u'0' && c <= u'9') {
            // A twelfth digit is refused before it would be written past d[11].
            if (count == 11)
                return false;
            d[++count] = c.unicode() - u'0';
        } else if (c != u' ' && c != u'-' && c != u'.' && c != u'/' && c != u'_') {
            return false;
        }
    }
    if (count != 11)
        return false;
    // Equal digits would pass the sums: for eleven ones both are 45, and 45 mod 11 is 1.
    bool allEqual = true;
    for (int i = 2; i <= 11; ++i)
        allEqual = allEqual && d[i] == d[1];
    if (allEqual)
        return false;

    int sum = 0;
    for (int i = 1; i <= 9; ++i)
        sum += d[i] * i;
    // For 123.456.789-09 the sum is 285 and its remainder 10 counts as 0; the second sum is 240,
    // remainder 9.
    const int first = sum % 11 % 10;
    if (first != d[10])
        return false;
    sum = 0;
    for (int i = 1; i <= 8; ++i)
        sum += d[i + 1] * i;
    sum += first * 9;
    return sum % 11 % 10 == d[11];
}
