#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Signal.hpp"
#include "ui/kit/Control.hpp"

class Button;
class Panel;
class SceneTree;

// The small pop-up list of choices beside an item's slot or row. It knows no game rules:
// every option arrives with its label, what it does and whether it can be chosen, and
// "Cancelar" always closes the list. It covers its screen with an invisible layer, so a click
// beside the list closes it, and keeps the focus on its own buttons, wrapping from the last to
// the first. While one is open it carries the tag GROUP, which tells the pause key, the tab keys
// and the phone's back button to leave it alone or close it first.
class ItemMenu : public Control {
public:
    static constexpr const char* GROUP = "item_menu";
    static constexpr double GAP = 2.0;     // between the origin and the list
    static constexpr double MARGIN = 2.0;  // kept free at the screen's edges
    static constexpr double MIN_WIDTH = 96.0;

    struct Option {
        std::string label;  // Portuguese, shown translated
        std::function<void()> action;
        bool enabled = true;
    };

    // Opens a menu for origin on the origin's screen, over everything there. The focus goes
    // to the first enabled button labelled focus_label when there is one, else the first
    // enabled button, else "Cancelar".
    static ItemMenu* open(Control* origin, std::vector<Option> options, const std::string& focus_label = "");
    // The open menu of a tree, if any.
    static ItemMenu* find_open(SceneTree* tree);

    ItemMenu(Control* origin, std::vector<Option> options);

    // Closes once: the focus goes back to the origin (if it is still shown), then `closed`.
    void close();
    // Cancels as the cancel action does: the back sound, then close.
    void cancel();
    bool is_closed() const { return _closed; }
    Signal<> closed;

    // The labels of the buttons in order, "Cancelar" included.
    std::vector<std::string> labels() const;
    // Presses the first enabled button with exactly that label; false when there is none.
    bool choose(const std::string& label);
    const std::vector<Button*>& buttons() const { return _buttons; }
    Control* origin() const { return _origin.get(); }
    Panel* panel() const { return _panel; }

    void ready() override;
    bool _gui_pointer(const UiPointer& e) override;

protected:
    void _sort_children() override;

private:
    void _place();
    NodeRef<Control> _origin;
    std::vector<Option> _options;
    std::string _focus_label;
    std::vector<Button*> _buttons;
    Panel* _panel = nullptr;
    bool _closed = false;
};
