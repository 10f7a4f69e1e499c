/*
 * Tests System and the parts that hang on the App's main loop: opening addresses, machine facts,
 * window state, input latches and calls from a worker thread. Most tests share a fixture that
 * starts a headless 320 x 180 App, and build their own System on it. The loop tests attach their
 * objects to the App first and then drive it frame by frame, because queued calls and input are
 * handled inside frame(). The last test asks for a real window and skips itself if there is none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/app/System.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputMap.hpp"
#include "engine/net/MainThreadQueue.hpp"
#include "engine/net/WorkerThread.hpp"

#include <SDL.h>

namespace {

class HeadlessSystem : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig cfg;
        cfg.headless = true;
        cfg.width = 320;
        cfg.height = 180;
        // A fatal failure in SetUp keeps the test body from running, so no test works on an App
        // that failed to start.
        ASSERT_TRUE(app.init(cfg));
    }
    App app;
};

struct UrlCase {
    const char* url;
    bool opened;
};

void PrintTo(const UrlCase& c, std::ostream* os) { *os << '"' << c.url << '"'; }

// WithParamInterface adds the table's parameter to a fixture that already derives from Test.
class OpenUrl : public HeadlessSystem, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(OpenUrl, OnlyHttpsAddressesReachTheBrowser) {
    System sys(app);
    std::vector<std::string> opened;
    // The recorder stands in for the browser. It answers true, so a false from open_url comes from
    // System's own check.
    sys.set_url_opener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    log_capture_begin();
    EXPECT_EQ(sys.open_url(GetParam().url), GetParam().opened);
    log_capture_end();
    // The return value alone would not show that a refused address never got as far as the opener.
    EXPECT_EQ(opened.size(), GetParam().opened ? 1u : 0u);
}

// The refused rows cover other schemes, a missing host, and a space, line break or quote inside
// the address. The scheme must match in lower case, and a leading space is not trimmed away.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenUrl,
    ::testing::Values(UrlCase{"https://example.com/brindlemoor/", true},
                      UrlCase{"https://example.com/a?b=1&c=2#x", true}, UrlCase{"http://example.com/", false},
                      UrlCase{"HTTPS://example.com/", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"https://", false},
                      UrlCase{"https:///etc/passwd", false}, UrlCase{"https://example.com/a b", false},
                      UrlCase{"https://example.com/\n--flag", false}, UrlCase{"https://exa\"mple.com", false},
                      UrlCase{" https://example.com/", false}, UrlCase{"", false}));

TEST_F(HeadlessSystem, WithoutADisplayNoBrowserIsStarted) {
    System sys(app);
    EXPECT_TRUE(sys.headless());
    EXPECT_FALSE(sys.open_url("https://example.com/"));
}

TEST_F(HeadlessSystem, FactsDescribeTheMachineAndTheSoftwareRenderer) {
    System sys(app);
    SystemInfo s = sys.facts();
    EXPECT_FALSE(s.os_name.empty());
    EXPECT_GE(s.cpu_cores, 1);
    EXPECT_GT(s.ram_mb, 0);
    EXPECT_EQ(s.renderer_name, "software");
    EXPECT_EQ(s.gpu_kind, 4);
    EXPECT_EQ(s.window_width, 320);
    EXPECT_EQ(s.window_height, 180);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(s.engine_version.rfind("SDL 2.", 0), 0u) << s.engine_version;
#if defined(__linux__)
    EXPECT_GT(s.process_memory_mb, 0);
    EXPECT_FALSE(s.cpu_name.empty());
#endif
}

TEST_F(HeadlessSystem, WindowModeAndCloseRequestGoThroughTheApp) {
    System sys(app);
    int closes = 0;
    app.close_requested.connect([&] { ++closes; });
    sys.request_close();
    // The signal has already fired when request_close returns; no frame is needed in between.
    EXPECT_EQ(closes, 1);
    sys.set_fullscreen(true);  // no window: remembered, harmless
    EXPECT_TRUE(sys.fullscreen());
    sys.set_fullscreen(false);
    EXPECT_FALSE(sys.fullscreen());
    sys.set_vsync(false);
    EXPECT_FALSE(sys.vsync());
}

// The devices, the action latches and the call queue hooked to the real main loop.
TEST_F(HeadlessSystem, ATapInAFrameWithoutAStepIsSeenByExactlyOneStep) {
    Input input;
    InputMap map(input);
    input.attach(app);
    map.attach(app);
    map.add_action("jump", 0.3);
    map.add_binding("jump", InputBinding::key(Key::SPACE));
    int seen = 0;
    app.step_begin.connect([&] { seen += map.just_pressed("jump") ? 1 : 0; });
    app.set_headless_frame_time(1.0 / 120.0);  // a step every other frame
    app.frame();
    app.frame();
    // Pins the phase of the clock: two frames of 1/120 s make one 1/60 s step, so the time owed is
    // used up and the next frame falls short of a step.
    ASSERT_EQ(app.steps_last_frame(), 1);  // the next frame has no step
    // Press and release arrive in the same frame, so by the next step the key is already up. Only
    // a latch can still report the press.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = SDL_SCANCODE_SPACE;
        SDL_PushEvent(&e);
    }
    app.frame();
    EXPECT_EQ(app.steps_last_frame(), 0);
    // Six more frames run three steps. The first of them sees the tap, and the count stays at 1
    // because the latch is cleared after it.
    for (int i = 0; i < 6; ++i) app.frame();
    EXPECT_EQ(seen, 1);
}

TEST_F(HeadlessSystem, CallsFromAWorkerRunAtTheStartOfTheNextFrame) {
    MainThreadQueue queue;
    queue.attach(app);
    int ran = 0;
    bool before_steps = false;
    int steps = 0;
    app.step_begin.connect([&] { ++steps; });
    WorkerThread worker;
    worker.start([&] {
        queue.post([&] {
            ++ran;
            // Notes whether a step had already begun when the call ran.
            before_steps = steps == 0;
        });
    });
    // Once joined, the worker has certainly posted its call, so ran still being 0 shows that post
    // only queues it. The join also means no other thread touches these locals during the frame.
    worker.join();
    EXPECT_EQ(ran, 0);
    app.frame();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(before_steps);
}

// A real window on SDL's offscreen video driver: fullscreen is the window's own state.
TEST(WindowedSystem, FullscreenFollowsTheWindow) {
    App app;
    AppConfig cfg;
    cfg.width = 320;
    cfg.height = 180;
    if (!app.init(cfg) || !app.window()) GTEST_SKIP() << "no window on this video driver";
    System sys(app);
    EXPECT_FALSE(sys.fullscreen());
    sys.set_fullscreen(true);
    EXPECT_TRUE(sys.fullscreen());
    SystemInfo s = sys.facts();
    EXPECT_TRUE(s.fullscreen);
    EXPECT_GT(s.screen_width, 0);
    sys.set_fullscreen(false);
    EXPECT_FALSE(sys.fullscreen());
}

}  // namespace
