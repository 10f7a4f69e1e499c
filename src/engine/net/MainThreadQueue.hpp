#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Calls handed to the main thread from any thread, run at the start of the next frame.
class MainThreadQueue {
public:
    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Any thread.
    void post(std::function<void()> call);
    // Main thread: runs, in order, the calls posted before it began; calls they post wait for
    // the next run. Returns how many ran.
    int run_pending();
    size_t pending() const;

    // Runs the queue at the start of every frame of an owner with a frame_begin signal (the App).
    template <typename Owner>
    void attach(Owner& owner) {
        owner.frame_begin.connect(_alive, [this]() { run_pending(); });
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _calls;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
