/*
 * Holds one hero's run and works out the numbers the game reads from it. Base stats are stored,
 * while totals such as max_hp are summed through extra on each read, so a change of items can
 * leave hp above the maximum until _clamp_hp runs. Kills, experience and depth go to the profile
 * first and then to check_achievements; rewards enter through pay, whose add_xp starts another
 * check. new_run and from_dict both set class and level before _reset_items, which sizes the bag
 * by level, and set hp last.
 */
#include "game/services/GameState.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Saturating.hpp"
#include "engine/io/JsonFields.hpp"
#include "game/data/Achievements.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/ItemDB.hpp"
#include "game/data/Talents.hpp"
#include "game/services/InputRouter.hpp"
#include "game/data/Loc.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"

const std::vector<std::string> GameState::NAMES = {
    "Aldric", "Brenna", "Corvin", "Dara", "Elric", "Fenna", "Gorm",  "Hilda", "Ivo",   "Jora",  "Kael",  "Lyra", "Mórin",
    "Nessa",  "Orik",   "Piper",  "Quill", "Runa", "Sorin", "Tilda", "Ulric", "Vesna", "Wren", "Yara", "Zed",
};

// Values follow the field order of Buff. Haste lasts 20 s at 1.35 times the speed; consecration
// lasts 8 s with 1.3 times the damage, 3 more armor and 0.02 of the maximum hp healed per second.
const std::map<std::string, GameState::Buff> GameState::BUFFS = {
    {"haste", {"Pressa", 20.0, 1.35, 1.0, {}, 0.0, {0.45, 0.85, 1.0}}},
    {"consecration", {"Consagração", 8.0, 1.0, 1.3, {{"armor", 3}}, 0.02, {1.0, 0.85, 0.35}}},
};

namespace {
// Sums of real numbers land a hair under the whole value they mean (60 steps of 1/60 s);
// this much slack keeps whole points and timers from slipping a step.
constexpr double EPS = 1e-9;

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3; the clamp keeps a huge result within
// int before it is narrowed.
int round_half_away(double v) { return clamp_int_real(std::round(v)); }

// The first default key of each action, for runs without the input router (tools, tests).
std::string default_key_name(const std::string& action) {
    static const std::map<std::string, std::string> keys = {
        {"move_left", "A"}, {"move_right", "D"},   {"move_up", "W"},      {"move_down", "S"},
        {"jump", "Space"},  {"attack_light", "J"}, {"attack_heavy", "K"}, {"special", "E"},
        {"dodge", "L"},     {"potion", "Q"},       {"pause", "Escape"},
    };
    auto it = keys.find(action);
    return it == keys.end() ? "?" : it->second;
}
}  // namespace

GameState::GameState(MetaProgress* meta, Achievements* achievements, const InputRouter* input)
    : _meta(meta), _achievements(achievements), _input(input), _rng(Rng::fresh_seed()) {
    _reset_items();
    if (_achievements) _achievements->attach(this);
}

GameState::~GameState() {
    // Another run may have attached itself since; its books must stay in place, so this one
    // detaches only if it is still the ledger.
    if (_achievements && _achievements->ledger() == this) _achievements->attach(nullptr);
}

void GameState::connect_services(MetaProgress* meta, Achievements* achievements, const InputRouter* input) {
    // The old rules would keep a pointer to this run after the switch, and the destructor looks
    // only at the current ones, so they are let go here.
    if (_achievements && _achievements != achievements && _achievements->ledger() == this) _achievements->attach(nullptr);
    _meta = meta;
    _achievements = achievements;
    _input = input;
    if (_achievements) _achievements->attach(this);
}

// Moves the level and the bag alone. The stat gains of a level come from _level_up, which lets
// from_dict set a stored level without granting them twice.
void GameState::set_level(int level) {
    _level = std::max(1, level);
    _grow_bag();
}

// ---- derived stats ----

int GameState::extra(const std::string& stat) const {
    // Summed wide: a few items and talents at the limit of int stay at the limit together.
    int64_t total = 0;
    for (const auto& [slot, item] : equipment) {
        if (!item) continue;
        total += item->bonus_of(stat);
        // An item's own armor is a separate field from its bonuses, so the armor total needs both.
        if (stat == "armor") total += item->armor;
    }
    for (const auto& [id, rank] : talents) {
        const Talents::Talent* t = Talents::find(id);
        // Each rank adds the full amount: a talent of 2 at rank 3 gives 6. The product is taken in
        // 64 bits so that a large rank cannot overflow before the final clamp.
        if (t && t->stat == stat) total += static_cast<int64_t>(t->amount) * rank;
    }
    total += HeroClasses::bonus(class_id, stat);
    for (const auto& [id, secs] : buffs) {
        auto b = BUFFS.find(id);
        if (b == BUFFS.end()) continue;
        auto s = b->second.stats.find(stat);
        if (s != b->second.stats.end()) total += s->second;
    }
    return clamp_int(total);
}

int GameState::agility() const { return HeroClasses::get(class_id).agility; }
// These totals have no floor: a negative bonus can take them below zero. Code that needs a limit
// sets its own, as take_damage does for armor and _clamp_hp for the maximum.
int GameState::max_hp() const { return sat_add(base_max_hp, extra("max_hp")); }
int GameState::attack() const { return sat_add(base_attack, extra("attack")); }
int GameState::armor() const { return sat_add(base_armor, extra("armor")); }
int GameState::max_stamina() const { return sat_add(base_stamina, extra("max_stamina")); }

// ---- run start and dungeons ----

std::string GameState::random_name() { return _rng.pick(NAMES); }

void GameState::new_run(const std::string& name, const std::string& new_class_id) {
    // The generator is used in a fixed order: a random name if none was given, then the dungeon
    // seed, then the run seed. With a seeded generator, an empty name therefore shifts both seeds.
    hero_name = name.empty() ? random_name() : name;
    class_id = HeroClasses::valid(new_class_id) ? HeroClasses::resolve(new_class_id) : "knight";

    // Set directly because set_level would only grow the bag; _reset_items below rebuilds it at
    // the size for level 1.
    _level = 1;
    xp = 0;
    base_max_hp = START_HP;
    base_attack = START_ATTACK;
    base_armor = START_ARMOR;
    base_stamina = START_STAMINA;
    gold = 0;
    dungeon = 1;

    dungeon_seed = _rng.next_u32();
    run_seed = _rng.range_int(1, INT_MAX);  // never 0: a new run always shuffles its themes

    has_key = false;
    last_wave = 0;
    kills = 0;
    kill_counts.clear();
    if (_achievements) _achievements->mark_dirty();

    buffs.clear();
    total_xp = 0;
    achv.clear();
    talents.clear();
    pending_talents = 0;
    _buff_regen = 0.0;
    _gear_regen = 0.0;

    _reset_items();
    equipment["weapon"] = ItemDB::starting_weapon(class_id);

    // Profile bonuses go into the base stats, so the campaign record already contains them and
    // from_dict must not add them again. Without a profile the hero keeps the plain starting
    // values.
    if (_meta) {
        base_max_hp += _meta->bonus("max_hp");
        base_attack += _meta->bonus("attack");
        base_armor += _meta->bonus("armor");
        base_stamina += _meta->bonus("max_stamina");
        gold = _meta->bonus("start_gold");
        if (_meta->bonus("potion") > 0) equipment["potion"] = ItemDB::make_potion("heal");
    }

    // Comes after the base stats, the weapon and the profile bonuses, since each of them can raise
    // the maximum the hero starts at.
    hp = max_hp();
    changed.emit();
}

void GameState::next_dungeon() {
    buffs.clear();
    dungeon = std::clamp(sat_add(dungeon, 1), 1, MAX_DUNGEON);
    dungeon_seed = _rng.next_u32();
    has_key = false;
    // The maximum rises before the heal, which would otherwise be cut at the old limit: a hero at
    // 5 of 5 leaves with 7 of 7, one at 3 of 5 with 5 of 7.
    base_max_hp = sat_add(base_max_hp, DUNGEON_HP_BONUS);
    heal(DUNGEON_HP_BONUS);
    if (_meta) _meta->max_stat("max_dungeon", dungeon);
    check_achievements("dungeon");
}

// ---- weapon ----

const Item* GameState::weapon() const {
    auto it = equipment.find("weapon");
    return it != equipment.end() && it->second ? &*it->second : nullptr;
}

std::string GameState::weapon_type() const {
    const Item* w = weapon();
    return w ? w->weapon_type : HeroClasses::get(class_id).start_weapon;
}

// ---- buffs and regeneration ----

void GameState::add_buff(const std::string& id) {
    auto b = BUFFS.find(id);
    if (b == BUFFS.end()) return;
    // Both tables are checked because clearing buffs for a new run or dungeon leaves old start
    // numbers behind. A buff that is not active gets a new number; one that is still running keeps
    // its place.
    if (!buffs.count(id) || !_buff_started.count(id)) _buff_started[id] = ++_buff_starts;
    buffs[id] = b->second.secs;  // restarts, never stacks
    changed.emit();
}

std::vector<std::string> GameState::buff_order() const {
    std::vector<std::pair<uint64_t, std::string>> keyed;
    for (const auto& [id, secs] : buffs) {
        auto s = _buff_started.find(id);
        // A buff without a start number gets the largest value and so sorts last; equal numbers
        // are then ordered by id through the pair comparison.
        keyed.push_back({s == _buff_started.end() ? UINT64_MAX : s->second, id});
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> out;
    for (auto& k : keyed) out.push_back(k.second);
    return out;
}

// Turns collected fractions into whole hit points and leaves the rest for later ticks: 2.3 heals 2
// and keeps 0.3. The max stops the slack in the floor from leaving a tiny negative rest.
void GameState::_heal_whole(double& accumulator) {
    double whole = std::floor(accumulator + EPS);
    if (whole < 1.0) return;
    accumulator = std::max(0.0, accumulator - whole);
    heal(static_cast<int>(std::min(whole, static_cast<double>(INT_MAX))));
}

// Returns true if a buff was active when the tick began, including the tick in which the last one
// ends.
bool GameState::tick_buffs(double delta) {
    if (buffs.empty()) return false;
    bool ended = false;
    for (auto it = buffs.begin(); it != buffs.end();) {
        auto b = BUFFS.find(it->first);
        double regen = b == BUFFS.end() ? 0.0 : b->second.regen_pct;
        // A dead or fully healed hero collects nothing, so no healing is stored up for later. With
        // a maximum of 20 and a rate of 0.02, 0.4 points gather per second, which makes one point
        // every 2.5 seconds.
        if (regen > 0.0 && hp > 0 && hp < max_hp()) {
            _buff_regen += max_hp() * regen * delta;
            _heal_whole(_buff_regen);
        }
        it->second -= delta;
        if (it->second <= EPS) {
            _buff_started.erase(it->first);
            // erase hands back the next entry, so the iterator is advanced only in the other
            // branch; doing both would skip a buff.
            it = buffs.erase(it);
            ended = true;
        } else {
            ++it;
        }
    }
    if (ended) changed.emit();
    return true;
}

double GameState::buff_damage() const {
    double m = 1.0;
    for (const auto& [id, secs] : buffs)
        if (auto b = BUFFS.find(id); b != BUFFS.end()) m *= b->second.damage;
    return m;
}

double GameState::buff_speed() const {
    double m = 1.0;
    for (const auto& [id, secs] : buffs)
        if (auto b = BUFFS.find(id); b != BUFFS.end()) m *= b->second.speed;
    return m;
}

void GameState::tick_gear_regen(double delta) {
    // A bonus of 5 with a maximum of 40 gives 40 x 5 / 100 / 10 = 0.2 points per second. It has
    // its own accumulator, so a buff's fractions and these do not mix.
    int pct = extra("regen");
    if (pct <= 0 || hp <= 0 || hp >= max_hp()) return;
    // pct percent of the maximum every 10 seconds
    _gear_regen += max_hp() * pct / 100.0 / 10.0 * delta;
    _heal_whole(_gear_regen);
}

// ---- kills and achievements ----

void GameState::record_kill(const std::string& monster_id) {
    kills = sat_add(kills, 1);
    kill_counts[monster_id] = sat_add(kill_counts[monster_id], 1);
    // The profile counts the kill before the check, so the whole-game track is already up to date
    // when the rules read it.
    if (_meta) _meta->record_kill(monster_id);
    check_achievements("kills:" + monster_id);
}

void GameState::check_achievements(const std::string& track) {
    if (!_achievements) return;
    for (const auto& message : _achievements->check(track)) achievement.emit(message);
}

int GameState::track_value(const std::string& track, bool global) const {
    // Without a profile there is no whole game to count (nor to keep its claims).
    if (global && !_meta) return 0;
    // Uses _meta without a test: the return above covers the global case without a profile, and
    // the run's own values below must not go through here.
    auto profile = [this](const std::string& stat) { return _meta->stat(stat); };
    if (Achievements::is_kill_track(track)) {
        std::string id = Achievements::kill_id(track);
        if (global) return profile("kills_" + id);
        auto it = kill_counts.find(id);
        return it == kill_counts.end() ? 0 : it->second;
    }
    // The profile's record may still be behind the running hero, so the higher of the two counts.
    if (track == "level") return global ? std::max(profile("max_level"), _level) : _level;
    if (track == "dungeon") return global ? std::max(profile("max_dungeon"), dungeon) : dungeon;
    if (track == "xp") return global ? profile("xp_total") : total_xp;
    return 0;
}

int GameState::track_claimed(const std::string& track, bool global) const {
    const std::map<std::string, int>* books = global ? (_meta ? &_meta->achv : nullptr) : &achv;
    if (!books) return 0;
    auto it = books->find(track);
    return it == books->end() ? 0 : it->second;
}

void GameState::set_track_claimed(const std::string& track, bool global, int steps) {
    // A global claim without a profile is dropped, which matches track_value and track_claimed
    // giving 0 for that scope.
    if (!global) achv[track] = steps;
    else if (_meta) _meta->achv[track] = steps;
}

void GameState::pay(const Achievements::Reward& reward) {
    // The global claim is kept at once; the hero's gold and experience travel with the run.
    if (_meta) _meta->save();
    // add_xp ends in check_achievements, so one reward can start another check before pay returns.
    add_gold(reward.gold);
    add_xp(reward.xp);
}

// ---- combat numbers ----

int GameState::hit_damage(double mult) {
    const Item* w = weapon();
    // Widened before adding, so that a saturated attack and the weapon's damage cannot overflow.
    int64_t base = static_cast<int64_t>(attack()) + (w ? w->damage : 0);
    // The die is rolled only for a weapon that has one; other hits leave the random sequence where
    // it was. With attack 4, weapon damage 2 and a roll of 1 the base is 7, and consecration makes
    // it 9.1, which the ceiling turns into 10.
    if (w && w->dice > 0) base += _rng.range_int(1, w->dice);
    // 10 x 1.1 is 11.000000000000002 in doubles: without the slack the ceiling would say 12.
    double v = std::ceil(base * mult * buff_damage() - EPS);
    return std::max(1, round_half_away(v));
}

// The class, items, talents and buffs give crit in percentage points, on top of a base of 5%. Two
// ranks of the talent and a bonus of 5 make 0.05 + 0.2 + 0.05 = 0.30.
double GameState::crit_chance() const { return 0.05 + 0.1 * talent("critico") + extra("crit") / 100.0; }

bool GameState::roll_crit() {
    if (_rng.randf() >= crit_chance()) return false;
    critical_hit.emit();
    return true;
}

double GameState::gear_speed() const { return 1.0 + extra("speed") / 100.0; }

// Shares are added to the profile's factor rather than multiplied: 1.0 with two talent ranks and a
// bonus of 10 gives 1.5.
double GameState::gold_mult() const {
    double profile = _meta ? _meta->gold_mult() : 1.0;
    return profile + 0.2 * talent("ganancia") + extra("gold") / 100.0;
}

// The first dungeon gives 1.0 and the third 1.3225. The power passes the range of double somewhat
// beyond dungeon 5000 and becomes infinite, so a caller has to clamp before converting it to an
// integer.
double GameState::difficulty() const { return std::pow(1.15, std::max(0, dungeon - 1)); }

int GameState::thorns() const { return extra("thorns"); }

// ---- talents ----

int GameState::talent(const std::string& id) const {
    auto it = talents.find(id);
    return it == talents.end() ? 0 : it->second;
}

bool GameState::add_talent(const std::string& id) {
    if (!Talents::find(id)) return false;
    // The maximum is measured before and after the rank is added, and hp moves by the difference:
    // 3 of 5 becomes 5 of 7 with a talent worth 2. A talent that leaves the maximum alone leaves
    // hp alone too.
    int before = max_hp();
    talents[id] = sat_add(talent(id), 1);
    // A pending choice is used up if there is one, but is not required; the count stops at 0.
    pending_talents = std::max(0, pending_talents - 1);
    int64_t grown = static_cast<int64_t>(hp) + (static_cast<int64_t>(max_hp()) - before);
    hp = clamp_int(std::clamp<int64_t>(grown, 0, std::max(0, max_hp())));
    changed.emit();
    return true;
}

// ---- healing and damage ----

void GameState::heal(int amount) {
    if (amount > 0) hp = std::min(sat_add(hp, amount), max_hp());
    changed.emit();
}

// Returns the points actually gained, not the points offered. Half of a maximum of 7 is 3.5,
// rounded to 4, yet a hero at 5 gains and reports 2.
int GameState::heal_pct(double fraction, int minimum) {
    int amount = std::max(minimum, round_half_away(max_hp() * fraction));
    int before = hp;
    heal(amount);
    return std::max(0, hp - before);
}

int GameState::take_damage(int amount, bool ignore_armor) {
    int loss;
    if (ignore_armor) {
        loss = std::max(amount, 1);
    } else {
        int a = std::max(0, armor());
        // Armor equal to ARMOR_HALF halves the hit, then one more point comes off, with at least 1
        // left. A hit of 10 against armor 4 is 10 x 12 / 16 = 7.5, rounded to 8, so it costs 7.
        loss = std::max(1, round_half_away(amount * ARMOR_HALF / (ARMOR_HALF + a)) - 1);
    }
    hp = std::max(0, hp - loss);
    changed.emit();
    // This is the full loss, even when the hero had fewer points left.
    return loss;
}

void GameState::add_gold(int amount) {
    // A negative amount spends gold. Spending more than there is stops at 0 without telling the
    // caller, so a price has to be checked beforehand.
    gold = std::max(0, sat_add(gold, amount));
    changed.emit();
}

// ---- experience and levels ----

int GameState::xp_for_level(int level) { return round_half_away(10.0 * std::pow(std::max(1, level), 1.5)); }

int GameState::xp_to_next() const { return xp_for_level(_level); }

void GameState::add_xp(int amount) {
    int gained = std::max(0, round_half_away(amount * (1.0 + extra("xp") / 100.0)));
    xp = sat_add(xp, gained);
    total_xp = sat_add(total_xp, gained);
    if (_meta) _meta->add_stat("xp_total", gained);
    int start = _level;
    // One gain can pay for several levels, and the rest carries over: 50 points at level 1 pay 10
    // and 28, which leaves the hero at level 3 with 12 of 52.
    while (xp >= xp_to_next()) {
        xp -= xp_to_next();
        _level_up();
    }
    changed.emit();
    // Achievements wait until experience and level are settled, because a reward paid through pay
    // comes back into add_xp. Several levels gained at once need one level check.
    if (_level > start) {
        if (_meta) _meta->max_stat("max_level", _level);
        check_achievements("level");
    }
    check_achievements("xp");
}

// An id other than these four is ignored. For max_hp the current hp rises as well, so the new
// point arrives filled.
void GameState::_grow_stat(const std::string& stat) {
    if (stat == "max_hp") {
        base_max_hp = sat_add(base_max_hp, 1);
        hp = sat_add(hp, 1);
    } else if (stat == "attack") {
        base_attack = sat_add(base_attack, 1);
    } else if (stat == "armor") {
        base_armor = sat_add(base_armor, 1);
    } else if (stat == "max_stamina") {
        base_stamina = sat_add(base_stamina, 1);
    }
}

void GameState::_level_up() {
    set_level(sat_add(_level, 1));
    int l = _level;
    // The rules are independent and add up: level 6 gives life and attack here and then both
    // growth stats below, while level 20 gives life, attack, armor, stamina and a talent choice.
    if (l % 2 == 0) {
        base_max_hp = sat_add(base_max_hp, 1);
        hp = sat_add(hp, 1);
        base_attack = sat_add(base_attack, 1);
    }
    if (l % 4 == 0) base_armor = sat_add(base_armor, 1);
    if (l % 5 == 0) {
        base_stamina = sat_add(base_stamina, 1);
        pending_talents = sat_add(pending_talents, 1);
    }
    const auto& growth = HeroClasses::get(class_id).growth;
    if (l % 3 == 0) _grow_stat(growth.first);
    if (l % 6 == 0) _grow_stat(growth.second);
    // Sent once per level, so a gain of several levels announces what each of them unlocked. The
    // stats of that level are already in place when listeners run.
    leveled_up.emit(l);
    for (const auto& [title, detail] : unlocks_at(l)) notice.emit(title, detail);
}

std::vector<GameState::Notice> GameState::unlocks_at(int l) const {
    std::vector<Notice> out;
    if (l == HeroClasses::EFFECT_LEVEL)
        out.push_back({Loc::tr("Efeitos dos elementos liberados!"),
                       Loc::tr("Armas com elemento agora queimam, envenenam, congelam, soltam raio em cadeia ou "
                               "roubam vida.")});
    if (l == HeroClasses::COMBO_LEVEL)
        out.push_back({Loc::tr("Combo liberado!"),
                       Loc::fill(Loc::tr("Acerte %d golpes leves seguidos: o próximo vira o golpe final."),
                                 {std::to_string(HeroClasses::combo_need(class_id) - 1)})});
    if (l == HeroClasses::SPECIAL_LEVEL)
        out.push_back({Loc::fill(Loc::tr("Especial liberado: %s!"), {Loc::tr(HeroClasses::get(class_id).special.name)}),
                       Loc::fill(Loc::tr("Aperte %s para usar (gasta fôlego e tem recarga)."),
                                 {button_name("special")})});
    // Comparing with the level before makes the notice appear just where the size steps up, and it
    // follows bag_size_for if the steps move.
    if (bag_size_for(l) > bag_size_for(l - 1))
        out.push_back({Loc::tr("Bolsa maior!"),
                       Loc::fill(Loc::tr("Agora cabem %d itens na bolsa."), {std::to_string(bag_size_for(l))})});
    bool steady = HeroClasses::in_group(HeroClasses::STEADY_CLASSES, class_id);
    if (steady && l == HeroClasses::STEADY_LEVEL)
        out.push_back({Loc::tr("Golpes firmes!"), Loc::tr("Levar dano não interrompe mais nenhum golpe seu.")});
    if (steady && l == HeroClasses::UNSHAKABLE_LEVEL)
        out.push_back({Loc::tr("Inabalável!"), Loc::tr("Nada mais te empurra nem te para.")});
    // Has to match the rule in _level_up that raises pending_talents, or the notice and the choice
    // would come at different levels.
    if (l % 5 == 0) out.push_back({Loc::tr("Talento novo!"), Loc::tr("Escolha um talento para o herói.")});
    return out;
}

std::string GameState::button_name(const std::string& action) const {
    if (_input) return _input->hint_for(action, "o botão na tela");
    return default_key_name(action);
}

// ---- bag ----

int GameState::bag_size_for(int level) {
    // Tested from the highest step down, so the first match decides the size.
    if (level >= HeroClasses::SPECIAL_LEVEL) return BAG_MAX;
    if (level >= HeroClasses::COMBO_LEVEL) return 15;
    if (level >= HeroClasses::EFFECT_LEVEL) return 12;
    return BAG_SIZE;
}

int GameState::free_bag_slot() const {
    for (size_t i = 0; i < bag.size(); ++i)
        if (!bag[i]) return static_cast<int>(i);
    return -1;
}

bool GameState::add_to_bag(const Item& item) {
    if (item.slot == "potion" && !equipment["potion"]) {
        equipment["potion"] = item;
        changed.emit();
        return true;
    }
    int place = free_bag_slot();
    // A full bag refuses the item and changes nothing, so the caller still has it to deal with.
    if (place < 0) return false;
    bag[static_cast<size_t>(place)] = item;
    changed.emit();
    return true;
}

bool GameState::can_equip(const Item& item) const {
    if (item.slot != "weapon") return true;
    return HeroClasses::can_use(class_id, item.weapon_type);
}

bool GameState::equip_from_bag(int index) {
    if (index < 0 || index >= static_cast<int>(bag.size())) return false;
    Slot& place = bag[static_cast<size_t>(index)];
    // The equipment map has a key for each known slot, even an empty one, so a missing key means
    // the item names a slot that does not exist.
    if (!place || !can_equip(*place) || equipment.find(place->slot) == equipment.end()) return false;
    std::swap(place, equipment[place->slot]);
    // The new item may give less life than the old one: 9 of 9 becomes 6 of 6 when a bonus of 3
    // comes off.
    _clamp_hp();
    changed.emit();
    return true;
}

bool GameState::unequip(const std::string& slot) {
    auto it = equipment.find(slot);
    if (it == equipment.end() || !it->second || slot == "weapon") return false;
    int place = free_bag_slot();
    if (place < 0) return false;
    bag[static_cast<size_t>(place)] = std::move(it->second);
    // Moving out of an optional leaves it holding an emptied item, so the slot has to be cleared
    // explicitly or it would still count as worn.
    it->second = std::nullopt;
    _clamp_hp();
    changed.emit();
    return true;
}

std::optional<Item> GameState::use_potion() {
    Slot& slot = equipment["potion"];
    if (!slot) return std::nullopt;
    // A potion that only heals is not wasted at full life; one that also restores stamina can
    // still be drunk.
    if (slot->heal > 0 && slot->stamina_restore == 0 && hp >= max_hp()) return std::nullopt;
    Item drunk = *slot;
    slot = std::nullopt;
    // Only the healing is applied here; the returned copy carries stamina_restore for the caller.
    hp = std::min(sat_add(hp, drunk.heal_amount(max_hp())), max_hp());
    // The same potion again if the bag has one, else any potion.
    int pick = -1;
    for (size_t i = 0; i < bag.size() && pick < 0; ++i)
        if (bag[i] && bag[i]->slot == "potion" && bag[i]->name == drunk.name) pick = static_cast<int>(i);
    for (size_t i = 0; i < bag.size() && pick < 0; ++i)
        if (bag[i] && bag[i]->slot == "potion") pick = static_cast<int>(i);
    if (pick >= 0) {
        slot = std::move(bag[static_cast<size_t>(pick)]);
        bag[static_cast<size_t>(pick)] = std::nullopt;
    }
    changed.emit();
    return drunk;
}

void GameState::_clamp_hp() {
    // A dead hero stays at 0; the clamp below would bring the hero back with 1.
    if (hp <= 0) {
        hp = 0;
        return;
    }
    hp = std::clamp(hp, 1, std::max(1, max_hp()));
}

void GameState::_reset_items() {
    equipment.clear();
    // Empty slots keep their keys because equip_from_bag and unequip refuse a slot the map does
    // not contain.
    for (const auto& slot : Item::SLOTS) equipment[slot] = std::nullopt;
    bag.assign(static_cast<size_t>(bag_size_for(_level)), std::nullopt);
}

void GameState::_grow_bag() {
    size_t size = static_cast<size_t>(bag_size_for(_level));
    if (bag.size() < size) bag.resize(size);  // never shrinks; items keep their places
}

// ---- campaign record ----

nlohmann::ordered_json GameState::to_dict() const {
    // Keys here must match those read in from_dict. A new field also needs a reset in new_run,
    // since the object outlives a run.
    nlohmann::ordered_json d;
    d["hero_name"] = hero_name;
    d["class_id"] = class_id;
    d["level"] = _level;
    d["xp"] = xp;
    d["hp"] = hp;
    d["base_max_hp"] = base_max_hp;
    d["base_attack"] = base_attack;
    d["base_armor"] = base_armor;
    d["base_stamina"] = base_stamina;
    d["gold"] = gold;
    d["dungeon"] = dungeon;
    d["has_key"] = has_key;
    d["kills"] = kills;
    d["kill_counts"] = nlohmann::ordered_json(kill_counts);
    d["total_xp"] = total_xp;
    d["achv"] = nlohmann::ordered_json(achv);
    d["dungeon_seed"] = dungeon_seed;
    d["run_seed"] = run_seed;
    d["last_wave"] = last_wave;
    d["talents"] = nlohmann::ordered_json(talents);
    d["pending_talents"] = pending_talents;
    nlohmann::ordered_json eq = nlohmann::ordered_json::object();
    for (const auto& slot : Item::SLOTS) {
        auto it = equipment.find(slot);
        // An empty slot or bag place is written as null, which keeps the remaining bag items at
        // their positions when they are read back.
        eq[slot] = it != equipment.end() && it->second ? it->second->to_dict() : nlohmann::ordered_json();
    }
    d["equipment"] = eq;
    nlohmann::ordered_json b = nlohmann::ordered_json::array();
    for (const auto& place : bag) b.push_back(place ? place->to_dict() : nlohmann::ordered_json());
    d["bag"] = b;
    return d;
}

// The conversion selects the ordered overload; passing d unchanged would call this one again
// without end.
void GameState::from_dict(const Json& d) { from_dict(nlohmann::ordered_json(d)); }

void GameState::from_dict(const nlohmann::ordered_json& record) {
    // Plain fields are read from a plain copy; the items from the ordered record itself.
    const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    const nlohmann::ordered_json& items = record.is_object() ? record : empty;
    const Json d = record.is_object() ? Json(record) : Json::object();
    if (auto n = d.find("hero_name"); n != d.end() && n->is_string()) hero_name = n->get<std::string>();
    Json c = d.value("class_id", Json());
    std::string stored_class = c.is_string() ? c.get<std::string>() : "";
    // A class this build does not know plays as a knight rather than breaking every class lookup.
    class_id = HeroClasses::valid(stored_class) ? HeroClasses::resolve(stored_class) : "knight";

    // Needed before _reset_items below, which sizes the bag by level and so decides how many
    // stored items fit.
    set_level(int_at(d, "level", 1));
    xp = std::max(0, int_at(d, "xp", 0));
    // Held back until the end, because the maximum also depends on talents and equipment that have
    // not been read yet.
    int stored_hp = int_at(d, "hp", START_HP);
    // Base stats only ever grow from their start: none is below nothing, and life is at least 1.
    base_max_hp = std::max(1, int_at(d, "base_max_hp", START_HP));
    base_attack = std::max(0, int_at(d, "base_attack", START_ATTACK));
    base_armor = std::max(0, int_at(d, "base_armor", START_ARMOR));
    base_stamina = std::max(0, int_at(d, "base_stamina", START_STAMINA));
    gold = std::max(0, int_at(d, "gold", 0));
    // Held at the deepest dungeon, never refused: every figure that grows with depth saturates.
    dungeon = std::clamp(int_at(d, "dungeon", 1), 1, MAX_DUNGEON);
    kills = std::max(0, int_at(d, "kills", 0));

    auto key = d.find("has_key");
    // Only a real boolean true grants the key; a number or text leaves it false.
    has_key = key != d.end() && key->is_boolean() && key->get<bool>();

    kill_counts = int_map_at(d, "kill_counts");
    achv = int_map_at(d, "achv");
    for (auto* counts : {&kill_counts, &achv})
        for (auto& [key, n] : *counts) n = std::max(0, n);
    talents.clear();
    for (const auto& [id, rank] : int_map_at(d, "talents"))
        if (Talents::find(id) && rank > 0) talents[id] = rank;
    if (_achievements) _achievements->mark_dirty();

    total_xp = std::max(0, int_at(d, "total_xp", 0));
    run_seed = std::max(0, int_at(d, "run_seed", 0));
    last_wave = std::clamp(int_at(d, "last_wave", 0), 0, MAX_DUNGEON);
    pending_talents = std::max(0, int_at(d, "pending_talents", 0));
    auto seed = d.find("dungeon_seed");
    // Rounded and clamped to the 32-bit range before the cast, as converting a double outside it
    // is undefined. A missing or non-finite seed is replaced by a new draw.
    if (seed != d.end() && seed->is_number() && std::isfinite(seed->get<double>()))
        dungeon_seed = static_cast<uint32_t>(std::clamp(std::round(seed->get<double>()), 0.0, 4294967295.0));
    else
        dungeon_seed = _rng.next_u32();

    buffs.clear();
    _buff_regen = 0.0;
    _gear_regen = 0.0;
    _reset_items();
    std::vector<Item> misplaced;
    if (auto eq = items.find("equipment"); eq != items.end() && eq->is_object())
        for (const auto& slot : Item::SLOTS) {
            auto e = eq->find(slot);
            if (e == eq->end()) continue;
            std::optional<Item> item = Item::from_dict(*e);
            if (!item) continue;
            if (item->slot == slot)
                equipment[slot] = item;
            else
                misplaced.push_back(*item);
        }
    // The bag is filled first, so misplaced items take places that are left over. Stored places
    // beyond the bag's size are dropped, and an entry that is not an item leaves its place empty.
    if (auto b = items.find("bag"); b != items.end() && b->is_array()) {
        size_t n = std::min(b->size(), bag.size());
        for (size_t i = 0; i < n; ++i) bag[i] = Item::from_dict((*b)[i]);
    }
    // Something kept in the wrong slot goes to the bag instead of being worn there.
    for (const Item& item : misplaced) {
        auto free = std::find(bag.begin(), bag.end(), std::nullopt);
        if (free == bag.end()) {
            log_warning("campaign: no room in the bag for %s kept in the wrong slot", item.name.c_str());
            // With no place for this item there is none for the rest, so the loop ends.
            break;
        }
        *free = item;
    }

    const Item* w = weapon();
    // Replaced with the class's starting type at the same tier and rarity, so the hero keeps the
    // weapon's standing. An empty weapon slot stays empty.
    if (w && !HeroClasses::can_use(class_id, w->weapon_type))
        equipment["weapon"] = ItemDB::make_weapon(HeroClasses::get(class_id).start_weapon, std::max(1, w->tier), w->rarity, _rng);

    // The campaign exists only for a living hero.
    hp = std::clamp(stored_hp, 1, std::max(1, max_hp()));
    changed.emit();
}

// Only reads the run, so it can be made after the hero's death and before new_run resets the
// fields; an empty weapon slot gives an empty name.
Json GameState::hall_entry(const std::string& cause) const {
    const Item* w = weapon();
    return {{"name", hero_name}, {"class", class_id},        {"level", _level}, {"dungeon", dungeon},
            {"kills", kills},    {"weapon", w ? w->name : ""}, {"cause", cause},  {"date", today ? today() : local_date()}};
}
