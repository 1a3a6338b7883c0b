/*
 * Walks the network interfaces and stops at the first usable address; no packet is sent, so a true
 * answer does not prove that the collector can be reached.
 */
#include "core/analytics/GANetworkList.h"

#include <QNetworkInterface>

bool IsConnectedToInternet() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &nic : interfaces) {
        const auto flags = nic.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : nic.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // A link-local address alone often means that no network configuration was obtained,
            // so it does not count.
            if (!ip.isNull() && !ip.isLoopback() && !ip.isLinkLocal())
                return true;
        }
    }
    return false;
}
