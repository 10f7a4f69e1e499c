#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/io/JsonFile.hpp"
#include "engine/scene/Node.hpp"

class MetaProgress;
class Texture;

// The old video-tape look over the whole picture: scanlines, a faint colour fringe on the
// world picture, moving noise, a slow rolling band and a darkened border, at `strength`.
// Drawn on the topmost layer as a few plain copies of pictures made once for the window's size
// and strength; switched by the setting "vhs" and always hidden without a display and in the
// screenshot mode.
class VhsOverlay : public Node {
public:
    static constexpr double STRENGTH_DEFAULT = 1.0;
    static constexpr double STRENGTH_MIN = 0.0;
    static constexpr double STRENGTH_MAX = 2.0;
    static constexpr double STRENGTH_STEP = 0.05;
    static constexpr int LAYER = 100;
    static constexpr const char* TAG = "vhs";

    VhsOverlay(bool has_display, bool screenshot_mode);
    ~VhsOverlay() override;

    double strength() const { return _strength; }
    void set_strength(double s);
    // Re-reads the setting "vhs" (on when absent); the options screen calls it after a change.
    void apply(const MetaProgress* meta);
    void apply_settings(const Json& settings);
    void set_enabled(bool on);
    bool enabled() const { return _enabled; }
    // Shows the overlay even where it is normally hidden (a screenshot made to look at it).
    void force_visible(bool on);

    void process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    void _update_visible();
    const Texture* _screen(int width, int height);
    const Texture* _noise(int speck);
    void _build_shade(int width, int height);
    void _shade_output(Canvas& canvas, int band_y, int band_h, double band_alpha, int speck);
    bool _has_display;
    bool _screenshot_mode;
    bool _enabled = true;
    bool _forced = false;
    double _strength = STRENGTH_DEFAULT;
    double _time = 0;
    unsigned _frame = 0;
    std::unique_ptr<Texture> _screen_tex;
    int _screen_w = 0, _screen_h = 0;
    double _screen_strength = -1;
    std::unique_ptr<Texture> _noise_tex;
    int _noise_speck = 0;
    double _noise_strength = -1;
    struct Speck {
        int x, y;
        uint32_t alpha;  // 0..256
        bool light;
    };
    std::vector<Speck> _specks;
    // The software renderer's pass: a factor per window pixel and each row's span of them.
    std::vector<uint16_t> _shade;
    struct ShadeRow {
        int first, last;  // where the factors differ from 256
        int mid0, mid1;   // the run of one factor in the middle
        uint16_t mid_factor;
    };
    std::vector<ShadeRow> _shade_rows;
    int _shade_w = 0, _shade_h = 0;
    double _shade_strength = -1;
};
