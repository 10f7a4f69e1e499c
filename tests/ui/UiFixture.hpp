#pragma once
#include <gtest/gtest.h>

#include "engine/scene/SceneTree.hpp"
#include "ui/kit/Control.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/UiText.hpp"

// A tree with one full-screen control to build on, fed frame by frame; text is measured
// with a fixed 6-unit advance and 10-unit lines, so sizes are easy to reason about.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiText::set_measure([](const std::string& t, double) { return 6.0 * static_cast<double>(t.size()); },
                            [](double) { return 10.0; });
        root = tree.root()->make_child<Control>("screen");
        root->set_anchors_preset(AnchorPreset::FULL_RECT);
        ui().layout();
    }
    void TearDown() override { UiText::set_measure(nullptr, nullptr); }

    UiManager& ui() { return UiManager::of(&tree); }
    void feed(const UiInput& in) { ui().feed(in); }
    void press(const std::string& action) {
        UiInput in;
        in.set_action(action);
        feed(in);
    }
    void click(Vec2 p) {
        UiInput in;
        in.has_pointer = true;
        in.pointer = p;
        in.pointer_pressed = true;
        in.pointer_released = true;
        feed(in);
    }
    Control* focus() { return ui().focus_owner(); }

    SceneTree tree;
    Control* root = nullptr;
};
