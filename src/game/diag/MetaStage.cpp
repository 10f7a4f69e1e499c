/*
 * Puts the game into a known state for the smoke checks and screenshot scenes. The profile helpers
 * write straight into MetaProgress, while the hero helpers drive the current Main and run frames
 * so that the level and screens can react. Callers prepare the profile first, then start a hero,
 * then let that hero die, because a death needs a running dungeon with a player in it.
 */
#include "game/diag/MetaStage.hpp"

#include "engine/app/App.hpp"
#include "game/actors/Player.hpp"
#include "game/data/Achievements.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/game/Dungeon.hpp"
#include "game/main/Main.hpp"
#include "game/services/GameState.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/Services.hpp"
#include "game/ui/Screen.hpp"
#include "game/ui/TitleScreen.hpp"

// Values are assigned, not added, so calling this twice gives the same profile. Stats not named
// here keep what they had.
void MetaStage::seasoned_profile(MetaProgress& meta) {
    const std::pair<const char*, int> kills[] = {{"snail", 61},   {"boar", 23},     {"bee", 9},       {"slime", 40},
                                                 {"orc", 130},    {"archer", 27},   {"bat", 14},      {"werebear", 2},
                                                 {"armored_orc", 12}, {"rat", 33},  {"spider", 8},    {"skeleton", 19}};
    int total = 0;
    for (const auto& [id, n] : kills) {
        meta.stats[std::string("kills_") + id] = n;
        total += n;
    }
    // Summed from the table so the total agrees with the single kinds: the twelve counts above
    // give 378.
    meta.stats["kills_total"] = total;
    meta.stats["kills_boss"] = 2;
    meta.stats["max_level"] = 11;
    meta.stats["max_dungeon"] = 7;
    meta.stats["xp_total"] = 3400;
    meta.stats["dungeons_cleared"] = 9;
    for (const char* c : {"knight", "templar", "swordsman", "black_knight", "wizard"}) meta.stats[std::string("clears_") + c] = 2;
    // Has to follow the loop, which has just given the knight 2 like the other classes.
    meta.stats["clears_knight"] = 5;
    meta.unlocked = {"primeira_porta"};
    meta.achv = {{"kills:snail", 2}, {"kills:orc", 3}, {"level", 1}, {"xp", 1}};
    meta.save();
}

void MetaStage::fill_hall(MetaProgress& meta) {
    // Starting from an empty array keeps a repeated call at five heroes instead of adding five
    // more.
    meta.hall_of_fame = Json::array();
    // Gorm's level, dungeon and kills are floating-point values while the others are integers, so
    // code that reads the hall meets both kinds of JSON number.
    const Json heroes[] = {
        {{"name", "Aldric"}, {"class", "knight"}, {"level", 14}, {"dungeon", 12}, {"kills", 318},
         {"weapon", "Espada longa +2 de fogo"}, {"cause", "Urso Lobisomem"}, {"date", "2026-02-02"}},
        {{"name", "Lyra"}, {"class", "wizard"}, {"level", 9}, {"dungeon", 7}, {"kills", 142},
         {"weapon", "Cajado de carvalho"}, {"cause", "Goblin chefe"}, {"date", "2026-02-09"}},
        {{"name", "Gorm"}, {"class", "axeman"}, {"level", 11.0}, {"dungeon", 9.0}, {"kills", 201.0},
         {"weapon", "Machado de batalha"}, {"cause", "Abandonou a aventura"}, {"date", "2026-02-17"}},
        {{"name", "Runa"}, {"class", "templar"}, {"level", 6}, {"dungeon", 4}, {"kills", 57},
         {"weapon", "Martelo de guerra"}, {"cause", "Desconhecida"}, {"date", "2026-02-28"}},
        {{"name", "Vesna"}, {"class", "paladin"}, {"level", 4}, {"dungeon", 3}, {"kills", 31},
         {"weapon", "Espada curta"}, {"cause", "Esqueleto"}, {"date", "2026-03-05"}},
    };
    for (const Json& h : heroes) meta.add_to_hall(h);
}

void MetaStage::hero_mid_run(App& app, const std::string& name, const std::string& class_id) {
    Main& m = *Main::current();
    m.new_hero(name, class_id);
    Diagnostics::run_frames(app, 30);
    GameState& g = Services::get()->game();
    g.add_xp(240);
    for (int i = 0; i < 12; ++i) g.record_kill("snail");
    for (int i = 0; i < 11; ++i) g.record_kill("orc");
    for (int i = 0; i < 3; ++i) g.record_kill("boar");
    g.record_kill("bat");
    // One track collected already: its steps show as claimed.
    Services::get()->achievements().collect("kills:snail");
    // Drops the talent choices still waiting after the experience above, so the scene goes on
    // without them.
    g.pending_talents = 0;
    Diagnostics::run_frames(app, 10);
}

bool MetaStage::die(App& app, const std::string& cause) {
    Main& m = *Main::current();
    Dungeon* d = m.dungeon();
    if (!d || !d->player) return false;
    Player* p = d->player;
    // Cleared first, so that invulnerability left over from the level's start cannot swallow the
    // blow.
    p->invuln_timer = 0.0;
    p->hurt(100000, p->global_position().x + 10, cause);
    // Frames run one at a time, up to 180, so the caller gets control back on the first frame that
    // shows the death screen. Any other screen just keeps the wait going.
    for (int i = 0; i < 180; ++i) {
        Diagnostics::run_frames(app, 1);
        if (m.screen() && m.screen()->screen_id() == "death") return true;
    }
    return false;
}

// The button is a pointer to a signal member, such as &TitleScreen::open_altar, so one helper
// serves every title entry. If the title did not open, nothing is emitted.
void MetaStage::open_from_title(App& app, Signal<> TitleScreen::*button) {
    Main& m = *Main::current();
    m.show_title();
    Diagnostics::run_frames(app, 5);
    if (auto* title = dynamic_cast<TitleScreen*>(m.screen())) (title->*button).emit();
    Diagnostics::run_frames(app, 2);
}
