#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/SceneTree.hpp"
#include "game/actors/Player.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/game/Dungeon.hpp"
#include "game/services/GameState.hpp"
#include "support/TestGame.hpp"

// Through the exit door nothing can hurt the hero any more, for as long as the level lasts,
// and the hero walks out drawn steadily, not blinking as after a blow.
TEST(ExitDoor, TheHeroThroughTheDoorCannotBeHurtAndDoesNotBlink) {
    TestGame env("door");
    ASSERT_TRUE(env.ok());
    env.game().new_run("Teste", "knight");
    SceneTree tree;
    Dungeon* d = tree.root()->add_child(std::make_unique<Dungeon>(env.level()));
    step_tree(tree);
    Player* hero = d->player;
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->sprite(), nullptr);
    for (int i = 0; i < 240; ++i) step_tree(tree);  // past the spawn protection
    ASSERT_FALSE(hero->is_invulnerable());
    d->open_door();
    int hp = env.game().hp;
    for (int i = 0; i < 30; ++i) {
        hero->hurt(3, hero->position.x + 10, "Teste");
        step_tree(tree);
        EXPECT_TRUE(hero->sprite()->visible) << "step " << i;
    }
    EXPECT_EQ(env.game().hp, hp);
    EXPECT_TRUE(hero->is_invulnerable());
}
