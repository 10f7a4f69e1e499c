#include <gtest/gtest.h>

#include "TempSaves.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/Services.hpp"

namespace {
// The services as a player's start finds them: a stored profile, no diagnostic mode.
class StartUp : public TempSaves {
protected:
    void TearDown() override {
        Services::stop();
        TempSaves::TearDown();
    }
    InputRouter& start(const Json& settings) {
        put(saves("profile.json"), Json{{"settings", settings}}.dump());
        Services::start({{}, /*diagnostic*/ false, /*has_display*/ false});
        return Services::get()->input();
    }
};
}  // namespace

TEST_F(StartUp, TheStoredTouchChoiceTurnsTouchModeOn) {
    EXPECT_TRUE(start({{"version", 2}, {"touch", true}}).touch_enabled);
    Services::stop();
    EXPECT_FALSE(start({{"version", 2}, {"touch", false}}).touch_enabled);
}
