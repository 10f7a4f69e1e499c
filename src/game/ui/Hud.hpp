#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/scene/Node.hpp"
#include "ui/kit/Control.hpp"

class GameState;
class InputRouter;
class MetaProgress;
class Player;
class Texture;

// The heads-up display over a dungeon, the camp or a wave arena: level badge, life bar with a
// pale trail of what was just lost, stamina with a notch per point, experience, gold that
// counts up to what was picked up, purple coins, the key, the potion, the special and its
// cooldown, buffs, the place name, the boss bar, notices one after another, the banner for
// achievements waiting to be collected, arrows at the screen edge for what matters off screen,
// the pad hints and the frame counter.
//
// Main makes one for the whole program on the interface layer and hands it every new hero:
//     hud->bind(dungeon->player);
// Each frame process() reads the run, the hero and the level into readout() and the drawing
// only paints that readout, so tests can ask what the player would see.
class Hud : public Control {
public:
    static constexpr double HP_BAR_W = 64.0;
    static constexpr Color GHOST_COLOR{1.0, 0.88, 0.8, 0.85};
    static constexpr double GHOST_HOLD = 0.4;
    static constexpr double GHOST_SPEED = 0.6;   // of the bar per second
    static constexpr double FLASH_TIME = 0.15;
    static constexpr double TOAST_TIME = 4.5;
    static constexpr double TOAST_FADE_IN = 0.25;
    static constexpr double TOAST_FADE_OUT = 0.5;
    static constexpr double EDGE_MARGIN = 14.0;
    static constexpr double PAD_FLASH = 0.2;
    static constexpr Color BACKING_COLOR{0.02, 0.01, 0.04, 0.6};
    // Text sizes of the pixel font, and how far touch mode moves the centred top items down
    // (the touch pause button sits there).
    static constexpr double TEXT_SIZE = 5.0;
    static constexpr double TOUCH_TEXT_SIZE = 7.0;
    static constexpr double TOUCH_TOP_GAP = 24.0;
    // Breathing room between the screen (or the margin) and the HUD's edge items.
    static constexpr double PAD = 4.0;
    // What was just picked up shows beside the counter this long; pickups while it shows add up.
    static constexpr double GAIN_TIME = 1.2;
    // Below this share of life the bar's frame pulses red.
    static constexpr double LOW_LIFE = 0.25;
    // Gold counts up this fast: the share of the difference closed per second, at least a coin a frame.
    static constexpr double GOLD_RATE = 9.0;

    // The trail of one bar: where the pale part ends, how long it stays still, the fill seen last.
    struct Ghost {
        double ghost = 0.0;
        double hold = 0.0;
        double last = 0.0;
    };
    // One frame of a trail following a bar's fill (0-1).
    static Ghost step_ghost(Ghost g, double fraction, double dt);
    // 1 right after a loss, 0 once FLASH_TIME has passed.
    static double hit_flash(const Ghost& g);
    // Where an arrow for a point outside the view sits: on the line from the view's centre to
    // the point, inside the view shrunk by `inset`.
    static Vec2 edge_point(Vec2 point, Vec2 view, double inset);

    struct BuffLine {
        std::string id;
        std::string text;   // "Pressa 12s"
        Color color;
        double left = 0.0;  // share of the full duration left
    };
    struct Arrow {
        Vec2 at;        // in HUD space
        Vec2 dir;       // unit, toward the target
        Color color;
        double alpha = 1.0;
        double size = 1.0;
        std::string what;  // "door", "monster", "boss", "shot"
    };
    struct PadRow {
        std::string action;
        std::string label;
        const Texture* glyph = nullptr;
        std::string glyph_name;  // shown when the picture is missing
        bool lit = false;
    };

    // Everything the HUD shows this frame. Positions are in HUD space: shifted by the margin
    // and enlarged by the scale, so (0, 0) to `usable` is the area items are laid out in.
    struct Readout {
        bool bound = false;
        double scale = 1.0;
        Vec2 margin;
        Vec2 usable;
        double opacity = 1.0;
        double text_size = TEXT_SIZE;
        double top_gap = 0.0;
        bool backing = false;

        int level = 1;
        double hp_fraction = 0.0;
        double hp_ghost = 0.0;
        double hp_flash = 0.0;
        std::string hp_text;
        bool has_stamina = false;
        double stamina_fraction = 0.0;
        std::string stamina_text;
        int stamina_max = 0;  // a notch at every whole point below it
        double xp_fraction = 0.0;
        std::string xp_text;

        bool low_life = false;
        double low_pulse = 0.0;  // 0-1

        int gold = 0;
        int gold_shown = 0;
        int gold_gain = 0;        // "+N" beside the counter; 0 when none
        double gold_gain_age = 0.0;
        int purple = 0;
        bool key = false;
        bool potion = false;
        int potion_rarity = 0;

        bool special_row = false;
        bool special_ready = false;
        std::string special_label;
        std::string combo_line;
        double special_charge = -1.0;  // cooldown bar fill; -1 when none is shown
        std::vector<BuffLine> buffs;

        std::string place;
        std::string fps_text;

        bool boss = false;
        std::string boss_name;
        double boss_fraction = 0.0;
        double boss_ghost = 0.0;
        double boss_flash = 0.0;
        Rect2 boss_bar;

        std::string wave_text;
        bool wave_done = false;
        std::string banner;
        double banner_alpha = 0.0;
        std::string notice_title;
        std::string notice_detail;
        double notice_alpha = 0.0;
        int notices_waiting = 0;

        std::vector<PadRow> pad_rows;
        std::vector<Arrow> arrows;
    };

    // The run it shows, the profile whose settings shape it, and the input whose hints it names.
    Hud(GameState& game, MetaProgress& meta, InputRouter& input);

    // The hero of the level that just started (nullptr: none). Ghost trails and notices carry
    // over from level to level; the gold counter starts at the run's gold.
    void bind(Player* player);
    Player* player() const { return _player.get(); }
    // Opacity from the "hud_opacity" setting; called at start and whenever the profile changes.
    void apply_settings();
    // A notice to show after those already waiting (the run's `notice` event lands here).
    void push_notice(const std::string& title, const std::string& detail);

    // How many achievement steps wait to be collected; empty reads as none.
    std::function<int()> pending_achievements;
    // Whether a gamepad is connected; empty asks the input router (tests and screenshots
    // stand in for a pad with it).
    std::function<bool()> pad_present;
    // The wave arena's counter text and whether it is won; unset, the HUD asks the arena's
    // controller (tag "wave_run"), and outside wave arenas it shows none.
    std::function<std::pair<std::string, bool>()> wave_status;

    const Readout& readout() const { return _r; }
    // Where the last drawing put the top-left block, the notice and the banner (HUD space;
    // empty rectangles when not drawn).
    struct Drawn {
        Rect2 block;
        Rect2 notice;
        Rect2 banner;
    };
    const Drawn& drawn() const { return _drawn; }
    // A rectangle of HUD space in interface units (what the screen shows).
    Rect2 to_screen(Rect2 hud_rect) const;

    void enter_tree() override;
    void process(double dt) override;

protected:
    void _draw_control(Canvas& canvas) override;

private:
    void _read_layout();
    void _read_hero(double dt, bool animate);
    void _read_place();
    void _read_boss(double dt, bool animate);
    void _read_top_items(double dt, bool animate);
    void _read_pad(double dt);
    void _read_arrows();
    Vec2 _world_to_hud(Vec2 world) const;

    void _draw_block(Canvas& c);
    void _draw_bar(Canvas& c, Rect2 r, double fill, double ghost, double flash, Color color);
    void _draw_boss(Canvas& c);
    void _draw_pad(Canvas& c);
    void _draw_arrows(Canvas& c);
    void _draw_top(Canvas& c);
    // A centred box at this height, moved clear of the top-left block when they would overlap.
    Rect2 _clear_of_block(Rect2 box) const;

    NodeRef<Player> _player;
    std::map<std::string, Ghost> _ghosts;
    std::deque<std::pair<std::string, std::string>> _notices;
    double _notice_time = 0.0;
    std::map<std::string, double> _pad_flash;
    double _gold_shown = 0.0;
    bool _gold_known = false;
    int _gold_last = 0;
    int _gain = 0;
    double _gain_age = 0.0;
    double _clock = 0.0;
    double _fps_time = 0.0;
    int _fps_frames = 0;
    int _fps = 0;
    GameState& _game;
    MetaProgress& _meta;
    InputRouter& _input;
    bool _services_hooked = false;
    Readout _r;
    Drawn _drawn;
};
