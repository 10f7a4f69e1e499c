/*
 * Lays out the title screen at several window sizes and checks in canvas coordinates that its menu
 * buttons and hero previews stay inside 480 x 270 and do not cover the update and quit buttons in
 * the corners. A saved campaign, the language and the update notice are set up first to make the
 * texts long, and frames run before the rectangles are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/app/WorldView.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/data/Loc.hpp"
#include "game/services/SaveManager.hpp"
#include "game/services/Services.hpp"
#include "game/ui/HeroPreview.hpp"
#include "game/ui/TitleScreen.hpp"
#include "support/TestGame.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/UiManager.hpp"

namespace {
struct WindowCase {
    const char* name;
    int width;
    int height;
    bool pixel_perfect;
};

// Strict comparisons mean that rectangles which share just an edge do not overlap: one ending at x
// = 100 and one starting at x = 100 pass.
bool overlap(Rect2 a, Rect2 b) { return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom(); }
}  // namespace

class TitleAtWindowSize : public ::testing::TestWithParam<WindowCase> {};

// The pixel font's size depends on the window's scale, so the title is laid out again at
// every size: with the longest texts (Spanish, a hero of sixteen letters, a release on offer)
// every entry stays on screen and clear of the corners.
TEST_P(TitleAtWindowSize, KeepsEveryEntryOnScreenAndClearOfTheCorners) {
    const WindowCase& c = GetParam();
    App app;
    AppConfig cfg;
    cfg.headless = true;
    cfg.width = c.width;
    cfg.height = c.height;
    ASSERT_TRUE(app.init(cfg));
    WorldView* view = WorldView::install(app);
    view->set_pixel_perfect(c.pixel_perfect);
    TestGame env(TestGame::Options{"title", &app});
    Main* m = app.tree().root()->make_child<Main>(app, false);
    GameState& g = Services::get()->game();
    // Name, level and dungeon number are chosen for their width. The campaign is saved and the
    // language applied before show_title, so the screen is built with both in place.
    g.new_run("Wwwwwwwwwwwwwwww", "black_knight");
    g.set_level(99);
    g.dungeon = 123;
    ASSERT_TRUE(Services::get()->save().save_campaign(g, "camp"));
    Services::get()->loc()._apply("es_ES");
    m->show_title();
    for (int i = 0; i < 3; ++i) app.frame();
    auto* t = dynamic_cast<TitleScreen*>(m->screen());
    ASSERT_NE(t, nullptr);
    // The notice arrives after the title is up, as more text in a finished layout, so further
    // frames have to run before anything is measured.
    t->show_update("12.34.56", "31/12/2099");
    for (int i = 0; i < 3; ++i) app.frame();

    // The limits are the canvas size at every window size, because global_rect is compared in
    // canvas units, not window pixels.
    const Rect2 screen{0, 0, 480, 270};
    std::vector<Rect2> corners = {t->update_button()->global_rect(), t->quit_button()->global_rect()};
    std::vector<Control*> shown;
    for (Button* b : t->menu_buttons()) shown.push_back(b);
    for (HeroPreview* h : t->heroes()) shown.push_back(h);
    for (Control* ctl : shown) {
        Rect2 r = ctl->global_rect();
        EXPECT_GE(r.x, screen.x) << ctl->name();
        EXPECT_LE(r.right(), screen.right()) << ctl->name();
        EXPECT_GE(r.y, screen.y) << ctl->name();
        EXPECT_LE(r.bottom(), screen.bottom()) << ctl->name() << " (the column would scroll: the last entry is out)";
        for (Rect2 k : corners)
            EXPECT_FALSE(overlap(r, k)) << ctl->name() << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h
                                        << " runs under the corner at " << k.x << "," << k.y << " " << k.w << "x" << k.h;
    }
    for (Rect2 k : corners) {
        EXPECT_GE(k.x, 0);
        EXPECT_LE(k.right(), 480);
        EXPECT_LE(k.bottom(), 270);
    }
    // Locals are destroyed in reverse order, so env goes before app. Main leaves the tree here,
    // while env still exists.
    app.tree().root()->remove_child(m);
}

// The sizes vary the scale: 720 x 405 is 1.5 times the canvas and full_hd 4 times. In the square
// window the width sets the limit, 800 / 480 or about 1.67, and in the ultrawide one the height
// does, 1080 / 270 = 4.
INSTANTIATE_TEST_SUITE_P(Table, TitleAtWindowSize,
                         ::testing::Values(WindowCase{"canvas_size", 480, 270, false},
                                           WindowCase{"small_odd", 720, 405, false},
                                           WindowCase{"laptop", 1366, 768, false},
                                           WindowCase{"laptop_pixel_perfect", 1366, 768, true},
                                           WindowCase{"full_hd", 1920, 1080, false},
                                           WindowCase{"square", 800, 800, false},
                                           WindowCase{"ultrawide", 2560, 1080, false}),
                         [](const auto& info) { return std::string(info.param.name); });
