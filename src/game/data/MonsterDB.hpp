#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"

// The bestiary: the numbers of every monster kind and how each takes the damaging liquids.
class MonsterDB {
public:
    struct Row {
        std::string id;
        std::string name;       // Portuguese display name, a key of the translation table
        std::string type;       // behaviour kind: walker, flyer, hopper, shooter, spider, gargoyle, shaman
        int hp = 3;
        int dmg = 1;
        int gold_min = 1;
        int gold_max = 1;
        int xp = 2;
        Vec2 size{10, 10};
        std::optional<double> speed;  // px/s; absent keeps the monster's default
        std::optional<double> chase;
        std::string shot;             // "magic" or an arrow picture under assets/sprites/fx/
        bool phase = false;           // flyers that pass through rock
        std::string sprite;           // sprite set; empty: the id
        double scale = 1.0;
        Color tint;
    };

    struct LiquidRule {
        std::vector<std::string> immune;
        std::vector<std::string> resist;
    };

    // Every row in table order; achievement kill tracks follow this order.
    static const std::vector<Row>& rows();
    // The row of an id, or null.
    static const Row* find(const std::string& id);
    static bool has(const std::string& id) { return find(id) != nullptr; }

    // The damaging liquids as small numbers, for the probes monsters run many times a step.
    enum class Liquid : uint8_t { NONE, LAVA, TOXIC, ACID };
    static constexpr int LIQUID_COUNT = 4;
    // "lava", "toxic", "acid"; anything else is NONE (and NONE's name is "").
    static Liquid liquid_of(const std::string& name);
    static const std::string& liquid_name(Liquid liquid);

    static const std::map<std::string, LiquidRule>& liquids();
    // Factor on liquid damage: 0 for a liquid not in the table or an immune id, 0.5 for a
    // resisting id, 1 otherwise. A factor of 0 also means the liquid is harmless to that id.
    static double liquid_mult(const std::string& id, const std::string& liquid);
};
