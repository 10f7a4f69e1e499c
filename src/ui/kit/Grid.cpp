/*
 * Lays out visible children row by row in a table. _measure() finds the bare column widths and row
 * heights, which feed both the minimum size and the placement; placement then widens the growing
 * tracks and puts each child in its cell.
 */
#include "ui/kit/Grid.hpp"

#include <algorithm>
#include <cmath>

Grid::Grid(int columns_, std::string name) : Container(std::move(name)), columns(std::max(1, columns_)) {}

void Grid::_measure(std::vector<double>& cols, std::vector<double>& rows) const {
    std::vector<Control*> kids = _layout_children();
    // columns is public and may be set below 1 after construction, which would otherwise divide by
    // zero.
    int nc = std::max(1, columns);
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, and no children give 0.
    int nr = (static_cast<int>(kids.size()) + nc - 1) / nc;
    cols.assign(static_cast<size_t>(nc), 0.0);
    rows.assign(static_cast<size_t>(nr), 0.0);
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 m = kids[i]->minimum_size();
        size_t c = i % static_cast<size_t>(nc), r = i / static_cast<size_t>(nc);
        cols[c] = std::max(cols[c], m.x);
        rows[r] = std::max(rows[r], m.y);
    }
}

Vec2 Grid::_content_minimum_size() const {
    std::vector<double> cols, rows;
    _measure(cols, rows);
    double hs = get_constant("h_separation"), vs = get_constant("v_separation");
    double w = 0, h = 0;
    for (double c : cols) w += c;
    for (double r : rows) h += r;
    // Columns without a child get no gap: 2 children in 4 columns count one separation, not three.
    size_t used_cols = std::min(cols.size(), _layout_children().size());
    if (used_cols > 1) w += hs * static_cast<double>(used_cols - 1);
    if (rows.size() > 1) h += vs * static_cast<double>(rows.size() - 1);
    return {w, h};
}

void Grid::_sort_children() {
    std::vector<Control*> kids = _layout_children();
    if (kids.empty()) return;
    std::vector<double> cols, rows;
    _measure(cols, rows);
    double hs = get_constant("h_separation"), vs = get_constant("v_separation");
    size_t nc = cols.size();
    std::vector<bool> xcol(nc, false), xrow(rows.size(), false);
    for (size_t i = 0; i < kids.size(); ++i) {
        if (kids[i]->size_flags_h & SizeFlags::EXPAND) xcol[i % nc] = true;
        if (kids[i]->size_flags_v & SizeFlags::EXPAND) xrow[i / nc] = true;
    }
    // Content size without custom_minimum_size, so room gained through a custom minimum is shared
    // out too.
    Vec2 min = _content_minimum_size();
    auto share = [](std::vector<double>& len, const std::vector<bool>& grow, double extra) {
        int n = 0;
        for (bool g : grow) n += g ? 1 : 0;
        if (n == 0 || extra <= 0) return;
        // Whole units only: an extra of 100 over 3 growing columns adds 33 to each and leaves 1
        // unused at the end.
        for (size_t i = 0; i < len.size(); ++i)
            if (grow[i]) len[i] += std::floor(extra / n);
    };
    share(cols, xcol, size().x - min.x);
    share(rows, xrow, size().y - min.y);
    double y = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        double x = 0;
        for (size_t c = 0; c < nc; ++c) {
            size_t i = r * nc + c;
            // The last row may be short.
            if (i >= kids.size()) break;
            fit_child_in_rect(kids[i], {x, y, cols[c], rows[r]});
            x += cols[c] + hs;
        }
        y += rows[r] + vs;
    }
}
