#pragma once
#include <string>

// What the browser test reads of the running game: the open screen and the pause, the
// window's picture size, the hero's place and motion, the actions held, and the touch layer
// with its buttons in window pixels. One line of JSON; the web build hands it to the page as
// bm_probe().
class WebProbe {
public:
    static std::string state();
};
