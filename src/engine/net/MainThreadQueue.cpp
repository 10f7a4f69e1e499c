/*
 * Gathers calls under a lock and runs them in batches.
 */
#include "engine/net/MainThreadQueue.hpp"

void MainThreadQueue::post(std::function<void()> call) {
    if (!call) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.push_back(std::move(call));
}

int MainThreadQueue::run_pending() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Taking the whole list frees the lock before the calls run, so they can post without
        // deadlock.
        now.swap(_calls);
    }
    for (auto& call : now) call();
    return static_cast<int>(now.size());
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls.size();
}
