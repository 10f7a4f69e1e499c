/*
 * Converts between UTF-8 bytes and code points, and finds byte positions by code point index.
 * decode and offset step through malformed bytes by the same rule, so an index into the decoded
 * vector fits the byte offset.
 */
#include "ui/kit/Utf8.hpp"

std::vector<uint32_t> Utf8::decode(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0, n = text.size();
    while (i < n) {
        uint8_t c = static_cast<uint8_t>(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        // The high bits of the lead byte give the number of bytes that follow, and its low bits
        // start the value. "ç" is C3 A7: 3 from the lead, then (3 << 6) | 0x27 = 0xE7.
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text fails here, before any byte past the end is
        // read.
        bool ok = i + static_cast<size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            uint8_t cc = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is given up, so the bytes after it are read afresh: E3 followed by
        // "A" gives U+FFFD and then "A".
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// One byte holds 7 bits, two hold 11, three hold 16, and larger values take four. U+00E7 becomes
// C3 A7.
void Utf8::append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Undoes decode for well-formed text. Malformed bytes do not come back: each was read as U+FFFD
// and is written as EF BF BD.
std::string Utf8::encode(const std::vector<uint32_t>& cps) {
    std::string out;
    for (uint32_t cp : cps) append(out, cp);
    return out;
}

int Utf8::length(const std::string& text) { return static_cast<int>(decode(text).size()); }

size_t Utf8::offset(const std::string& text, int index) {
    // Walks lead bytes; a stray continuation byte counts as one code point, as decode reads it.
    size_t i = 0;
    // In "ação" index 3 gives byte 5, after one byte for "a" and two each for "ç" and "ã". An
    // index of zero or less gives 0.
    for (int k = 0; k < index && i < text.size(); ++k) {
        uint8_t c = static_cast<uint8_t>(text[i]);
        size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        bool ok = i + len <= text.size();
        for (size_t j = 1; ok && j < len; ++j)
            if ((static_cast<uint8_t>(text[i + j]) & 0xC0) != 0x80) ok = false;
        i += ok ? len : 1;
    }
    return i;
}
