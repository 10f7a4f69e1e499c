#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/gfx/Color.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/Label.hpp"
#include "ui/kit/TextureRect.hpp"
#include "ui/kit/Theme.hpp"
#include "ui/kit/VBox.hpp"

class Node;

// The look and feel every menu shares: one theme (dark violet and bronze, the skin over it
// when present), factories for a standard screen, labels and buttons, and the focus habits
// that make each menu work alike with keyboard, pad, mouse and touch: the focus follows the
// pointer, a gold ring marks it, and controls give a small bounce when focused or pressed.
class UiKit {
public:
    static constexpr Color FOCUS_COLOR{1.0, 0.82, 0.25, 1.0};
    static constexpr Color DIM_COLOR{0.02, 0.01, 0.04, 0.68};
    static constexpr int DEFAULT_FONT_SIZE = 9;
    static constexpr double POP_TIME = 0.12;
    static constexpr double POP_PRESS = 0.94;
    static constexpr double BUTTON_MIN_HEIGHT = 18;

    // The shared theme, built on first use.
    static const std::shared_ptr<Theme>& theme();
    // A fresh theme, flat or with the skin installed (when the skin is active).
    static std::shared_ptr<Theme> build_theme(bool with_skin);
    // Drops the shared theme so the next use rebuilds it (the skin came or went).
    static void reset_theme();

    // Makes owner cover the screen with the theme over a full-screen dim, centres a panel at
    // least `width` wide and returns the vertical list inside it for the screen's content.
    static VBox* screen(Control* owner, double width = 240);
    // The title's backdrop: a soft radial gradient over the whole screen that ignores the pointer.
    static std::unique_ptr<TextureRect> backdrop();
    // Centred text; from size 12 up with a dark outline 3 wide.
    static std::unique_ptr<Label> label(const std::string& text, int size = 10, Color color = Color::white());
    // A button at least 18 high that plays "ui" and pops when pressed and takes the focus
    // when the pointer enters it.
    static std::unique_ptr<Button> button(const std::string& text);
    // A dark well for lists and item cards inside a screen, a thinner cousin of the panel,
    // with `margin` pixels inside its bronze edge.
    static std::shared_ptr<StyleBox> well_box(double margin);
    // The pointer entering the control gives it the focus; a button that gains focus pops.
    static void hover_focus(Control* c);
    // A scale bounce around the control's centre, from `from` (or, when from <= 0, from
    // 1 + min(0.06, 3 / width)) back to 1 in 0.12 s; it runs while paused, in real time.
    static void pop(Control* c, double from = 0);
    static double pop_start(double width, double from = 0);
    // Depth first, in child order: the first visible control that takes full focus and is
    // not a disabled button.
    static Control* first_focusable(Node* root);

    // How the kit plays a sound ("ui" on presses); set by whoever owns the audio.
    static std::function<void(const std::string&)>& sound_player();
};
