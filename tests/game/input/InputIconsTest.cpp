/*
 * Checks the way from a key, pad button or action to its glyph picture: pad names choose the icon
 * set, keys give file names, and a connected pad moves an action from its keyboard glyph to a pad
 * glyph. The asset root and the icon cache are static and outlive a test, so the tests that load
 * pictures set the root first and then clear the cache.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Textures.hpp"
#include "engine/input/InputCodes.hpp"
#include "engine/io/Paths.hpp"
#include "game/services/InputIcons.hpp"
#include "game/services/InputRouter.hpp"

TEST(InputIcons, PlayStationPadsAreKnownByName) {
    struct Case {
        std::vector<std::string> names;
        bool ps;
    };
    // A PlayStation name in second place still counts, upper case "DUALSHOCK" is matched too, and
    // with no pads at all the answer is false.
    for (const Case& c : std::vector<Case>{{{"DualSense Wireless Controller"}, true},
                                          {{"Xbox Series X Controller"}, false},
                                          {{"Xbox 360 Controller", "PS4 Controller"}, true},
                                          {{"sony DUALSHOCK 4"}, true},
                                          {{}, false}})
        EXPECT_EQ(InputIcons::uses_playstation(c.names), c.ps) << (c.names.empty() ? "" : c.names.back());
}

TEST(InputIcons, KeyFilesFollowTheTableOrTheKeyName) {
    EXPECT_EQ(InputIcons::key_file(Key::SPACE), "space");
    EXPECT_EQ(InputIcons::key_file(Key::LEFT_SHIFT), "shift");
    EXPECT_EQ(InputIcons::key_file(Key::J), "j");
    EXPECT_EQ(InputIcons::key_file(Key::NUM_0), "0");
    EXPECT_EQ(InputIcons::key_file(Key::GRAVE), "backtick");
    EXPECT_EQ(InputIcons::path("ps5", "cross"), "assets/sprites/input/ps5/cross.png");
}

TEST(InputIcons, ActionGlyphComesFromThePadSetWhenAPadIsConnected) {
    Paths::set_asset_root(BM_BINARY_DIR);
    InputIcons::clear_cache();
    InputRouter router;
    router.start({});
    // No pad: the keyboard glyph of the first key.
    EXPECT_EQ(InputIcons::for_action("jump", router), InputIcons::key(Key::SPACE));
    // Two nulls would also compare equal in the check above; this one proves that a picture was
    // really loaded.
    EXPECT_NE(InputIcons::key(Key::SPACE), nullptr);
    int pad = router.input().add_virtual_pad("DualSense Wireless Controller");
    EXPECT_EQ(InputIcons::for_action("jump", router), Textures::get("assets/sprites/input/ps5/cross.png"));
    router.input().remove_pad(pad);
    router.input().add_virtual_pad("Xbox Controller");
    EXPECT_NE(InputIcons::pad(PadButton::A, router), nullptr);
    // The Guide button has no glyph in either set.
    EXPECT_EQ(InputIcons::pad(PadButton::GUIDE, router), nullptr);
}

TEST(InputIcons, MissingGlyphIsNoPicture) {
    Paths::set_asset_root("/nonexistent-assets");
    InputIcons::clear_cache();
    EXPECT_EQ(InputIcons::key(Key::J), nullptr);
    EXPECT_EQ(InputIcons::key(Key::J), nullptr);  // cached: no second look-up warning
    // J is now cached as missing, which a later test in the same process could otherwise be
    // handed.
    InputIcons::clear_cache();
}
