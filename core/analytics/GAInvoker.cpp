/*
 * Runs each queued command on its own detached thread and keeps a process-wide count of those
 * threads. The count lets shutdown wait for them, and a generation number lets it ask the current
 * ones to stop. Cancelling is cooperative: a hit stops only where its code polls cancelRequested.
 */
#include "core/analytics/GAInvoker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace vesko {

namespace {

// The mutex guards running, and idle is signalled at each decrease; generation is atomic because
// transfers poll it without the lock.
struct HitState {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    std::atomic<quint64> generation{0};
};

// Never destroyed: a hit thread may still end after the program's static objects are gone.
HitState &state() {
    static HitState *s = new HitState;
    return *s;
}

thread_local bool t_onHitThread = false;
thread_local quint64 t_generation = 0;

} // namespace

bool HitThreads::start(std::function<void()> work) {
    HitState &s = state();
    // Read on the caller's thread: a hit started at generation 0 sees itself cancelled once
    // cancelRunning makes it 1, while one started afterwards carries 1 and goes on.
    const quint64 generation = s.generation.load();
    {
        std::lock_guard lock(s.mutex);
        // Counted before the thread exists, so a wait that begins right after start already sees
        // this hit.
        ++s.running;
    }
    auto finished = [&s] {
        std::lock_guard lock(s.mutex);
        --s.running;
        s.idle.notify_all();
    };
    try {
        std::thread([work = std::move(work), generation, finished] {
            t_onHitThread = true;
            t_generation = generation;
            try {
                work();
            } catch (...) {
                // A failing hit is dropped: analytics never reaches the user.
            }
            finished();
        }).detach();
        return true;
    } catch (const std::system_error &) {
        // No thread to be had: the hit is dropped like any other failing hit.
        finished();
        return false;
    }
}

int HitThreads::running() {
    HitState &s = state();
    std::lock_guard lock(s.mutex);
    return s.running;
}

bool HitThreads::waitUntilIdle(int timeoutMs) {
    HitState &s = state();
    std::unique_lock lock(s.mutex);
    return s.idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&s] { return s.running == 0; });
}

void HitThreads::cancelRunning() {
    ++state().generation;
}

bool HitThreads::cancelRequested() {
    return t_onHitThread && t_generation != state().generation.load();
}

bool HitThreads::onHitThread() {
    return t_onHitThread;
}

void HitThreads::shutdown(int waitMs, int cancelWaitMs) {
    // A hit thread counts itself as running, so waiting here from one could only time out.
    if (onHitThread() || waitUntilIdle(waitMs))
        return;
    cancelRunning();
    waitUntilIdle(cancelWaitMs);
}

} // namespace vesko

std::shared_ptr<IInvoker> TGoogleAnalyticsInvoker::New() {
    return std::make_shared<TGoogleAnalyticsInvoker>();
}

std::shared_ptr<IInvoker> TGoogleAnalyticsInvoker::Add(const std::shared_ptr<ICommand> &value) {
    FList.append(value);
    return shared_from_this();
}

std::shared_ptr<IInvoker> TGoogleAnalyticsInvoker::Execute() {
    for (const auto &command : FList) {
        if (command)
            vesko::HitThreads::start([command] { command->Execute(); });
    }
    return shared_from_this();
}
