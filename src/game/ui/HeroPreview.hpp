#pragma once
#include <string>

#include "ui/kit/Control.hpp"

// A sprite set's character standing on a shadow line, idling (or playing one animation once
// and going back to idle), optionally on a framed background; a left press on it raises clicked.
class HeroPreview : public Control {
public:
    explicit HeroPreview(std::string set_id = "knight", std::string name = "hero_preview");

    std::string set_id;
    std::string anim = "idle";
    double scale_px = 3.0;  // pixels per frame pixel
    bool animated = true;
    bool show_frame = true;

    // Plays an animation from its start; it returns to idle once it has run its course.
    void play_once(const std::string& animation);
    double clock() const { return _clock; }
    // The frame shown now, in the animation on show.
    int frame_index() const;

    Signal<> clicked;

    void process(double dt) override;
    bool _gui_pointer(const UiPointer& e) override;

protected:
    void _draw_control(Canvas& canvas) override;

private:
    double _clock = 0.0;
};
