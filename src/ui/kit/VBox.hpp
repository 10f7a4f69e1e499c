#pragma once
#include "ui/kit/BoxContainer.hpp"

// Children stacked from top to bottom.
class VBox : public BoxContainer {
public:
    explicit VBox(std::string name = "") : BoxContainer(true, std::move(name)) {}
    const char* theme_type() const override { return "VBox"; }
};
