/*
 * Checks how an item gets its icon: a picture file chosen by kind, tier and rarity, or a 16x16
 * icon painted from a character map when there is no file. The plain tests look at the numbers,
 * map names and colours alone. The fixture tests load real files through the ItemIcon, AiArt and
 * Textures caches, which have to be emptied whenever the asset root changes. Most sweeps run over
 * every_kind(), which goes past the valid tiers and rarities on purpose.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"
#include "engine/io/Paths.hpp"
#include "game/core/AiArt.hpp"
#include "game/core/ItemIcon.hpp"
#include "game/data/ItemDB.hpp"

namespace {

// A colour no painted icon may contain; the palette test counts its pixels and expects none.
constexpr Rgba MAGENTA = {255, 0, 255, 255};

Item weapon(const std::string& type, int tier, int rarity, const std::string& element = "") {
    Item it = ItemDB::make_weapon(type, tier, rarity, Rng());
    // Overwrites whatever element the rarity rolled, so that a rare weapon without one can be
    // asked for and the result does not hang on the random draw.
    it.element = element;
    return it;
}

Item armour(const std::string& slot, int tier, int rarity) {
    // Built by hand rather than by ItemDB::make_armor, which would pull tier and rarity back into
    // range; here a tier of 9 stays 9.
    Item it;
    it.slot = slot;
    it.tier = tier;
    it.rarity = rarity;
    return it;
}

// Every kind of item at every tier and rarity, and some past both ends.
std::vector<Item> every_kind() {
    std::vector<Item> items;
    for (const ItemDB::WeaponRow& w : ItemDB::WEAPONS)
        for (int t = 0; t <= 5; ++t)
            for (int r = -1; r <= 5; ++r) {
                // Made as a common tier-1 weapon and changed afterwards, because make_weapon
                // clamps both values and tiers 0 and 5 or rarities -1 and 5 would be lost. Each
                // type gives 6 x 7 = 42 items, all without an element.
                Item it = weapon(w.type, 1, 0);
                it.tier = t;
                it.rarity = r;
                items.push_back(it);
            }
    for (const std::string& slot : ItemDB::ARMOR_SLOTS)
        for (int t = 0; t <= 5; ++t)
            for (int r = -1; r <= 5; ++r) items.push_back(armour(slot, t, r));
    for (const ItemDB::PotionRow& p : ItemDB::POTIONS) items.push_back(ItemDB::make_potion(p.kind));
    return items;
}

// Counts exact matches, alpha included, so a half-transparent pixel of the same colour does not
// count.
int count(const Image& img, Rgba c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.get_pixel(x, y) == c;
    return n;
}

// Counts every pixel that shows at all, faint ones too, not just those at full alpha.
int opaque(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.get_pixel(x, y).a > 0;
    return n;
}

// Icons read the pictures the asset painter made, or a folder with none in it.
class ItemIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root itself is left alone, so a test reads the real pictures unless it calls
        // without_pictures().
        _saved = Paths::asset_root();
        forget();
    }
    void TearDown() override {
        forget();
        Paths::set_asset_root(_saved);
        if (!_empty.empty()) {
            // The error code keeps a failed delete from throwing out of the teardown.
            std::error_code ec;
            std::filesystem::remove_all(_empty, ec);
        }
    }
    // All three layers remember earlier results: the finished icons, AiArt's found-or-missing
    // answers and the loaded textures. Leaving one out would let a picture from the old root show
    // up under the new one.
    void forget() {
        ItemIcon::reset();
        AiArt::reset();
        Textures::clear();
    }
    void without_pictures() {
        // Named after the running test, so two tests never share or delete each other's folder.
        _empty = std::string(BM_BINARY_DIR) + "/test_item_icons_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(_empty);
        Paths::set_asset_root(_empty);
        // Has to follow the root change, or the lookups made under the real root would still
        // answer.
        forget();
    }
    // An empty _empty means that no folder was made, and TearDown then deletes nothing.
    std::string _saved, _empty;
};

}  // namespace

TEST(ItemIconNumbers, PicturesByKindTierAndRarity) {
    struct Case {
        const char* what;
        Item item;
        int number;
    };
    Item elixir = ItemDB::make_potion("elixir");
    Item healing_stamina = ItemDB::make_potion("stamina");
    // With a heal added, the stamina potion must get the same picture as the elixir, 302.
    healing_stamina.heal = 6;
    const Case cases[] = {
        {"rare fire short sword", weapon("sword", 1, 2, "fire"), 265},
        {"common tier-2 sword shares the tier-1 picture", weapon("sword", 2, 0), 267},
        {"tier-4 legendary shield", weapon("shield", 4, 4), 204},
        {"tier-2 legendary shield", weapon("shield", 2, 4), 204},
        {"tier-4 common shield", weapon("shield", 4, 0), 228},
        {"great axe", weapon("axe", 3, 1), 146},
        {"every hammer tier", weapon("hammer", 4, 3), 196},
        {"long bow", weapon("bow", 2, 3), 130},
        {"staff has no number", weapon("staff", 3, 2), 0},
        {"champion's helm uses the closed helm", armour("head", 4, 4), 431},
        {"hood", armour("head", 1, 3), 524},
        {"chain mail", armour("body", 2, 0), 383},
        {"plate", armour("body", 4, 2), 341},
        {"uncommon leather boots share the common picture", armour("feet", 1, 1), 394},
        {"elven boots", armour("feet", 3, 2), 588},
        {"legendary elven boots", armour("feet", 3, 4), 484},
        {"rarity past the table", armour("body", 3, 9), 450},
        {"stamina potion that also heals", healing_stamina, 302},
        {"elixir", elixir, 302},
        {"great healing", ItemDB::make_potion("heal_big"), 297},
        {"healing", ItemDB::make_potion("heal"), 296},
    };
    // A number of 0 means the item has no numbered picture. For a staff that is normal, as
    // file_path() finds its picture by another name; for an unknown weapon type the path is empty
    // as well.
    for (const Case& c : cases) EXPECT_EQ(ItemIcon::pack_number(c.item), c.number) << c.what;
    Item whip;
    whip.weapon_type = "whip";
    EXPECT_EQ(ItemIcon::pack_number(whip), 0);
    EXPECT_EQ(ItemIcon::file_path(whip), "");
}

TEST(ItemIconNumbers, PaintedMapsFollowTheKind) {
    EXPECT_EQ(ItemIcon::art_id(weapon("staff", 2, 0)), "staff");
    Item whip;
    whip.weapon_type = "whip";
    // An unknown weapon type falls back to the sword's map, so there is always something to paint.
    // Armour tiers are clamped in the same spirit: head tier 9 uses head3 and body tier 0 uses
    // body1.
    EXPECT_EQ(ItemIcon::art_id(whip), "sword");
    EXPECT_EQ(ItemIcon::art_id(armour("head", 9, 0)), "head3");
    EXPECT_EQ(ItemIcon::art_id(armour("body", 0, 0)), "body1");
    EXPECT_EQ(ItemIcon::art_id(ItemDB::make_potion("heal_full")), "potion_big");
    EXPECT_EQ(ItemIcon::art_id(ItemDB::make_potion("stamina")), "potion_heal");
}

TEST_F(ItemIconTest, EveryPictureAnItemCanAskForWasPainted) {
    // A set, because many items share a picture. Tiers and rarities past the ends must land on
    // pictures already in use, or the total would rise above 102.
    std::set<std::string> paths;
    for (const Item& it : every_kind()) {
        std::string path = ItemIcon::file_path(it);
        if (it.weapon_type == "staff" || ItemIcon::pack_number(it) > 0) {
            EXPECT_FALSE(path.empty()) << it.to_dict().dump();
        }
        if (!path.empty()) paths.insert(path);
    }
    EXPECT_EQ(paths.size(), 102u);  // the 98 numbered pictures and the four staffs
    for (const std::string& p : paths) {
        ASSERT_TRUE(Textures::exists(p)) << p;
        const Texture* t = Textures::get(p);
        ASSERT_NE(t, nullptr) << p;
        EXPECT_EQ(t->width(), ItemIcon::SIZE) << p;
        EXPECT_EQ(t->height(), ItemIcon::SIZE) << p;
        // A file can load at the right size and still be blank, hence the floor on visible pixels.
        EXPECT_GT(opaque(t->image()), 20) << p;
    }
}

TEST_F(ItemIconTest, AnElementStampsItsGemIntoTheCorner) {
    const Texture* plain = ItemIcon::texture(weapon("sword", 1, 2));
    const Texture* fire = ItemIcon::texture(weapon("sword", 1, 2, "fire"));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(fire, nullptr);
    // Without an element the icon is the very texture the cache holds for the file, not a copy,
    // which is why stamping a gem must work on a separate image.
    EXPECT_EQ(plain, Textures::get("assets/sprites/items/item265.png"));
    // The gem's outline reaches from (11, 11) to the last pixel (15, 15), with the element's
    // colour at its centre, (13, 13).
    EXPECT_EQ(fire->image().get_pixel(11, 11), ItemIcon::OUTLINE);
    EXPECT_EQ(fire->image().get_pixel(15, 15), ItemIcon::OUTLINE);
    EXPECT_EQ(fire->image().get_pixel(13, 13), Item::element_color("fire").to_rgba());
    EXPECT_NE(plain->image().get_pixel(13, 13), fire->image().get_pixel(13, 13));
    // The stamp never changes the shared picture itself.
    EXPECT_EQ(plain->image().get_pixel(0, 0), Rgba{});
    EXPECT_EQ(Textures::get("assets/sprites/items/item265.png")->image().get_pixel(13, 13), plain->image().get_pixel(13, 13));
}

TEST_F(ItemIconTest, IconsAreMadeOnceAndSharedByName) {
    Item a = weapon("axe", 3, 2, "poison");
    Item b = a;
    // Only the name differs, and it must not be part of what the icon is stored under; otherwise
    // each renamed item would add an icon.
    b.name = "Outro nome";
    const Texture* t = ItemIcon::texture(a);
    int made = ItemIcon::cached();
    EXPECT_EQ(ItemIcon::texture(b), t);
    EXPECT_EQ(ItemIcon::cached(), made);
}

TEST_F(ItemIconTest, AStaffUsesItsPaintedPictureWhenThere) {
    Item staff = weapon("staff", 3, 1);
    EXPECT_EQ(ItemIcon::file_path(staff), "assets/sprites/ai/icons/staff_t3.png");
    const Texture* t = ItemIcon::texture(staff);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 16);
    // Same item, new root: the file path must now come back empty and the icon must come from the
    // character map instead.
    without_pictures();
    EXPECT_EQ(ItemIcon::file_path(staff), "");
    const Texture* painted = ItemIcon::texture(staff);
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->width(), 16);
    EXPECT_EQ(painted->height(), 16);
}

// A picture file that is not there shows the painted icon of the kind, never a blank.
TEST_F(ItemIconTest, AMissingPictureShowsThePaintedIcon) {
    without_pictures();
    for (const Item& it : every_kind()) {
        const Texture* t = ItemIcon::texture(it);
        ASSERT_NE(t, nullptr) << it.to_dict().dump();
        EXPECT_EQ(t->width(), 16);
        EXPECT_GT(opaque(t->image()), 20) << it.to_dict().dump();
        // The outline count shows that the map was really drawn, since any filled square would
        // pass the check on visible pixels.
        EXPECT_GT(count(t->image(), ItemIcon::OUTLINE), 10) << it.to_dict().dump();
    }
    // Gold trim from very rare up: the same map, tier and element must not share an icon.
    EXPECT_NE(ItemIcon::texture(weapon("sword", 1, 2, "fire")), ItemIcon::texture(weapon("sword", 1, 3, "fire")));
}

TEST(ItemIconPainting, EveryMapIsWholeAndUsesOnlyItsPalette) {
    // Each row needs exactly 16 characters, one for each pixel across the icon.
    for (const auto& [id, rows] : ItemIcon::ART)
        for (const char* row : rows) EXPECT_EQ(std::string(row).size(), 16u) << id;
    for (const Item& it : every_kind()) {
        Image img = ItemIcon::painted(it);
        EXPECT_EQ(count(img, MAGENTA), 0) << ItemIcon::art_id(it);
    }
}

TEST(ItemIconPainting, ColoursFollowElementRarityAndTier) {
    auto has = [](const Image& img, Rgba c) { return count(img, c) > 0; };
    Image fire = ItemIcon::painted(weapon("shield", 2, 2, "fire"));
    // The same spot of the shield shows the element if there is one, else the rarity's colour, and
    // plain light blue on a common one.
    EXPECT_TRUE(has(fire, Item::element_color("fire").to_rgba()));  // the boss
    Image rare = ItemIcon::painted(weapon("shield", 2, 2));
    EXPECT_TRUE(has(rare, Item::rarity_color_of(2).to_rgba()));
    EXPECT_TRUE(has(ItemIcon::painted(weapon("shield", 1, 0)), Rgba{90, 200, 255, 255}));
    // METALS is indexed from zero, so tier 2 reads row 1. Its trim is bronze here, while a tier-3
    // shield has gold even when common.
    EXPECT_TRUE(has(rare, ItemIcon::METALS[1][1]));
    EXPECT_TRUE(has(rare, ItemIcon::BRONZE[0]));
    EXPECT_TRUE(has(ItemIcon::painted(weapon("shield", 3, 0)), ItemIcon::GOLD[0]));
    EXPECT_TRUE(has(ItemIcon::painted(ItemDB::make_potion("heal")), Rgba{226, 52, 72, 255}));
    // The stamina potion is drawn from the potion_heal map, so its green comes from the painting
    // step and not from a map of its own.
    EXPECT_TRUE(has(ItemIcon::painted(ItemDB::make_potion("stamina")), Rgba{80, 200, 90, 255}));
    EXPECT_TRUE(has(ItemIcon::painted(weapon("bow", 3, 0)), Rgba{214, 186, 120, 255}));
}
