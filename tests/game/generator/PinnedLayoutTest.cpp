/*
 * Rebuilds dungeon layouts, three layouts that take no seed, and the theme sequence of a few runs,
 * then compares each with a stored result. Layout text goes through hash_text and is matched as
 * one 64-bit number, while theme names are joined and matched as plain text. Two tables keep the
 * inputs beside the expected results, so another case is another row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Hash.hpp"
#include "game/data/Themes.hpp"
#include "game/levels/LevelGenerator.hpp"

// Saved campaigns rebuild their dungeons from the seed: a change in the generator's draw order
// or in the run's theme order would silently change every saved dungeon. These hashes pin what
// this build makes; change them only together with the campaign version.
namespace {
// Only the hash is kept, so a failure names the theme, seed and depth but not the place where the
// text differs.
struct Pinned {
    const char* theme;
    uint64_t seed;
    int depth;
    uint64_t hash;
};

// Six themes, three seeds and three depths give 54 rows. The floresta and acampamento rows carry
// equal hashes, as do esgoto and abismo: within these pairs the theme leaves the layout text
// unchanged for the seeds and depths listed, and the pins hold that equality too.
const Pinned LAYOUTS[] = {
    {"floresta", 1, 1, 0xbbce24661ff2db6aULL},
    {"floresta", 1, 4, 0x70a960ca42758e0bULL},
    {"floresta", 1, 12, 0x375f33c7d80195b1ULL},
    {"floresta", 7, 1, 0x90848e2bd337db7eULL},
    {"floresta", 7, 4, 0x02dae48836098d92ULL},
    {"floresta", 7, 12, 0xa782a3a707586cd0ULL},
    {"floresta", 123456789, 1, 0xce2aa017d98071d0ULL},
    {"floresta", 123456789, 4, 0xc517ba34d9ac98f1ULL},
    {"floresta", 123456789, 12, 0x71ff8bb31f221b53ULL},
    {"acampamento", 1, 1, 0xbbce24661ff2db6aULL},
    {"acampamento", 1, 4, 0x70a960ca42758e0bULL},
    {"acampamento", 1, 12, 0x375f33c7d80195b1ULL},
    {"acampamento", 7, 1, 0x90848e2bd337db7eULL},
    {"acampamento", 7, 4, 0x02dae48836098d92ULL},
    {"acampamento", 7, 12, 0xa782a3a707586cd0ULL},
    {"acampamento", 123456789, 1, 0xce2aa017d98071d0ULL},
    {"acampamento", 123456789, 4, 0xc517ba34d9ac98f1ULL},
    {"acampamento", 123456789, 12, 0x71ff8bb31f221b53ULL},
    {"esgoto", 1, 1, 0x86d39b8521e2460eULL},
    {"esgoto", 1, 4, 0x9710bf3c08f1063cULL},
    {"esgoto", 1, 12, 0x95ca5cc5112ccbb7ULL},
    {"esgoto", 7, 1, 0x93279d6641b65a6fULL},
    {"esgoto", 7, 4, 0x49717bf9795d2745ULL},
    {"esgoto", 7, 12, 0xa240015a3e39067aULL},
    {"esgoto", 123456789, 1, 0x6761bb1314df98a3ULL},
    {"esgoto", 123456789, 4, 0xfaeeec07d79ab635ULL},
    {"esgoto", 123456789, 12, 0xaaf42414782f7de9ULL},
    {"cripta", 1, 1, 0xeeee01fa26541ba3ULL},
    {"cripta", 1, 4, 0xcd0a06a487521fabULL},
    {"cripta", 1, 12, 0x7735e2bd6775f5f8ULL},
    {"cripta", 7, 1, 0xf300834fef26d63aULL},
    {"cripta", 7, 4, 0x64d2db211808c0baULL},
    {"cripta", 7, 12, 0x4f41937eee70cdcdULL},
    {"cripta", 123456789, 1, 0x89392d6a0a40fac5ULL},
    {"cripta", 123456789, 4, 0xc1333799c77878f3ULL},
    {"cripta", 123456789, 12, 0x8d5fb6a4c654d050ULL},
    {"abismo", 1, 1, 0x86d39b8521e2460eULL},
    {"abismo", 1, 4, 0x9710bf3c08f1063cULL},
    {"abismo", 1, 12, 0x95ca5cc5112ccbb7ULL},
    {"abismo", 7, 1, 0x93279d6641b65a6fULL},
    {"abismo", 7, 4, 0x49717bf9795d2745ULL},
    {"abismo", 7, 12, 0xa240015a3e39067aULL},
    {"abismo", 123456789, 1, 0x6761bb1314df98a3ULL},
    {"abismo", 123456789, 4, 0xfaeeec07d79ab635ULL},
    {"abismo", 123456789, 12, 0xaaf42414782f7de9ULL},
    {"castelo", 1, 1, 0x507d5993939e6dd4ULL},
    {"castelo", 1, 4, 0x691a5d5344ba008bULL},
    {"castelo", 1, 12, 0x3da9b19d2b52eaacULL},
    {"castelo", 7, 1, 0x23180f4be557057eULL},
    {"castelo", 7, 4, 0x5c764347666aa4dcULL},
    {"castelo", 7, 12, 0xf327a8ce7fb5e401ULL},
    {"castelo", 123456789, 1, 0x3772cf878e6a8c85ULL},
    {"castelo", 123456789, 4, 0xe5df3bf4f69e3ca5ULL},
    {"castelo", 123456789, 12, 0x2d1ca6231f322658ULL},
};

struct PinnedThemes {
    int64_t run_seed;
    const char* themes;  // dungeons 1, 5, 6, 29, 30, 31, 61, 150, 300, 1000
};

// The dungeon numbers fall on both sides of a theme change: in each row 1 and 5 agree but 6
// differs, and 29 and 30 agree but 31 differs. With seed 1 that reads acampamento, acampamento,
// cripta and later floresta, floresta, esgoto. A change that moved by one dungeon would therefore
// show.
const PinnedThemes THEME_ORDERS[] = {
    {1, "acampamento,acampamento,cripta,floresta,floresta,esgoto,esgoto,castelo,castelo,abismo,"},
    {42, "acampamento,acampamento,floresta,abismo,abismo,cripta,castelo,floresta,castelo,esgoto,"},
    {987654321, "cripta,cripta,floresta,acampamento,acampamento,floresta,cripta,abismo,esgoto,esgoto,"},
};
}  // namespace

TEST(PinnedLayout, GeneratedDungeonsAreTheSameAsTheyWere) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every row that changed.
    for (const Pinned& p : LAYOUTS)
        EXPECT_EQ(hash_text(LevelGenerator::generate(p.theme, p.seed, p.depth)), p.hash)
            << p.theme << " seed " << p.seed << " depth " << p.depth;
}

TEST(PinnedLayout, FixedLayoutsAreTheSameAsTheyWere) {
    EXPECT_EQ(hash_text(LevelGenerator::arena()), 0xd43820973f3a49b2ULL);
    // Only the layout for argument 5 is pinned; other arguments are not covered here.
    EXPECT_EQ(hash_text(LevelGenerator::wave_arena(5)), 0x31291a937ddc6ffcULL);
    EXPECT_EQ(hash_text(LevelGenerator::camp()), 0x1ed19c420dfc85dfULL);
}

TEST(PinnedLayout, RunThemeOrdersAreTheSameAsTheyWere) {
    for (const PinnedThemes& p : THEME_ORDERS) {
        std::string all;
        // Each name is followed by a comma, the last one too, which is why the stored strings end
        // in one. A number added to this list needs a name at the same place in every row of
        // THEME_ORDERS.
        for (int n : {1, 5, 6, 29, 30, 31, 61, 150, 300, 1000}) all += Themes::for_dungeon(n, p.run_seed) + ",";
        EXPECT_EQ(all, p.themes) << "run seed " << p.run_seed;
    }
}
