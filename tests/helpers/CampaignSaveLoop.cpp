// The saving side of the campaign kill test. Started once, it answers commands on its
// standard input, one per line, on its standard output:
//   "round K"  forks a child that saves the campaign records K, K + 1, ... in a loop and
//              prints "saved N" after each save that came back; answers "child PID";
//   "reap"     waits for that child, which the test has killed; answers "reaped".
// It ends when its input does, killing a child still running; a child also dies with it.
// Loading the game's libraries once, not once per kill, keeps
// two hundred kills within a second.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Paths.hpp"
#include "game/services/GameState.hpp"
#include "game/services/SaveManager.hpp"
#include "helpers/CampaignRecord.hpp"

namespace {
// Whole lines in one write each, never through stdio's buffer (a fork would copy it).
void say(const std::string& line) {
    std::string l = line + "\n";
    if (::write(STDOUT_FILENO, l.data(), l.size()) < 0) ::_exit(3);
}

[[noreturn]] void save_forever(int k) {
    SaveManager store(false);
    GameState g;
    for (;; ++k) {
        fill_campaign_record(g, k);
        if (!store.save_campaign(g, "camp")) ::_exit(1);
        say("saved " + std::to_string(k));
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    Paths::set_data_dir(argv[1]);
    pid_t self = ::getpid();
    pid_t child = -1;
    char line[128];
    while (std::fgets(line, sizeof line, stdin)) {
        if (std::strncmp(line, "round ", 6) == 0) {
            int first = std::atoi(line + 6);
            child = ::fork();
            if (child < 0) return 1;
            if (child == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (::getppid() != self) ::_exit(0);
                save_forever(first);
            }
            say("child " + std::to_string(child));
        } else if (std::strncmp(line, "reap", 4) == 0) {
            int status = 0;
            if (child > 0) ::waitpid(child, &status, 0);
            child = -1;
            say("reaped");
        }
    }
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return 0;
}
