/*
 * Shows a list of choices beside the control it was opened from and holds the focus until one is
 * taken. open() builds the menu and adds it to the origin's top control; ready() then joins the
 * group, listens for cancel and sets the first focus, while _sort_children() sizes the panel and
 * has _place() position it. Choices, cancelling and presses beside the list end in close(), which
 * the _closed flag lets run once.
 */
#include "game/ui/ItemMenu.hpp"

#include <algorithm>

#include "engine/scene/SceneTree.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/Panel.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/VBox.hpp"

namespace {
const char* CANCEL_LABEL = "Cancelar";
}

ItemMenu* ItemMenu::open(Control* origin, std::vector<Option> options, const std::string& focus_label) {
    if (!origin || !origin->is_inside_tree()) return nullptr;
    auto menu = std::make_unique<ItemMenu>(origin, std::move(options));
    // Set before add_child(), because ready() reads the label to pick the first focus.
    menu->_focus_label = focus_label;
    return origin->top_control()->add_child(std::move(menu));
}

ItemMenu* ItemMenu::find_open(SceneTree* tree) {
    if (!tree) return nullptr;
    for (Node* n : tree->get_nodes_in_group(GROUP)) {
        auto* m = dynamic_cast<ItemMenu*>(n);
        if (m && !m->_closed) return m;
    }
    return nullptr;
}

ItemMenu::ItemMenu(Control* origin, std::vector<Option> options)
    : Control("item_menu"), _origin(origin), _options(std::move(options)) {
    // Added last, so _buttons.back() is this entry; with a null action its button just closes the
    // menu.
    _options.push_back({CANCEL_LABEL, nullptr, true});
    set_anchors_preset(AnchorPreset::FULL_RECT);
    mouse_filter = MouseFilter::STOP;
    _panel = make_child<Panel>("menu_panel");
    // Tighter than a screen's panel: it sits beside a row, not over the whole screen.
    if (auto box = UiKit::theme()->stylebox("Panel", "panel")) {
        auto tight = box->copy();
        tight->set_content_margin_all(5);
        _panel->add_stylebox_override("panel", tight);
    }
    auto* list = _panel->make_child<VBox>("menu_list");
    list->add_constant_override("separation", 2);
    for (size_t i = 0; i < _options.size(); ++i) {
        Button* b = list->add_child(UiKit::button(_options[i].label));
        b->set_disabled(!_options[i].enabled);
        b->pressed.connect(alive_token(), [this, i]() {
            if (_closed) return;
            // Copied out before close(), which queues the menu for deletion. The action runs after
            // the focus has gone back to the origin, so it may move the focus on.
            std::function<void()> action = _options[i].action;
            close();
            if (action) action();
        });
        _buttons.push_back(b);
    }
    // Up and down wrap around the enabled buttons; left and right stay put.
    size_t n = _buttons.size();
    auto step = [&](size_t from, int dir) {
        size_t at = from;
        for (size_t k = 0; k < n; ++k) {
            // Adding n first keeps the unsigned index from dropping below zero: with 3 buttons, up
            // from 0 gives (0 + 3 - 1) % 3 = 2. Disabled buttons are stepped over.
            at = dir > 0 ? (at + 1) % n : (at + n - 1) % n;
            if (_buttons[at]->usable()) return _buttons[at];
        }
        return _buttons[from];
    };
    for (size_t i = 0; i < n; ++i) {
        _buttons[i]->set_focus_neighbor(Control::BOTTOM, step(i, 1));
        _buttons[i]->set_focus_neighbor(Control::TOP, step(i, -1));
        _buttons[i]->set_focus_neighbor(Control::LEFT, _buttons[i]);
        _buttons[i]->set_focus_neighbor(Control::RIGHT, _buttons[i]);
    }
}

void ItemMenu::ready() {
    add_to_group(GROUP);
    UiManager& ui = UiManager::of(tree());
    ui.unhandled_action.connect(alive_token(), [this](UiAction a) {
        if (a == UiAction::CANCEL && !_closed) cancel();
    });
    Button* target = nullptr;
    for (Button* b : _buttons)
        if (!target && b->usable() && !_focus_label.empty() && b->text == _focus_label) target = b;
    for (Button* b : _buttons)
        if (!target && b->usable()) target = b;
    if (!target) target = _buttons.back();
    ui.layout();
    ui.set_focus(target);
}

void ItemMenu::close() {
    if (_closed) return;
    // Set first, so a handler that calls close() again during the focus change or the closed
    // signal returns at once.
    _closed = true;
    remove_from_group(GROUP);
    visible = false;
    mouse_filter = MouseFilter::IGNORE;
    Control* o = _origin.get();
    if (o && o->is_visible_in_tree() && o->focus_mode != FocusMode::NONE) o->grab_focus();
    closed.emit();
    queue_free();
}

void ItemMenu::cancel() {
    if (_closed) return;
    if (UiKit::sound_player()) UiKit::sound_player()("ui_back");
    close();
}

std::vector<std::string> ItemMenu::labels() const {
    std::vector<std::string> out;
    for (const Option& o : _options) out.push_back(o.label);
    return out;
}

bool ItemMenu::choose(const std::string& label) {
    if (_closed) return false;
    for (size_t i = 0; i < _options.size(); ++i) {
        // Option i and button i were made in the same pass, so one index serves both. A disabled
        // match is passed over and a later duplicate label can still be pressed.
        if (_options[i].label != label || !_buttons[i]->usable()) continue;
        _buttons[i]->press();
        return true;
    }
    return false;
}

bool ItemMenu::_gui_pointer(const UiPointer& e) {
    if (_closed) return false;
    // A press beside the list closes it; the press goes no further.
    if (e.kind == UiPointer::DOWN && !_panel->global_rect().has_point(e.global)) close();
    return e.kind != UiPointer::WHEEL;
}

void ItemMenu::_sort_children() {
    Vec2 min = _panel->minimum_size();
    _panel->set_size({std::max(min.x, MIN_WIDTH), min.y});
    _place();
}

void ItemMenu::_place() {
    Control* o = _origin.get();
    if (!o) return;
    Vec2 me = global_position();
    Rect2 r = o->global_rect();
    r.x -= me.x;
    r.y -= me.y;
    Vec2 ps = _panel->size();
    Vec2 room = size();
    double x = r.right() + GAP;
    // Flips to the left side when the right has no room: a 96 wide list in a 320 wide room, for an
    // origin from 250 to 274, would end at 372, past 318, so x becomes 250 - 2 - 96 = 152.
    if (x + ps.x > room.x - MARGIN) x = r.left() - GAP - ps.x;
    // The inner max keeps the upper bound from falling below MARGIN, which std::clamp forbids; a
    // list wider than the room starts at MARGIN.
    x = std::clamp(x, MARGIN, std::max(MARGIN, room.x - ps.x - MARGIN));
    double y = std::clamp(r.top(), MARGIN, std::max(MARGIN, room.y - ps.y - MARGIN));
    _panel->position = {std::floor(x), std::floor(y)};
}
