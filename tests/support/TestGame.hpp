#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/FixedStepClock.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputMap.hpp"
#include "engine/io/JsonFile.hpp"
#include "engine/io/Paths.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/Services.hpp"
#include "support/TempDir.hpp"

class App;

// What every game test stands on: the services started headless on a test profile in a
// temporary folder of its own, optionally the sprite sets of a small description (an empty
// one: monsters and heroes are plain bodies) and the warnings captured; all undone, folder
// removed, when it goes.
class TestGame {
public:
    struct Options {
        std::string tag = "game";
        App* app = nullptr;             // the headless App whose input the services attach to
        const Json* sprites = nullptr;  // sprite sets to load; null keeps the painted ones
        bool quiet = false;             // capture the warnings
        std::vector<std::string> args = {};
    };

    explicit TestGame(const Options& options) : _dir(options.tag), _quiet(options.quiet), _sprites(options.sprites) {
        if (!_dir.ok()) return;
        Paths::set_data_dir(_dir.path());
        Services::start({options.args, /*diagnostic*/ true, /*has_display*/ false}, options.app);
        if (_sprites) SpriteSets::load_description(*_sprites);
        if (_quiet) log_capture_begin();
    }
    explicit TestGame(const std::string& tag) : TestGame(Options{tag}) {}
    ~TestGame() {
        if (_quiet) log_capture_end();
        Services::stop();
        if (_sprites) SpriteSets::reset();
    }
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    bool ok() const { return _dir.ok() && Services::running(); }
    const std::string& dir() const { return _dir.path(); }
    Services& services() { return *Services::get(); }
    GameState& game() { return Services::get()->game(); }
    InputRouter& input() { return Services::get()->input(); }
    // What a test level plays with: the test run, with no hit-stop.
    LevelServices level() { return Services::get()->for_level(); }

private:
    TempDir _dir;
    bool _quiet;
    const Json* _sprites;
};

// One fixed step of a tree and the frame that carries it; with a map, the actions are
// latched around the step as the main loop does.
inline void step_tree(SceneTree& tree, InputMap* map = nullptr) {
    const double dt = FixedStepClock::STEP;
    if (map) {
        map->begin_frame();
        map->begin_step();
    }
    tree.physics_step(dt);
    if (map) map->end_step();
    tree.process_frame(dt, dt);
    tree.flush_deferred();
}
