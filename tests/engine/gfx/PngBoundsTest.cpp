#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/io/Files.hpp"
#include "support/TempDir.hpp"

// A small file may claim a huge picture (its pixels compress to nothing): past the largest
// picture the game takes, it is refused before a single pixel is made.
namespace {
std::string png_bytes(const Image& img, const TempDir& dir) {
    std::string path = dir.path() + "/p.png";
    EXPECT_TRUE(img.save_png(path));
    std::string bytes;
    EXPECT_TRUE(Files::read_text(path, bytes));
    return bytes;
}

// The width and height of the header chunk, big-endian right after its name.
void claim(std::string& png, uint32_t w, uint32_t h) {
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>((w >> (24 - 8 * i)) & 0xff);
        png[20 + i] = static_cast<char>((h >> (24 - 8 * i)) & 0xff);
    }
}
}  // namespace

TEST(PngBounds, AChunkLongerThanTheFileIsRefused) {
    TempDir dir("png");
    std::string png = png_bytes(Image(2, 2, {9, 9, 9, 255}), dir);
    // The data chunk follows the 8-byte signature and the 25 bytes of the header chunk.
    const size_t data_length = 8 + 25;
    ASSERT_EQ(png.substr(data_length + 4, 4), "IDAT");
    std::string cut = png.substr(0, data_length + 20);
    cut[data_length] = 0x40;  // a gigabyte of pixel data, said to follow
    log_capture_begin();
    EXPECT_TRUE(Image::decode_png(cut, "cut").empty());
    EXPECT_EQ(log_capture_end().size(), 1u);
    EXPECT_FALSE(Image::decode_png(png, "whole").empty());
}

TEST(PngBounds, AHugeClaimIsRefusedAndAnOrdinaryPictureReads) {
    TempDir dir("png");
    std::string png = png_bytes(Image(3, 2, {1, 2, 3, 255}), dir);
    Image ok = Image::decode_png(png, "ok");
    EXPECT_EQ(ok.width(), 3);
    EXPECT_EQ(ok.height(), 2);
    for (auto [w, h] : {std::pair<uint32_t, uint32_t>{8192, 8192}, {1u << 24, 1}, {4097, 4096}}) {
        std::string huge = png;
        claim(huge, w, h);
        log_capture_begin();
        EXPECT_TRUE(Image::decode_png(huge, "huge").empty()) << w << " x " << h;
        EXPECT_EQ(log_capture_end().size(), 1u);
    }
}
