#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpClient.hpp"
#include "engine/net/MainThreadQueue.hpp"
#include "engine/net/WorkerThread.hpp"

// An HTTP exchange that never holds up the main loop and reports back on the main thread,
// through the queue, at the start of a later frame. On desktop and phones it runs HttpClient
// on its own worker thread; in the browser build it is the browser's own asynchronous request
// (emscripten's fetch), with the same time limit, body cap and result. The queue must outlive
// this object. Destroying it cancels a running exchange: its callback then never runs.
class HttpAsync {
public:
    using Done = std::function<void(const HttpResult&)>;

    explicit HttpAsync(MainThreadQueue& queue) : _queue(queue) {}
    ~HttpAsync();
    HttpAsync(const HttpAsync&) = delete;
    HttpAsync& operator=(const HttpAsync&) = delete;

    // False, and nothing is sent, while an earlier exchange has not reported yet (or, in the
    // browser, when the request cannot be started at all).
    bool start(const HttpRequest& request, Done done);
    bool busy() const { return _busy; }
    // Ends a running exchange early; it reports CANCELLED.
    void cancel();
    // The address of a file beside the page (the browser build; "" elsewhere).
    static std::string beside_page(const std::string& relative);

private:
    MainThreadQueue& _queue;
    WorkerThread _worker;
    std::shared_ptr<std::atomic<bool>> _cancel = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _busy = false;
};
