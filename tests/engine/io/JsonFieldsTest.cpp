/*
 * Checks the readers that take typed values out of loosely typed JSON. int_of converts one value,
 * the _at functions look a field up by key, and a missing or mistyped field gives the caller's
 * fallback or, for point_at, false.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/io/JsonFields.hpp"

TEST(JsonFields, IntegersComeBackFromRealsWithoutWrapping) {
    // Reals round to the nearest integer, with halves going away from zero, so -2.5 gives -3.
    // Numbers out of range stop at the int limits, as 2^40 does, and text, booleans and null give
    // the fallback -9.
    const std::pair<Json, int> cases[] = {{3, 3},           {3.0, 3},         {2.6, 3},         {-2.5, -3},
                                          {1e20, INT_MAX},  {-1e20, INT_MIN}, {"7", -9},        {true, -9},
                                          {Json(), -9},     {Json(uint64_t(1) << 40), INT_MAX}};
    for (const auto& [value, want] : cases) EXPECT_EQ(int_of(value, -9), want) << value.dump();
}

TEST(JsonFields, EachReaderGivesItsFallbackForAMissingOrMistypedField) {
    const Json r = Json::parse(R"({"n": 2.5, "t": "hi", "b": true, "p": [1, 2], "bad_p": [1, "x"], "m": {"a": 1, "b": "2", "c": 3.4}})");
    EXPECT_EQ(int_at(r, "n"), 3);
    EXPECT_EQ(int_at(r, "t", 7), 7);
    EXPECT_EQ(int_at(Json::array(), "n", 7), 7);
    EXPECT_DOUBLE_EQ(number_at(r, "n"), 2.5);
    EXPECT_DOUBLE_EQ(number_at(r, "b", -1.0), -1.0);
    EXPECT_EQ(text_at(r, "t"), "hi");
    EXPECT_EQ(text_at(r, "n", "none"), "none");
    EXPECT_TRUE(bool_at(r, "b"));
    EXPECT_TRUE(bool_at(r, "n", true));
    // One bad entry does not spoil the map: "b" holds text and is left out, while 3.4 rounds to 3.
    EXPECT_EQ(int_map_at(r, "m"), (std::map<std::string, int>{{"a", 1}, {"c", 3}}));
    EXPECT_TRUE(int_map_at(r, "t").empty());
    Vec2 at{-1, -1};
    EXPECT_TRUE(point_at(r, "p", at));
    EXPECT_EQ(at, Vec2(1, 2));
    EXPECT_FALSE(point_at(r, "bad_p", at));
    EXPECT_FALSE(point_at(r, "missing", at));
    EXPECT_EQ(at, Vec2(1, 2));
    int whole = 5;
    // Unlike int_of, this refuses a number too large for an int instead of clamping it.
    EXPECT_FALSE(whole_number(Json(1e12), whole));
    EXPECT_FALSE(whole_number(Json("3"), whole));
    EXPECT_TRUE(whole_number(Json(4.0), whole));
    EXPECT_EQ(whole, 4);
}
