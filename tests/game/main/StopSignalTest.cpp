/*
 * Starts the real executable as a child process, sends it a signal while it works, and checks its
 * exit code and its output. The table at the end names the mode, the signal and the code expected.
 * The test prepares the arguments and a data directory, and the helper spawns the child, waits for
 * it with a time limit and reads its log. The output is checked too, because text that claims
 * success would mislead a reader even beside a correct code.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "support/TempDir.hpp"

// The game as a player or a script starts it, stopped by SIGTERM or SIGINT part way: every
// mode ends at once and cleanly. The game itself closes as from its window (exit 0); a
// diagnostic mode that was cut short never reports success.
namespace {
// One row of the table. A diagnostic mode is expected to exit with 128 plus the signal's number,
// for example 128 + 15 = 143 for SIGTERM and 128 + 2 = 130 for SIGINT.
struct Stopped {
    const char* name;
    std::vector<std::string> args;
    int signal;
    int exit_code;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the object's
// raw bytes.
void PrintTo(const Stopped& c, std::ostream* os) { *os << c.name; }

class StopSignal : public ::testing::TestWithParam<Stopped> {};

// Starts the game with its output in a file; the exit code, or -1 when it had to be killed.
int run_and_stop(const std::vector<std::string>& args, int sig, const std::string& dir, std::string& out) {
    std::string exe = Files::join(BM_BINARY_DIR, "brindlemoor");
    // This list is the child's whole environment; nothing is inherited from the test's own.
    std::vector<std::string> env = {strformat("BRINDLEMOOR_DATA_DIR=%s", dir.c_str()), strformat("BRINDLEMOOR_HEADLESS=1"),
                                    strformat("SDL_VIDEODRIVER=offscreen"), strformat("SDL_AUDIODRIVER=dummy"),
                                    strformat("BRINDLEMOOR_ASSETS=%s", BM_BINARY_DIR)};
    std::vector<char*> argv = {exe.data()}, envp;
    // The spawn call wants pointers to non-const characters, so the arguments are copied. The
    // pointer arrays refer into exe, own and env, which must not change or go away before the
    // call.
    std::vector<std::string> own = args;
    for (std::string& a : own) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string log = dir + "/out.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must come after the open: descriptor 2 becomes a copy of 1, which is the log file by then,
    // so both streams land in one file.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // No child exists here, so there is nothing to wait for; -2 keeps this apart from -1.
    if (spawned != 0) return -2;
    // Well into its work, past the start-up.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    kill(pid, sig);
    int status = 0;
    // Up to 100 polls with 50 ms between them, so a child gets about 5 seconds to end before it is
    // killed.
    for (int waited = 0; waited < 100; ++waited) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            Files::read_text(log, out);
            // A child ended by a signal gets a number above 1000, for example 128 + 15 + 1000 +
            // its closing 1000-offset rule aside, so it cannot pass for one that exited with 143
            // by itself.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status) + 1000;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    // Collects the killed child so that it does not stay behind as a zombie, and makes sure it has
    // ended before the log is read.
    waitpid(pid, &status, 0);
    Files::read_text(log, out);
    return -1;
}
}  // namespace

TEST_P(StopSignal, EndsTheModeAtOnce) {
    const Stopped& c = GetParam();
    TempDir dir("stop");
    std::vector<std::string> args = c.args;
    for (std::string& a : args)
        if (a == "--scenario=LONG") {
            // The table cannot hold this path, because the directory is made only when the test
            // runs. The huge step count keeps the scenario busy until the signal comes.
            ASSERT_TRUE(Files::write_atomic(dir.path() + "/long.json", R"({"level": "P\n######", "steps": 100000000})"));
            a = "--scenario=" + dir.path() + "/long.json";
        }
    std::string out;
    int code = run_and_stop(args, c.signal, dir.path(), out);
    EXPECT_EQ(code, c.exit_code) << out.substr(0, 2000);
    EXPECT_EQ(out.find("BENCH "), std::string::npos) << "a bench cut short printed its timings";
    EXPECT_EQ(out.find(" 0 failed"), std::string::npos) << "a smoke run cut short passed";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StopSignal,
    ::testing::Values(Stopped{"GameOnTerm", {}, SIGTERM, 0}, Stopped{"GameOnInt", {}, SIGINT, 0},
                      Stopped{"BenchOnTerm", {"--bench", "--count=2000"}, SIGTERM, 128 + SIGTERM},
                      Stopped{"BenchOnInt", {"--bench", "--count=2000"}, SIGINT, 128 + SIGINT},
                      Stopped{"SmokeOnTerm", {"--smoke"}, SIGTERM, 128 + SIGTERM},
                      Stopped{"ShotsOnTerm", {"--shots"}, SIGTERM, 128 + SIGTERM},
                      Stopped{"ScenarioOnTerm", {"--scenario=LONG"}, SIGTERM, 128 + SIGTERM},
                      Stopped{"ScenarioOnInt", {"--scenario=LONG"}, SIGINT, 128 + SIGINT}),
    [](const auto& info) { return std::string(info.param.name); });
