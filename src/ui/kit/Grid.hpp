#pragma once
#include "ui/kit/Container.hpp"

// Children in rows of `columns` cells; a column is as wide as its widest child, a row as high
// as its highest. Columns and rows holding an EXPAND child share the extra room.
class Grid : public Container {
public:
    explicit Grid(int columns = 1, std::string name = "");
    const char* theme_type() const override { return "Grid"; }
    int columns;

protected:
    Vec2 _content_minimum_size() const override;
    void _sort_children() override;

private:
    void _measure(std::vector<double>& cols, std::vector<double>& rows) const;
};
