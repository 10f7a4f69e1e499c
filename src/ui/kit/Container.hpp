#pragma once
#include "ui/kit/Control.hpp"

// A control that places its children itself (boxes, grids, panels, scrolling).
class Container : public Control {
public:
    explicit Container(std::string name = "");
    const char* theme_type() const override { return "Container"; }

    // Puts a child in a rectangle, honouring its size flags: without FILL it keeps its
    // minimum size, at the start, the centre or the end.
    static void fit_child_in_rect(Control* child, Rect2 r);

protected:
    // Visible control children, in order.
    std::vector<Control*> _layout_children() const;
};
