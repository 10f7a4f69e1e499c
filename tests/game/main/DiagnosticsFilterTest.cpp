#include <gtest/gtest.h>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "support/TempDir.hpp"

// A filter that matches no check or scene ran nothing: that is a failure (1), never a pass;
// 2 stays the watchdog's.
TEST(DiagnosticsFilter, MatchingNothingIsAFailure) {
    App app;
    AppConfig config;
    config.headless = true;
    ASSERT_TRUE(app.init(config));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Diagnostics::run_smoke(app, {}, "no check is called this"), 1);
    TempDir shots("shots");
    EXPECT_EQ(Diagnostics::run_shots(app, shots.path(), {}, "no scene is called this"), 1);
    testing::internal::GetCapturedStderr();
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("no check matches"), std::string::npos) << said;
}
