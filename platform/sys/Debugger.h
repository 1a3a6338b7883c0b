#pragma once

#include <QByteArray>

namespace vesko::sys {

// Whether a debugger is attached to this process: on Linux the process status names the tracing
// process ("TracerPid:"), 0 when there is none.
bool debuggerAttached();

// The tracer's process id in the text of /proc/<pid>/status; 0 when the line is missing.
long long tracerPidOf(const QByteArray &statusText);

} // namespace vesko::sys
