#include <gtest/gtest.h>

#include <SDL.h>

#include "TempSaves.hpp"
#include "engine/input/InputCodes.hpp"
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
    static void key(InputRouter& r, int scancode, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
        r.input().handle_event(e);
    }
};
}  // namespace

TEST_F(StartUp, StoredRebindingsPlayFromTheFirstFrame) {
    InputRouter& in = start({{"version", 2}, {"bindings", {{"pause", {{"key", Key::P}}}}}});
    EXPECT_EQ(in.key_for("pause"), Key::P);
    in.map().begin_step();
    key(in, Key::P, true);
    in.map().end_step();
    in.map().begin_step();
    EXPECT_TRUE(in.is_pressed("pause"));
    in.map().end_step();
    key(in, Key::P, false);
    key(in, Key::ESCAPE, true);
    in.map().begin_step();
    EXPECT_FALSE(in.is_pressed("pause"));  // Escape no longer pauses
    in.map().end_step();
}

TEST_F(StartUp, TheStoredTouchChoiceTurnsTouchModeOn) {
    EXPECT_TRUE(start({{"version", 2}, {"touch", true}}).touch_enabled);
    Services::stop();
    EXPECT_FALSE(start({{"version", 2}, {"touch", false}}).touch_enabled);
}
