#include "platform/db/CallRegistry.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/FirebirdClient.h"
#include "platform/db/LockWait.h"

#include <ibase.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <vector>

namespace vesko::db {

namespace detail {

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {

// A call the server was asked to stop gets this long to answer before the client's side of its
// connection is cut: a lock wait or a statement answers a stop within milliseconds, a stalled network
// never does.
constexpr std::int64_t kAbortAfterMs = 1000;
// Once the program is ending, a call gets this long to finish on its own (a healthy server answers in
// milliseconds, and the work of a run stops at its next safe point) before it is stopped.
constexpr std::int64_t kEndingGraceMs = 1000;
// A closing call on a server's connection gets this long before the connection is cut: a healthy
// server detaches or rolls back in milliseconds, and a rollback it still has to do it does when the
// connection goes.
constexpr std::int64_t kClosingMs = 2000;
constexpr auto kTick = std::chrono::milliseconds(100);

void cancel(AttachmentState &s, int option) {
    if (!s.handle)
        return;
    fb::Status status;
    // A call ended meanwhile answers isc_nothing_to_cancel, a connection already cut an error of its
    // own: neither is a failure of the stop.
    s.handle->cancelOperation(&status, option);
}

// The registry and the thread that follows the stops through: resends a stop that found nothing yet
// (asked for just before the call reached the server), cuts a connection that does not answer, and
// while the program ends bounds every call.
class Registry {
public:
    ~Registry() {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void add(AttachmentState *s) {
        std::lock_guard lock(m_mutex);
        m_states.push_back(s);
    }
    void remove(AttachmentState *s) {
        std::lock_guard lock(m_mutex);
        m_states.erase(std::remove(m_states.begin(), m_states.end(), s), m_states.end());
    }

    void stopAll() {
        std::lock_guard lock(m_mutex);
        const std::int64_t now = nowMs();
        for (AttachmentState *s : m_states)
            if (s->busy.load() > 0)
                stop(*s, now);
        ensureThread();
    }

    // A closing call began: the thread that bounds it must be running.
    void watch() {
        std::lock_guard lock(m_mutex);
        ensureThread();
    }

    void beginEnding() {
        std::lock_guard lock(m_mutex);
        if (m_endingSince == 0)
            m_endingSince = nowMs();
        ensureThread();
    }
    bool ending() const {
        std::lock_guard lock(m_mutex);
        return m_endingSince != 0;
    }
    void endEnding() {
        std::lock_guard lock(m_mutex);
        m_endingSince = 0;
    }

private:
    // With m_mutex held.
    static void stop(AttachmentState &s, std::int64_t now) {
        std::lock_guard h(s.handleMutex);
        if (s.aborted)
            return;
        if (!s.stopRequested) {
            s.stopRequested = true;
            s.stopSentAt = now;
        }
        cancel(s, fb_cancel_raise);
    }
    static void cut(AttachmentState &s) {
        std::lock_guard h(s.handleMutex);
        if (s.aborted || !s.handle)
            return;
        s.aborted = true;
        // The call may still end without an error (the rows the client holds) and the next one meet
        // the cut connection: that one is the stop's failure.
        s.cutByStop = s.stopRequested;
        cancel(s, fb_cancel_abort);
    }

    void ensureThread() {
        if (!m_thread.joinable())
            m_thread = std::thread([this] { loop(); });
        m_wake.notify_all();
    }

    void loop() {
        std::unique_lock lock(m_mutex);
        while (!m_quit) {
            m_wake.wait_for(lock, kTick);
            if (m_quit)
                break;
            const std::int64_t now = nowMs();
            bool cutOne = false;
            for (AttachmentState *s : m_states) {
                if (s->busy.load() == 0)
                    continue;
                bool requested = false;
                std::int64_t sentAt = 0;
                {
                    std::lock_guard h(s->handleMutex);
                    requested = s->stopRequested;
                    sentAt = s->stopSentAt;
                }
                const std::int64_t closing = s->closingSince.load();
                if (!requested && s->remote && closing != 0 && now - closing >= kClosingMs) {
                    cut(*s);
                    continue;
                }
                if (!requested && m_endingSince != 0 &&
                    now - std::max(s->busySince.load(), m_endingSince) >= kEndingGraceMs) {
                    stop(*s, now);
                    continue;
                }
                if (!requested)
                    continue;
                if (now - sentAt >= kAbortAfterMs) {
                    cut(*s);
                    cutOne = cutOne || s->remote;
                } else {
                    stop(*s, now); // sent again: the first may have come before the call reached the server
                }
            }
            // The program is ending and the network to a server stalls: every connection to a server
            // is cut now (nothing of them is needed any more but their closing, which would stall as
            // well), instead of each call waiting out its own grace.
            if (cutOne && m_endingSince != 0)
                for (AttachmentState *s : m_states)
                    if (s->remote)
                        cut(*s);
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<AttachmentState *> m_states;
    std::int64_t m_endingSince = 0;
    bool m_quit = false;
    std::thread m_thread;
};

Registry &registry() {
    static Registry r;
    return r;
}

} // namespace

void registerAttachment(AttachmentState *state) {
    registry().add(state);
}

void unregisterAttachment(AttachmentState *state) {
    registry().remove(state);
}

Busy::Busy(AttachmentState *state, Kind kind) : m_state(state) {
    if (!m_state)
        return;
    if (m_state->busy.fetch_add(1) == 0)
        m_state->busySince.store(nowMs());
    if (kind == Kind::Closing && m_state->remote) {
        std::int64_t none = 0;
        m_closing = m_state->closingSince.compare_exchange_strong(none, nowMs());
        if (m_closing)
            registry().watch();
    }
}

Busy::~Busy() {
    if (!m_state)
        return;
    if (m_closing)
        m_state->closingSince.store(0);
    if (m_state->busy.fetch_sub(1) != 1)
        return;
    std::lock_guard h(m_state->handleMutex);
    if (!m_state->stopRequested)
        return;
    m_state->stopRequested = false;
    // A stop that reached the server just after the call ended must not stop the next call of the
    // attachment (the rollback, the write tried again): disabling cancellation and enabling it again
    // clears a stop still pending. Nothing runs on the attachment now.
    if (!m_state->aborted) {
        cancel(*m_state, fb_cancel_disable);
        cancel(*m_state, fb_cancel_enable);
    }
}

void Busy::mark(DatabaseError &error) const {
    if (!m_state)
        return;
    std::lock_guard h(m_state->handleMutex);
    if (!m_state->stopRequested && !m_state->cutByStop)
        return;
    m_state->cutByStop = false;
    if (!error.hasIscCode(isc_cancelled))
        error.addIscCode(isc_cancelled);
}

void Busy::check(const fb::Status &status) const {
    if (status.failed())
        raise(status);
}

void Busy::raise(const fb::Status &status) const {
    DatabaseError error = status.error();
    mark(error);
    throw error;
}

} // namespace detail

void cancelWaitingStatements() {
    detail::registry().stopAll();
}

void beginTermination() {
    detail::registry().beginEnding();
}

bool terminationBegun() {
    return detail::registry().ending();
}

void endTerminationForTests() {
    detail::registry().endEnding();
}

} // namespace vesko::db
