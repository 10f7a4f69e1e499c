#pragma once
#include "ui/kit/BoxContainer.hpp"

// Children side by side from left to right.
class HBox : public BoxContainer {
public:
    explicit HBox(std::string name = "") : BoxContainer(false, std::move(name)) {}
    const char* theme_type() const override { return "HBox"; }
};
