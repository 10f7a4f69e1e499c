#pragma once
#include "ui/kit/Container.hpp"

// Keeps each child at its minimum size in the middle.
class CenterContainer : public Container {
public:
    explicit CenterContainer(std::string name = "") : Container(std::move(name)) {}
    const char* theme_type() const override { return "CenterContainer"; }

protected:
    Vec2 _content_minimum_size() const override;
    void _sort_children() override;
};
