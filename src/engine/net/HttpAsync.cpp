#include "engine/net/HttpAsync.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace {
// Everything one browser request needs until it reports: the strings its attributes point
// into, and where to report. Freed when the request ends.
struct WebExchange {
    std::string method;
    std::string url;
    std::string body;
    std::vector<std::string> header_text;  // name, value, name, value, …
    std::vector<const char*> headers;      // pointers into header_text, ending with null
    size_t limit = 0;
    std::weak_ptr<int> alive;
    MainThreadQueue* queue = nullptr;
    std::function<void(const HttpResult&)> report;
    std::shared_ptr<std::atomic<bool>> cancel;
    bool finishing = false;
    bool too_large = false;
};

void finish(emscripten_fetch_t* fetch, bool success) {
    auto* x = static_cast<WebExchange*>(fetch->userData);
    // Closing a request the browser has not marked done calls its error handler once more.
    if (x->finishing) return;
    x->finishing = true;
    HttpResult r;
    r.status = fetch->status;
    if (x->cancel->load()) {
        r.status = 0;
        r.failure = HttpResult::CANCELLED;
        r.error = "cancelled";
    } else if (x->too_large || fetch->numBytes > x->limit) {
        // A cut-off answer is not an answer.
        r.status = 0;
        r.failure = HttpResult::TOO_LARGE;
        r.error = strformat("answer longer than %zu bytes", x->limit);
    } else if (success || fetch->status != 0) {
        r.body.assign(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes));
        r.ok = fetch->status >= 200 && fetch->status <= 299;
        if (!r.ok) {
            r.failure = HttpResult::HTTP_STATUS;
            r.error = strformat("HTTP %d", r.status);
        }
    } else {
        // The browser tells no more than that the request failed (offline, refused, blocked by
        // the page's rules, timed out); readyState says how far it got.
        r.failure = HttpResult::CONNECT;
        r.code = fetch->readyState;
        r.error = strformat("network failure (%d)", r.code);
    }
    std::weak_ptr<int> alive = x->alive;
    MainThreadQueue* queue = x->queue;
    auto report = std::move(x->report);
    emscripten_fetch_close(fetch);
    delete x;
    if (alive.expired()) return;
    queue->post([alive, report, r]() {
        if (!alive.expired() && report) report(r);
    });
}

void on_success(emscripten_fetch_t* fetch) { finish(fetch, true); }
void on_error(emscripten_fetch_t* fetch) { finish(fetch, false); }

// The answer so far (announced or received) passes the cap: the browser's request is stopped
// before it ends, so an endless answer is never copied into the game's memory. emscripten's
// fetch offers no way to stop one, hence the request object of its own table.
void on_progress(emscripten_fetch_t* fetch) {
    auto* x = static_cast<WebExchange*>(fetch->userData);
    if (x->finishing) return;
    if (fetch->totalBytes <= x->limit && fetch->dataOffset + fetch->numBytes <= x->limit) return;
    EM_ASM({
        var xhr = Fetch.xhrs[$0 - 1];
        if (xhr) xhr.abort();
    }, fetch->id);
    x->too_large = true;
    finish(fetch, false);
}
}  // namespace

// The browser keeps a request running after it is closed and would then write into the freed
// record, so a cancelled request is left to end by itself and only its report is dropped.
HttpAsync::~HttpAsync() { cancel(); }

bool HttpAsync::start(const HttpRequest& request, Done done) {
    if (_busy) return false;
    std::string why;
    if (HttpClient::refusal(request, why) != HttpResult::NONE) return false;
    auto* x = new WebExchange();
    x->method = request.method;
    x->url = request.url;
    x->body = request.body;
    for (const std::string& h : request.headers) {
        size_t colon = h.find(':');
        std::string value = h.substr(colon + 1);
        size_t lead = value.find_first_not_of(' ');
        x->header_text.push_back(h.substr(0, colon));
        x->header_text.push_back(lead == std::string::npos ? std::string() : value.substr(lead));
    }
    for (const std::string& t : x->header_text) x->headers.push_back(t.c_str());
    x->headers.push_back(nullptr);
    x->limit = request.max_body_bytes;
    x->alive = _alive;
    x->queue = &_queue;
    _cancel = std::make_shared<std::atomic<bool>>(false);
    x->cancel = _cancel;
    x->report = [this, done](const HttpResult& r) {
        _busy = false;
        if (done) done(r);
    };

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, x->method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = std::isfinite(request.timeout_seconds) && request.timeout_seconds > 0
                            ? static_cast<unsigned long>(std::ceil(request.timeout_seconds * 1000.0))
                            : 10000UL;
    attr.requestHeaders = x->headers.data();
    if (x->method == "POST") {
        attr.requestData = x->body.data();
        attr.requestDataSize = x->body.size();
    }
    attr.userData = x;
    attr.onsuccess = on_success;
    attr.onerror = on_error;
    attr.onprogress = on_progress;
    _busy = true;
    if (!emscripten_fetch(&attr, x->url.c_str())) {
        _busy = false;
        delete x;
        return false;
    }
    return true;
}

void HttpAsync::cancel() { _cancel->store(true); }

std::string HttpAsync::beside_page(const std::string& relative) {
    std::string page = emscripten_run_script_string("document.baseURI");
    size_t slash = page.find_last_of('/');
    return slash == std::string::npos ? std::string() : page.substr(0, slash + 1) + relative;
}

#else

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

std::string HttpAsync::beside_page(const std::string&) { return {}; }

#endif
