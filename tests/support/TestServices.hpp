#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/FixedStepClock.hpp"
#include "engine/input/InputMap.hpp"
#include "engine/io/Paths.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/main/Services.hpp"

// The services started headless on a test profile in a new temporary folder of their own;
// returns the folder (empty, with a test failure, when none could be made).
inline std::string start_test_services(const std::string& tag) {
    std::string pattern = "/tmp/brindlemoor-" + tag + "-XXXXXX";
    char* made = ::mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    if (!made) return "";
    Paths::set_data_dir(made);
    Services::start({{}, /*diagnostic*/ true, /*has_display*/ false});
    return made;
}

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
