#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/input/Input.hpp"
#include "ui/kit/Control.hpp"

class GameState;
class InputRouter;
class MetaProgress;
class Player;
class Texture;
struct UiInput;

// The on-screen controls of a touch screen: a floating stick on the left half and nine round
// buttons (eight at the bottom right, pause at the top centre). Fingers become virtual presses
// and releases of the game's actions through the router, so the hero and the menus read them
// as they read a keyboard. Several fingers work at once: move with the stick while attacking
// and jumping.
//
// Main makes it while touch mode is wanted and no pad is connected, places it just above the
// HUD and hides it while a screen is open; hiding resets it, so nothing stays held.
//     auto* touch = layer->make_child<TouchControls>(input, game, meta);
// Everything is in interface units (the 480 x 270 canvas, letterboxed as the picture is);
// radii and offsets grow with the scale k, the slop does not.
class TouchControls : public Control {
public:
    static constexpr double STICK_RADIUS = 30.0;
    static constexpr double DEAD_X = 0.22;  // horizontal dead zone, share of the stick's radius
    static constexpr double DEAD_Y = 0.6;   // vertical dead zone
    static constexpr double TOUCH_SLOP = 7.0;
    // The stick's resting centre, from the bottom-left corner.
    static constexpr Vec2 STICK_REST{54.0, -50.0};
    // A finger further than this many radii from the origin drags the origin along.
    static constexpr double STICK_FOLLOW = 1.4;
    static constexpr double KNOB_RADIUS = 11.0;
    // A walk this far out on the stick is full speed.
    static constexpr double WALK_GAIN = 1.3;
    // Down or up only when the push is mostly vertical: a diagonal walks without guarding.
    static constexpr double VERTICAL_BIAS = 0.9;
    // The icon spans this share of the radius on either side of its centre.
    static constexpr double ICON_SIZE = 0.42;
    static constexpr int ICON_PIXELS = 16;
    static constexpr double LABEL_SIZE = 6.0;
    static constexpr double HELD_ALPHA = 0.5;
    static constexpr double IDLE_ALPHA = 0.2;
    // A button that cannot be used now (the locked special, drop off a platform).
    static constexpr double DIMMED = 0.35;
    static constexpr const char* ICON_DIR = "assets/ui/touch/";
    // The mouse stands in for a finger where it is bound to nothing ("--touch" on a desktop).
    static constexpr int64_t MOUSE_FINGER = -0x6d6f757365;

    struct Button {
        std::string action;
        Vec2 offset;        // from the bottom-right corner; the pause button's from the top centre
        double radius;
        std::string label;  // Portuguese, translated when drawn; empty: none
        Color color;
        std::string icon;   // picture under ICON_DIR
        bool top_centre = false;
    };
    static const std::vector<Button> BUTTONS;
    // The actions the stick presses.
    static const std::vector<std::string> MOVES;

    // What the layer shows this frame (for drawing and for tests).
    struct ButtonView {
        const Button* button = nullptr;
        Vec2 centre;
        double radius = 0.0;
        std::string label;      // translated
        bool held = false;      // a finger is on it
        bool dimmed = false;
        double charge = -1.0;   // the special's recharge arc, 0-1; -1: none
    };
    struct Readout {
        double k = 1.0;
        double opacity = 1.0;
        bool stick_active = false;
        Vec2 stick_centre;      // the origin while a finger drives it, else the resting centre
        Vec2 knob;
        double stick_radius = STICK_RADIUS;
        double knob_radius = KNOB_RADIUS;
        std::vector<ButtonView> buttons;  // in BUTTONS order
    };

    TouchControls(InputRouter& input, GameState& game, MetaProgress& meta);

    // Window pixels to interface units; by default through the running world view.
    std::function<Vec2(Vec2)> to_interface;

    // The scale k from "touch_scale" and the layer's opacity from "touch_opacity".
    void apply_settings();
    double k() const { return _k; }
    Vec2 screen_size() const;
    Vec2 button_centre(const Button& b) const;
    Vec2 stick_rest() const;
    // The button a touch at p hits: within its radius plus the slop, the nearest edge winning
    // (the earlier button on a tie); "" for none.
    std::string button_at(Vec2 p) const;
    // Releases every button action and the four movement actions, forgets every finger and
    // centres the stick. Called whenever the layer is hidden.
    void reset();

    // One finger in interface units. While hidden only lifts are taken, so nothing stays held.
    void touch(TouchEvent::Phase phase, int64_t finger, Vec2 at);
    // Takes out of a frame of interface input the fingers that began on this layer, so a menu
    // that opens under a finger (the pause button's) is not pressed by it.
    void filter(UiInput& in);

    bool stick_held() const { return _stick_finger_set; }
    Vec2 stick_origin() const { return _origin; }
    Vec2 stick_vector() const { return _vector; }
    // The action a finger holds, "" when none.
    std::string held_by(int64_t finger) const;
    const Readout& readout() const { return _r; }

    void enter_tree() override;
    void exit_tree() override;
    void process(double dt) override;

protected:
    void _draw_control(Canvas& canvas) override;

private:
    void _update_stick(Vec2 p);
    void _release_unless_held(const std::string& action);
    void _read(Player* hero);
    void _draw_button(Canvas& c, const ButtonView& b, size_t index);
    double _icon_side(const Canvas& c, double half) const;
    void _draw_icon(Canvas& c, size_t index, Vec2 centre, double side, Color tint);

    InputRouter& _input;
    GameState& _game;
    MetaProgress& _meta;
    double _k = 1.0;
    double _opacity = 1.0;
    bool _stick_finger_set = false;
    int64_t _stick_finger = 0;
    Vec2 _origin;
    Vec2 _vector;
    std::set<std::string> _moves_held;
    std::map<int64_t, std::string> _fingers;
    // Fingers that began on the layer, kept until filter() has seen them lift.
    std::set<int64_t> _claimed;
    std::set<int64_t> _lifted;
    bool _mouse_down = false;
    bool _hooked = false;
    std::vector<const Texture*> _icons;
    Readout _r;
};
