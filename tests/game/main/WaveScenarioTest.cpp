/*
 * Plays scripted wave arenas and checks when things happen in the trace: the pause before the
 * wave, its start, the first portal and the first monster. The helper validates and runs a
 * scenario and returns just the arena part of its lines. The test goes through those lines once
 * per case, notes the index at which each thing is first seen, and compares the distances at the
 * end. The distances are the same for every stored wave, while the number of monsters differs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempDir.hpp"
#include "engine/io/JsonFile.hpp"
#include "engine/io/Paths.hpp"
#include "game/diag/ScenarioRun.hpp"
#include "game/game/WaveRun.hpp"

namespace {
// The arena part of every trace line of a scripted wave arena.
std::vector<Json> play_arena(const Json& scenario) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempDir data("wave-run");
    ::setenv("BRINDLEMOOR_DATA_DIR", data.path().c_str(), 1);
    Paths::set_data_dir(data.path());
    std::string error;
    EXPECT_TRUE(ScenarioRun::validate(scenario, error)) << error;
    std::vector<Json> lines;
    EXPECT_EQ(ScenarioRun::run(scenario,
                               [&](const Json& l) {
                                   // Lines without an arena are dropped, so the caller's check for
                                   // 200 lines also shows that every step had one.
                                   if (!l.contains("arena")) return;
                                   Json a = l["arena"];
                                   // Events stand beside the arena in the trace line; they are
                                   // copied in so that one object carries both.
                                   a["events"] = l["events"];
                                   lines.push_back(a);
                               }),
              0);
    return lines;
}
}  // namespace

// A scripted arena reports its wave, its monsters alive and to come, and its portals on
// every step: the rest, the wave's start, each portal opening and its monster coming out.
TEST(WaveScenario, EveryStepReportsTheWaveItsMonstersAndItsPortals) {
    struct Case {
        const char* name;
        Json stored;
        int wave;
        int monsters;  // in dungeon 3
    };
    // Stored waves count from 0, so a stored 1 is the second wave. Text in place of a number falls
    // back to wave 0, and 99 is cut to the last one, 2.
    const Case cases[] = {{"a new arena", nullptr, 0, 3}, {"stored wave 2", 1, 1, 6}, {"a damaged wave", "x", 0, 3},
                          {"a wave past the last", 99, 2, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json waves = {{"theme", "esgoto"}};
        // A null in the table means that the key is left out altogether.
        if (!c.stored.is_null()) waves["wave"] = c.stored;
        std::vector<Json> lines = play_arena({{"dungeon", 3}, {"steps", 200}, {"invulnerable", true}, {"waves", waves}});
        ASSERT_EQ(lines.size(), 200u);
        int started = -1, first_portal = -1, first_monster = -1;
        for (int i = 0; i < 200; ++i) {
            const Json& a = lines[i];
            EXPECT_EQ(a["wave"], c.wave);
            // The first line with an event marks the start of the wave. Nothing has come out yet,
            // so all the monsters are still to come and all the portals waiting.
            if (started < 0 && !a["events"].empty()) {
                started = i;
                EXPECT_EQ(a["events"][0]["wave_started"], c.wave);
                EXPECT_EQ(a["to_come"], c.monsters);
                EXPECT_EQ(a["portals"]["waiting"], c.monsters);
            }
            if (first_portal < 0 && !a["portals"]["open"].empty()) {
                first_portal = i;
                EXPECT_EQ(a["portals"]["open"][0]["state"], "opening");
            }
            // The first monster has moved from "to come" to "alive": of 3 monsters, 2 are still to
            // come.
            if (first_monster < 0 && a["alive"] == 1) {
                first_monster = i;
                EXPECT_EQ(a["to_come"], c.monsters - 1);
                EXPECT_EQ(a["living"].size(), 1u);
            }
            if (started < 0) {
                EXPECT_EQ(a["state"], "break");
            }
        }
        EXPECT_EQ(started + 1, 96);
        EXPECT_EQ(first_portal - started, 24);
        EXPECT_EQ(first_monster - first_portal, 36);
        std::string hud = lines[first_monster]["hud"];
        // The number in the text covers the living and those to come, so it is still the full
        // count here: "Onda 1/3 - faltam 3" in the first case.
        EXPECT_EQ(hud, "Onda " + std::to_string(c.wave + 1) + "/3 - faltam " + std::to_string(c.monsters));
    }
}
