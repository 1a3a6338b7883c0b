#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <utility>

namespace vesko {

struct HttpGetRequest {
    QByteArray url; // already percent-encoded; sent as it is
    // Sent in this order, after the headers Qt adds itself (Host, Connection, ...).
    QList<std::pair<QByteArray, QByteArray>> headers;
    int timeoutMs = 15000;
    // Polled while waiting; true aborts the transfer (the program is closing).
    std::function<bool()> cancelled;
};

enum class HttpGetOutcome { Answered, Failed, Cancelled };

// A blocking GET for a background thread that owns no event loop: it makes its own network manager
// and event loop, so it may run on any thread while a QCoreApplication exists. TLS certificates are
// checked as Qt checks them by default; nothing here turns a check off. The answer's body is read
// and thrown away, so a collector that streams garbage costs no memory; any HTTP status counts as
// answered. A loopback address bypasses any proxy, so a local test server is always reached directly.
HttpGetOutcome httpGet(const HttpGetRequest &request);

} // namespace vesko
