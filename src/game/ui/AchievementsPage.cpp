/*
 * Builds a scrolling page with a card for each milestone and each monster track, and collects a
 * track's rewards when its card is pressed. The constructor lays out everything once and keeps
 * plain pointers to the cards, which the control tree owns. A press goes through collect, which
 * asks Achievements for the payment, plays a sound and raises a signal if something was paid. The
 * cards read their own numbers at each draw, so collect does not have to update them.
 */
#include "game/ui/AchievementsPage.hpp"

#include "game/data/Achievements.hpp"
#include "game/data/Loc.hpp"
#include "game/services/Audio.hpp"
#include "game/ui/AchievementCard.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/Grid.hpp"
#include "ui/kit/HBox.hpp"
#include "ui/kit/VBox.hpp"

namespace {
const Color HEADER{1.0, 0.85, 0.4, 1.0};
constexpr int HEADER_SIZE = 8;
constexpr double COLLECT_PITCH = 1.2;

// The texts passed in are already translated and filled, so the label must not translate them
// again.
Label* header(Control* parent, const std::string& text) {
    auto* l = parent->add_child(UiKit::label(text, HEADER_SIZE, HEADER));
    l->align = TextAlign::LEFT;
    l->auto_translate = false;
    return l;
}
}  // namespace

AchievementsPage::AchievementsPage(Achievements& achievements, Audio* audio)
    : ScrollContainer("achievements"), _achievements(achievements), _audio(audio) {
    auto* rows = make_child<VBox>("rows");
    header(rows, Loc::tr("Marcos  (verde: este herói   azul: o jogo todo)"));
    auto* milestones = rows->make_child<HBox>("milestones");
    for (const std::string& m : Achievements::MILESTONE_ORDER) _add_card(milestones, m);

    // Discovered monsters first, then those never killed; the order holds while the page is open.
    std::vector<std::string> found, hidden;
    for (const std::string& t : Achievements::tracks()) {
        if (!Achievements::is_kill_track(t)) continue;
        (_achievements.value(t, true) > 0 ? found : hidden).push_back(t);
    }
    // Counted once, here; the header text and discovered() keep this number as long as the page
    // exists. With 3 found and 9 hidden the header reads 3/12.
    _discovered = static_cast<int>(found.size());
    _bestiary = header(rows, Loc::fill(Loc::tr("Bestiário  %d/%d descobertos"),
                                       {std::to_string(_discovered), std::to_string(found.size() + hidden.size())}));
    auto* grid = rows->make_child<Grid>(COLUMNS, "bestiary");
    for (const std::string& t : found) _add_card(grid, t);
    for (const std::string& t : hidden) _add_card(grid, t);
}

// Makes the card, lets the pointer give it focus and ties its press to collect. The list of cards
// follows the order of creation: milestones, found monsters, hidden ones.
AchievementCard* AchievementsPage::_add_card(Control* parent, const std::string& track) {
    auto* card = parent->add_child(std::make_unique<AchievementCard>(_achievements, track));
    UiKit::hover_focus(card);
    card->pressed.connect(alive_token(), [this, card]() {
        UiKit::pop(card, UiKit::POP_PRESS);
        collect(card->track());
    });
    _cards.push_back(card);
    return card;
}

// An empty reward means nothing was waiting: it plays just the interface sound, if a player is
// set, and does not raise the signal.
Achievements::Reward AchievementsPage::collect(const std::string& track) {
    Achievements::Reward paid = _achievements.collect(track);
    if (paid.empty()) {
        if (UiKit::sound_player()) UiKit::sound_player()("ui");
        return paid;
    }
    if (_audio) {
        _audio->play("coin");
        _audio->play("key", COLLECT_PITCH);
    }
    // Raised after the payment is made, so a listener reads the state as it is after collecting.
    collected.emit();
    return paid;
}

// Returns null for a track that has no card on this page.
AchievementCard* AchievementsPage::card(const std::string& track) const {
    for (AchievementCard* c : _cards)
        if (c->track() == track) return c;
    return nullptr;
}
