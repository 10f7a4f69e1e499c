#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/Files.hpp"

// A temporary folder of a test's own, removed (with everything in it) when it goes.
struct TestFolder {
    std::string path;
    explicit TestFolder(const std::string& tag) {
        std::string pattern = "/tmp/brindlemoor-" + tag + "-XXXXXX";
        if (char* made = ::mkdtemp(pattern.data())) path = made;
        EXPECT_FALSE(path.empty());
    }
    ~TestFolder() { remove(path); }
    static void remove(const std::string& path) {
        if (path.empty()) return;
        std::string cmd = "rm -rf '" + path + "'";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "could not remove " << path;
    }
    std::string operator/(const std::string& name) const { return Files::join(path, name); }
};

// A certificate authority and a server certificate for 127.0.0.1, made by openssl (through
// tests/net/receiver.py) in a folder of their own.
struct TestCerts {
    TestFolder folder{"certs"};
    bool ok = false;
    TestCerts() {
        std::string cmd = "python3 '" BM_SOURCE_DIR "/tests/net/receiver.py' --make-certs '" + folder.path + "'";
        ok = std::system(cmd.c_str()) == 0 && Files::exists(folder / "ca.pem");
        EXPECT_TRUE(ok) << "openssl could not make the test certificates";
    }
    std::string ca() const { return folder / "ca.pem"; }
};

// The local HTTPS receiver of tests/net/receiver.py, as a child process on 127.0.0.1 with a
// free port; it stops when its standard input closes.
class TestReceiver {
public:
    TestReceiver(const TestCerts& certs, const std::string& mode = "accept", double delay = 0.0) : _folder("receiver") {
        int in[2], out[2];
        // Close-on-exec, so no later child keeps this one's input open.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            std::string d = std::to_string(delay);
            ::execlp("python3", "python3", BM_SOURCE_DIR "/tests/net/receiver.py", "--dir", _folder.path.c_str(),
                     "--certs", certs.folder.path.c_str(), "--mode", mode.c_str(), "--delay", d.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        _stdin = in[1];
        FILE* f = ::fdopen(out[0], "r");
        char line[64] = {0};
        if (f && std::fgets(line, sizeof line, f)) std::sscanf(line, "PORT %d", &_port);
        if (f) std::fclose(f);
        EXPECT_GT(_port, 0) << "the receiver did not start";
    }
    ~TestReceiver() {
        if (_stdin >= 0) ::close(_stdin);
        if (_pid > 0) {
            int status = 0;
            for (int i = 0; i < 200 && ::waitpid(_pid, &status, WNOHANG) == 0; ++i) ::usleep(10000);
            if (::waitpid(_pid, &status, WNOHANG) == 0) {
                ::kill(_pid, SIGKILL);
                ::waitpid(_pid, &status, 0);
            }
        }
    }
    TestReceiver(const TestReceiver&) = delete;
    TestReceiver& operator=(const TestReceiver&) = delete;

    int port() const { return _port; }
    std::string site() const { return "127.0.0.1:" + std::to_string(_port); }
    void set_version_file(const std::string& text) const { Files::write_atomic(_folder / "versao.json", text); }
    // The requests it logged, one JSON text per line.
    std::vector<std::string> requests() const {
        std::vector<std::string> lines;
        std::ifstream in(_folder / "requests.jsonl");
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

private:
    TestFolder _folder;
    pid_t _pid = -1;
    int _stdin = -1;
    int _port = 0;
};
