#pragma once
#include "../hero/HeroRig.hpp"

#include <string>
#include <vector>

#include "game/actors/Projectile.hpp"
#include "game/core/Fx.hpp"

// A monster shot stand-in: all the hero's deflection knows of a shot is its tag and position.
class ShotStandIn : public Node {
public:
    explicit ShotStandIn(Vec2 at) : Node("ShotStandIn") { position = at; }
    void enter_tree() override { add_to_group("enemy_shots"); }
};

// The hero rig with what fights need: the floating texts shown so far, monster shot stand-ins,
// hero shots placed by hand, and a way to hold the guard.
class CombatRig : public HeroRig {
protected:
    Node* level_root() { return hero->parent(); }

    // Every floating text in the level now, in the order they were made.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& c : level_root()->children())
            if (auto* fx = dynamic_cast<Fx*>(c.get()); fx && fx->kind == Fx::Kind::TEXT && !fx->is_queued_for_deletion())
                out.push_back(fx->text);
        return out;
    }
    int count_text(const std::string& text) {
        int n = 0;
        for (const std::string& t : texts()) n += t == text;
        return n;
    }

    ShotStandIn* enemy_shot(Vec2 at) { return level_root()->add_child(std::make_unique<ShotStandIn>(at)); }

    Projectile* projectile(Vec2 at, int dir = 1) {
        auto p = std::make_unique<Projectile>(hero->world());
        p->position = at;
        p->dir = dir;
        return level_root()->add_child(std::move(p));
    }

    // The hero standing still on the floor, facing right (steps taken so it settles).
    Player* stand(const char* text, const std::string& class_id, int level = 1) {
        build(text, class_id, level);
        // Life enough that the blows of the tests are measured whole.
        game().base_max_hp = 200 - (game().max_hp() - game().base_max_hp);
        game().hp = game().max_hp();
        step(2);
        return hero;
    }
    // Holds the guard until it is up (at most a few steps).
    void raise_guard() {
        press("move_down");
        for (int i = 0; i < 4 && !hero->guarding; ++i) step();
    }
};
