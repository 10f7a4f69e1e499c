/*
 * Turns a monster table id into an object by matching the row's type text against a fixed chain of
 * classes; the caller owns the result and must expect null.
 */
#include "game/actors/MonsterFactory.hpp"

#include "engine/core/Log.hpp"
#include "game/actors/Bat.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/Gargoyle.hpp"
#include "game/actors/GoblinShaman.hpp"
#include "game/actors/Shooter.hpp"
#include "game/actors/Slime.hpp"
#include "game/actors/Spider.hpp"
#include "game/actors/Walker.hpp"
#include "game/data/MonsterDB.hpp"

std::unique_ptr<Enemy> MonsterFactory::create(const std::string& id) {
    const MonsterDB::Row* r = MonsterDB::find(id);
    if (!r) {
        log_warning("MonsterDB: no monster '%s'", id.c_str());
        return nullptr;
    }
    std::unique_ptr<Enemy> e;
    // A type not named in the chain becomes a Walker.
    if (r->type == "hopper") e = std::make_unique<Slime>();
    else if (r->type == "flyer") e = std::make_unique<Bat>();
    else if (r->type == "shooter") e = std::make_unique<Shooter>();
    else if (r->type == "spider") e = std::make_unique<Spider>();
    else if (r->type == "gargoyle") e = std::make_unique<Gargoyle>();
    else if (r->type == "shaman") e = std::make_unique<GoblinShaman>();
    else e = std::make_unique<Walker>();
    // Set last, so it replaces the id a constructor such as GoblinShaman's gives.
    e->monster_id = id;
    return e;
}
