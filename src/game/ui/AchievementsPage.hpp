#pragma once
#include <vector>

#include "game/data/Achievements.hpp"
#include "ui/kit/ScrollContainer.hpp"

class AchievementCard;
class Audio;
class Label;

// The achievement tracks as the pause screen's "Conquistas" page shows them: the three
// milestone cards, then the bestiary, every monster ever killed first and the ones still to
// discover after, three to a row, in a list that scrolls to the card in focus. Pressing a card
// collects what its track has waiting, with the coin and key sounds when it paid.
class AchievementsPage : public ScrollContainer {
public:
    static constexpr int COLUMNS = 3;

    // Without audio it collects in silence.
    explicit AchievementsPage(Achievements& achievements, Audio* audio = nullptr);

    // Collects one track as pressing its card does; the total it paid.
    Achievements::Reward collect(const std::string& track);

    // Raised after a card paid something.
    Signal<> collected;

    const std::vector<AchievementCard*>& cards() const { return _cards; }
    AchievementCard* card(const std::string& track) const;
    Label* bestiary_header() const { return _bestiary; }
    int discovered() const { return _discovered; }

private:
    AchievementCard* _add_card(Control* parent, const std::string& track);
    Achievements& _achievements;
    Audio* _audio;
    std::vector<AchievementCard*> _cards;
    Label* _bestiary = nullptr;
    int _discovered = 0;
};
