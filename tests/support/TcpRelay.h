#pragma once

#include <QString>

#include <memory>

namespace vesko::test {

// A relay on the loopback between the program and the test's database server, to show what a network
// does to the program that the server alone cannot: a link that stalls without a reset (a Wi-Fi, VPN
// or switch drop: nothing arrives any more and nothing says so), a link cut with a reset, a slow link,
// and an address that accepts the connection and never answers (a wrong port, another service, a
// half-dead server). It listens on a free port of 127.0.0.1 and forwards each connection to the
// target port of 127.0.0.1, on a thread of its own (the test's thread may be held in a database call
// meanwhile). Connections end when the relay is destroyed.
class TcpRelay {
public:
    enum class Mode {
        Pass,   // bytes go through (after the delay, if one is set)
        Stall,  // bytes are held where they are, in both directions, until the mode changes
        Silent, // new connections are accepted and never answered (nothing goes to the target)
    };

    explicit TcpRelay(quint16 targetPort);
    ~TcpRelay();
    TcpRelay(const TcpRelay &) = delete;
    TcpRelay &operator=(const TcpRelay &) = delete;

    // False when the relay could not listen (why() says why).
    bool listening() const;
    QString why() const;
    quint16 port() const;
    // "127.0.0.1/<port>": put before ":<path>" for a database reached through the relay.
    QString host() const;

    void setMode(Mode mode);
    // Every byte waits this long in the relay before it goes on (0: none).
    void setDelayMs(int ms);
    // Cuts every open connection with a reset, as a router that drops the link does.
    void reset();
    // Connections open now (accepted and not yet ended).
    int connections() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vesko::test
