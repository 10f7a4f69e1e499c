/*
 * Turns points in interface units into touches on the input devices, and builds taps and button
 * presses from them. A button press finds the button, taps its centre, and each half of the tap is
 * converted to fractions of the window before it is injected. Nothing is remembered between calls,
 * so a DOWN and its UP must carry the same finger number.
 */
#include "game/diag/Fingers.hpp"

#include "engine/app/App.hpp"
#include "engine/app/WorldView.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/Services.hpp"
#include "ui/kit/Button.hpp"

void Fingers::send(App& app, TouchEvent::Phase phase, int64_t finger, Vec2 at) {
    WorldView* view = WorldView::current();
    if (!Services::running() || !view) return;
    Vec2 px = view->canvas_to_window(at);
    double w = app.output_width(), h = app.output_height();
    Input& devices = Services::get()->input().input();
    devices.set_screen_size(w, h);
    devices.inject_touch(phase, finger, px.x / w, px.y / h);
}

void Fingers::tap(App& app, int64_t finger, Vec2 at, int frames_after) {
    send(app, TouchEvent::DOWN, finger, at);
    Diagnostics::run_frames(app, 1);
    send(app, TouchEvent::UP, finger, at);
    Diagnostics::run_frames(app, frames_after);
}

// Searches depth first, a parent before its children. A hidden node rules out its whole subtree,
// and an empty prefix matches the first visible button.
Button* Fingers::find_button(Node* root, const std::string& prefix) {
    if (!root || !root->visible) return nullptr;
    if (auto* b = dynamic_cast<Button*>(root))
        if (b->text.compare(0, prefix.size(), prefix) == 0) return b;
    for (auto& child : root->children())
        if (Button* found = find_button(child.get(), prefix)) return found;
    return nullptr;
}

bool Fingers::tap_button(App& app, Node* root, const std::string& prefix, int64_t finger) {
    Button* b = find_button(root, prefix);
    if (!b) return false;
    tap(app, finger, b->global_rect().center());
    return true;
}
