// A picture file as the texture cache reads it: decoded, then cut and flipped as sprites are.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/gfx/Image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    log_capture_begin();
    Image img = Image::decode_png(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    log_capture_end();
    if (img.empty()) return 0;
    img.sub_image(img.width() / 2, 0, img.width(), img.height()).flipped_x();
    img.get_pixel(img.width() - 1, img.height() - 1);
    return 0;
}
