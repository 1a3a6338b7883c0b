#pragma once

#include "platform/sys/Currency.h"

#include <QString>
#include <QStringList>

// A money amount in Portuguese words, in reais and centavos by default ("dois mil, cento e cinquenta
// reais e cinquenta centavos"), for the amount-in-words fields of the reports.
//
// Range: amounts from one centavo up to 999 999 999 999,99; zero, anything that rounds to zero and
// anything from one trillion on give an empty text. The amount is rounded to centavos first (half away
// from zero) and the words, singular or plural included, describe the rounded amount. A negative
// amount is written as its absolute value preceded by "menos " ("menos cem reais"): that is how a
// reader says it, and reports that want their own wording ("... negativos") pass the absolute value.
class TEvExtenso {
public:
    TEvExtenso();

    double Value() const { return m_value; }
    // Recomputes Text when the amount differs from the stored one.
    void SetValue(double value);
    const QString &Text() const { return m_text; }

    // Unit singular, unit plural, fraction singular, fraction plural.
    QStringList Currency() const { return m_currency; }
    // Copies at most four lines over the current words, in order, and recomputes Text.
    void SetCurrency(const QStringList &words);

    QString GetExtenso(double value) const;
    QString GetExtenso(vesko::Currency value) const;
    static QString GetExtensoFmt(double value, const QString &unit, const QString &units, const QString &frac,
                                 const QString &fracs);
    // Exact amounts: no binary rounding on the way to centavos.
    static QString GetExtensoFmt(vesko::Currency value, const QString &unit, const QString &units,
                                 const QString &frac, const QString &fracs);

private:
    double m_value = 0.0;
    QString m_text;
    QStringList m_currency;
};
