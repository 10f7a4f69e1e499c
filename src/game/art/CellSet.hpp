#pragma once
#include <bit>
#include <cstdint>
#include <vector>

// A set of cells of a level grid, as one bit per cell. Cells outside the grid are never in it.
class CellSet {
public:
    CellSet() = default;
    CellSet(int width, int height)
        : _w(width > 0 ? width : 0), _h(height > 0 ? height : 0), _words((static_cast<size_t>(_w) * _h + 63) / 64, 0) {}

    int width() const { return _w; }
    int height() const { return _h; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < _w && y < _h; }
    bool has(int x, int y) const {
        if (!inside(x, y)) return false;
        size_t i = static_cast<size_t>(y) * _w + x;
        return (_words[i / 64] >> (i % 64)) & 1u;
    }
    void add(int x, int y) {
        if (!inside(x, y)) return;
        size_t i = static_cast<size_t>(y) * _w + x;
        _words[i / 64] |= uint64_t{1} << (i % 64);
    }
    int count() const {
        int n = 0;
        for (uint64_t w : _words) n += std::popcount(w);
        return n;
    }

private:
    int _w = 0;
    int _h = 0;
    std::vector<uint64_t> _words;
};
