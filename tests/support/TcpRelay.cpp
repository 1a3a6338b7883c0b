/*
 * Runs a TCP relay for tests on one background thread that accepts, reads, delays and writes for
 * all its connections. The public methods only leave settings and requests under a mutex, and most
 * of them then wake the thread through an eventfd; the loop picks these up at the start of its
 * next pass. Each pass applies a pending reset, waits in poll, accepts, moves bytes through
 * per-direction queues, drops ended pairs and publishes the count. Calls therefore return before
 * their effect is visible on the sockets.
 */
#include "support/TcpRelay.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vesko::test {

namespace {

using Clock = std::chrono::steady_clock;

// The bytes of one recv. `due` is fixed when they are read, and `sent` counts those already
// written, so a partial send can resume.
struct Chunk {
    Clock::time_point due;
    std::vector<char> bytes;
    size_t sent = 0;
};

// One accepted connection and, unless the relay was silent when it came, its connection to the
// target. Each direction holds the bytes read and not yet written on.
struct Pair {
    int client = -1;
    int server = -1;
    std::deque<Chunk> toServer, toClient;
    // Set while forwarding and acted on in a later sweep, so `pairs` is not erased from while it
    // is being iterated.
    bool closing = false;
};

void closeWithReset(int fd) {
    if (fd < 0)
        return;
    // Lingering switched on with zero seconds makes close drop unsent data and send a RST instead
    // of the usual FIN.
    linger l{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ::close(fd);
}

void nonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

} // namespace

struct TcpRelay::Private {
    quint16 target = 0;
    quint16 port = 0;
    int listener = -1;
    int wake = -1;
    QString why;
    // Guards mode, delayMs, resetAsked, quit and open, which the test's thread and the relay's
    // thread share.
    mutable std::mutex mutex;
    Mode mode = Mode::Pass;
    int delayMs = 0;
    bool resetAsked = false;
    bool quit = false;
    std::vector<Pair> pairs; // only the relay's thread touches them; their count is read under the lock
    int open = 0;
    std::thread thread;

    void poke() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake, &one, sizeof one);
    }

    // Connects while the socket is still blocking, so success or failure is known on return, and
    // only then makes it non-blocking for pull and push. After a failure the pair keeps server -1
    // and is handled like one accepted in Silent mode.
    int connectTarget() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(target);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            ::close(fd);
            return -1;
        }
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        nonBlocking(fd);
        return fd;
    }

    // Reads what `from` has (when the link is not stalled) into the queue towards the other side.
    static bool pull(int from, std::deque<Chunk> &queue, int delayMs) {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
            if (n > 0) {
                // With a delay of 200 ms, bytes read at 1000 ms become due at 1200 ms.
                queue.push_back({Clock::now() + std::chrono::milliseconds(delayMs), {buffer, buffer + n}, 0});
                continue;
            }
            // End of stream or a real error returns false and ends the pair; having nothing more
            // to read for now returns true.
            if (n == 0)
                return false;
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        }
    }

    static bool push(int to, std::deque<Chunk> &queue) {
        const Clock::time_point now = Clock::now();
        // Only the front is examined, which keeps the byte order even when the delay is lowered: a
        // later chunk that is already due still waits behind an earlier one.
        while (!queue.empty() && queue.front().due <= now) {
            Chunk &c = queue.front();
            const ssize_t n = ::send(to, c.bytes.data() + c.sent, c.bytes.size() - c.sent, MSG_NOSIGNAL);
            if (n < 0)
                return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            c.sent += size_t(n);
            // The socket took only part: if 40000 of 65536 bytes went, the next call starts at
            // offset 40000 with 25536 left.
            if (c.sent < c.bytes.size())
                return true;
            queue.pop_front();
        }
        return true;
    }

    void loop() {
        for (;;) {
            Mode m;
            int delay;
            bool doReset;
            {
                std::lock_guard lock(mutex);
                if (quit)
                    break;
                m = mode;
                delay = delayMs;
                // Taking and clearing the flag in one locked step makes each request cut once;
                // requests made before this point merge.
                doReset = std::exchange(resetAsked, false);
            }
            if (doReset) {
                for (Pair &p : pairs) {
                    closeWithReset(p.client);
                    closeWithReset(p.server);
                }
                pairs.clear();
            }
            // The listener must stay at index 0 and the eventfd at 1, as the checks after poll
            // rely on it.
            std::vector<pollfd> fds{{listener, POLLIN, 0}, {wake, POLLIN, 0}};
            // An upper bound in milliseconds: a chunk due in 12 ms shortens the wait to 12, an
            // overdue one to 0.
            int timeout = 50;
            const Clock::time_point now = Clock::now();
            for (const Pair &p : pairs) {
                const bool flowing = m != Mode::Stall && p.server >= 0;
                fds.push_back({p.client, short(flowing ? POLLIN : 0), 0});
                // poll ignores a negative descriptor, so a pair without a server needs no special
                // case.
                fds.push_back({p.server, short(flowing ? POLLIN : 0), 0});
                if (!flowing)
                    continue;
                for (const std::deque<Chunk> *q : {&p.toServer, &p.toClient})
                    if (!q->empty())
                        timeout = std::min<int>(
                            timeout,
                            std::max<int>(0, int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                     q->front().due - now)
                                                     .count())));
            }
            ::poll(fds.data(), fds.size(), timeout);
            if (fds[1].revents) {
                std::uint64_t v;
                // Reading zeroes the counter, however many pokes it holds; left unread, it would
                // make every later poll return at once.
                [[maybe_unused]] const ssize_t n = ::read(wake, &v, sizeof v);
            }
            if (fds[0].revents & POLLIN) {
                const int c = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (c >= 0) {
                    Pair p;
                    p.client = c;
                    // The mode now, not the one read before the wait: the test may have made the relay
                    // silent just before this connection came, while the thread still waited.
                    bool silent = false;
                    {
                        std::lock_guard lock(mutex);
                        silent = mode == Mode::Silent;
                    }
                    if (!silent)
                        p.server = connectTarget();
                    pairs.push_back(std::move(p));
                }
            }
            if (m != Mode::Stall) {
                for (Pair &p : pairs) {
                    if (p.server < 0)
                        continue;
                    // Pulling before pushing lets bytes with no delay leave in the same pass.
                    const bool a = pull(p.client, p.toServer, delay);
                    const bool b = pull(p.server, p.toClient, delay);
                    const bool c = push(p.server, p.toServer);
                    const bool e = push(p.client, p.toClient);
                    if (!a || !b || !c || !e)
                        p.closing = true;
                }
            }
            for (auto it = pairs.begin(); it != pairs.end();) {
                if (it->closing) {
                    ::close(it->client);
                    if (it->server >= 0)
                        ::close(it->server);
                    it = pairs.erase(it);
                } else {
                    ++it;
                }
            }
            std::lock_guard lock(mutex);
            // connections() reads this copy, so it lags behind the sockets until a pass ends.
            open = int(pairs.size());
        }
        for (Pair &p : pairs) {
            closeWithReset(p.client);
            closeWithReset(p.server);
        }
        pairs.clear();
    }
};

TcpRelay::TcpRelay(quint16 targetPort) : d(std::make_unique<Private>()) {
    d->target = targetPort;
    d->listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // Port 0 lets the kernel choose a free one, which getsockname then reads back.
    a.sin_port = 0;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (d->listener < 0 || ::bind(d->listener, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
        ::listen(d->listener, 16) != 0 || ::getsockname(d->listener, reinterpret_cast<sockaddr *>(&a), &len) != 0) {
        d->why = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    d->port = ntohs(a.sin_port);
    d->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Started last, because the loop uses the target, listener and eventfd without locking.
    d->thread = std::thread([this] { d->loop(); });
}

TcpRelay::~TcpRelay() {
    // No thread exists if listening failed. Otherwise it must be joined before the descriptors it
    // polls are closed.
    if (d->thread.joinable()) {
        {
            std::lock_guard lock(d->mutex);
            d->quit = true;
        }
        d->poke();
        d->thread.join();
    }
    if (d->listener >= 0)
        ::close(d->listener);
    if (d->wake >= 0)
        ::close(d->wake);
}

bool TcpRelay::listening() const {
    return d->port != 0;
}

QString TcpRelay::why() const {
    return d->why;
}

quint16 TcpRelay::port() const {
    return d->port;
}

QString TcpRelay::host() const {
    return QStringLiteral("127.0.0.1/%1").arg(d->port);
}

void TcpRelay::setMode(Mode mode) {
    {
        std::lock_guard lock(d->mutex);
        d->mode = mode;
    }
    d->poke();
}

// Sends no wake-up: the loop notices within its 50 ms wait. Chunks already queued keep their old
// due time.
void TcpRelay::setDelayMs(int ms) {
    std::lock_guard lock(d->mutex);
    d->delayMs = ms;
}

void TcpRelay::reset() {
    {
        std::lock_guard lock(d->mutex);
        d->resetAsked = true;
    }
    d->poke();
}

int TcpRelay::connections() const {
    std::lock_guard lock(d->mutex);
    return d->open;
}

} // namespace vesko::test
