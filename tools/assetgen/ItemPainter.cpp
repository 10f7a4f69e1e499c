// The item pictures: "assets/sprites/items/item<N>.png", one 16 x 16 picture for every number
// the item icons use, and the staff pictures "assets/sprites/ai/icons/staff_t<T>.png".
// Each picture is a hand-drawn pixel map of its kind (the shape tells the tier: a short sword,
// a bastard sword, a greatsword...) painted in the material of its rarity (iron, jade steel,
// cobalt, arcanite, sun gold, with matching grips, gems and dyed leather), shaded from the top
// left on the same hue-shifted ramps as the characters and ringed with the same dark outline.
// A review sheet of every picture goes to contact/items.png.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "assetgen/AssetGen.hpp"
#include "assetgen/PixelArt.hpp"
#include "assetgen/SpriteRig.hpp"
#include "engine/core/Log.hpp"
#include "engine/gfx/Image.hpp"

namespace {
using P = PixelArt;

// Turns small character maps into 16 x 16 pictures and saves each one as a PNG. paint_items walks
// two tables, the numbered pictures and the staffs; an entry names a map by its id and gives the
// colours that differ from a rarity's base material, which merged combines. paint then expands
// that material into one shade per map letter, fills the pixels, rings them with the outline and
// puts bow strings on last. Finished pictures are also collected in table order for one contact
// sheet. A bad entry is skipped rather than ending the run, but it turns the final result false.
constexpr int SIZE = 16;

// Keys of the pixel maps:
//   a b c d e   metal, darkest to highlight      t u v   trim (guards, rims, bands)
//   g h         grip wrap                        w x y   wood, dark to light
//   i j k       gem, dark to glint               p q r s leather or cloth, dark to light
//   f F         strap leather                    K       dark inside (visors, hoods)
//   L M N       potion liquid                    B C     glass and its shine
//   S           bow string (drawn over the outline, never outlined)
//   #           outline ink inside the picture   .       clear
struct Shape {
    // Matched by exact text against the shape names in the picture and staff tables, so a misspelt
    // name compiles and shows up at run time as a failed picture.
    const char* id;
    // Row 0 is the top and each character is one pixel. All sixteen rows must be given: an omitted
    // one would be a null pointer, and paint builds a std::string from every row without testing
    // for that.
    const char* rows[SIZE];
};

// One map serves several pictures, since letters stand for roles and not for colours. In
// "sword12", row 6 holds "edb" at columns 9 to 11: highlight, light metal, then dark metal, which
// puts the bright edge of the blade at the upper left. The same letters come out grey with the
// iron material and gold with the last one. Changing a map therefore changes its picture in every
// rarity that uses it.
const Shape SHAPES[] = {
    {"sword12",
     {"................", "................", "................", "................", "................",
      "..........ed....", ".........edb....", "........dccb....", ".......dccb.....", "...v..dccb......",
      "...uvdccb.......", "....uvcb........", ".....tuv........", "....hg.tu.......", "...ij...t.......",
      "................"}},
    {"sword3",
     {"................", "..............e.", ".............edb", "............dccb", "...........dccb.",
      "..........dccb..", ".........dccb...", "........dccb....", ".......dccb.....", "..v...dccb......",
      "..uv.dccb.......", "...uvccb........", "...tuvv.........", "...hgtuu........", "..hg...tv.......",
      ".ij......u......"}},
    {"sword4",
     {"..............e.", ".............edd", "............edbc", "...........edbcb", "..........edbcb.",
      ".........edbcb..", "........edbcb...", ".......edbcb....", "......edbcb.....", "vvu..edbcb......",
      ".uvvedbcb.......", "..tujbcb........", "..tuuvb.........", "...hgtuvv.......", "..hg..tuv.......",
      ".ij....tu......."}},
    {"axe12",
     {"................", "................", "........ed......", ".......edcb.....", "......edccba.w..",
      "......dccbayw...", "......dcbayw....", "......dbayw.....", ".......dyw......", ".......yw.......",
      "......yw........", ".....yw.........", "....yw..........", "...yw...........", "..tu............",
      "................"}},
    {"axe34",
     {"................", ".....ed.........", "....edcb........", "....dccbb...yw..", "...edccbbba#w...",
      "...dcccbbayw....", "...dcccbayw.ba..", "...dccbayw.bb...", "....dbayw.......", "....ebyw........",
      ".....yw.........", "....yw..........", "...yw...........", "..yw............", ".tu.............",
      "................"}},
    {"hammer",
     {"................", "......vuddddcut.", "......vuccccbut.", "......vucjccbut.", "......vuccccbut.",
      "......tubbbbaut.", "........#yw#....", "........yw......", ".......yw.......", "......yw........",
      ".....yw.........", "....yw..........", "...yw...........", "..yw............", ".tu.............",
      "................"}},
    {"bow1",
     {"................", "................", "........yxu.....", "......yxw..S....", ".....yxw....S...",
      "....yxw.....S...", "....yw.....S....", "...hg......S....", "...hg.....S.....", "...yw.....S.....",
      "...yw....S......", "....yx...S......", ".....yx.S.......", "......uS........", "................",
      "................"}},
    {"bow2",
     {"................", "..........yxu...", "........yxw..S..", ".......yxw....S.", "......yxw.....S.",
      ".....yxw.....S..", "....yxw......S..", "....yw......S...", "...hg.......S...", "...hg......S....",
      "...yw......S....", "...yx.....S.....", "....yx....S.....", ".....yx..S......", "......yxuS......",
      "................"}},
    {"bow3",
     {"................", ".........uy.....", "...........yx...", "...........yw.S.", "..........yxw.S.",
      ".........yxw.S..", "........yxw..S..", ".......hg....S..", "......hg....S...", ".....yxw...S....",
      "....yxw....S....", "...yxw....S.....", "...yw.....S.....", "....xy...S......", "......yuS.......",
      "................"}},
    {"bow4",
     {"................", "..........vuy...", "........yxw..S..", ".......yxw....S.", "......yxv.....S.",
      ".....yxw.....S..", "....yxw......S..", "....yw......S...", "...vhgv.....S...", "...vhgv....S....",
      "...yw......S....", "...yx.....S.....", "....vx....S.....", ".....yx..S......", "......yuvS......",
      "................"}},
    {"shield1",
     {"................", ".....bcccccb....", "....cdyyxxycb...", "...cdyyxxyyxcb..", "..cdxyyxxyyxwcb.",
      "..dxxyyxxyyxwcb.", "..dxxyyedcyxwcb.", "..dxxyydjcyxwcb.", "..dxxyyccbyxwcb.", "..cxxyyxxyyxwbb.",
      "..cxxyyxxyyxwbb.", "...cxyyxxyyxbb..", "....cwwxxwwbb...", ".....bbbbbbb....", "................",
      "................"}},
    {"shield2",
     {"................", "..edddddddddcb..", "..dvvvvvvvvvub..", "..dvrrrrtqqqub..", "..dvrsrrtqqqub..",
      "..dvrrrrtqqqub..", "..dvttttjttttb..", "..dvqqqqtpppub..", "..cvqqqqtpppub..", "...cvqqqtppub...",
      "...cvuqqtpuub...", "....cvuutuub....", ".....cbuuub.....", "......cbbb......", ".......bb.......",
      "................"}},
    {"shield3",
     {"................", "....eddddddc....", "...edvuuuuucb...", "...dvcdcccbubb..", "...dvdcccccubb..",
      "...dvdcvcccubb..", "...dvdcjccbubb..", "...dvdcvccbubb..", "...dvdcvccbubb..", "...dvdcccccubb..",
      "...dvdcvcccubb..", "...dvcdcccbubb..", "...cdvuuuuubb...", "....cbbbbbbb....", "................",
      "................"}},
    {"shield4",
     {"................", ".c...dddddd...c.", ".dc.dccccccb.cb.", "..dccbbbbbbbcb..", "..dcbaKKKKabcb..",
      "..dcbKijjkKbcb..", ".ddcbKjjjjKbcbb.", "..dcbKijjiKbcb..", "..dcbaKKKKabcb..", "..dccbbbbbbbcb..",
      "...dccbbbbbcb...", "...dcccbbbccb...", "....dccbbccb....", ".....dccccb.....", "......dccb......",
      ".......cb......."}},
    {"hood",
     {"................", "......rrrq......", ".....rsrrqqp....", "....rsrrrqqqp...", "...rsrrqqqqqqp..",
      "...rrqKKKKKqqp..", "...rqKKKKKKKqp..", "...rqKKKKKKKqp..", "...rqKKKKKKKqp..", "..rrqqKKKKKqqpp.",
      "..rvvvvvvvvvvup.", "..rqtttttttttqp.", "..rqqqpq.qpqqqp.", "...qqp.....pqp..", "................",
      "................"}},
    {"helm2",
     {"................", "......eddc......", "....edcccccb....", "...edcccccccb...", "...dccccccccb...",
      "..vuuuuuuuuuut..", "..dcKKKccKKKbb..", "..dcKKKccKKKbb..", "..dcKKKccKKKbb..", "..dcbKKccKKbbb..",
      "..dcb..cb..bbb..", "..dcb..cb..bba..", "...cb..bb..ba...", "................", "................",
      "................"}},
    {"helm3",
     {".......jk.......", "......jjji......", ".....ijjjii.....", "......eddcb.....", "....edcvccbb....",
      "...edccvcccbb...", "...dcccvcccbb...", "...dcccvcccbb...", "...vuuuuuuuut...", "...dKKKKKKKKb...",
      "...dccccvcccb...", "...dcc#c#c#cb...", "...dccccvcccb...", "...cbbbbbbbba...", "................",
      "................"}},
    {"tunic",
     {"................", "....qq.yy.qq....", "...rrrqyyqqqp...", "..rsrrrqyqqqqp..", ".rsrrrrqqqqqqqp.",
      ".rrrqrrqyqqpqqp.", ".rqq.rrqqqqp.qp.", ".qqp.rrqyqqp.pp.", ".....rrqqqqp....", ".....vuuuuut....",
      ".....rrqqqqp....", ".....rrqqqqp....", ".....rrqqqqp....", ".....qqqpppp....", "................",
      "................"}},
    {"chain",
     {"................", "....cc.KK.cb....", "...dcdcKKcbcb...", "..dcdcdccbcbcb..", ".dcdcdcdcbcbcbb.",
      ".cdcdcdcdcbcbcb.", ".dcd.dcdcbcb.bb.", ".cdc.cdcdcbc.bb.", ".....dcdcbcb....", ".....fFFFFFf....",
      ".....cdcdcbc....", ".....dcdcbcb....", ".....cdcbcbb....", ".....bbbbbbb....", "................",
      "................"}},
    {"breast",
     {"................", "...edd....dcb...", "..eddcKKKKcbbb..", "..dddccKKccbbb..", "..ddccccccccbb..",
      "...dcccdcccbb...", "...dcccdcccbb...", "...dcccdccbbb...", "....dccdcbbb....", "....vuuuuuut....",
      "....dcccccbb....", "....dccccbbb....", "....cdccccbb....", ".....cbbbbb.....", "................",
      "................"}},
    {"plate",
     {"................", ".vuu.eddcb.uut..", "vddcudcKKcbucbbt", "vdccudccccbucbbt", ".dccuddccbbucbb.",
      ".vuudcccjccbuut.", "..dcdccccccbb...", "...dcdccccbbb...", "...dcdcccbbbb...", "...vuuuuuuuut...",
      "...dcccccbbbb...", "...dccccbbbbb...", "...dcc.bb.bbb...", "...cbb.ba.bba...", "................",
      "................"}},
    {"boots1",
     {"................", "................", "....rrrq........", "....rsrqp.......", "....rrqqp.......",
      "....vuuut.rrrq..", "....rrqqp.rsrqp.", "....rrqqp.rrqqp.", "....rrqqp.vuuut.", "...rrrqqp.rrqqp.",
      "..rsrrqqp.rrqqp.", ".rsrrqqqp.rrqqp.", ".rrqqqqqprrrqqp.", ".pppppppprrqqqp.", "........pppppppp",
      "................"}},
    {"boots2",
     {"................", "................", "....dddc........", "....dccbb.......", "....fFFFf.......",
      "....FFFff.dddc..", "....dccbb.dccbb.", "....fFFff.fFFFf.", "....FFFff.FFFff.", "...FFFFff.dccbb.",
      "..edcFFff.fFFff.", ".edccbbff.FFFff.", ".dccbbbbfedcFff.", ".aaaaaaaaedccbbf", "........aaaaaaaa",
      "................"}},
    {"boots3",
     {"................", "....vuuut.......", ".....vut........", ".....rsqp.......", ".....rsqp.vuuut.",
      ".....rsqp..vut..", ".....rsqp..rsqp.", ".....rsqp..rsqp.", ".....rsqp..rsqp.", "....rrsqp..rsqp.",
      ".r.rsrqqp..rsqp.", ".rrrqqqp..rrsqp.", "..qqqqpp.r.rsqp.", ".........rrrqqp.", "..........qqqpp.",
      "................"}},
    {"potion_small",
     {"................", "................", "................", ".......wx.......", "......wxyx......",
      "......CBBB......", ".......CB.......", ".....CBBBBB.....", "....CNMMMMMB....", "....BNMMMMLB....",
      "....BMMMMMLB....", "....BMMMMLLB....", ".....BLLLLB.....", "......BBBB......", "................",
      "................"}},
    {"potion_big",
     {"................", "......wxxw......", "......xyyx......", ".......CB.......", ".......CB.......",
      "......CBBB......", "....CCBBBBBB....", "...CBNMMMMMMB...", "...CNMMMMMMLB...", "..BNMMMMMMMMLB..",
      "..BMMMMMMMMMLB..", "..BMMMMMMMMLLB..", "...BMMMMMLLLB...", "....BLLLLLLB....", ".....BBBBBB.....",
      "................"}},
    {"potion_tall",
     {"................", "......wxxw......", "......xyyx......", ".......CB.......", ".......CB.......",
      "......CBBB......", "......CBBB......", ".....CBNMMB.....", ".....BNMMMB.....", ".....BNMMLB.....",
      ".....BMMMLB.....", ".....BMMMLB.....", ".....BMMLLB.....", ".....BLLLLB.....", "......BBBB......",
      "................"}},
    {"staff1",
     {"................", "...........xy...", "..........xyyw..", "..........yyww..", "...........ww...",
      "..........yw....", ".........yw.....", "........yw......", ".......yw.......", "......yw........",
      ".....yw.........", "....yw..........", "...yw...........", "..yw............", "..u.............",
      "................"}},
    {"staff2",
     {"................", "..........rs....", ".........rsq.r..", "........qxyx.rs.", ".........xyywq..",
      "..........yww...", "..........yw....", ".........yw.....", "........yw......", ".......yw.......",
      "......yw........", ".....yw.........", "....yw..........", "...yw...........", "..yw............",
      "................"}},
    {"staff3",
     {"...........k....", "..........kjj...", ".........vjjji..", ".........ujjii..", "..........uiit..",
      "..........tyt...", "..........yw....", ".........yw.....", "........yw......", ".......yw.......",
      "......yw........", ".....yw.........", "....yw..........", "...yw...........", "..uu............",
      "................"}},
    {"staff4",
     {".........vu.....", "........vu..k...", ".......vu..kjj..", ".......u..kjjji.", ".......vu.jjjii.",
      "........vuuiiu..", ".........vuuu...", "..........yw....", ".........yw.....", "........yw......",
      ".......yw.......", "......yw........", ".....yw.........", "....yw..........", "...uu...........",
      "................"}},
};

// What a picture is painted in; 0 keeps the rarity's choice.
struct Material {
    // The tables fill these fields by position, so inserting or reordering one silently shifts the
    // colours of every entry below. Because 0 means "not set", pure black cannot be asked for
    // here.
    uint32_t metal = 0, trim = 0, grip = 0, gem = 0, cloth = 0, wood = 0, liquid = 0;
};

// Iron, jade steel, cobalt, arcanite and sun gold, each with its trim, grip, gem and dye.
const Material RARITY[5] = {
    {0x9ca3ad, 0x9a7046, 0x6a4a34, 0xb8c0c8, 0x7a5032, 0x8a5a34, 0},
    {0x86b98a, 0xc08a4a, 0x3f7a44, 0x5ad65a, 0x4f8a48, 0x8a5a34, 0},
    {0x6f9be0, 0xe2b443, 0x3a5aa8, 0x4a8cff, 0x3d63b8, 0x8a5a34, 0},
    {0xa27ddc, 0xe2b443, 0x6a3a98, 0xc060ff, 0x7a48b8, 0x8a5a34, 0},
    {0xf0b840, 0xd8503a, 0xa83a34, 0xff7a2a, 0xb83a3a, 0x8a5a34, 0},
};

// An entry yields one file: the number goes into the file name, the shape picks the map, and the
// rarity supplies whatever colours the override leaves at 0. A number used twice would make the
// later entry write to the same path as the earlier one.
struct Picture {
    int number;
    const char* shape;
    // Indexes RARITY directly without a range check, so it must stay within 0 to 4.
    int rarity;
    Material over;  // fields that differ from the rarity's material
};

// Dark replacements for the metal of "shield4". Trim and gem are left at 0 in those entries, so
// number 252 keeps the green gem 0x5ad65a of rarity 1 inside a dark green body.
constexpr uint32_t OBSIDIAN_JADE = 0x3f5e52, OBSIDIAN_COBALT = 0x3e4c74, OBSIDIAN_VIOLET = 0x55407a;
// Wood is the same 0x8a5a34 in all five rarities, so a bow or shaft changes its wood through an
// override such as this one, not through its rarity.
constexpr uint32_t PALE_WOOD = 0xd6ba78, ELVEN_CLOTH = 0x4f9a58;
// HEALING has a second use: palette falls back to it for a material with no liquid, so changing it
// affects more than the two potions that name it.
constexpr uint32_t HEALING = 0xd83a48, STAMINA = 0x5ac84a;

// Every numbered picture with the kind and rarity it shows first in the icon table.
const std::vector<Picture>& pictures() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Take number 133: it starts from rarity 4 and its override replaces trim 0xd8503a with
    // 0xe2b443, grip 0xa83a34 with 0x3f7a44 and wood 0x8a5a34 with PALE_WOOD, while metal, gem and
    // cloth are 0 in the override and stay as the rarity has them. The potions use rarity 0 for
    // their corks and set just the liquid.
    static const std::vector<Picture> list = {
        {267, "sword12", 0, {}}, {266, "sword12", 1, {}}, {265, "sword12", 2, {}}, {268, "sword12", 3, {}},
        {270, "sword12", 4, {}}, {272, "sword3", 0, {}},  {273, "sword3", 1, {}},  {274, "sword3", 2, {}},
        {278, "sword3", 3, {}},  {276, "sword3", 4, {}},  {275, "sword4", 0, {}},  {279, "sword4", 1, {}},
        {277, "sword4", 2, {}},  {280, "sword4", 4, {}},
        {243, "axe12", 0, {}},   {242, "axe12", 1, {}},   {241, "axe12", 2, {}},   {244, "axe12", 3, {}},
        {246, "axe12", 4, {}},   {147, "axe34", 0, {}},   {146, "axe34", 1, {}},   {145, "axe34", 2, {}},
        {148, "axe34", 3, {}},   {150, "axe34", 4, {}},
        {195, "hammer", 0, {}},  {194, "hammer", 1, {}},  {193, "hammer", 2, {}},  {196, "hammer", 3, {}},
        {198, "hammer", 4, {}},
        {128, "bow1", 0, {}},    {130, "bow2", 0, {}},    {132, "bow3", 2, {}},
        {133, "bow4", 4, {0, 0xe2b443, 0x3f7a44, 0, 0, PALE_WOOD, 0}},
        {229, "shield1", 0, {}}, {230, "shield1", 1, {}}, {231, "shield1", 2, {}},
        {202, "shield2", 0, {}}, {201, "shield2", 1, {}}, {200, "shield2", 2, {}}, {203, "shield2", 3, {}},
        {204, "shield2", 4, {}}, {226, "shield3", 0, {}}, {225, "shield3", 1, {}}, {224, "shield3", 2, {}},
        {227, "shield3", 3, {}}, {228, "shield3", 4, {}},
        {252, "shield4", 1, {OBSIDIAN_JADE, 0, 0, 0, 0, 0, 0}},
        {251, "shield4", 2, {OBSIDIAN_COBALT, 0, 0, 0, 0, 0, 0}},
        {250, "shield4", 3, {OBSIDIAN_VIOLET, 0, 0, 0, 0, 0, 0}},
        {526, "hood", 0, {}},    {527, "hood", 1, {}},    {525, "hood", 2, {}},    {524, "hood", 3, {}},
        {522, "hood", 4, {}},    {330, "helm2", 0, {}},   {322, "helm2", 1, {}},   {314, "helm2", 2, {}},
        {410, "helm2", 3, {}},   {426, "helm2", 4, {}},   {335, "helm3", 0, {}},   {327, "helm3", 1, {}},
        {319, "helm3", 2, {}},   {415, "helm3", 3, {}},   {431, "helm3", 4, {}},
        {574, "tunic", 0, {}},   {575, "tunic", 1, {}},   {573, "tunic", 2, {}},   {572, "tunic", 3, {}},
        {570, "tunic", 4, {}},   {383, "chain", 0, {}},   {375, "chain", 1, {}},   {367, "chain", 2, {}},
        {463, "chain", 3, {}},   {479, "chain", 4, {}},   {354, "breast", 0, {}},  {346, "breast", 1, {}},
        {338, "breast", 2, {}},  {434, "breast", 3, {}},  {450, "breast", 4, {}},  {357, "plate", 0, {}},
        {349, "plate", 1, {}},   {341, "plate", 2, {}},   {437, "plate", 3, {}},   {453, "plate", 4, {}},
        {394, "boots1", 0, {}},  {586, "boots1", 2, {}},  {578, "boots1", 3, {}},  {482, "boots1", 4, {}},
        {403, "boots2", 0, {}},  {395, "boots2", 1, {}},  {387, "boots2", 2, {}},  {483, "boots2", 3, {}},
        {499, "boots2", 4, {}},
        {588, "boots3", 1, {0, 0xe2b443, 0, 0, ELVEN_CLOTH, 0, 0}},
        {484, "boots3", 4, {}},
        {296, "potion_small", 0, {0, 0, 0, 0, 0, 0, HEALING}},
        {297, "potion_big", 0, {0, 0, 0, 0, 0, 0, HEALING}},
        {302, "potion_tall", 0, {0, 0, 0, 0, 0, 0, STAMINA}},
    };
    // Table order is also the order on the contact sheet, so moving an entry moves its picture
    // there but changes no file name.
    return list;
}

// Staffs have no rarity. Their material is laid over the iron one, so a 0 here means iron's
// colour; the tier serves only to build the file name.
struct Staff {
    int tier;
    const char* shape;
    Material m;
};

// Apprentice's knob, oak with leaves, an arcane crystal, the archmage's gold crescent and orb.
const Staff STAFFS[] = {
    {1, "staff1", {0, 0x9a7046, 0, 0, 0, 0x8a5a34, 0}},
    {2, "staff2", {0, 0x9a7046, 0, 0, 0x5a9a48, 0x6e4a2c, 0}},
    {3, "staff3", {0, 0xc08a4a, 0, 0x4a9cff, 0, 0x8a5a34, 0}},
    {4, "staff4", {0, 0xf0c040, 0, 0xc080ff, 0, 0x5a3a2a, 0}},
};

// The parameter is a std::string so that the comparison below looks at the characters; comparing
// two plain char pointers would test their addresses.
const Shape* find_shape(const std::string& id) {
    // A plain scan from the top, so if two maps shared an id the first would win and the second
    // would never be painted.
    for (const Shape& s : SHAPES)
        if (id == s.id) return &s;
    // Callers must test for null before painting; paint_items counts it as a failed picture and
    // goes on with the next.
    return nullptr;
}

// Works on a copy, so the shared rarity rows stay unchanged for the next picture.
Material merged(const Material& base, const Material& over) {
    Material m = base;
    // Skipping zeros is what lets an override list a single colour. Assigning every field outright
    // would wipe the rarity's colours wherever the override says nothing.
    auto take = [](uint32_t& field, uint32_t v) {
        if (v) field = v;
    };
    // Each field needs its own line in this list. A field added to Material but not here would
    // keep the base value, and its overrides would be ignored without any warning.
    take(m.metal, over.metal);
    take(m.trim, over.trim);
    take(m.grip, over.grip);
    take(m.gem, over.gem);
    take(m.cloth, over.cloth);
    take(m.wood, over.wood);
    take(m.liquid, over.liquid);
    return m;
}

// Gives every drawable letter its colour for one material. paint rejects a map holding a letter
// that is absent here, so a new key has to be added in this function before a map may use it. The
// full set is built each time, whether or not the map at hand uses all of it.
std::map<char, Rgba> palette(const Material& m) {
    std::map<char, Rgba> pal;
    // Iron stands in for a field that is still 0, here and for the other parts below. The rarity
    // rows set everything except the liquid, so a material that came through merged reaches this
    // fallback for the liquid alone.
    Ramp metal = make_ramp(m.metal ? m.metal : RARITY[0].metal);
    pal['a'] = metal.c[0];
    pal['b'] = metal.c[1];
    pal['c'] = metal.c[2];
    pal['d'] = metal.c[3];
    // The highlight lies beyond the lightest ramp step used: it is that step lightened by half,
    // which keeps 'e' distinct from 'd' on the edge of a blade.
    pal['e'] = P::lighten(metal.c[3], 0.5);
    Ramp trim = make_ramp(m.trim ? m.trim : RARITY[0].trim);
    // Trim has three letters, so they take steps 1 to 3 and leave out step 0, the one that metal
    // and cloth use for their deepest shade.
    pal['t'] = trim.c[1];
    pal['u'] = trim.c[2];
    pal['v'] = trim.c[3];
    Ramp grip = make_ramp(m.grip ? m.grip : RARITY[0].grip);
    // The wrap has just two letters, and they skip the step between them so that the bands stay
    // distinct across a grip two pixels wide.
    pal['g'] = grip.c[1];
    pal['h'] = grip.c[3];
    Ramp wood = make_ramp(m.wood ? m.wood : RARITY[0].wood);
    pal['w'] = wood.c[1];
    pal['x'] = wood.c[2];
    pal['y'] = wood.c[3];
    Ramp gem = make_ramp(m.gem ? m.gem : RARITY[0].gem);
    pal['i'] = gem.c[1];
    pal['j'] = gem.c[2];
    // The glint is raised above the ramp in the same way as the metal highlight.
    pal['k'] = P::lighten(gem.c[3], 0.5);
    Ramp cloth = make_ramp(m.cloth ? m.cloth : RARITY[0].cloth);
    pal['p'] = cloth.c[0];
    pal['q'] = cloth.c[1];
    pal['r'] = cloth.c[2];
    pal['s'] = cloth.c[3];
    // Strap leather is a fixed colour, so the belt on "chain" and the bands on "boots2" look alike
    // in every rarity while the metal around them changes.
    Ramp strap = make_ramp(0x6a4a34);
    pal['f'] = strap.c[1];
    pal['F'] = strap.c[3];
    // The rarity rows carry no liquid, so this default keeps L, M and N defined for every
    // material. A potion sets its own liquid in its override.
    Ramp liquid = make_ramp(m.liquid ? m.liquid : HEALING);
    pal['L'] = liquid.c[1];
    pal['M'] = liquid.c[2];
    pal['N'] = liquid.c[3];
    // From here on the colours ignore the material: the dark inside of hoods and visors, the
    // glass, the bow string and the ink are the same in every picture.
    pal['K'] = P::rgb8(46, 34, 44);
    pal['B'] = P::rgb8(176, 200, 220);
    pal['C'] = P::rgb8(232, 244, 252);
    pal['S'] = P::rgb8(226, 220, 204);
    pal['#'] = P::INK;
    return pal;
}

// Paints a map; false (with a warning) for a row of the wrong length or an unknown key.
bool paint(const Shape& shape, const Material& m, Image& out) {
    // The map is worked through in one pass that sets the solid pixels and notes the strings,
    // followed by the outline and then the strings. On failure the image may be left half painted,
    // so the caller must not use it after a false result.
    std::map<char, Rgba> pal = palette(m);
    // Starts from a fresh picture, so nothing the caller's image held before can show through
    // where the map has a dot.
    out = Image(SIZE, SIZE);
    // String pixels wait here until the outline is finished; set together with the rest, they
    // would be ringed with ink like the bow itself.
    std::vector<std::pair<int, int>> strings;
    for (int y = 0; y < SIZE; ++y) {
        std::string row = shape.rows[y];
        // Checked before the row is indexed: the loop below reads sixteen characters, and a
        // shorter row would send it past the end.
        if (row.size() != SIZE) {
            log_warning("assetgen: item map %s row %d is %d wide", shape.id, y, static_cast<int>(row.size()));
            return false;
        }
        for (int x = 0; x < SIZE; ++x) {
            char k = row[static_cast<size_t>(x)];
            // A dot leaves the pixel untouched, which lets the outline use it later if it borders
            // the shape.
            if (k == '.') continue;
            // Must come before the palette lookup. 'S' has a palette entry too, so without this
            // branch the string would be painted at once and then outlined.
            if (k == 'S') {
                strings.push_back({x, y});
                continue;
            }
            auto c = pal.find(k);
            // find is used because the map's [] operator would add a missing key with a default
            // colour, and a typing slip in a map would then pass unnoticed.
            if (c == pal.end()) {
                log_warning("assetgen: item map %s has an unknown key '%c'", shape.id, k);
                return false;
            }
            out.set_pixel(x, y, c->second);
        }
    }
    // Runs once every solid pixel is in place, since a pixel added afterwards would have no ring
    // and could cover one already drawn.
    P::outline(out, 0, 0, SIZE, SIZE);
    // Strings overwrite whatever the outline put in their place. In "bow1", row 13 has trim at
    // column 6 and the string at column 7, right where the ring around the trim would fall;
    // drawing the string last keeps it joined to the bow's tip.
    for (auto [x, y] : strings) out.set_pixel(x, y, pal['S']);
    return true;
}

// Every picture at four times its size on the interface's violet, then at play size.
Image contact_sheet(const std::vector<Image>& images) {
    // A cell is 4 x 16 + 16 + 12 = 92 wide and 4 x 16 + 8 = 72 high: the enlarged picture, the
    // small one beside it, and 12 columns shared by the margins and the gap between them.
    const int zoom = 4, cols = 10, cw = SIZE * zoom + SIZE + 12, ch = SIZE * zoom + 8;
    // Adding cols - 1 rounds the division up so a part-filled last row still gets its space. With
    // all 98 numbered pictures and 4 staffs, (102 + 9) / 10 gives 11 rows, and the sheet is 920 x
    // 792.
    int rows = (static_cast<int>(images.size()) + cols - 1) / cols;
    Image sheet(cols * cw, rows * ch, P::rgb8(24, 18, 32));
    for (size_t i = 0; i < images.size(); ++i) {
        // The index runs along a row before moving down. Picture 23 lands in column 3 of row 2, so
        // its corner is at 3 x 92 + 4 = 280 across and 2 x 72 + 4 = 148 down.
        int ox = static_cast<int>(i % cols) * cw + 4, oy = static_cast<int>(i / cols) * ch + 4;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                // The two violets alternate by art pixel, so clear areas show as a checkerboard
                // and pixels can be counted by eye.
                Rgba bg = (x + y) % 2 ? P::rgb8(51, 36, 69) : P::rgb8(58, 42, 78);
                Rgba c = images[i].get_pixel(x, y);
                // The enlarged copy replaces the backdrop wherever alpha is not 0; nothing is
                // blended.
                sheet.fill_rect(ox + x * zoom, oy + y * zoom, zoom, zoom, c.a ? c : bg);
                // The small copy starts 4 columns after the enlarged one, at column 72 of its
                // cell, and ends at 87, leaving 4 clear before the next cell. Its clear pixels are
                // skipped, so it sits on the plain sheet colour and not on the checkerboard.
                if (c.a) sheet.set_pixel(ox + SIZE * zoom + 4 + x, oy + y, c);
            }
    }
    return sheet;
}

// Writes the numbered pictures, then the staffs, then the sheet made from both. The result is true
// only if every map was found and painted and every save succeeded, yet one failure does not keep
// the remaining files from being written.
bool paint_items(const std::string& out_dir) {
    bool ok = true;
    std::vector<Image> review;
    for (const Picture& pic : pictures()) {
        const Shape* shape = find_shape(pic.shape);
        Image img;
        // The order matters: the null test stops the expression before shape is dereferenced, and
        // paint fills img as part of the condition.
        if (!shape || !paint(*shape, merged(RARITY[pic.rarity], pic.over), img)) {
            ok = false;
            // Skips both the save and the sheet, so a half-painted picture goes nowhere and later
            // pictures move up one place on the sheet.
            continue;
        }
        char path[96];
        // The fixed text plus the longest possible int takes well under the 96 bytes, and snprintf
        // would cut a longer path short rather than overrun the buffer.
        std::snprintf(path, sizeof path, "/assets/sprites/items/item%d.png", pic.number);
        // The save stands to the left of && on purpose: with ok first, one earlier failure would
        // short-circuit the expression and no later file would be written.
        ok = img.save_png(out_dir + path) && ok;
        // Moving is fine because the file has already been written and img is not used again. A
        // picture whose save failed still appears on the sheet.
        review.push_back(std::move(img));
    }
    for (const Staff& staff : STAFFS) {
        const Shape* shape = find_shape(staff.shape);
        Image img;
        // The iron row is the base for every staff, which gives the letters its entry leaves at 0
        // a colour.
        if (!shape || !paint(*shape, merged(RARITY[0], staff.m), img)) {
            ok = false;
            continue;
        }
        char path[96];
        std::snprintf(path, sizeof path, "/assets/sprites/ai/icons/staff_t%d.png", staff.tier);
        ok = img.save_png(out_dir + path) && ok;
        review.push_back(std::move(img));
    }
    // The sheet comes last because it needs all the collected pictures, and it is written even
    // after failures, showing those that could be painted.
    ok = contact_sheet(review).save_png(out_dir + "/contact/items.png") && ok;
    return ok;
}

}  // namespace

// paint_items sits in the unnamed namespace and cannot be called by name from another source file,
// so this line is what ties it to the name "items".
ASSETGEN_PAINTER("items", paint_items);
