#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Rng.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Paths.hpp"
#include "game/services/GameState.hpp"
#include "game/services/SaveManager.hpp"
#include "helpers/CampaignRecord.hpp"
#include "support/TempDir.hpp"

namespace {
constexpr int KILLS = 200;
constexpr int MAX_DELAY_US = 3000;
const std::string HELPER = std::string(BM_BINARY_DIR) + "/campaign_save_loop";

// The helper program on two pipes: commands in, its lines and its children's lines out.
class Saver {
public:
    bool start(const std::string& dir) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return false;
        _pid = ::fork();
        if (_pid < 0) return false;
        if (_pid == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
            ::execl(HELPER.c_str(), HELPER.c_str(), dir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        _to = in[1];
        _from = out[0];
        return true;
    }
    ~Saver() {
        if (_to >= 0) ::close(_to);
        if (_pid > 0) ::waitpid(_pid, nullptr, 0);
        if (_from >= 0) ::close(_from);
    }
    bool send(const std::string& command) {
        std::string l = command + "\n";
        return ::write(_to, l.data(), l.size()) == static_cast<ssize_t>(l.size());
    }
    // The next line it printed; false when it is gone.
    bool line(std::string& out) {
        size_t end;
        while ((end = _buffer.find('\n')) == std::string::npos) {
            char buf[4096];
            ssize_t n = ::read(_from, buf, sizeof buf);
            if (n <= 0) return false;
            _buffer.append(buf, static_cast<size_t>(n));
        }
        out = _buffer.substr(0, end);
        _buffer.erase(0, end + 1);
        return true;
    }

private:
    pid_t _pid = -1;
    int _to = -1, _from = -1;
    std::string _buffer;
};

int number_after(const std::string& line, const char* word) {
    size_t n = std::string(word).size();
    return line.compare(0, n, word) == 0 ? std::atoi(line.c_str() + n) : -1;
}
}  // namespace

// A save is written whole or not at all: however the saving process dies, the campaign file
// reads as the last record that was saved or as the one being saved, never as anything else.
TEST(CampaignKill, EveryKillLeavesTheOldOrTheNewRecord) {
    ASSERT_TRUE(Files::exists(HELPER)) << HELPER;
    TempDir dir("campaign-kill");
    Paths::set_data_dir(dir.path());
    SaveManager store(false);
    Saver saver;
    ASSERT_TRUE(saver.start(dir.path()));
    Rng rng(20240);
    int first = 0, in_flight = 0;
    for (int i = 0; i < KILLS; ++i) {
        // A child that saves in a loop, killed at a random moment after its first save.
        ASSERT_TRUE(saver.send("round " + std::to_string(first)));
        pid_t child = -1;
        int last = -1;
        std::string l;
        while (child < 0 || last < 0) {
            ASSERT_TRUE(saver.line(l)) << "the saver stopped";
            if (int p = number_after(l, "child "); p > 0) child = p;
            if (int k = number_after(l, "saved "); k >= 0) last = k;
        }
        ::usleep(static_cast<useconds_t>(rng.range_int(0, MAX_DELAY_US)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        ASSERT_TRUE(saver.send("reap"));
        for (;;) {
            ASSERT_TRUE(saver.line(l)) << "the saver stopped";
            if (l == "reaped") break;
            if (int k = number_after(l, "saved "); k >= 0) last = k;
        }

        GameState loaded;
        ASSERT_FALSE(store.load_campaign(loaded).empty()) << "kill " << i << ": the campaign no longer reads";
        int k = loaded.gold;
        ASSERT_TRUE(k == last || k == last + 1) << "kill " << i << ": record " << k << " after " << last;
        in_flight += k == last + 1;
        GameState expected;
        fill_campaign_record(expected, k);
        ASSERT_EQ(loaded.to_dict(), expected.to_dict()) << "kill " << i;
        ASSERT_FALSE(Files::exists(store.path("campaign.json.bad")));
        // The next child starts past anything this one may have had in hand.
        first = last + 2;
    }
    // How often the kill fell between the rename and the report of a save.
    RecordProperty("kills_after_the_rename", in_flight);
}
