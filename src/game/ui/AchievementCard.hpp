#pragma once
#include <string>

#include "ui/kit/Button.hpp"

class Achievements;

// One achievement track on a small flat card: the monster's picture (a black silhouette until
// the monster was ever killed) or the milestone's icon, its name (scrolling when too long),
// the hero's claimed steps, a green bar of the hero's way to the next goal over a blue one of
// the whole game's, the two counters, and what the next step pays or what waits to be
// collected. Pressing it (pointer, touch, accept) raises pressed: its owner collects.
class AchievementCard : public Button {
public:
    static constexpr double MIN_W = 112;
    static constexpr double MIN_H = 34;
    // Milliseconds per character of a name that scrolls.
    static constexpr double TICKER_MS = 180;

    AchievementCard(Achievements& achievements, std::string track);

    const std::string& track() const { return _track; }

    // What the card shows now, from the books.
    struct Readout {
        bool kill = false;
        bool hidden = false;   // a monster never killed in the whole game
        bool boss = false;
        bool pending = false;  // a step waits in either scope
        std::string title;
        std::string count;     // hero steps claimed / goals
        bool count_lit = false;
        double hero_fill = 0;  // 0..1 toward the hero's next goal
        double global_fill = 0;
        std::string progress;  // "Herói 3 / 10   Jogo 45"
        std::string reward;    // what waits, or what the next step pays, or ""
    };
    Readout readout() const;

    // The part of a title shown at a clock time when it must scroll in a width.
    static std::string ticker(const std::string& title, double width, double size, double ms);

    void process(double dt) override;

protected:
    Vec2 _content_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;
    void _draw_over(Canvas& canvas) override;

private:
    void _draw_picture(Canvas& canvas, Rect2 box, const Readout& r) const;
    Achievements& _achievements;
    std::string _track;
    double _clock_ms = 0;
};
