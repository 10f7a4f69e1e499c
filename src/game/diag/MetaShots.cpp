// Screenshot scenes of what outlives a hero, over the real Main: the altar with upgrades bought
// and not, the achievement cards in the middle of a run (and down among the monsters still to
// discover), the end of a run that reached new
// permanent achievements, a full hall of fame asking who leaves, and the hall itself.
#include "engine/app/App.hpp"
#include "game/actors/Player.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/MetaStage.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/Services.hpp"
#include "game/ui/AchievementCard.hpp"
#include "game/ui/AchievementsPage.hpp"
#include "game/ui/DeathScreen.hpp"
#include "game/ui/InventoryScreen.hpp"
#include "game/ui/Screen.hpp"
#include "game/ui/TitleScreen.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/UiManager.hpp"

SHOT_SCENE("meta_altar") {
    MetaProgress& meta = Services::get()->meta();
    MetaStage::seasoned_profile(meta);
    meta.essence = 95;
    meta.altar = {{"vigor", 2}, {"cobica", 1}, {"pocao", 1}};
    meta.save();
    MetaStage::open_from_title(app, &TitleScreen::open_altar);
    Diagnostics::run_frames(app, 40);
}

SHOT_SCENE("meta_achievements_mid_run") {
    MetaStage::seasoned_profile(Services::get()->meta());
    MetaStage::hero_mid_run(app, "Brenna", "templar");
    Main::current()->toggle_pause();
    if (auto* pause = dynamic_cast<InventoryScreen*>(Main::current()->screen())) pause->set_page("achv");
    Diagnostics::run_frames(app, 20);
}

SHOT_SCENE("meta_achievements_bestiary") {
    MetaStage::seasoned_profile(Services::get()->meta());
    MetaStage::hero_mid_run(app, "Piper", "knight");
    Main::current()->toggle_pause();
    Diagnostics::run_frames(app, 5);
    // Down the bestiary to the monsters still to discover, the list following the focus.
    if (auto* pause = dynamic_cast<InventoryScreen*>(Main::current()->screen())) {
        pause->set_page("achv");
        const auto& cards = pause->achievements_page()->cards();
        if (cards.size() > 16) UiManager::of(&app.tree()).set_focus(cards[16]);
    }
    Diagnostics::run_frames(app, 20);
}

SHOT_SCENE("meta_death_new_achievements") {
    MetaProgress& meta = Services::get()->meta();
    MetaStage::seasoned_profile(meta);
    meta.stats["kills_orc"] = 496;
    meta.save();
    MetaStage::hero_mid_run(app, "Orik", "black_knight");
    GameState& g = Services::get()->game();
    // Into dungeon 10 and four more goblins down: two permanent achievements at the end.
    while (g.dungeon < 10) g.next_dungeon();
    for (int i = 0; i < 4; ++i) g.record_kill("orc");
    MetaStage::die(app, "Lobisomem chefe");
    Diagnostics::run_frames(app, 40);
}

SHOT_SCENE("meta_death_full_hall") {
    MetaProgress& meta = Services::get()->meta();
    MetaStage::seasoned_profile(meta);
    MetaStage::fill_hall(meta);
    // Every permanent achievement at once: the tallest this screen gets.
    meta.unlocked.clear();
    meta.stats["max_dungeon"] = 10;
    meta.stats["kills_orc"] = 500;
    for (const char* c : {"knight", "templar", "swordsman", "black_knight", "wizard"}) meta.stats[std::string("clears_") + c] = 5;
    MetaStage::hero_mid_run(app, "Quill", "wizard");
    MetaStage::die(app, "Esqueleto arqueiro");
    if (auto* d = dynamic_cast<DeathScreen*>(Main::current()->screen())) d->keep_button()->press();
    Diagnostics::run_frames(app, 40);
}

SHOT_SCENE("meta_death_kept") {
    MetaStage::hero_mid_run(app, "[Sir] %s Wren", "swordsman");
    MetaStage::die(app, "");
    if (auto* d = dynamic_cast<DeathScreen*>(Main::current()->screen())) d->keep_button()->press();
    Diagnostics::run_frames(app, 40);
}

SHOT_SCENE("meta_hall_of_fame") {
    MetaStage::fill_hall(Services::get()->meta());
    MetaStage::open_from_title(app, &TitleScreen::open_hall);
    Diagnostics::run_frames(app, 40);
}

SHOT_SCENE("meta_hall_of_fame_empty") {
    MetaStage::open_from_title(app, &TitleScreen::open_hall);
    Diagnostics::run_frames(app, 40);
}
