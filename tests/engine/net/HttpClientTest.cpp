/*
 * Runs HttpClient over real loopback sockets, mostly against a LocalHttpServer that holds one
 * canned reply. A test starts the server, makes its call and checks the returned HttpResult; some
 * also check the raw request the server recorded. Failures are expected as values: ok is false,
 * failure names the kind, and a timeout or a refused connection leaves status at 0 with an error
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "LocalHttpServer.hpp"
#include "engine/net/HttpClient.hpp"

namespace {

TEST(HttpClient, GetReturnsStatusAndBodyAndSendsTheHeaders) {
    LocalHttpServer server({200, "{\"versao\":\"1.3\"}"});
    HttpResult r = HttpClient::get(server.url("/brindlemoor/downloads/versao.json?v=1.2"), {"X-Jogo-Chave: abc123"}, 5);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "{\"versao\":\"1.3\"}");
    EXPECT_TRUE(r.error.empty());
    std::string req = server.last_request();
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test on the request line, query string included.
    EXPECT_EQ(req.rfind("GET /brindlemoor/downloads/versao.json?v=1.2 HTTP/1.1\r\n", 0), 0u) << req;
    // The line breaks on both sides prove that the header is a whole line of its own.
    EXPECT_NE(req.find("\r\nX-Jogo-Chave: abc123\r\n"), std::string::npos) << req;
}

TEST(HttpClient, PostSendsTheWholeBody) {
    LocalHttpServer server({200, "{\"aceitos\":[]}"});
    std::string body(5000, 'x');  // longer than curl's small-body path
    HttpResult r = HttpClient::post(server.url("/api"), body, {"Content-Type: application/json"}, 5);
    EXPECT_TRUE(r.ok) << r.error;
    std::string req = server.last_request();
    EXPECT_EQ(req.rfind("POST /api HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(req.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
    // The server reads on until it has Content-Length bytes after the blank line, so the tail of
    // the recorded request is the body.
    EXPECT_EQ(req.substr(req.size() - body.size()), body);
}

struct StatusCase {
    int status;
    bool ok;
};

// gtest finds this through argument-dependent lookup, so it must stay in the namespace of
// StatusCase; without it a case is printed as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << "status " << c.status; }

class HttpStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(HttpStatus, OnlyTwoHundredsAreSuccessAndRedirectsAreNotFollowed) {
    LocalHttpServer server({GetParam().status, "answer"});
    HttpResult r = HttpClient::get(server.url("/x"), {}, 5);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.ok, GetParam().ok);
    EXPECT_EQ(r.body, "answer");
    if (!r.ok) {
        EXPECT_EQ(r.failure, HttpResult::HTTP_STATUS);
        EXPECT_EQ(r.error, "HTTP " + std::to_string(GetParam().status));
    }
    EXPECT_EQ(server.requests(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, HttpStatus,
                         ::testing::Values(StatusCase{200, true}, StatusCase{201, true}, StatusCase{302, false},
                                           StatusCase{404, false}, StatusCase{500, false}));

TEST(HttpClient, ASilentServerIsCutOffAtTheTimeout) {
    // The third field keeps the connection open and silent, so nothing but the client's own
    // timeout can end the call.
    LocalHttpServer server({200, "", true});
    HttpResult r = HttpClient::get(server.url("/slow"), {}, 0.3);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, HttpResult::TIMEOUT);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST(HttpClient, ARefusedConnectionIsAFailure) {
    HttpResult r = HttpClient::get("http://127.0.0.1:" + std::to_string(LocalHttpServer::refused_port()) + "/", {}, 2);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, HttpResult::CONNECT);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST(HttpClient, AnOverlongAnswerFailsInsteadOfFillingMemory) {
    LocalHttpServer server({200, std::string(100000, 'a')});
    HttpRequest req;
    req.url = server.url("/big");
    req.max_body_bytes = 1000;
    HttpResult r = HttpClient::perform(req);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, HttpResult::TOO_LARGE);
    // The part received before the limit was passed is not handed out.
    EXPECT_TRUE(r.body.empty());
}

TEST(HttpClient, TlsIsNeverDroppedToPlainText) {
    // The last field makes the server reply to the first bytes it gets. A TLS greeting is not an
    // HTTP request, so a server waiting for the end of the headers could stay silent and the test
    // would see a timeout instead.
    LocalHttpServer server({200, "plain", false, true});
    HttpResult r = HttpClient::get("https://127.0.0.1:" + std::to_string(server.port()) + "/", {}, 2);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, HttpResult::CONNECT);
}

TEST(HttpClient, OnlyWebAddressesAreFetched) {
    for (const char* url : {"", "ftp://example.com/x", "file:///etc/passwd", "http://", "https:///path",
                            "http://exa mple.com/", "http://host/\r\nX: y", "example.com"}) {
        HttpResult r = HttpClient::get(url, {}, 1);
        EXPECT_EQ(r.failure, HttpResult::BAD_URL) << url;
        EXPECT_FALSE(r.ok);
    }
    // Sent as it stands, this one string would become two header lines. Bad headers and
    // unsupported methods share the BAD_URL kind with bad addresses.
    HttpRequest smuggled;
    smuggled.url = "http://127.0.0.1/";
    smuggled.headers = {"X-Jogo-Chave: k\r\nX-Other: 1"};
    EXPECT_EQ(HttpClient::perform(smuggled).failure, HttpResult::BAD_URL);
    HttpRequest put;
    put.method = "PUT";
    put.url = "http://127.0.0.1/";
    EXPECT_EQ(HttpClient::perform(put).failure, HttpResult::BAD_URL);
}

}  // namespace
