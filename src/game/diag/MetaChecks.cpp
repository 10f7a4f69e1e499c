// Smoke checks of what outlives a hero, played through the real Main and its screens with the
// menu keys: a death that pays essence and keeps the hero in the hall, the altar buying an
// upgrade that the next hero starts with, a full hall replacing the chosen hero, playing again,
// and achievement steps collected from the pause screen.
#include "engine/app/App.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/data/Achievements.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/diag/MetaStage.hpp"
#include "game/diag/Stage.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "game/services/Services.hpp"
#include "game/ui/AchievementCard.hpp"
#include "game/ui/AchievementsPage.hpp"
#include "game/ui/AltarScreen.hpp"
#include "game/ui/DeathScreen.hpp"
#include "game/ui/Hud.hpp"
#include "game/ui/InventoryScreen.hpp"
#include "game/ui/TitleScreen.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/RichText.hpp"
#include "ui/kit/UiManager.hpp"

namespace {
// Gives an empty string when no screen is open, so callers can compare ids without testing the
// pointer first.
std::string screen_id(Main& m) { return m.screen() ? m.screen()->screen_id() : ""; }

// The checks compare this pointer with the button they expect before pressing accept, so a wrong
// focus is reported as such and not as a wrong purchase.
Control* focused(App& app) { return UiManager::of(&app.tree()).focus_owner(); }
}  // namespace

// The taps form one chain: each starts from the focus the step before it left, so moving an entry
// on the death, title, altar or creation screen breaks the steps after it. The run's essence must
// also cover the 20 that the first level of vigor costs.
SMOKE_CHECK("meta.a_fallen_hero_is_kept_and_the_altar_makes_the_next_one_stronger") {
    Main& m = *Main::current();
    MetaProgress& meta = Services::get()->meta();
    GameState& g = Services::get()->game();
    m.new_hero("Ivo", "knight");
    Diagnostics::run_frames(app, 5);
    // Read before the experience below and before anything is bought, so it is the starting health
    // that the second knight is compared with.
    int plain_hp = g.max_hp();
    // A run that went three dungeons deep, levelled and fought.
    for (int i = 0; i < 3; ++i) g.next_dungeon();
    g.add_xp(150);
    for (int i = 0; i < 12; ++i) g.record_kill("rat");
    // Worked out before the death, from the dungeon, level and kills as the run leaves them. The
    // test compares the gain over `before`, so essence already in the profile does not matter.
    int want = MetaProgress::essence_for_run(g.dungeon, g.level(), g.kills);
    int before = meta.essence;
    // The comma operator stores the message in why and then yields false, which is how every
    // failed step in these checks reports itself.
    if (!MetaStage::die(app, "Rato")) return why = "the death did not open the end-of-run screen", false;
    if (Services::get()->save().has_campaign()) return why = "the dead hero's campaign is still there", false;
    if (meta.essence != before + want) return why = "the run's essence was not added", false;
    // A second MetaProgress built on the save service is compared with the live one, so essence
    // raised only in memory would show up here.
    if (MetaProgress(Services::get()->save()).essence != meta.essence) return why = "the essence was not saved", false;

    tap(app, "ui_accept", 2);  // "Guardar no Hall da Fama" has the focus
    // Exactly one entry means the hall has to be empty when this check starts. Testing the size
    // first keeps index 0 from being read in an empty hall.
    if (meta.hall_of_fame.size() != 1 || meta.hall_of_fame[0]["name"] != "Ivo") return why = "the hero is not in the hall", false;
    auto* death = dynamic_cast<DeathScreen*>(m.screen());
    if (!death || !death->status()->visible || death->keep_button()->visible) return why = "keeping did not close the way into the hall", false;
    tap(app, "ui_right", 1);
    tap(app, "ui_accept", 3);  // "Voltar ao título"
    if (screen_id(m) != "title") return why = "the end-of-run screen did not lead to the title", false;
    auto* title = dynamic_cast<TitleScreen*>(m.screen());
    // An unexpected screen gives an empty list, so the size test fails before menu[1] is read.
    // Three entries are required because two presses of ui_down must then reach the third.
    std::vector<Button*> menu = title ? title->menu_buttons() : std::vector<Button*>{};
    if (menu.size() < 3 || menu[1]->text != "Hall da Fama (1/5)") return why = "the title does not count the kept hero", false;

    tap(app, "ui_down", 1);
    tap(app, "ui_down", 1);
    tap(app, "ui_accept", 3);  // "Altar e conquistas"
    auto* altar = dynamic_cast<AltarScreen*>(m.screen());
    if (!altar) return why = "the title's altar button did not open the altar", false;
    // Accept is pressed next with no navigation, so the altar itself has to open with the focus on
    // vigor.
    if (focused(app) != altar->buy_button("vigor")) return why = "the altar does not offer the first upgrade it can pay", false;
    // The price is checked as a difference: with 50 essence here, one level must leave 30.
    int essence = meta.essence;
    tap(app, "ui_accept", 2);
    if (meta.altar_level("vigor") != 1 || meta.essence != essence - 20) return why = "the altar did not sell a level of vigour", false;
    tap(app, "ui_cancel", 3);
    if (screen_id(m) != "title") return why = "back from the altar did not return to the title", false;

    // Nothing is moved first, so this relies on the title giving "Novo herói" the focus again
    // after the altar closes.
    tap(app, "ui_accept", 3);  // "Novo herói"
    if (screen_id(m) != "creation") return why = "no new-hero screen", false;
    tap(app, "ui_down", 1);    // the knight is chosen; down to "Entrar na dungeon"
    tap(app, "ui_accept", 3);
    if (!m.dungeon() || g.class_id != "knight") return why = "the new knight did not start", false;
    // Both heroes are knights and share this GameState, so health gained by the first one's levels
    // must not carry over: the only difference allowed is one point for one level of vigor.
    if (g.max_hp() != plain_hp + 1) return why = "the new hero does not start with the altar's extra life", false;
    return true;
}

SMOKE_CHECK("meta.a_full_hall_gives_up_the_chosen_hero") {
    Main& m = *Main::current();
    MetaProgress& meta = Services::get()->meta();
    // Replaces whatever the hall held, so this check does not need an empty one to start from.
    MetaStage::fill_hall(meta);
    // Copied out now, because the entry at index 2 is about to be overwritten.
    std::string third = meta.hall_of_fame[2]["name"];
    m.new_hero("Nessa", "templar");
    Diagnostics::run_frames(app, 5);
    if (!MetaStage::die(app, "Morcego")) return why = "no end-of-run screen", false;
    tap(app, "ui_accept", 2);
    auto* death = dynamic_cast<DeathScreen*>(m.screen());
    if (!death || !death->replace_box()->visible || death->replace_buttons().size() != 5)
        return why = "a full hall did not ask who leaves", false;
    if (focused(app) != death->replace_buttons()[0]) return why = "the first hero to replace has no focus", false;
    // The buttons stand two to a row, so down from index 0 lands on index 2 and not on 1.
    tap(app, "ui_down", 1);  // the third: first column, second row
    tap(app, "ui_accept", 2);
    if (meta.hall_of_fame.size() != 5) return why = "the hall no longer holds five", false;
    // The new hero must take over index 2 itself. Erasing the old entry and appending Nessa would
    // also leave five heroes, but would fail here.
    if (meta.hall_of_fame[2]["name"] != "Nessa") return why = "the chosen place did not take the new hero", false;
    // The whole hall is searched, since the replaced hero could have been moved to another place
    // instead of dropped.
    for (const Json& e : meta.hall_of_fame)
        if (e["name"] == third) return why = "the replaced hero is still in the hall", false;
    if (death->replace_box()->visible) return why = "the replacement box stayed open", false;
    return true;
}

SMOKE_CHECK("meta.play_again_keeps_the_class_with_a_new_name") {
    Main& m = *Main::current();
    MetaProgress& meta = Services::get()->meta();
    GameState& g = Services::get()->game();
    m.new_hero("Dara", "swordsman");
    Diagnostics::run_frames(app, 5);
    // Counted after Dara has started, so the one extra record expected below can only be the
    // replay's hero.
    size_t heroes = meta.heroes.size();
    if (!MetaStage::die(app, "Javali")) return why = "no end-of-run screen", false;
    tap(app, "ui_down", 1);    // from "Guardar no Hall da Fama" to "Jogar de novo (mesma classe)"
    tap(app, "ui_accept", 3);
    // Both halves matter: a dungeon must be running and the end-of-run screen must be gone.
    if (!m.dungeon() || m.screen()) return why = "playing again did not start a dungeon", false;
    if (g.class_id != "swordsman" || g.dungeon != 1 || g.hero_name.empty()) return why = "the new run is not a swordsman in dungeon 1", false;
    if (meta.heroes.size() != heroes + 1) return why = "the new hero was not recorded", false;
    if (!meta.hall_of_fame.empty()) return why = "a hero entered the hall without being kept", false;
    return true;
}

SMOKE_CHECK("meta.steps_reached_in_a_run_are_collected_from_the_pause_screen") {
    Main& m = *Main::current();
    GameState& g = Services::get()->game();
    Achievements& a = Services::get()->achievements();
    m.new_hero("Kael", "wizard");
    Diagnostics::run_frames(app, 5);
    std::vector<std::string> heard;
    g.achievement.connect([&heard](const std::string& text) { heard.push_back(text); });
    for (int i = 0; i < 10; ++i) g.record_kill("snail");
    // Two is the total over all ten kills, one step for the hero and one for the whole game, so
    // the first nine must announce nothing. This needs a profile without earlier snail kills.
    if (heard.size() != 2) return why = "the tenth snail did not announce the hero's and the game's step", false;
    Diagnostics::run_frames(app, 2);
    if (m.hud()->readout().banner.empty()) return why = "the HUD shows no banner for the steps waiting", false;

    tap(app, "pause", 1);
    auto* pause = dynamic_cast<InventoryScreen*>(m.screen());
    if (pause) pause->set_page("achv");
    // Stays null when the open screen is not the pause screen, so the one test below covers both
    // failures.
    AchievementCard* card = pause ? pause->achievements_page()->card("kills:snail") : nullptr;
    if (!card) return why = "the pause screen has no snail card", false;
    // The focus is set directly, so this check does not depend on where the card stands in the
    // list.
    UiManager::of(&app.tree()).set_focus(card);
    int gold = g.gold, xp = g.total_xp;
    tap(app, "ui_accept", 2);
    // One press pays for both waiting steps together: from 5 gold, the hero must hold 27.
    if (g.gold != gold + 22 || g.total_xp != xp + 18) return why = "collecting did not pay 22 gold and 18 experience", false;
    // The flag selects the scope, so a zero sum means neither the hero's step nor the game's is
    // left.
    if (a.pending("kills:snail", false) + a.pending("kills:snail", true) != 0) return why = "the steps still wait", false;
    if (MetaProgress(Services::get()->save()).achv["kills:snail"] != 1) return why = "the global claim was not saved", false;
    tap(app, "ui_accept", 2);
    // Still measured from the gold before the first press, so a second payment would read as 44
    // more instead of 22.
    if (g.gold != gold + 22) return why = "a second press paid again", false;
    tap(app, "pause", 2);
    if (m.screen() || m.world_paused()) return why = "the pause screen did not close", false;
    return true;
}
