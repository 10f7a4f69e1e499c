#pragma once
#include <string>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/scene/Node.hpp"

// Short-lived effects drawn with shapes (floating text, dust puff, ground shock, sparks, the
// templar's smite). Each lives a fixed time and removes itself; callers add one to a parent
// at a position in that parent and never keep it.
class Fx : public Node {
public:
    enum class Kind { TEXT, PUFF, SHOCK, SPARKS, SMITE };

    static constexpr int Z = 20;
    static constexpr double TEXT_LIFE = 0.7;
    static constexpr double PUFF_LIFE = 0.3;
    static constexpr double SHOCK_LIFE = 0.3;
    static constexpr double SPARKS_LIFE = 0.18;
    static constexpr double SMITE_LIFE = 0.4;
    static constexpr double TEXT_SIZE = 8.0;
    static constexpr double TEXT_RISE = 30.0;  // px per second at the start, slowing to 0
    // A text that would start this close to one still rising starts this far above it, so
    // texts of one moment (a key's name, its buff and two coins) stay readable.
    static constexpr double STACK_NEAR = 8.0;
    static constexpr double STACK_STEP = 9.0;
    static constexpr Color PUFF_COLOUR{0.9, 0.9, 0.9};
    static constexpr Color SHOCK_COLOUR{0.95, 0.85, 0.6};
    static constexpr Color SMITE_COLOUR{1.0, 0.85, 0.3};
    // Every effect carries this tag, so new texts find the ones still rising without a walk
    // through everything else in the level.
    static constexpr const char* TAG = "effects";

    Fx(Kind kind, double life);

    // The message goes through the translation table first, so callers may pass a Portuguese
    // source text or one they already formatted.
    static Fx* spawn_text(Node* parent, Vec2 pos, const std::string& message, Color colour = Color::white());
    // Where a new text at pos starts among the texts already rising under parent.
    static Vec2 text_start(const Node* parent, Vec2 pos);
    // The width of a floating text in level pixels.
    static double text_width(const std::string& shown);
    static Fx* spawn_puff(Node* parent, Vec2 pos, Color colour = PUFF_COLOUR);
    static Fx* spawn_shock(Node* parent, Vec2 pos, double radius);
    static Fx* spawn_sparks(Node* parent, Vec2 pos, Color colour);
    static Fx* spawn_smite(Node* parent, Vec2 pos, int direction);

    // The hit-stop of the level an object is in, for a blow on it (see HitStop); whether a stop
    // is in force for this blow (never outside a level).
    static bool hitstop(Node* obj, double seconds);

    Kind kind;
    std::string text;
    Color colour;
    int facing = 1;  // for sparks, a random number that turns the star
    double radius = 16.0;
    double life;
    double age = 0.0;

    void process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    static Fx* _add(Node* parent, Vec2 pos, std::unique_ptr<Fx> fx);
    void _draw_smite(Canvas& canvas, double t) const;
};
