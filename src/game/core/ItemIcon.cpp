/*
 * Finds the picture for an item and remembers it by key. texture first asks file_path for a drawn
 * picture, which depends on slot, weapon type, tier and rarity; when there is none, or it cannot
 * be read, painted builds one from a letter map and a palette. An item with an element gets a
 * coloured gem stamped on a copy of its file picture. The results go into a map of pointers whose
 * textures belong to the texture cache, so that map must be emptied whenever those textures are
 * dropped.
 */
#include "game/core/ItemIcon.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"
#include "game/core/AiArt.hpp"

// One row per tier from 1 to 4, each from light to dark. painted loads the row into the keys L, M
// and D, so one letter map serves several tiers.
const std::array<std::array<Rgba, 3>, 4> ItemIcon::METALS = {{
    {Rgba{196, 196, 200, 255}, Rgba{132, 132, 140, 255}, Rgba{88, 88, 98, 255}},
    {Rgba{220, 224, 234, 255}, Rgba{158, 166, 184, 255}, Rgba{102, 108, 128, 255}},
    {Rgba{236, 242, 255, 255}, Rgba{172, 188, 220, 255}, Rgba{108, 120, 160, 255}},
    {Rgba{206, 246, 255, 255}, Rgba{124, 200, 226, 255}, Rgba{70, 122, 160, 255}},
}};

// Colours that do not depend on the item, apart from the wood, which painted replaces for
// high-tier bows. The keys for metal, trim, accent and liquid are missing here because painted
// fills them in per item.
const std::map<char, Rgba> ItemIcon::BASE = {
    {'W', {160, 108, 62, 255}}, {'w', {108, 70, 38, 255}},   // wood
    {'R', {170, 112, 70, 255}}, {'r', {116, 72, 44, 255}},   // leather
    {'V', {96, 160, 80, 255}},  {'v', {58, 104, 52, 255}},   // green cloth
    {'H', {255, 255, 255, 255}}, {'B', {200, 220, 235, 255}}, {'K', {46, 34, 44, 255}},
};

// Each map is drawn after the item set's picture of the same kind, in these keys: L M D metal,
// G g trim, W w wood, R r leather, V v cloth, E e accent, P p liquid, B glass, H white, K dark.
const std::map<std::string, std::array<const char*, ItemIcon::SIZE>> ItemIcon::ART = {
    {"sword",
     {"................", "................", "................", "................", "................",
      "..........LL....", ".........LLD....", "........LMMD....", ".......LMMD.....", "...G..LMMD......",
      "...GGLMMD.......", "....GGMD........", ".....gGG........", "....Ww.gG.......", "...EE...g.......",
      "................"}},
    {"axe",
     {"................", "................", "........LL......", ".......LLMD.....", "......LLMMDD.w..",
      "......LMMDDWw...", "......LMDDWw....", "......LDDWw.....", ".......LWw......", ".......Ww.......",
      "......Ww........", ".....Ww.........", "....Ww..........", "...Ww...........", "..EE............",
      "................"}},
    {"shield",
     {"................", "..LLLLLLLLLLMD..", "..LLLLLLLLLLDD..", "..LLMMMMGMMMDD..", "..LLMLMMGMMMDD..",
      "..LLMMMMGMMMDD..", "..LLGGGGEGGGGD..", "..LLMMMMGDDDDD..", "..MLMMMMGDDDDD..", "...MLMMMGDDDD...",
      "...MLDMMGDDDD...", "....MLDDGDDD....", ".....MDDDDD.....", "......MDDD......", ".......DD.......",
      "................"}},
    {"hammer",
     {"................", "......LMLLLLMMg.", "......LMMMMMDMg.", "......LMMEMMDMg.", "......LMMMMMDMg.",
      "......gMDDDDDMg.", ".........Ww.....", "........Ww......", ".......Ww.......", "......Ww........",
      ".....Ww.........", "....Ww..........", "...Ww...........", "..Ww............", ".gM.............",
      "................"}},
    {"bow",
     {"................", "..........WWG...", "........WWw..H..", ".......WWw....H.", "......WWw.....H.",
      ".....WWw.....H..", "....WWw......H..", "....Ww......H...", "...EE.......H...", "...EE......H....",
      "...Ww......H....", "...WW.....H.....", "....WW....H.....", ".....WW..H......", "......WWGH......",
      "................"}},
    {"staff",
     {"...........H....", "..........HEE...", ".........GEEEe..", ".........GEEee..", "..........Geeg..",
      "..........gWg...", "..........Ww....", ".........Ww.....", "........Ww......", ".......Ww.......",
      "......Ww........", ".....Ww.........", "....Ww..........", "...Ww...........", "..GG............",
      "................"}},
    {"head1",
     {"................", "......RRRr......", ".....RRRRrrr....", "....RRRRRrrrr...", "...RRRRrrrrrrr..",
      "...RRrKKKKKrrr..", "...RrKKKKKKKrr..", "...RrKKKKKKKrr..", "...RrKKKKKKKrr..", "..RRrrKKKKKrrrr.",
      "..RGGGGGGGGGGGr.", "..Rrgggggggggrr.", "..Rrrrrr.rrrrrr.", "...rrr.....rrr..", "................",
      "................"}},
    {"head2",
     {"................", "......LLLM......", "....LLMMMMMD....", "...LLMMMMMMMD...", "...LMMMMMMMMD...",
      "..GGGGGGGGGGGg..", "..LMKKKMMKKKDD..", "..LMKKKMMKKKDD..", "..LMKKKMMKKKDD..", "..LMDKKMMKKDDD..",
      "..LMD..MD..DDD..", "..LMD..MD..DDD..", "...MD..DD..DD...", "................", "................",
      "................"}},
    {"head3",
     {".......EE.......", "......EEEE......", ".....EEEEEE.....", "......LLLMD.....", "....LLMGMMDD....",
      "...LLMMGMMMDD...", "...LMMMGMMMDD...", "...LMMMGMMMDD...", "...GGGGGGGGGg...", "...LDDDDDDDDD...",
      "...LMMMMGMMMD...", "...LMMDMDMDMD...", "...LMMMMGMMMD...", "...MDDDDDDDDD...", "................",
      "................"}},
    {"body1",
     {"................", "....rr.WW.rr....", "...RRRrWWrrrr...", "..RRRRRrWrrrrr..", ".RRRRRRrrrrrrrr.",
      ".RRRrRRrWrrrrrr.", ".Rrr.RRrrrrr.rr.", ".rrr.RRrWrrr.rr.", ".....RRrrrrr....", ".....GGGGGGg....",
      ".....RRrrrrr....", ".....RRrrrrr....", ".....RRrrrrr....", ".....rrrrrrr....", "................",
      "................"}},
    {"body2",
     {"................", "....MM.DD.MD....", "...LMLMDDMDMD...", "..LMLMLMMDMDMD..", ".LMLMLMLMDMDMDD.",
      ".MLMLMLMLMDMDMD.", ".LML.LMLMDMD.DD.", ".MLM.MLMLMDM.DD.", ".....LMLMDMD....", ".....rRRRRRr....",
      ".....MLMLMDM....", ".....LMLMDMD....", ".....MLMDMDD....", ".....DDDDDDD....", "................",
      "................"}},
    {"body3",
     {"................", "...LLL....LMD...", "..LLLMDDDDMDDD..", "..LLLMMDDMMDDD..", "..LLMMMMMMMMDD..",
      "...LMMMLMMMDD...", "...LMMMLMMMDD...", "...LMMMLMMDDD...", "....LMMLMDDD....", "....GGGGGGGg....",
      "....LMMMMMDD....", "....LMMMMDDD....", "....MLMMMMDD....", ".....MDDDDD.....", "................",
      "................"}},
    {"body4",
     {"................", ".GGG.LLLMD.GGg..", "GLLMGLMDDMDGMDDg", "GLMMGLMMMMDGMDDg", ".LMMGLLMMDDGMDD.",
      ".GGGLMMMEMMDGGg.", "..LMLMMMMMMDD...", "...LMLMMMMDDD...", "...LMLMMMDDDD...", "...GGGGGGGGGg...",
      "...LMMMMMDDDD...", "...LMMMMDDDDD...", "...LMM.DD.DDD...", "...MDD.DD.DDD...", "................",
      "................"}},
    {"feet1",
     {"................", "................", "....RRRr........", "....RRRrr.......", "....RRrrr.......",
      "....GGGGg.RRRr..", "....RRrrr.RRRrr.", "....RRrrr.RRrrr.", "....RRrrr.GGGGg.", "...RRRrrr.RRrrr.",
      "..RRRRrrr.RRrrr.", ".RRRRrrrr.RRrrr.", ".RRrrrrrrRRRrrr.", ".rrrrrrrrRRrrrr.", "........rrrrrrrr",
      "................"}},
    {"feet2",
     {"................", "................", "....MMMM........", "....MMMDD.......", "....rRRRr.......",
      "....RRRrr.MMMM..", "....MMMDD.MMMDD.", "....rRRrr.rRRRr.", "....RRRrr.RRRrr.", "...RRRRrr.MMMDD.",
      "..MMMRRrr.rRRrr.", ".MMMMDDrr.RRRrr.", ".MMMDDDDrMMMRrr.", ".DDDDDDDDMMMMDDr", "........DDDDDDDD",
      "................"}},
    {"feet3",
     {"................", "....GGGGg.......", ".....GGg........", ".....VVvv.......", ".....VVvv.GGGGg.",
      ".....VVvv..GGg..", ".....VVvv..VVvv.", ".....VVvv..VVvv.", ".....VVvv..VVvv.", "....VVVvv..VVvv.",
      ".V.VVVvvv..VVvv.", ".VVVvvvv..VVVvv.", "..vvvvvv.V.VVvv.", ".........VVVvvv.", "..........vvvvv.",
      "................"}},
    {"potion_heal",
     {"................", "................", "................", ".......wW.......", "......wWWW......",
      "......HBBB......", ".......HB.......", ".....HBBBBB.....", "....HHPPPPPB....", "....BHPPPPpB....",
      "....BPPPPPpB....", "....BPPPPppB....", ".....BppppB.....", "......BBBB......", "................",
      "................"}},
    {"potion_big",
     {"................", "......wWWw......", "......WWWW......", ".......HB.......", ".......HB.......",
      "......HBBB......", "....HHBBBBBB....", "...HBHPPPPPPB...", "...HHPPPPPPpB...", "..BHPPPPPPPPpB..",
      "..BPPPPPPPPPpB..", "..BPPPPPPPPppB..", "...BPPPPPpppB...", "....BppppppB....", ".....BBBBBB.....",
      "................"}},
};

namespace {

// The accent of an item with neither an element nor a rarity above 0.
constexpr Rgba PLAIN_ACCENT = {90, 200, 255, 255};
constexpr Rgba HEALING = {226, 52, 72, 255};
constexpr Rgba RESTORING = {80, 200, 90, 255};
// A loud magenta, so a letter in a map that has no palette entry shows up in the picture at once.
constexpr Rgba MISSING_KEY = {255, 0, 255, 255};
const std::array<Rgba, 2> PALE_WOOD = {Rgba{214, 186, 120, 255}, Rgba{150, 120, 70, 255}};

// Finished icons by cache key; the textures themselves live in the run-long texture cache.
std::map<std::string, const Texture*>& cache() {
    // Created on first use and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static auto* c = new std::map<std::string, const Texture*>();
    return *c;
}

// Keeps a tier within 1 to hi, so that tier - 1 is a valid table index. A head of tier 4 is
// treated as tier 3, and tier 0 as tier 1.
int clamp_tier(int tier, int hi) { return std::clamp(tier, 1, hi); }
// The rarity tables are indexed with this directly, so values outside 0 to 4 are pulled to the
// nearest end.
size_t rarity_index(const Item& item) { return static_cast<size_t>(std::clamp(item.rarity, 0, 4)); }

Rgba darker(Rgba c, double by) {
    // Adding 0.5 before the cast rounds to the nearest value: 200 darkened by 0.35 gives 130.
    // Alpha is passed through unchanged.
    auto d = [by](uint8_t v) { return static_cast<uint8_t>(v * (1.0 - by) + 0.5); };
    return {d(c.r), d(c.g), d(c.b), c.a};
}

// Leaves alpha out, so colours that differ only there give the same text. HEALING becomes e23448.
std::string hex(Rgba c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

bool heals(const Item& item) { return item.heal > 0 || item.heal_pct > 0.0; }

// An element wins over rarity, and rarity over the plain colour, so a rare fire sword is accented
// in the fire colour.
Rgba accent_of(const Item& item) {
    if (!item.element.empty()) return Item::element_color(item.element).to_rgba();
    if (item.rarity > 0) return item.rarity_color().to_rgba();
    return PLAIN_ACCENT;
}

Rgba liquid_of(const Item& item) {
    // Other items get one fixed value, because the liquid is part of their cache key too and must
    // not split it.
    if (!item.is_potion()) return {0, 0, 0, 255};
    // Healing is asked first, so a potion that heals and also restores stamina is painted red.
    return heals(item) ? HEALING : RESTORING;
}

// Either condition is enough: a tier 1 item of rarity 3 has gold trim, and so has a tier 3 item of
// rarity 0.
bool gold_trim(const Item& item) { return item.tier >= 3 || item.rarity >= 3; }

// The element's gem in the picture's lower-right corner.
void stamp_gem(Image& img, const std::string& element) {
    Rgba c = Item::element_color(element).to_rgba();
    // The dark square covers pixels 11 to 15 both ways and the colour covers 12 to 14, which
    // leaves a one-pixel rim around the gem.
    img.fill_rect(11, 11, 5, 5, ItemIcon::OUTLINE);
    img.fill_rect(12, 12, 3, 3, c);
}

const Texture* remember(const std::string& key, Image img) {
    // The prefix keeps these names apart from plain file paths in the shared texture cache. The
    // image is moved in, so it must not be used after this call.
    const Texture* t = Textures::from_image("item_icon:" + key, std::move(img));
    cache()[key] = t;
    return t;
}

// Must name everything painted looks at: the map, the tier for metal and bow wood, the accent, the
// liquid and the trim. A new input to painted that is left out here would make different items
// share one picture. The tier goes in as it is, so tiers 4 and 7 of one body armour are stored
// twice with the same pixels.
std::string painted_key(const Item& item) {
    return ItemIcon::art_id(item) + "|" + std::to_string(item.tier) + "|" + hex(accent_of(item)) + "|" +
           hex(liquid_of(item)) + (gold_trim(item) ? "|gold" : "|bronze");
}

}  // namespace

// Returns the number of a picture in the pack, or 0 for an item without one, which file_path turns
// into an empty path. Slot and type choose the branch, the clamped tier chooses a table or an
// offset, and rarity usually chooses the entry.
int ItemIcon::pack_number(const Item& item) {
    size_t r = rarity_index(item);
    if (item.is_potion()) {
        // Stamina is asked before healing, so a potion with both gets 302. One that heals only by
        // percentage has a heal below 4 and gets 296.
        if (item.stamina_restore > 0) return 302;
        return item.heal >= 4 ? 297 : 296;
    }
    if (item.slot == "weapon") {
        int t = clamp_tier(item.tier, 4);
        const std::string& type = item.weapon_type;
        if (type == "sword") {
            static constexpr std::array<int, 5> TIER3 = {272, 273, 274, 278, 276};
            static constexpr std::array<int, 5> TIER4 = {275, 279, 277, 276, 280};
            // Tiers 1 and 2 share their pictures. From tier 3 on the numbers follow no fixed
            // offset, so they are listed per rarity.
            return t <= 2 ? MAT7[r] + 265 : t == 3 ? TIER3[r] : TIER4[r];
        }
        if (type == "axe") return MAT7[r] + (t <= 2 ? 241 : 145);
        if (type == "hammer") return MAT7[r] + 193;
        if (type == "bow") {
            static constexpr std::array<int, 4> BOWS = {128, 130, 132, 133};
            // Bows ignore rarity: tier 3 is 132 whatever the item's rarity. The clamp above keeps
            // the index within the four entries.
            return BOWS[static_cast<size_t>(t - 1)];
        }
        if (type == "shield") {
            static constexpr std::array<int, 5> TIER1 = {229, 230, 231, 229, 230};
            static constexpr std::array<int, 5> TIER4 = {228, 252, 251, 250, 204};
            // The list repeats, so rarities 0 and 3 both show 229, and 1 and 4 both show 230.
            if (t == 1) return TIER1[r];
            if (t == 2) return MAT5[r] + 200;
            if (t == 3) return MAT5[r] + 224;
            return TIER4[r];
        }
        // Unknown weapon types end here. A staff does too, but file_path deals with it before
        // asking for a number.
        return 0;
    }
    if (item.slot == "head") {
        int t = clamp_tier(item.tier, 3);
        // Tier 1 has its own table; tiers 2 and 3 share one and differ by their offset, 1 or 6.
        return t == 1 ? HATS[r] : HELMS[r] + (t == 2 ? 1 : 6);
    }
    if (item.slot == "body") {
        int t = clamp_tier(item.tier, 4);
        if (t == 1) return SHIRTS[r];
        if (t == 2) return GAUNTLETS[r] + 6;
        // Only tiers 3 and 4 get this far, because the clamp and the two returns above rule out
        // the rest.
        return CHESTS[r] + (t == 3 ? 1 : 4);
    }
    if (item.slot == "feet") {
        int t = clamp_tier(item.tier, 3);
        if (t == 1) return LEATHER_BOOTS[r];
        if (t == 2) return BOOTS[r] + 2;
        // At tier 3 only the top rarity has its own boots; the four below it share 588.
        return r == 4 ? 484 : 588;
    }
    return 0;
}

std::string ItemIcon::file_path(const Item& item) {
    // Staffs take their picture from another folder by tier alone. When it is not there the empty
    // path leads texture to the painted staff.
    if (item.weapon_type == "staff") {
        char name[32];
        std::snprintf(name, sizeof name, AI_STAFF, clamp_tier(item.tier, 4));
        return AiArt::tex(name) ? std::string(AiArt::FOLDER) + name + ".png" : std::string();
    }
    int n = pack_number(item);
    if (n <= 0) return "";
    char path[64];
    // PACK_DIR serves as the format string here, so it must keep exactly one integer placeholder
    // for the number.
    std::snprintf(path, sizeof path, PACK_DIR, n);
    return path;
}

std::string ItemIcon::art_id(const Item& item) {
    // An unknown weapon type falls back to the sword. The ids returned here must all exist in ART,
    // because painted looks them up with at(), which throws on a missing key.
    if (item.slot == "weapon") return ART.count(item.weapon_type) ? item.weapon_type : "sword";
    if (item.slot == "head") return "head" + std::to_string(clamp_tier(item.tier, 3));
    if (item.slot == "body") return "body" + std::to_string(clamp_tier(item.tier, 4));
    if (item.slot == "feet") return "feet" + std::to_string(clamp_tier(item.tier, 3));
    // Reached for any slot not named above, so such an item is shown as a bottle. A heal of 4 or
    // more gives the big one, the same limit as in pack_number.
    return item.heal >= 4 ? "potion_big" : "potion_heal";
}

Image ItemIcon::painted(const Item& item) {
    // A copy, since the entries added below belong to this item only and BASE is shared.
    std::map<char, Rgba> pal = BASE;
    const std::array<Rgba, 3>& metal = METALS[static_cast<size_t>(clamp_tier(item.tier, 4) - 1)];
    pal['L'] = metal[0];
    pal['M'] = metal[1];
    pal['D'] = metal[2];
    const std::array<Rgba, 2>& trim = gold_trim(item) ? GOLD : BRONZE;
    pal['G'] = trim[0];
    pal['g'] = trim[1];
    Rgba accent = accent_of(item), liquid = liquid_of(item);
    pal['E'] = accent;
    pal['e'] = darker(accent, 0.35);
    pal['P'] = liquid;
    pal['p'] = darker(liquid, 0.4);
    // Comes after the base colours are copied, as it overwrites both wood keys. Other weapons keep
    // the brown wood at high tiers.
    if (item.weapon_type == "bow" && item.tier >= 3) {
        pal['W'] = PALE_WOOD[0];
        pal['w'] = PALE_WOOD[1];
    }
    Image img(SIZE, SIZE);
    const std::array<const char*, SIZE>& rows = ART.at(art_id(item));
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE && rows[static_cast<size_t>(y)][x]; ++x) {
            char k = rows[static_cast<size_t>(y)][x];
            // A dot leaves the pixel unpainted, and the outline pass below relies on that to tell
            // the background from the shape.
            if (k == '.') continue;
            auto c = pal.find(k);
            img.set_pixel(x, y, c == pal.end() ? MISSING_KEY : c->second);
        }
    // Ring the silhouette: a clear pixel beside a painted one (not diagonally) turns dark.
    Image out = img;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            // Tests read img while the ring is written to out. With a single image, fresh outline
            // pixels would count as painted and the dark colour would spread across the
            // background.
            if (img.get_pixel(x, y).a > 0) continue;
            // The bounds are tested before each neighbour is read. A shape that touches the
            // picture's border therefore has no outline on that side.
            bool edge = (x > 0 && img.get_pixel(x - 1, y).a > 0) || (x + 1 < SIZE && img.get_pixel(x + 1, y).a > 0) ||
                        (y > 0 && img.get_pixel(x, y - 1).a > 0) || (y + 1 < SIZE && img.get_pixel(x, y + 1).a > 0);
            if (edge) out.set_pixel(x, y, OUTLINE);
        }
    return out;
}

const Texture* ItemIcon::texture(const Item& item) {
    std::string path = file_path(item);
    // The two kinds of key follow the two sources. A file picture varies only with its path and
    // the gem, so the element is enough, while a painted one needs the full description.
    std::string key = path.empty() ? painted_key(item) : path + "|" + item.element;
    // Looked up before anything is loaded or painted, so the costly work below is done once per
    // key until reset.
    auto hit = cache().find(key);
    if (hit != cache().end()) return hit->second;
    if (path.empty()) return remember(key, painted(item));
    const Texture* file = Textures::get(path);
    // A missing or unreadable picture shows the painted icon of its kind instead.
    if (!file || file->image().empty()) return remember(key, painted(item));
    if (item.element.empty()) {
        // The file's own texture is shared as it is, with no copy, because nothing is stamped on
        // it.
        cache()[key] = file;
        return file;
    }
    // The gem goes on a copy: the loaded picture is also used by items without an element and by
    // those with another one.
    Image img = file->image();
    stamp_gem(img, item.element);
    return remember(key, std::move(img));
}

void ItemIcon::draw(Canvas& canvas, const Item& item, Vec2 centre) {
    // Turns the centre into a top-left corner: with 16 px icons, a centre of (100, 50) draws from
    // (92, 42). Nothing is drawn when there is no texture.
    if (const Texture* t = texture(item)) canvas.draw_texture(t, centre - Vec2(SIZE / 2, SIZE / 2));
}

// Fetches a pack picture by its bare number, for callers without an item. The "pack|" prefix keeps
// its keys apart from those built for items.
const Texture* ItemIcon::pack_texture(int number) {
    std::string key = "pack|" + std::to_string(number);
    auto hit = cache().find(key);
    if (hit != cache().end()) return hit->second;
    char path[64];
    std::snprintf(path, sizeof path, PACK_DIR, number);
    // Existence is asked first, so a number without a file gives null.
    const Texture* t = Textures::exists(path) ? Textures::get(path) : nullptr;
    // Null is stored as well, so the disk is not asked again for the same missing number.
    cache()[key] = t;
    return t;
}

// Counts keys, including those that hold null or share a texture, so it can exceed the number of
// pictures.
int ItemIcon::cached() { return static_cast<int>(cache().size()); }

// Forgets the pointers only and frees no texture. Call it together with clearing the texture
// cache, or later lookups would return pointers to destroyed textures.
void ItemIcon::reset() { cache().clear(); }
