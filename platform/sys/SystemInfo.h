#pragma once

#include <QString>

namespace vesko::sysinfo {

// Facts about the machine and the session, as the database session context and the analytics client
// report them. Each answers an empty text when the system cannot tell.

// The computer's name as the operating system reports it.
QString computerName();
// The name of the user the process runs as.
QString userName();
// The computer's IPv4 address: its name resolved, the last address of the list in dotted form.
QString hostIPv4Address();
// The operating system's name, version and build, for example
// "Debian GNU/Linux 12 (bookworm) (Version 6.1.0-18-amd64, x86_64)".
QString osDescription();

} // namespace vesko::sysinfo
