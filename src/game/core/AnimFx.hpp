#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Signal.hpp"

class Texture;
struct SDL_Renderer;

// An effect played once from a sprite sheet: a one-row sheet of 100 px frames, or one row of a
// pack sheet of 64 px frames in which each row is the same effect in an element's colour. It can
// announce a chosen frame (`triggered`) so that damage lands on a visual beat.
class AnimFx : public Node {
public:
    static constexpr int Z = 15;
    static constexpr int SHEET_FRAME = 100;
    static constexpr int PACK_FRAME = 64;
    static constexpr int NONE_ROW = 5;
    static const std::map<std::string, int> ELEMENT_ROW;
    static const std::vector<std::string> PACK_IDS;

    AnimFx();

    // The effect over the whole sheet or frames first..last (−1: the sheet's last), 100 px frames,
    // row 0. Set mirror or trigger_frame afterwards and listen to `triggered`.
    static AnimFx* spawn(Node* parent, Vec2 pos, const Texture* sheet, int first = 0, int last = -1, double fps = 16.0);
    // A pack effect in the element's row (an element without a row uses the uncoloured row),
    // scaled by size. The sheet is loaded on first use and kept for the whole run.
    static AnimFx* spawn_pack(Node* parent, Vec2 pos, const std::string& pack_id, const std::string& element = "",
                              double size = 0.5, double fps = 24.0);
    // Loads every pack sheet not loaded yet (and, given a renderer, makes its copy there), so
    // the first blow does not stall.
    static void warm(SDL_Renderer* renderer = nullptr);
    // Loads the next sheet not loaded yet; false when there was none. Main calls it once a frame
    // from the second frame of the title on, so the title shows at once.
    static bool warm_next(SDL_Renderer* renderer = nullptr);
    static int pack_row(const std::string& element);
    static std::string pack_path(const std::string& pack_id);

    const Texture* sheet = nullptr;
    int first = 0;
    int last = -1;
    double fps = 16.0;
    bool mirror = false;
    int trigger_frame = -1;
    int frame_size = SHEET_FRAME;
    int row = 0;
    double size = 1.0;
    // A soft light under the effect (none while light_radius is 0), fading as the effect plays.
    Color light = Color::transparent();
    double light_radius = 0.0;

    // Sent once: when the trigger frame shows, or at the end if it never did (a short or
    // missing sheet must not swallow the damage that waits for it).
    Signal<> triggered;

    int current_frame() const { return _frame; }
    bool has_triggered() const { return _triggered; }
    // How many frames the effect plays.
    int frame_count() const;

    void process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    int _last_frame() const;
    void _fire();

    double _clock = 0.0;
    int _frame = 0;
    bool _triggered = false;
};
