/*
 * Encodes small painted images as PNG, writes each to a temporary file, loads it with the engine's
 * own reader and compares every pixel. A single test body runs over a table of colour counts and
 * widths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "assetgen/PngPacker.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/io/Files.hpp"

namespace {
struct PackCase {
    const char* name;
    int colours;  // distinct colours painted
    int width;
};

class PngPacking : public ::testing::TestWithParam<PackCase> {};

// Whatever the palette size or width (rows that end inside a byte), the pixels read back are
// exactly the ones painted, transparent ones included.
TEST_P(PngPacking, ReadsBackExactlyWhatWasPainted) {
    const PackCase& c = GetParam();
    Image img(c.width, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < c.width; ++x) {
            // k picks the colour. Red, green and blue repeat after 256 steps, but alpha goes by
            // threes, so k = 0 and k = 256 still differ: alpha 0 against 128.
            int k = (x * 7 + y * 3) % c.colours;
            img.set_pixel(x, y, {static_cast<uint8_t>(k * 37), static_cast<uint8_t>(k * 11), static_cast<uint8_t>(255 - k),
                                 static_cast<uint8_t>(k % 3 == 0 ? 0 : (k % 3 == 1 ? 128 : 255))});
        }
    std::string bytes = PngPacker::encode(img);
    ASSERT_FALSE(bytes.empty());
    // The case name and process id keep tests running side by side from sharing a file.
    std::string path = ::testing::TempDir() + "/pack_" + c.name + "_" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(Files::write_atomic(path, bytes));
    Image back = Image::load_png(path);
    // Removed before the checks, so a failed one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(back.width(), img.width());
    ASSERT_EQ(back.height(), img.height());
    int differ = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < c.width; ++x) differ += back.get_pixel(x, y) != img.get_pixel(x, y);
    EXPECT_EQ(differ, 0);
}

// At 1, 2 and 4 bits a pixel, rows of 13, 9 and 11 pixels take 13, 18 and 44 bits, none of them
// whole bytes. 600 colours are more than the 256 a PNG palette can hold.
INSTANTIATE_TEST_SUITE_P(Table, PngPacking,
                         ::testing::Values(PackCase{"two", 2, 13}, PackCase{"four", 4, 9}, PackCase{"sixteen", 16, 11},
                                           PackCase{"palette", 200, 37}, PackCase{"rgba", 600, 101}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
