/*
 * Holds the fixed table of talents and looks them up by id or draws a random choice from it.
 */
#include "game/data/Talents.hpp"

#include "engine/core/Rng.hpp"

const std::vector<Talents::Talent> Talents::DATA = {
    {"vigor", "Vigor", "+2 vida máxima", "max_hp", 2},
    {"forca", "Força", "+1 ataque", "attack", 1},
    {"pele_dura", "Pele dura", "+1 armadura", "armor", 1},
    {"folego", "Pulmões de ferro", "+1 fôlego", "max_stamina", 1},
    {"critico", "Olho certeiro", "+10% de chance de golpe crítico (dano dobrado)", "", 0},
    {"recuperacao", "Recuperação", "Fôlego volta 25% mais rápido", "", 0},
    {"ganancia", "Ganância", "+20% de ouro dos monstros", "", 0},
};

const Talents::Talent* Talents::find(const std::string& id) {
    for (const auto& t : DATA)
        if (t.id == id) return &t;
    return nullptr;
}

std::vector<std::string> Talents::pick_three(Rng& rng) {
    std::vector<std::string> ids;
    for (const auto& t : DATA) ids.push_back(t.id);
    rng.shuffle(ids);
    // The shuffled ids are all different, so the first three are too. The table needs at least
    // three rows, or resize() would pad with empty ids.
    ids.resize(3);
    return ids;
}
