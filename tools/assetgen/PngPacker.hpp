#pragma once
#include <string>

#include "engine/gfx/Image.hpp"

// Writes the painted pictures as small as PNG allows, so the download stays small: a picture of
// at most 256 colours (nearly all our pixel art) as a palette of 1, 2, 4 or 8 bits a pixel,
// any other as RGBA with the best row filter, both through zlib at its strongest. The pixels
// read back are exactly the ones painted.
class PngPacker {
public:
    static std::string encode(const Image& img);
    // Re-encodes every PNG file under a folder where that makes it smaller; how many bytes
    // were saved, or -1 when a file could not be read or written.
    static long pack_tree(const std::string& dir);
};
