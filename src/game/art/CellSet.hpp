#pragma once
#include <cstdint>
#include <vector>

// A set of cells of a level grid, as one bit per cell. Cells outside the grid are never in it.
class CellSet {
public:
    CellSet() = default;
    CellSet(int width, int height) : _w(width > 0 ? width : 0), _h(height > 0 ? height : 0), _bits(static_cast<size_t>(_w) * _h, 0) {}

    int width() const { return _w; }
    int height() const { return _h; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < _w && y < _h; }
    bool has(int x, int y) const { return inside(x, y) && _bits[static_cast<size_t>(y) * _w + x] != 0; }
    void add(int x, int y) {
        if (inside(x, y)) _bits[static_cast<size_t>(y) * _w + x] = 1;
    }
    int count() const {
        int n = 0;
        for (uint8_t b : _bits) n += b;
        return n;
    }

private:
    int _w = 0;
    int _h = 0;
    std::vector<uint8_t> _bits;
};
