#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/App.hpp"
#include "engine/io/Paths.hpp"
#include "game/actors/Player.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/Services.hpp"
#include "game/ui/Screen.hpp"
#include "support/TestGame.hpp"

// The real Main on a headless window with fresh services on a test profile of its own.
struct HeadlessGame {
    App app;
    std::unique_ptr<TestGame> env;
    Main* main = nullptr;

    HeadlessGame() {
        AppConfig cfg;
        cfg.headless = true;
        cfg.width = 480;
        cfg.height = 270;
        app.init(cfg);
        env = std::make_unique<TestGame>(TestGame::Options{"game", &app, nullptr, false, {"--smoke"}});
        main = app.tree().root()->make_child<Main>(app, false);
    }
    ~HeadlessGame() {
        app.tree().root()->remove_child(main);
        env.reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.frame();
    }
    std::string screen() const { return main->screen() ? main->screen()->screen_id() : ""; }
    // A blow no hero survives, past the spawn protection.
    void kill_hero() {
        Player* p = main->dungeon()->player;
        ASSERT_NE(p, nullptr);
        p->invuln_timer = 0.0;
        p->hurt(1000, p->global_position().x + 10, "Esqueleto");
    }
};
