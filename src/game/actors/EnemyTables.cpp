// The monster tables: the tiers with their damage die and dot colour, the share of hit points
// each liquid takes and the colours of liquid, element and plain damage numbers.
#include "game/actors/Enemy.hpp"

namespace {
const Color PLAIN_HIT{1.0, 0.95, 0.5};
}  // namespace

const std::vector<Enemy::Tier>& Enemy::tiers() {
    static const std::vector<Tier> TIERS = {
        {"common", 4, {0.82, 0.82, 0.85}},
        {"rare", 6, {0.4, 0.6, 1.0}},
        {"legendary", 8, {1.0, 0.6, 0.2}},
        {"boss", 10, {0.95, 0.25, 0.3}},
    };
    return TIERS;
}

const Enemy::Tier& Enemy::tier_info(const std::string& id) {
    for (const Tier& t : tiers())
        if (t.id == id) return t;
    return tiers().front();
}

double Enemy::liquid_pct(const std::string& liquid) {
    if (liquid == "lava") return 0.2;
    if (liquid == "toxic") return 0.08;
    if (liquid == "acid") return 0.12;
    return 0.0;
}

Color Enemy::liquid_color(const std::string& liquid) {
    if (liquid == "lava") return {1.0, 0.45, 0.1};
    if (liquid == "toxic") return {0.5, 0.95, 0.3};
    if (liquid == "acid") return {0.7, 1.0, 0.3};
    return PLAIN_HIT;
}

Color Enemy::element_color(const std::string& element) {
    if (element == "fire") return {1.0, 0.55, 0.15};
    if (element == "ice") return {0.5, 0.8, 1.0};
    if (element == "poison") return {0.65, 0.35, 0.9};
    if (element == "lightning") return {1.0, 0.95, 0.35};
    if (element == "vampiric") return {0.85, 0.15, 0.25};
    if (element == "holy") return {1.0, 0.85, 0.3};
    return {0.85, 0.85, 0.9};
}

Color Enemy::blow_color(const std::string& element) { return element.empty() ? PLAIN_HIT : element_color(element); }
