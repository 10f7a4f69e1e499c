/*
 * Runs one blocking HTTP exchange on libcurl: the request is checked, a handle is set up, run and
 * freed within the same call, and curl's outcome becomes an HttpResult. During the transfer curl
 * calls on_body, which gathers the answer under the size cap, and on_progress, which watches the
 * cancel flag; both reach the call's state through one Exchange on the stack. Calls share nothing
 * but the one-time start of the library. Under Emscripten nothing is sent, and a request that
 * passes the checks still fails with CONNECT.
 */
#include "engine/net/HttpClient.hpp"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <cmath>
#include <mutex>

#include "engine/core/Log.hpp"

namespace {

#ifndef __EMSCRIPTEN__
// curl_ready is written inside call_once and read after it, so each thread sees the finished value
// without a lock.
std::once_flag curl_started;
bool curl_ready = false;

// Points at the result's body and the caller's flag and owns neither; it must stay in place until
// curl_easy_perform returns.
struct Exchange {
    std::string* body;
    size_t limit;
    bool too_large = false;
    const std::atomic<bool>* cancel;
};

// The answer comes in pieces, so the cap applies to the running sum: with a limit of 10 and 8
// bytes held, a piece of 2 is kept and a piece of 3 ends the exchange. The flag lets perform tell
// this from other write errors.
size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto* x = static_cast<Exchange*>(user);
    size_t n = size * count;
    if (x->body->size() + n > x->limit) {
        x->too_large = true;
        return 0;  // makes curl stop with a write error
    }
    x->body->append(data, n);
    return n;
}

// A non-zero return makes curl abort with CURLE_ABORTED_BY_CALLBACK. On an idle connection curl
// may call this only about once a second, so a cancel can take that long to show.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* x = static_cast<Exchange*>(user);
    return x->cancel && x->cancel->load() ? 1 : 0;
}
#endif

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

HttpResult failed(HttpResult::Failure f, const std::string& why) {
    HttpResult r;
    r.failure = f;
    r.error = why;
    return r;
}

}  // namespace

bool HttpClient::acceptable_url(const std::string& url) {
    size_t head;
    if (starts_with(url, "https://")) head = 8;
    else if (starts_with(url, "http://")) head = 7;
    else return false;
    if (url.size() <= head || url[head] == '/') return false;  // no host
    // Unsigned, so that bytes from 0x80 up do not turn negative and fail the test as control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

// Checks address, method and headers in that order and stops at the first fault; `why` is left
// untouched when the answer is NONE.
HttpResult::Failure HttpClient::refusal(const HttpRequest& req, std::string& why) {
    if (!acceptable_url(req.url)) {
        why = "unsupported address";
        return HttpResult::BAD_URL;
    }
    if (req.method != "GET" && req.method != "POST") {
        why = "unsupported method";
        return HttpResult::BAD_URL;
    }
    for (const std::string& h : req.headers)
        if (h.find_first_of("\r\n") != std::string::npos || h.find(':') == std::string::npos) {
            why = "malformed header";  // would smuggle in more headers
            return HttpResult::BAD_URL;
        }
    return HttpResult::NONE;
}

HttpResult HttpClient::perform(const HttpRequest& req, const std::atomic<bool>* cancel) {
    std::string why;
    if (HttpResult::Failure f = refusal(req, why); f != HttpResult::NONE) return failed(f, why);
#ifdef __EMSCRIPTEN__
    // The browser allows no blocking exchange and the page has no threads to hide one in.
    (void)cancel;
    return failed(HttpResult::CONNECT, "no network from the browser build");
#else
    std::call_once(curl_started, [] { curl_ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    if (!curl_ready) return failed(HttpResult::CONNECT, "network library unavailable");
    CURL* curl = curl_easy_init();
    if (!curl) return failed(HttpResult::CONNECT, "network library unavailable");

    HttpResult result;
    Exchange x{&result.body, req.max_body_bytes, false, cancel};
    char errbuf[CURL_ERROR_SIZE] = {0};
    // Rounded up because curl reads 0 as no limit at all: 0.0004 s becomes 1 ms. Zero, negative,
    // infinite and NaN limits give 10 s.
    long timeout_ms = std::isfinite(req.timeout_seconds) && req.timeout_seconds > 0
                          ? static_cast<long>(std::ceil(req.timeout_seconds * 1000.0))
                          : 10000L;
    curl_slist* headers = nullptr;
    for (const std::string& h : req.headers) headers = curl_slist_append(headers, h.c_str());
    // curl would otherwise wait a second for a "100 Continue" before sending a larger body.
    headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(curl, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout_ms);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!req.ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, req.ca_file.c_str());
    // A 302 therefore comes back as an HTTP_STATUS failure with its own body.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Brindlemoor");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &x);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &x);
    // Progress calls are off by default; without this line the cancel flag would never be looked
    // at.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    if (req.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps this pointer and makes no copy, so the request must stay unchanged until the
        // transfer ends. The explicit size lets a body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, req.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // Read before the cleanup, which destroys the handle. The header list is freed only now
    // because curl uses it in place during the transfer.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    if (code != CURLE_OK) {
        // curl does not fill the buffer for every error, so its general text for the code stands
        // in.
        std::string why = errbuf[0] ? errbuf : curl_easy_strerror(code);
        HttpResult::Failure f;
        switch (code) {
            case CURLE_UNSUPPORTED_PROTOCOL:
            case CURLE_URL_MALFORMAT: f = HttpResult::BAD_URL; break;
            case CURLE_COULDNT_RESOLVE_PROXY:
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_CONNECT:
            case CURLE_SSL_CONNECT_ERROR:
            case CURLE_PEER_FAILED_VERIFICATION:
            case CURLE_SSL_CERTPROBLEM:
            case CURLE_SSL_CIPHER:
            case CURLE_SSL_CACERT_BADFILE: f = HttpResult::CONNECT; break;
            case CURLE_SEND_ERROR:
            case CURLE_SEND_FAIL_REWIND: f = HttpResult::SEND; break;
            case CURLE_OPERATION_TIMEDOUT: f = HttpResult::TIMEOUT; break;
            case CURLE_ABORTED_BY_CALLBACK: f = HttpResult::CANCELLED; break;
            case CURLE_WRITE_ERROR: f = x.too_large ? HttpResult::TOO_LARGE : HttpResult::NO_RESPONSE; break;
            default: f = HttpResult::NO_RESPONSE; break;
        }
        if (f == HttpResult::TOO_LARGE) why = strformat("answer longer than %zu bytes", req.max_body_bytes);
        // A cut-off answer is not an answer: the status and half a body are dropped.
        HttpResult r = failed(f, why);
        r.code = static_cast<int>(code);
        return r;
    }
    // The exchange itself worked, so `code` stays 0 even for a bad status: 204 is ok, while 404
    // sets HTTP_STATUS and keeps the body.
    result.status = static_cast<int>(status);
    result.ok = status >= 200 && status <= 299;
    if (!result.ok) {
        result.failure = HttpResult::HTTP_STATUS;
        result.error = strformat("HTTP %d", result.status);
    }
    return result;
#endif
}

// Passes no cancel flag, as post does too, so the call lasts until an answer, a fault or the time
// limit.
HttpResult HttpClient::get(const std::string& url, const std::vector<std::string>& headers, double timeout_seconds) {
    HttpRequest r;
    r.url = url;
    r.headers = headers;
    r.timeout_seconds = timeout_seconds;
    return perform(r);
}

HttpResult HttpClient::post(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                            double timeout_seconds) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = body;
    r.headers = headers;
    r.timeout_seconds = timeout_seconds;
    return perform(r);
}
