/*
 * Keeps two fixed tables, the monster rows and the liquid rules, each built on the first call that
 * needs it and then shared by const reference. Lookups go by exact id or liquid name: find scans
 * the rows in table order, and liquid_mult goes from the liquid's rule to its two id lists. The
 * two tables are tied together by the id strings alone, so a renamed monster has to be renamed in
 * both.
 */
#include "game/data/MonsterDB.hpp"

#include <algorithm>

#include "engine/core/Contains.hpp"
#include "engine/core/Log.hpp"

namespace {
// Marks a speed or chase as absent in the table. Any negative number would do, since row tests for
// >= 0; a plain 0 would be stored as a real speed of zero.
constexpr double NONE = -1.0;

// Turns one table line into a Row. The arguments are positional and mostly numbers, so two swapped
// values still compile. sprite, scale and tint are not taken here and keep the defaults of Row.
MonsterDB::Row row(const char* id, const char* name, const char* type, int hp, int dmg, int gold_min, int gold_max,
                   int xp, double w, double h, double speed, double chase, const char* shot = "", bool phase = false) {
    MonsterDB::Row r;
    r.id = id;
    r.name = name;
    r.type = type;
    r.hp = hp;
    r.dmg = dmg;
    r.gold_min = gold_min;
    r.gold_max = gold_max;
    r.xp = xp;
    r.size = {w, h};
    // A negative value leaves the optional empty instead of storing it: the bee gets speed 52 and
    // no chase, the slime neither of the two.
    if (speed >= 0.0) r.speed = speed;
    if (chase >= 0.0) r.chase = chase;
    r.shot = shot;
    r.phase = phase;
    return r;
}

// Columns follow row's parameters: the boar has 7 hp, 1 damage, 2 to 3 gold, 4 xp, a 16 by 13
// size, speed 24 and chase 72. A row that sets phase must also write out the shot before it, as
// ghostfire does with "". Inserting a line in the middle shifts the order that the kill tracks
// follow.
std::vector<MonsterDB::Row> make_rows() {
    return {
        row("snail", "Caracol", "walker", 8, 1, 1, 3, 3, 14, 12, 10, 16),
        row("boar", "Javali", "walker", 7, 1, 2, 3, 4, 16, 13, 24, 72),
        row("bee", "Abelha", "flyer", 2, 1, 1, 1, 2, 10, 9, 52, NONE),
        row("slime", "Slime", "hopper", 3, 1, 1, 2, 2, 12, 8, NONE, NONE),
        row("orc", "Goblin", "walker", 5, 1, 1, 3, 3, 10, 13, 32, 52),
        row("archer", "Arqueira bandida", "shooter", 4, 1, 2, 3, 4, 10, 14, 30, 40, "arrow02_32x32"),
        row("werewolf", "Lobisomem", "walker", 10, 1, 3, 5, 7, 12, 14, 40, 70),
        row("bat", "Morcego", "flyer", 2, 1, 1, 1, 2, 12, 9, 46, NONE),
        row("werebear", "Urso Lobisomem", "walker", 20, 2, 6, 9, 12, 16, 18, 24, 44),
        row("armored_orc", "Goblin blindado", "walker", 9, 1, 2, 4, 5, 11, 14, 26, 44),
        row("elite_orc", "Goblin elite", "walker", 11, 2, 3, 5, 7, 11, 15, 30, 52),
        row("orc_rider", "Goblin no Lobo", "walker", 16, 2, 5, 8, 10, 16, 16, 44, 80),
        row("rat", "Rato", "walker", 4, 1, 1, 2, 2, 14, 10, 40, 84),
        row("spider", "Aranha", "spider", 3, 1, 1, 2, 3, 12, 8, 30, 72),
        row("goblin_shaman", "Xamã goblin", "shaman", 6, 1, 2, 4, 6, 12, 15, 26, 34, "magic"),
        row("gargoyle", "Gárgula", "gargoyle", 9, 2, 3, 5, 6, 16, 14, 48, NONE),
        row("blood_monster_a", "Monstro de Sangue", "walker", 7, 1, 2, 4, 5, 14, 11, 26, 46),
        row("eyeball_monster", "Olho", "shooter", 5, 1, 2, 4, 5, 10, 10, 22, 30, "magic"),
        row("blood_monster_b", "Sangue voador", "flyer", 4, 1, 1, 3, 3, 12, 10, 42, NONE),
        row("demon_a", "Demônio", "walker", 12, 2, 4, 6, 8, 11, 14, 30, 56),
        row("demoness_b", "Demônia", "walker", 18, 2, 6, 9, 12, 11, 15, 34, 60),
        row("skeleton", "Esqueleto", "walker", 6, 1, 2, 3, 4, 10, 13, 30, 48),
        row("armored_skeleton", "Esqueleto blindado", "walker", 10, 1, 3, 4, 6, 11, 14, 24, 42),
        row("skeleton_archer", "Esqueleto arqueiro", "shooter", 5, 1, 2, 4, 5, 10, 13, 26, 34, "arrow03_32x32"),
        row("ghostfire", "Fogo-fátuo", "flyer", 5, 1, 2, 3, 4, 11, 12, 34, NONE, "", true),
        row("greatsword_skeleton", "Esqueleto espadão", "walker", 14, 2, 4, 6, 8, 12, 16, 26, 46),
        row("necromancer", "Necromante", "walker", 20, 2, 6, 9, 12, 12, 16, 26, 40),
        row("lava_slime", "Slime de lava", "hopper", 7, 1, 2, 4, 5, 13, 9, NONE, NONE),
        row("hellhound", "Cão infernal", "walker", 9, 2, 3, 5, 6, 16, 11, 40, 76),
        row("demon_b", "Demônio arqueiro", "shooter", 7, 1, 3, 5, 6, 11, 14, 28, 38, "arrow_demon_b_attack01_32x32"),
        row("hellbat", "Morcego infernal", "flyer", 4, 1, 2, 3, 3, 12, 9, 50, NONE),
        row("minotaur", "Minotauro", "walker", 18, 2, 5, 8, 10, 14, 18, 26, 50),
        row("flame_golem", "Golem de Fogo", "walker", 24, 2, 6, 9, 14, 18, 22, 20, 34),
        row("black_knight_a", "Cavaleiro Negro", "walker", 16, 2, 5, 7, 9, 12, 15, 26, 44),
        row("demon_c", "Demônio alado", "walker", 12, 2, 4, 6, 8, 12, 14, 34, 58),
        row("demon_e", "Demônio de lâminas", "walker", 13, 2, 4, 6, 8, 12, 14, 36, 62),
        row("armored_axeman", "Carrasco", "walker", 22, 2, 6, 9, 11, 13, 16, 22, 40),
        row("black_knight_c", "Cavaleiro Negro montado", "walker", 26, 3, 7, 10, 14, 18, 20, 36, 64),
    };
}

}  // namespace

const std::vector<MonsterDB::Row>& MonsterDB::rows() {
    // Built once and not changed afterwards, which keeps the row pointers handed out by find valid
    // while the program runs.
    static const std::vector<Row> ROWS = make_rows();
    return ROWS;
}

const MonsterDB::Row* MonsterDB::find(const std::string& id) {
    // The first match wins, so a second row with the same id would stay in rows() but could not be
    // reached by id.
    for (const Row& r : rows())
        if (r.id == id) return &r;
    return nullptr;
}

// Each entry lists the immune ids first, then the resisting ones. An id in neither list takes full
// damage, so a new monster is hurt by all three liquids until it is added here. The keys have to
// match the words in liquid_of and liquid_name.
const std::map<std::string, MonsterDB::LiquidRule>& MonsterDB::liquids() {
    static const std::map<std::string, LiquidRule> LIQUIDS = {
        {"lava",
         {{"lava_slime", "hellhound", "demon_b", "hellbat", "flame_golem", "ghostfire"},
          {"demon_a", "demon_c", "demon_e", "demoness_b", "gargoyle"}}},
        {"toxic",
         {{"slime", "lava_slime", "blood_monster_a", "blood_monster_b", "eyeball_monster", "demoness_b", "skeleton",
           "armored_skeleton", "skeleton_archer", "greatsword_skeleton", "ghostfire", "gargoyle"},
          {"rat", "spider", "demon_a", "demon_c", "demon_e", "necromancer"}}},
        {"acid",
         {{"demoness_b", "slime", "lava_slime", "ghostfire"},
          {"blood_monster_a", "blood_monster_b", "eyeball_monster", "gargoyle", "armored_orc", "armored_skeleton",
           "armored_axeman", "black_knight_a", "black_knight_c"}}},
    };
    return LIQUIDS;
}

MonsterDB::Liquid MonsterDB::liquid_of(const std::string& name) {
    if (name == "lava") return Liquid::LAVA;
    if (name == "toxic") return Liquid::TOXIC;
    if (name == "acid") return Liquid::ACID;
    return Liquid::NONE;
}

const std::string& MonsterDB::liquid_name(Liquid liquid) {
    // Indexed by the enum's value, so the order must be that of Liquid: NONE, LAVA, TOXIC, ACID. A
    // value added to the enum needs its name here and a higher LIQUID_COUNT, or the index runs
    // past the array.
    static const std::string NAMES[LIQUID_COUNT] = {"", "lava", "toxic", "acid"};
    return NAMES[static_cast<int>(liquid)];
}

double MonsterDB::liquid_mult(const std::string& id, const std::string& liquid) {
    auto it = liquids().find(liquid);
    // This also covers the empty name of Liquid::NONE, which has no entry in the table.
    if (it == liquids().end()) return 0.0;
    // Immunity is tested before resistance, so an id in both lists would count as immune. The
    // gargoyle gets 0.5 in lava, 0 in toxic and 0.5 in acid. The id is not checked against the
    // rows: an unknown one gets 1.
    if (contains(it->second.immune, id)) return 0.0;
    if (contains(it->second.resist, id)) return 0.5;
    return 1.0;
}
