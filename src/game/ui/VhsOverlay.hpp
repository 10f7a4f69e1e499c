#pragma once
#include "engine/io/JsonFile.hpp"
#include "engine/scene/Node.hpp"

class MetaProgress;
class Texture;

// The old video-tape look over the whole picture: scanlines, a faint colour fringe on the
// world picture, moving noise, a slow rolling band and a darkened border, at `strength`.
// Drawn on the topmost layer as a few cheap passes; switched by the setting "vhs" and always
// hidden without a display and in the screenshot mode.
class VhsOverlay : public Node {
public:
    static constexpr double STRENGTH_DEFAULT = 1.0;
    static constexpr double STRENGTH_MIN = 0.0;
    static constexpr double STRENGTH_MAX = 2.0;
    static constexpr double STRENGTH_STEP = 0.05;
    static constexpr int LAYER = 100;
    static constexpr const char* TAG = "vhs";

    VhsOverlay(bool has_display, bool screenshot_mode);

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
    const Texture* _scanlines(int height);
    bool _has_display;
    bool _screenshot_mode;
    bool _enabled = true;
    bool _forced = false;
    double _strength = STRENGTH_DEFAULT;
    double _time = 0;
    unsigned _frame = 0;
    int _scan_height = 0;
};
