#include "engine/net/HttpAsync.hpp"

HttpAsync::~HttpAsync() {
    _cancel->store(true);
    _worker.join();
}

bool HttpAsync::start(const HttpRequest& request, Done done) {
    if (_busy || _worker.busy()) return false;
    _cancel = std::make_shared<std::atomic<bool>>(false);
    _busy = true;
    std::weak_ptr<int> alive = _alive;
    std::shared_ptr<std::atomic<bool>> cancel = _cancel;
    MainThreadQueue* queue = &_queue;
    bool started = _worker.start([this, request, done, alive, cancel, queue]() {
        HttpResult result = HttpClient::perform(request, cancel.get());
        // Only the main thread touches this object, and only while it still exists.
        queue->post([this, alive, done, result]() {
            if (alive.expired()) return;
            _worker.join();
            _busy = false;
            if (done) done(result);
        });
    });
    if (!started) _busy = false;
    return started;
}

void HttpAsync::cancel() { _cancel->store(true); }
