#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// One background job at a time. The owner starts it, may ask whether it is done, and joins it
// (the destructor joins too, so a thread never outlives its owner).
class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread() { join(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // False, and nothing starts, while an earlier job has not been joined.
    bool start(std::function<void()> job);
    // The job has been started and not yet joined (it may have finished already).
    bool busy() const { return _thread.joinable(); }
    // The job is still running.
    bool running() const { return _thread.joinable() && !_done->load(); }
    void join();

private:
    std::thread _thread;
    std::shared_ptr<std::atomic<bool>> _done = std::make_shared<std::atomic<bool>>(true);
};
