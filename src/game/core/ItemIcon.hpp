#pragma once
#include <array>
#include <map>
#include <string>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Image.hpp"
#include "game/data/Item.hpp"

class Canvas;
class Texture;

// An item's 16 x 16 icon. Most items show a numbered picture of the item set, chosen by slot,
// weapon type, tier and rarity, with a small gem of the element's colour in its corner; staffs
// show their painted pictures. Anything without a picture, or whose picture file is missing,
// is painted from a built-in pixel map in the metal of its tier and the colour of its element
// or rarity, so an icon is never blank. Icons are made once and kept for the whole run.
class ItemIcon {
public:
    static constexpr int SIZE = 16;
    static constexpr Rgba OUTLINE = {18, 12, 20, 255};
    // Light, middle and dark metal, one ramp per tier 1 to 4.
    static const std::array<std::array<Rgba, 3>, 4> METALS;
    static constexpr std::array<Rgba, 2> BRONZE = {Rgba{214, 150, 84, 255}, Rgba{150, 96, 46, 255}};
    static constexpr std::array<Rgba, 2> GOLD = {Rgba{255, 214, 90, 255}, Rgba{199, 140, 46, 255}};
    static const std::map<char, Rgba> BASE;
    static constexpr const char* PACK_DIR = "assets/sprites/items/item%d.png";
    static constexpr const char* AI_STAFF = "icons/staff_t%d";
    // Picture numbers by rarity 0 to 4.
    static constexpr std::array<int, 5> MAT7 = {2, 1, 0, 3, 5};
    static constexpr std::array<int, 5> MAT5 = {2, 1, 0, 3, 4};
    static constexpr std::array<int, 5> HELMS = {329, 321, 313, 409, 425};
    static constexpr std::array<int, 5> CHESTS = {353, 345, 337, 433, 449};
    static constexpr std::array<int, 5> GAUNTLETS = {377, 369, 361, 457, 473};
    static constexpr std::array<int, 5> BOOTS = {401, 393, 385, 481, 497};
    static constexpr std::array<int, 5> HATS = {526, 527, 525, 524, 522};
    static constexpr std::array<int, 5> SHIRTS = {574, 575, 573, 572, 570};
    static constexpr std::array<int, 5> LEATHER_BOOTS = {394, 394, 586, 578, 482};
    // The painted maps, 16 rows of 16 palette keys ("." is clear).
    static const std::map<std::string, std::array<const char*, SIZE>> ART;

    static const Texture* texture(const Item& item);
    // Draws the icon with its top-left corner at centre - (8, 8).
    static void draw(Canvas& canvas, const Item& item, Vec2 centre);
    // The picture file of the item, or "" when it is painted.
    static std::string file_path(const Item& item);
    // The item picture number, 0 when none.
    static int pack_number(const Item& item);
    // The pixel map used when painting.
    static std::string art_id(const Item& item);
    // The painted icon, as the item shows when it has no picture.
    static Image painted(const Item& item);
    // A numbered picture by itself, null when its file is missing.
    static const Texture* pack_texture(int number);

    // Icons made so far; forgets them (tests).
    static int cached();
    static void reset();
};
