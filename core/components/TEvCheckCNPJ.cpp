#include "core/components/TEvCheckCNPJ.h"

#include "core/components/CheckEditWatcher.h"
#include "platform/sys/TextCodec.h"
#include "platform/sys/Errors.h"

#include <QRegularExpression>

namespace {

// Trimmed of every character up to code 32, then without the number's punctuation.
QString cleaned(const QString &text) {
    QString s = vesko::text::withoutBlanksAtEnds(text);
    s.remove(u'.');
    s.remove(u'/');
    s.remove(u'-');
    return s;
}

bool onlyZeros(const QString &s) {
    for (const QChar c : s)
        if (c != u'0')
            return false;
    return true;
}

// The whole cleaned text must be the number: a valid CNPJ with anything before or after it is not
// a CNPJ a court file can carry.
bool wellFormed(const QString &s, bool withCheckDigits) {
    static const QRegularExpression number(QStringLiteral("\\A[A-Z0-9]{12}[0-9]{2}\\z"));
    static const QRegularExpression base(QStringLiteral("\\A[A-Z0-9]{12}\\z"));
    return (withCheckDigits ? number : base).match(s).hasMatch() && !onlyZeros(s);
}

int checkDigit(const QString &chars) {
    int sum = 0;
    int weight = 2;
    for (qsizetype i = chars.size() - 1; i >= 0; --i) {
        sum += (chars[i].unicode() - 48) * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

QString checkDigits(const QString &base) {
    const int first = checkDigit(base);
    const int second = checkDigit(base + QChar(u'0' + first));
    return QString::number(first) + QString::number(second);
}

} // namespace

TEvCheckCNPJ::TEvCheckCNPJ() = default;
TEvCheckCNPJ::~TEvCheckCNPJ() = default;

void TEvCheckCNPJ::SetCNPJ(const QString &cnpj) {
    if (cnpj == m_cnpj)
        return;
    m_cnpj = cnpj;
    m_valid = IsValid(cnpj);
}

void TEvCheckCNPJ::SetValid(bool) {
    m_valid = IsValid(m_cnpj);
}

QLineEdit *TEvCheckCNPJ::Associate() const {
    return m_watcher ? m_watcher->edit() : nullptr;
}

void TEvCheckCNPJ::SetAssociate(QLineEdit *edit) {
    if (!m_watcher) {
        m_watcher = std::make_unique<CheckEditWatcher>(&TEvCheckCNPJ::IsValid);
        m_watcher->setOnError(m_onError);
    }
    m_watcher->setEdit(edit);
}

void TEvCheckCNPJ::SetOnError(std::function<void()> handler) {
    m_onError = std::move(handler);
    if (m_watcher)
        m_watcher->setOnError(m_onError);
}

bool TEvCheckCNPJ::IsValid(const QString &cnpj) {
    const QString s = cleaned(cnpj);
    if (!wellFormed(s, true))
        return false;
    // Not through CalculaDV: a base of zeros ("00000000000019") is a wrong number, not an error.
    return checkDigits(s.left(12)) == s.mid(12, 2);
}

QString TEvCheckCNPJ::CalculaDV(const QString &baseCNPJ) {
    const QString base = cleaned(baseCNPJ);
    if (!wellFormed(base, false))
        throw vesko::Error(QStringLiteral("CNPJ %1 não é válido para o cálculo do DV").arg(baseCNPJ));
    return checkDigits(base);
}
