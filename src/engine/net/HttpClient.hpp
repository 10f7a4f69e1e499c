#pragma once
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

struct HttpRequest {
    std::string method = "GET";        // "GET" or "POST"
    std::string url;                   // http:// or https:// only
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // sent with POST
    double timeout_seconds = 10.0;     // the whole exchange: connect, send and read
    size_t max_body_bytes = 1 << 20;   // a longer answer fails rather than filling memory
    // Certificate authorities to trust instead of the system's (a local test receiver); the
    // certificate and the host name are checked all the same. Ignored by the browser build.
    std::string ca_file;
};

struct HttpResult {
    enum Failure { NONE, BAD_URL, CONNECT, SEND, TIMEOUT, NO_RESPONSE, TOO_LARGE, CANCELLED, HTTP_STATUS };

    bool ok = false;       // an answer with status 200–299 arrived whole
    int status = 0;        // 0 when no answer arrived
    std::string body;      // also kept for a status outside 200–299
    std::string error;     // empty when ok
    Failure failure = NONE;
    int code = 0;          // the network layer's own number for a failure (curl's, or the browser's)
};

// A blocking HTTP/1.1 exchange on libcurl. TLS certificates and host names are always checked,
// redirects are not followed, and nothing is thrown: every fault comes back in the result.
// Safe to call from any thread; meant for a worker thread, never the main loop.
class HttpClient {
public:
    // `cancel`, when given, ends the exchange early (CANCELLED) once it turns true.
    static HttpResult perform(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);
    static HttpResult get(const std::string& url, const std::vector<std::string>& headers = {},
                          double timeout_seconds = 10.0);
    static HttpResult post(const std::string& url, const std::string& body,
                           const std::vector<std::string>& headers = {}, double timeout_seconds = 10.0);
    // Only plain web addresses: http or https, no spaces or control characters.
    static bool acceptable_url(const std::string& url);
    // What would be refused before anything is sent (address, method, headers): NONE when the
    // request may go out, else the failure with its reason in `why`.
    static HttpResult::Failure refusal(const HttpRequest& request, std::string& why);
};
