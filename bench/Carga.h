#pragma once

#include <QFile>
#include <QString>

// The machine's load average (1, 5 and 15 minutes), printed beside a benchmark's figures: the
// machine is shared, and a figure taken under load says so.
inline QString cargaMedia() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(unknown)");
    return QString::fromLatin1(f.readLine()).section(u' ', 0, 2);
}
