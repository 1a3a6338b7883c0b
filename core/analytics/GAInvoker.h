#pragma once

#include "core/analytics/GAInterfaces.h"

#include <QList>

#include <functional>

namespace vesko {

// The threads that carry hits, one per hit, detached: the caller never waits for one. They are
// counted so that the program can give them a bounded moment at its end, and can be asked to give up
// a transfer that hangs, so that no hit thread is still inside the network code while the
// application object goes away.
class HitThreads {
public:
    // Runs work on a new thread; every exception it throws is dropped there. False when the system
    // would not give a thread (the hit is then simply not sent).
    static bool start(std::function<void()> work);
    static int running();
    // Waits until no hit thread runs, at most timeoutMs; true when none is left.
    static bool waitUntilIdle(int timeoutMs);
    // Asks the hits running now to abandon their transfers; hits started later are not affected.
    static void cancelRunning();
    // On a hit thread: whether its hit was asked to give up. Elsewhere always false.
    static bool cancelRequested();
    static bool onHitThread();
    // The program's last word to its hits: up to waitMs for them to end, then cancel what is left
    // and up to cancelWaitMs for it to wind down.
    static void shutdown(int waitMs, int cancelWaitMs);
};

} // namespace vesko

// Starts one thread per command, in the order added; each thread holds its own reference to its
// command until the command has run. Execute does not empty the list. An invoker lives for one
// request.
class TGoogleAnalyticsInvoker final : public IInvoker,
                                      public std::enable_shared_from_this<TGoogleAnalyticsInvoker> {
public:
    static std::shared_ptr<IInvoker> New();

    std::shared_ptr<IInvoker> Add(const std::shared_ptr<ICommand> &value) override;
    std::shared_ptr<IInvoker> Execute() override;

private:
    QList<std::shared_ptr<ICommand>> FList;
};
