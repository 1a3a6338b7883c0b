/*
 * Normalises a version text to four decimal numbers and appends the program's own version to a
 * caption when one is given.
 */
#include "core/modules/RetornaVersao.h"

#include <QStringList>

namespace vesko {

QString fourPartVersion(const QString &version) {
    const QString unknown = QStringLiteral("0.0.0.0");
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > 4)
        return unknown;
    QStringList numbers;
    for (const QString &part : parts) {
        bool ok = false;
        const uint n = part.toUInt(&ok);
        if (!ok || part.startsWith(QLatin1Char('+')))
            return unknown;
        numbers << QString::number(n);
    }
    while (numbers.size() < 4)
        numbers << QStringLiteral("0");
    return numbers.join(QLatin1Char('.'));
}

} // namespace vesko

QString RetornaVersao(const QString &texto) {
    const QString version = vesko::fourPartVersion(QStringLiteral(VESKO_VERSION));
    if (texto.isEmpty())
        return version;
    return texto + QStringLiteral(" (") + version + QLatin1Char(')');
}
