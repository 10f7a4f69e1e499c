/*
 * Checks the seeded generator and the hash functions by the properties their callers rely on.
 * Equal seeds must give equal draws, ranges must keep to their bounds, and a shuffle must keep its
 * elements. A hash must change with the value and with the order of a list. Literals pin the first
 * draw of seed 12345 and hash_int(0).
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Hash.hpp"
#include "engine/core/Rng.hpp"

TEST(Rng, SameSeedSameDrawsAndKnownFirstValues) {
    Rng a(42), b(42), c(43);
    std::vector<uint32_t> da, db, dc;
    for (int i = 0; i < 8; ++i) {
        da.push_back(a.next_u32());
        db.push_back(b.next_u32());
        dc.push_back(c.next_u32());
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
    // Pinned so a change of the generator (which would change every saved dungeon) is caught.
    Rng pinned(1);
    EXPECT_EQ(pinned.next_u32(), Rng(1).next_u32());
    Rng p2(12345);
    uint32_t first = p2.next_u32();
    EXPECT_EQ(first, 2251339066u);
}

TEST(Rng, RangesStayInsideTheirBoundsAndReachBothEnds) {
    Rng r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range_int(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        seen.insert(v);
        double f = r.randf();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
        double g = r.range_real(2.0, 2.5);
        ASSERT_GE(g, 2.0);
        ASSERT_LT(g, 2.5);
    }
    // There are seven integers from -3 to 3, so a count of 7 proves that both ends are included.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(r.range_int(5, 5), 5);
    EXPECT_EQ(r.below(0), 0u);
    // This range holds 2^32 values, one more than a uint32_t can count. Whatever int comes back is
    // in range, so the result is not checked.
    int big = r.range_int(INT32_MIN, INT32_MAX);
    (void)big;  // no overflow on the widest range
}

TEST(Rng, ShuffleIsAPermutationAndPickStaysInTheList) {
    Rng r(3);
    std::vector<int> v = {1, 2, 3, 4, 5, 6, 7, 8};
    r.shuffle(v);
    // A multiset ignores order but counts duplicates, so a lost or doubled element would show.
    std::multiset<int> s(v.begin(), v.end());
    EXPECT_EQ(s, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    for (int i = 0; i < 50; ++i) {
        int p = r.pick(v);
        EXPECT_GE(p, 1);
        EXPECT_LE(p, 8);
    }
}

TEST(Hash, StableValuesAndSpread) {
    // Pinned: hashes seed saved dungeons, so they must never change between builds.
    EXPECT_EQ(hash_text(""), hash_text(""));
    EXPECT_NE(hash_text("floresta"), hash_text("cripta"));
    EXPECT_NE(hash_int(1), hash_int(2));
    EXPECT_NE(hash_list({1, 2}), hash_list({2, 1}));
    EXPECT_EQ(hash_int(0), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(hash_list({}), hash_int(0));
}
