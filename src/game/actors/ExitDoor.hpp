#pragma once
#include "engine/gfx/Color.hpp"
#include "engine/physics/Area.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Signal.hpp"

class InputRouter;
class LevelContext;
class Player;

// The level's way out. While the hero stands in it with the key (or in the camp, where no key
// is needed) it shows a prompt and asks to leave when "move_up" is pressed; the flow confirms
// and then opens it. Without the key it says so, at most every 2 s.
class ExitDoor : public Node {
public:
    static constexpr double HINT_COOLDOWN = 2.0;
    static constexpr Color PROMPT_COLOUR{0.7, 1, 0.7};
    static constexpr Color HINT_COLOUR{1, 0.9, 0.5};

    ExitDoor();
    ~ExitDoor() override;

    bool needs_key = true;
    bool is_open = false;

    Signal<> ask;
    Signal<> opened;

    // Opens once; a second call does nothing.
    void open();
    bool prompt_shown() const { return _prompt; }
    bool usable() const;
    // How the "move_up" prompt names its key or button ("W" with no one at the controls).
    static std::string up_key_name(const InputRouter* input);
    // The "move_up" prompt with its top at y: the glyph of the key or button, or (with touch
    // controls, or without a glyph) the pattern filled with up_key_name. The merchant's too.
    static void draw_prompt(Canvas& canvas, double y, const std::string& pattern, Color colour,
                            const InputRouter* input);

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    Player* _hero_inside() const;
    void _draw_overlay(Canvas& canvas);
    Area _area;
    LevelContext* _ctx = nullptr;
    double _hint = 0.0;
    double _clock = 0.0;
    bool _prompt = false;
};
