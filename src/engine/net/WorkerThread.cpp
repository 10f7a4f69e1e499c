#include "engine/net/WorkerThread.hpp"

bool WorkerThread::start(std::function<void()> job) {
    if (_thread.joinable() || !job) return false;
    _done = std::make_shared<std::atomic<bool>>(false);
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the job runs here, before start returns.
    job();
    _done->store(true);
#else
    std::shared_ptr<std::atomic<bool>> done = _done;
    _thread = std::thread([job = std::move(job), done]() {
        job();
        done->store(true);
    });
#endif
    return true;
}

void WorkerThread::join() {
    if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) _thread.join();
}
