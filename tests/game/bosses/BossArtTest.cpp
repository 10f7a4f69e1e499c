#include <gtest/gtest.h>

#include <memory>

#include "support/TestGame.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Boss.hpp"
#include "game/core/AnimatedSprite.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/data/Bosses.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/diag/Stage.hpp"
#include "game/levels/AsciiLevel.hpp"

namespace {

// With the painted sprite sets: every boss has art of its own painted at its size, so it is
// drawn pixel for pixel (an enlarged base sprite would show uneven pixels), as large as the
// table says, with its heavy attack strip.
TEST(BossArt, EveryBossIsDrawnPixelForPixelAtItsTablesSize) {
    TestGame env{TestGame::Options{"boss-art"}};
    ASSERT_TRUE(env.ok());
    SceneTree tree;
    Stage* root = tree.root()->add_child(std::make_unique<Stage>(env.level()));
    root->build("##########\n#........#\n##########\n");
    for (const Bosses::Row& row : Bosses::rows()) {
        SCOPED_TRACE(row.id);
        std::string art = Boss::art_set(row.id);
        ASSERT_EQ(art, "boss_" + row.id) << "no art of its own";
        EXPECT_DOUBLE_EQ(number_at(SpriteSets::info(art), "art_scale", 1.0), row.scale);
        EXPECT_GT(SpriteSets::duration(art, "attack2"), 0.3) << "no heavy attack strip";
        Boss* b = root->add_boss(row.id, {80, 32});
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->sprite(), nullptr);
        EXPECT_EQ(b->sprite_id, art);
        EXPECT_DOUBLE_EQ(b->sprite()->base_scale.x, 1.0);
        EXPECT_NEAR(b->body_size.y, MonsterDB::find(row.id)->size.y * row.scale, 1e-9);
        // The marks sit over the art, which stands about as tall as the scaled body.
        EXPECT_GE(b->marks_height(), b->body_size.y);
        EXPECT_LT(b->marks_height(), b->body_size.y * 1.8);
        b->queue_free();
        tree.flush_deferred();
    }
    tree.root()->remove_child(root);
}

}  // namespace
