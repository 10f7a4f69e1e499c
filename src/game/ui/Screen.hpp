#pragma once
#include <string>

#include "engine/scene/Signal.hpp"
#include "ui/kit/Control.hpp"

// One interface screen that Main opens over the level or the title: it covers the screen on
// the interface layer and runs whether or not the world is paused.
class Screen : public Control {
public:
    explicit Screen(std::string id);

    const std::string& screen_id() const { return _id; }
    // Screens with a way back answer the cancel and pause keys with it.
    virtual bool has_back() const { return false; }
    Signal<> back;

private:
    std::string _id;
};
