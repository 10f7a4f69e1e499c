/*
 * Holds the hero class tables and answers questions about a class id. Lookups pass the id through
 * resolve first, so an old id from LEGACY behaves like the class that replaced it. Unknown ids are
 * handled differently by each function: get falls back to the knight, while can_use and in_group
 * refuse.
 */
#include "game/data/HeroClasses.hpp"

const std::vector<std::string> HeroClasses::ORDER = {"knight", "templar", "swordsman", "black_knight", "wizard"};
const std::map<std::string, std::string> HeroClasses::LEGACY = {{"axeman", "black_knight"}};
// These group lists hold current ids only; in_group translates the id it is given, not the
// entries.
const std::vector<std::string> HeroClasses::STEADY_CLASSES = {"knight", "black_knight"};
const std::vector<std::string> HeroClasses::TANK_CLASSES = {"knight", "templar", "black_knight"};
const std::vector<std::string> HeroClasses::SHIELD_CLASSES = {"knight", "templar", "black_knight"};
const std::vector<std::string> HeroClasses::SLOW_CLASSES = {"templar", "black_knight"};

const std::map<std::string, HeroClasses::GuardLimits> HeroClasses::GUARD = {
    {"black_knight", {3.5, 2.5}}, {"templar", {3.0, 2.5}}, {"knight", {2.5, 3.0}},
    {"swordsman", {1.5, 3.0}},    {"wizard", {1.2, 3.5}},
};

const std::map<std::string, HeroClasses::Record>& HeroClasses::_data() {
    // The records are filled by position, so their values must keep the order of Record's fields.
    static const std::map<std::string, Record> data = {
        {"knight",
         {"Cavaleiro", "knight", "sword", {"sword", "axe", "hammer"}, {"max_hp", "armor"}, 3, {},
          "Equilibrado: espada e escudo", "Golpe duplo", {"Lâmina Flamejante", 3.0, 6.0}}},
        {"templar",
         {"Templário", "knight_templar", "sword", {"sword", "hammer"}, {"max_hp", "armor"}, 2,
          {{"armor", 1}, {"max_hp", 1}}, "Tanque sagrado: luz dourada que pune e cura", "Punição Divina",
          {"Consagração", 3.0, 9.0}}},
        {"swordsman",
         {"Espadachim", "swordsman", "sword", {"sword"}, {"attack", "max_stamina"}, 5, {{"max_stamina", 1}},
          "Rápido: pula alto e golpeia em sequência", "Dança das Lâminas", {"Investida Relâmpago", 3.0, 5.0}}},
        {"black_knight",
         {"Cavaleiro Negro", "black_knight_b", "shield", {"shield"}, {"armor", "attack"}, 2,
          {{"armor", 1}, {"attack", 1}}, "Escudo-torre: bate com o escudo, avança em chamas e vira canhão",
          "Investida Infernal", {"Canhão", 3.0, 4.0}}},
        {"wizard",
         {"Mago", "wizard", "staff", {"staff"}, {"attack", "max_stamina"}, 3, {},
          "À distância: bola de fogo e cristal de gelo", "Cristal de Gelo", {"Pilares de Fogo", 4.0, 7.0}}},
    };
    return data;
}

std::string HeroClasses::resolve(const std::string& class_id) {
    auto it = LEGACY.find(class_id);
    // One translation only: the result is not looked up again, so a LEGACY entry must name a
    // current id. Other ids, known or not, come back unchanged.
    return it == LEGACY.end() ? class_id : it->second;
}

bool HeroClasses::valid(const std::string& class_id) { return _data().count(resolve(class_id)) > 0; }

const HeroClasses::Record& HeroClasses::get(const std::string& class_id) {
    auto it = _data().find(resolve(class_id));
    // An unknown id yields the knight's record, so the reference is good for any input; the
    // "knight" row must therefore stay in the table.
    return it == _data().end() ? _data().at("knight") : it->second;
}

bool HeroClasses::can_use(const std::string& class_id, const std::string& weapon_type) {
    // Needed because get would answer for an unknown class with the knight's sword, axe and
    // hammer.
    if (!valid(class_id)) return false;
    for (const auto& w : get(class_id).weapons)
        if (w == weapon_type) return true;
    return false;
}

bool HeroClasses::in_group(const std::vector<std::string>& group, const std::string& class_id) {
    std::string id = resolve(class_id);
    for (const auto& c : group)
        if (c == id) return true;
    return false;
}

// The templar and the black knight need 2; other ids, unknown ones included, need 3.
int HeroClasses::combo_need(const std::string& class_id) { return in_group(SLOW_CLASSES, class_id) ? 2 : 3; }

int HeroClasses::bonus(const std::string& class_id, const std::string& stat) {
    // An unknown class reads the knight's bonuses, which are empty, so it gets 0 for every stat.
    const auto& b = get(class_id).bonus;
    auto it = b.find(stat);
    return it == b.end() ? 0 : it->second;
}

HeroClasses::GuardLimits HeroClasses::guard_limits(const std::string& class_id) {
    auto it = GUARD.find(resolve(class_id));
    // Unlike get, an unknown id here takes the default GuardLimits, not the knight's.
    return it == GUARD.end() ? GuardLimits{} : it->second;
}
