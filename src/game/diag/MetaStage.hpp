#pragma once
#include <string>

#include "engine/scene/Signal.hpp"

class App;
class MetaProgress;
class TitleScreen;

// Set-ups the checks and pictures of the profile share: a profile that has seen some play, a
// full hall of fame, a hero in the middle of a run with steps to collect, a death through the
// real level and Main, and a screen opened from the title's own button.
class MetaStage {
public:
    // Some lifetime kills (so part of the bestiary is discovered), records, one permanent
    // achievement and a few global steps already claimed.
    static void seasoned_profile(MetaProgress& meta);
    // Five heroes of different classes and ends, one of a class that no longer exists.
    static void fill_hall(MetaProgress& meta);
    // A new hero in dungeon 1 who levelled and killed enough for steps in both scopes, one of
    // them already collected.
    static void hero_mid_run(App& app, const std::string& name, const std::string& class_id);
    // The hero falls to a cause; returns once the end-of-run screen is open (false if it never did).
    static bool die(App& app, const std::string& cause);
    // The title, then one of its buttons' events as a press raises it.
    static void open_from_title(App& app, Signal<> TitleScreen::*button);
};
