/*
 * Compares two frames pixel by pixel, lined up at their top left corners and never shifted, so a
 * shape moved sideways loses overlap; a pixel counts as painted when its alpha is above 0.
 */
#include "assetgen/SpriteLikeness.hpp"

#include <algorithm>
#include <cstdlib>

int SpriteLikeness::area(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.get_pixel(x, y).a > 0;
    return n;
}

SpriteLikeness::Result SpriteLikeness::compare(const Image& a, const Image& b) {
    Result r;
    int w = std::max(a.width(), b.width()), h = std::max(a.height(), b.height());
    long both = 0, either = 0;
    double diff = 0.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool in_a = x < a.width() && y < a.height() && a.get_pixel(x, y).a > 0;
            bool in_b = x < b.width() && y < b.height() && b.get_pixel(x, y).a > 0;
            r.area_a += in_a;
            r.area_b += in_b;
            if (in_a || in_b) ++either;
            if (!(in_a && in_b)) continue;
            ++both;
            Rgba p = a.get_pixel(x, y), q = b.get_pixel(x, y);
            diff += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3.0;
        }
    r.overlap = either > 0 ? static_cast<double>(both) / static_cast<double>(either) : 0.0;
    // With no shared pixel there is nothing to average, so the difference becomes the largest
    // possible and alike() fails; two empty frames get overlap 0 as well.
    r.colour_diff = both > 0 ? diff / static_cast<double>(both) : 255.0;
    return r;
}
