/*
 * Gives a test a real TCP peer whose behaviour is fixed when it is built. The constructor opens a
 * listening socket and starts one thread, which accepts, reads, records and answers connections
 * one after another. The test's own thread reads the outcome through the accessors, so what both
 * threads touch is atomic or under the mutex. Waits are cut into short polls that look at the stop
 * flag, which lets the destructor join even while a client is being kept waiting.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// A tiny HTTP server on 127.0.0.1 for tests: answers every connection with one fixed reply
// (or never answers), and keeps the last request it read. Stops and joins when destroyed.
class LocalHttpServer {
public:
    // Tests fill this by position, as in {200, "plain", false, true}, so the order of the fields
    // matters.
    struct Reply {
        int status = 200;
        std::string body;
        bool never_answer = false;
        bool answer_at_once = false;  // reply to the first bytes, whatever they are
    };

    explicit LocalHttpServer(Reply reply) : _reply(std::move(reply)) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname then reads back which one it was.
        addr.sin_port = 0;
        ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_listen, 8);
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // Comes last, because the thread uses the socket at once.
        _thread = std::thread([this] { _serve(); });
    }
    ~LocalHttpServer() {
        // The flag must be set before the join, or the thread would never leave its loops. The
        // socket is closed after the join, when nothing polls it any more.
        _stop = true;
        _thread.join();
        ::close(_listen);
    }

    int port() const { return _port; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    std::string last_request() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _last;
    }
    int requests() const { return _count; }

    // A port on which nothing listens: bound, then closed again.
    static int refused_port() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

private:
    // Returns true when fd can be read, which includes a peer that has hung up, so the caller must
    // still check what recv returns. False means the server is stopping.
    bool _wait(int fd) {
        pollfd p{fd, POLLIN, 0};
        while (!_stop) {
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }
    void _serve() {
        while (!_stop) {
            if (!_wait(_listen)) return;
            int c = ::accept(_listen, nullptr, nullptr);
            if (c < 0) continue;
            std::string req;
            char buf[4096];
            // npos stands for "headers not complete yet"; afterwards this is the full request
            // length in bytes.
            size_t need = std::string::npos;
            while (_wait(c)) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
                size_t head = req.find("\r\n\r\n");
                if (head != std::string::npos && need == std::string::npos) {
                    // The match counts only ahead of the blank line, so body text can't pose as a
                    // header. 16 is the length of the searched text. With the blank line at 100
                    // and a length of 5000, need becomes 100 + 4 + 5000 = 5104.
                    size_t cl = req.find("Content-Length: ");
                    size_t body = cl != std::string::npos && cl < head ? std::strtoul(req.c_str() + cl + 16, nullptr, 10) : 0;
                    need = head + 4 + body;
                }
                if (_reply.answer_at_once) break;
                // With never_answer the loop keeps reading until the client hangs up or the server
                // stops.
                if (need != std::string::npos && req.size() >= need && !_reply.never_answer) break;
            }
            {
                std::lock_guard<std::mutex> lock(_mutex);
                _last = req;
            }
            // The request and the count are stored before the reply goes out, so a client that has
            // its answer finds both up to date.
            ++_count;
            if (!_reply.never_answer) {
                // The client may have hung up already, as after an overlong body; MSG_NOSIGNAL
                // turns that into a failed send instead of a SIGPIPE that ends the test program.
                std::string out = "HTTP/1.1 " + std::to_string(_reply.status) + " Test\r\nContent-Length: " +
                                  std::to_string(_reply.body.size()) + "\r\nConnection: close\r\n\r\n" + _reply.body;
                ::send(c, out.data(), out.size(), MSG_NOSIGNAL);
            }
            ::close(c);
        }
    }

    Reply _reply;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _count{0};
    mutable std::mutex _mutex;
    std::string _last;
    std::thread _thread;
};
