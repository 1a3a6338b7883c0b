#include "platform/sys/SystemInfo.h"

#include <QSysInfo>

#include <arpa/inet.h>
#include <netdb.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace vesko::sysinfo {

QString computerName() {
    return QSysInfo::machineHostName();
}

QString userName() {
    const uid_t uid = geteuid();
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}

QString hostIPv4Address() {
    const QByteArray host = QSysInfo::machineHostName().toLocal8Bit();
    if (host.isEmpty())
        return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    if (getaddrinfo(host.constData(), nullptr, &hints, &list) != 0 || !list)
        return {};
    QString last;
    for (addrinfo *p = list; p; p = p->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        const auto *address = reinterpret_cast<const sockaddr_in *>(p->ai_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            last = QString::fromLatin1(text);
    }
    freeaddrinfo(list);
    return last;
}

QString osDescription() {
    const QString name = QSysInfo::prettyProductName();
    const QString kernel = QSysInfo::kernelVersion();
    if (name.isEmpty())
        return {};
    if (kernel.isEmpty())
        return name;
    return QStringLiteral("%1 (Version %2, %3)").arg(name, kernel, QSysInfo::currentCpuArchitecture());
}

} // namespace vesko::sysinfo
