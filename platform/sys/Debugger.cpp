#include "platform/sys/Debugger.h"

#include <QFile>

namespace vesko::sys {

long long tracerPidOf(const QByteArray &statusText) {
    for (const QByteArray &line : statusText.split('\n')) {
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toLongLong();
    }
    return 0;
}

bool debuggerAttached() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // The file reports a size of 0; read it as a stream.
    return tracerPidOf(status.readAll()) != 0;
}

} // namespace vesko::sys
