#pragma once
#include "ui/kit/Container.hpp"

// Children in a row or a column with the theme's "separation" between them. Extra room goes
// to children with EXPAND, shared by stretch ratio; without any, alignment places the run.
class BoxContainer : public Container {
public:
    enum Alignment { BEGIN, CENTER, END };
    BoxContainer(bool vertical, std::string name = "");
    bool vertical() const { return _vertical; }
    Alignment alignment = BEGIN;

protected:
    Vec2 _content_minimum_size() const override;
    void _sort_children() override;

private:
    bool _vertical;
};
