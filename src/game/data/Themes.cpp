/*
 * Holds the table of dungeon themes and works out which theme a dungeon gets from its number and
 * the run's seed. for_dungeon() turns the number into a stage, the stage into a loop of six and a
 * place in it, and order_for_loop() shuffles that loop. Nothing is stored between calls: the same
 * seed and number give the same theme again, which run_seed_for() relies on to search for a seed.
 */
#include "game/data/Themes.hpp"

#include <algorithm>

#include "engine/core/Hash.hpp"
#include "engine/core/Rng.hpp"

// Both the fixed order of seed 0 and the starting point of each shuffle. The code below counts on
// six entries (the 5s and 6s), and each id needs its row in data().
const std::vector<std::string> Themes::ORDER = {"floresta", "acampamento", "esgoto", "cripta", "abismo", "castelo"};

const std::map<std::string, std::string> Themes::HAZARD_NAMES = {
    {"spikes", "Espinhos"}, {"toxic", "Água tóxica"}, {"lava", "Lava"}};

namespace {
DungeonTheme make(const char* id, const char* name, int cols, int rows, const char* flow, const char* tiles,
           std::array<std::string, 3> enemies, const char* flyer, const char* elite, const char* ceiling,
           const char* hazard, const char* boss, std::array<Color, 3> sky, const char* bg) {
    DungeonTheme t;
    t.id = id;
    t.name = name;
    t.grid_cols = cols;
    t.grid_rows = rows;
    t.flow = flow;
    t.tiles = tiles;
    t.enemies = enemies;
    t.flyer = flyer;
    t.elite = elite;
    t.ceiling = ceiling;
    t.hazard = hazard;
    t.boss = boss;
    // The hazard id serves twice: as the hazard itself and as what is drawn for it.
    t.colors_hazard = hazard;
    t.sky = sky;
    t.bg = bg;
    return t;
}
}

const std::map<std::string, DungeonTheme>& Themes::data() {
    static const std::map<std::string, DungeonTheme> DATA = [] {
        std::map<std::string, DungeonTheme> m;
        // The key is copied from t.id before the theme is moved, because a map's pair builds its
        // first member first.
        auto put = [&m](DungeonTheme t) { m.emplace(t.id, std::move(t)); };
        put(make("floresta", "Floresta", 8, 3, "flat", "floresta", {"snail", "boar", "archer"}, "bee", "werewolf", "",
                 "spikes", "werebear", {Color(0.16, 0.22, 0.3), Color(0.18, 0.27, 0.3), Color(0.2, 0.3, 0.28)},
                 "floresta"));
        put(make("acampamento", "Acampamento Goblin", 8, 3, "flat", "deserto", {"orc", "armored_orc", "goblin_shaman"},
                 "bat", "elite_orc", "", "spikes", "orc_rider",
                 {Color(0.32, 0.22, 0.24), Color(0.44, 0.3, 0.26), Color(0.52, 0.38, 0.28)}, "deserto"));
        put(make("esgoto", "Esgoto", 5, 5, "down", "bueiro", {"rat", "slime", "eyeball_monster"}, "blood_monster_b",
                 "demon_a", "spider", "toxic", "demoness_b",
                 {Color(0.08, 0.11, 0.1), Color(0.1, 0.14, 0.12), Color(0.12, 0.16, 0.13)}, "bueiro"));
        put(make("cripta", "Cripta", 6, 4, "down", "cripta", {"skeleton", "armored_skeleton", "skeleton_archer"},
                 "ghostfire", "greatsword_skeleton", "spider", "spikes", "necromancer",
                 {Color(0.1, 0.1, 0.16), Color(0.12, 0.12, 0.2), Color(0.14, 0.13, 0.22)}, "cripta"));
        put(make("abismo", "Abismo de Lava", 5, 5, "down", "caverna", {"lava_slime", "hellhound", "demon_b"}, "hellbat",
                 "minotaur", "", "lava", "flame_golem",
                 {Color(0.07, 0.06, 0.08), Color(0.1, 0.08, 0.1), Color(0.14, 0.08, 0.07)}, "caverna"));
        put(make("castelo", "Castelo Sombrio", 5, 5, "up", "castelo", {"black_knight_a", "demon_c", "demon_e"},
                 "gargoyle", "armored_axeman", "", "spikes", "black_knight_c",
                 {Color(0.16, 0.14, 0.22), Color(0.2, 0.17, 0.27), Color(0.24, 0.2, 0.3)}, "castelo"));
        return m;
    }();
    return DATA;
}

bool Themes::has(const std::string& id) { return data().count(id) > 0; }

const DungeonTheme& Themes::get(const std::string& id) {
    auto it = data().find(id);
    // Needs the "floresta" row to exist, as at() throws otherwise.
    return it != data().end() ? it->second : data().at("floresta");
}

namespace {
// The shuffle of loop k on its own: the castle kept out of the first stages of the first loop,
// but not yet the seam rule, which only swaps the first two places, never the last one.
std::vector<std::string> shuffled_loop(int64_t run_seed, int64_t k) {
    // Unsigned, so any seed wraps the same way instead of overflowing.
    uint64_t key = static_cast<uint64_t>(run_seed) * 101u + static_cast<uint64_t>(k);
    // The order depends on every draw from this generator, so adding, removing or reordering draws
    // changes the themes of existing seeds.
    Rng rng(hash_int(static_cast<int64_t>(key)));
    std::vector<std::string> order = Themes::ORDER;
    // Goes from the last place down, swapping each with a random place at or before it.
    for (int i = 5; i >= 1; --i) std::swap(order[i], order[rng.range_int(0, i)]);
    if (k == 0) {
        for (int p = 0; p < Themes::EARLY_SAFE; ++p) {
            if (order[p] != Themes::LATE_THEME) continue;
            // A castle in place 0 or 1 trades with a place from 2 on. It occurs once in the order,
            // so one swap is enough.
            std::swap(order[p], order[rng.range_int(Themes::EARLY_SAFE, 5)]);
            break;
        }
    }
    return order;
}
}  // namespace

std::vector<std::string> Themes::order_for_loop(int64_t run_seed, int loop) {
    // Each loop needs only its own shuffle and the last theme of the loop before, so a dungeon
    // far down the chain costs no more than the first.
    int64_t k = std::max(0, loop);
    std::vector<std::string> order = shuffled_loop(run_seed, k);
    // Keeps two loops from meeting with the same theme: if loop 0 ends in "cripta" and loop 1
    // starts "cripta", "esgoto", loop 1 becomes "esgoto", "cripta". Reading the plain shuffle of
    // the loop before is enough, since this swap leaves place 5 alone.
    if (k > 0 && order[0] == shuffled_loop(run_seed, k - 1)[5]) std::swap(order[0], order[1]);
    return order;
}

int64_t Themes::run_seed_for(int n, const std::string& theme, int64_t otherwise) {
    // Starts at 1 because seed 0 means the fixed order. A theme that no dungeon has costs the
    // whole search before `otherwise` comes back.
    for (int64_t rs = 1; rs < RUN_SEED_SEARCH; ++rs)
        if (for_dungeon(n, rs) == theme) return rs;
    return otherwise;
}

std::string Themes::for_dungeon(int n, int64_t run_seed) {
    // Dungeon numbers start at 1; anything lower plays as the first stage.
    int stage = n >= 1 ? (n - 1) / 5 : 0;
    if (run_seed == 0) return ORDER[stage % 6];
    // Dungeon 38 is stage 37 / 5 = 7, so loop 1, place 1. Dungeons 1 to 5 are stage 0, and the
    // second loop begins with dungeon 31.
    return order_for_loop(run_seed, stage / 6)[stage % 6];
}
