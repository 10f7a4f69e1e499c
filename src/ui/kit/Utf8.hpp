#pragma once
#include <cstdint>
#include <string>
#include <vector>

// UTF-8 helpers for typed and shown text: names may hold "ç", "ã" or "ñ".
class Utf8 {
public:
    // Code points of the text; malformed bytes read as U+FFFD, one per byte.
    static std::vector<uint32_t> decode(const std::string& text);
    static std::string encode(const std::vector<uint32_t>& cps);
    static void append(std::string& out, uint32_t cp);
    static int length(const std::string& text);
    // Byte offset of code point index i (the end when i is past it).
    static size_t offset(const std::string& text, int index);
};
