/*
 * Draws one achievement track as a small card, from numbers it reads afresh out of the shared
 * Achievements object on each draw. _draw_control first takes a Readout, which settles texts,
 * colours and bar lengths, and hands it to _draw_picture for the icon; nothing is cached, so a
 * collected reward shows at the next draw without a refresh call. The only state that moves is a
 * clock advanced by process, which the title ticker turns into a scroll offset. The card never
 * collects anything itself. The Achievements object is held by reference and must outlive the
 * card.
 */
#include "game/ui/AchievementCard.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/gfx/Canvas.hpp"
#include "game/core/SpriteSets.hpp"
#include "game/data/Achievements.hpp"
#include "game/data/Loc.hpp"
#include "game/ui/PixelSkin.hpp"
#include "ui/kit/UiText.hpp"
#include "ui/kit/Utf8.hpp"

namespace {
const Color CARD_BACK{0.09, 0.065, 0.12, 1};
const Color CARD_BACK_PENDING{0.22, 0.16, 0.06, 1};
const Color EDGE_BROWN{0.46, 0.31, 0.17, 1};
const Color EDGE_BOSS{0.78, 0.22, 0.2, 1};
const Color EDGE_GOLD{1.0, 0.8, 0.28, 1};
const Color TITLE_GOLD{1.0, 0.86, 0.45, 1};
const Color TITLE_BOSS{1.0, 0.52, 0.44, 1};
const Color TITLE_HIDDEN{0.55, 0.52, 0.6, 1};
const Color COUNT_LIT{1.0, 0.82, 0.35, 1};
const Color COUNT_DIM{0.48, 0.45, 0.52, 1};
const Color HERO_GREEN{0.4, 0.86, 0.4, 1};
const Color GLOBAL_BLUE{0.38, 0.6, 1.0, 1};
const Color BAR_BACK{0.03, 0.02, 0.05, 1};
const Color TEXT{0.84, 0.8, 0.9, 1};
const Color REWARD_GOLD{1.0, 0.86, 0.45, 1};
const Color PENDING_TEXT{1.0, 0.95, 0.6, 1};
const Color ICON{0.85, 0.72, 0.45, 1};
const Color ICON_DARK{0.3, 0.2, 0.1, 1};
const Color SILHOUETTE_GROUND{0.32, 0.28, 0.38, 1};
// The focus must read apart from a pending card's gold border.
const Color FOCUS_RING{1.0, 0.97, 0.86, 1};
const Color FOCUS_LIGHT{1, 1, 1, 0.07};
constexpr double TITLE_SIZE = 8;
constexpr double SMALL_SIZE = 6;
constexpr double PAD = 2;
constexpr double BOX_W = 28;
// Left edge of all text: 2 of padding, 28 of picture and a gap of 3 give 33.
constexpr double TEXT_X = PAD + BOX_W + 3;
// The cut taken from a sprite is wider than the 28 wide box, so 4 pixels on each side fall outside
// it and the clip in _draw_picture removes them.
constexpr double CUT_W = 36;
constexpr double CUT_H = 32;

// Share of the way from the last claimed goal to the next one, not from zero. With goals 10 and
// 50, one claimed and a value of 20, it gives (20 - 10) / (50 - 10) = 0.25. An empty list, or one
// with each goal claimed, counts as full.
double fill_toward(const std::vector<int>& goals, int claimed, int value) {
    if (goals.empty() || claimed >= static_cast<int>(goals.size())) return 1.0;
    int next = goals[static_cast<size_t>(std::max(0, claimed))];
    int prev = claimed > 0 ? goals[static_cast<size_t>(claimed - 1)] : 0;
    // Goals that do not rise would make the division below divide by zero or a negative number, so
    // the bar is then just full or empty.
    if (next <= prev) return value >= next ? 1.0 : 0.0;
    // The value can pass the next goal while its step still waits to be collected; the clamp keeps
    // the bar at 1.
    return std::clamp(static_cast<double>(value - prev) / (next - prev), 0.0, 1.0);
}
}  // namespace

AchievementCard::AchievementCard(Achievements& achievements, std::string track)
    : Button("", "card"), _achievements(achievements), _track(std::move(track)) {
    auto_translate = false;  // the card draws texts it translated itself
}

// Gathers what the card shows without drawing. In the calls to Achievements the second argument
// picks the scope: false is this hero, true is the whole game.
AchievementCard::Readout AchievementCard::readout() const {
    const Achievements& a = _achievements;
    Readout r;
    const std::vector<int>& goals = Achievements::goals(_track);
    int hero = a.value(_track, false), whole = a.value(_track, true);
    r.kill = Achievements::is_kill_track(_track);
    std::string id = Achievements::kill_id(_track);
    // Hidden depends on the whole game's kills, so a new hero still sees monsters that an earlier
    // one killed. Milestones are never hidden.
    r.hidden = r.kill && whole == 0;
    // Leaving here keeps the other fields at their defaults: no count, no reward, not pending and
    // not a boss. The drawing relies on that, and the plain brown edge does not give away that an
    // unknown monster is a boss.
    if (r.hidden) {
        r.title = "???";
        r.progress = Loc::tr("Mate um para descobrir");
        return r;
    }
    r.boss = r.kill && Achievements::is_boss(id);
    r.pending = a.pending(_track, false) + a.pending(_track, true) > 0;
    if (r.kill) {
        r.title = Loc::tr(Achievements::monster_name(id));
    } else {
        auto it = Achievements::MILESTONE_NAMES.find(_track);
        // A milestone without an entry in the names table shows its track id, passed through the
        // translation.
        r.title = Loc::tr(it == Achievements::MILESTONE_NAMES.end() ? _track : it->second);
    }
    int hero_claimed = a.claimed(_track, false);
    int n = static_cast<int>(goals.size());
    // The claimed number is capped at the number of goals, so the text cannot read 6/5.
    r.count = Loc::fill("%d/%d", {Loc::integer(std::min(hero_claimed, n)), Loc::integer(n)});
    r.count_lit = hero_claimed > 0;
    r.hero_fill = fill_toward(goals, hero_claimed, hero);
    r.global_fill = fill_toward(goals, a.claimed(_track, true), whole);
    // The number of claimed steps is also the index of the next goal: with 2 claimed, goals[2] is
    // the third. The test against n keeps that index inside the list.
    std::string next = hero_claimed < n ? Loc::integer(goals[static_cast<size_t>(hero_claimed)]) : Loc::tr("completo!");
    r.progress = Loc::fill(Loc::tr("Herói %d / %s"), {Loc::integer(hero), next}) + "   " + Loc::fill(Loc::tr("Jogo %d"), {Loc::integer(whole)});
    // A waiting reward takes precedence over the preview of the next step. With nothing waiting
    // and all hero goals claimed, the reward stays empty and its line is not drawn.
    if (r.pending) {
        Achievements::Reward p = a.pending_reward(_track);
        r.reward = Loc::fill(Loc::tr("Coletar: +%d ouro +%d XP"), {Loc::integer(p.gold), Loc::integer(p.xp)});
    } else if (hero_claimed < n) {
        Achievements::Reward step = Achievements::reward(hero_claimed, false);
        r.reward = Loc::fill(Loc::tr("+%d %s  +%d XP"), {Loc::integer(step.gold), Loc::tr("ouro"), Loc::integer(step.xp)});
    }
    return r;
}

// Returns a title that fits unchanged. Otherwise it treats the title plus three spaces as a ring,
// starts one character further every TICKER_MS and takes as many characters as fit. For "Dragon"
// the ring has 9 characters; at 1000 ms the start is floor(1000 / 180) = 5, so the text begins
// with "n", then the gap, then "Drag".
std::string AchievementCard::ticker(const std::string& title, double width, double size, double ms) {
    if (UiText::width(title, size) <= width) return title;
    // Works on code points rather than bytes, so an accented letter is never split. The added
    // spaces also keep the ring from being empty, which the modulo below needs.
    std::vector<uint32_t> loop = Utf8::decode(title + "   ");
    size_t start = static_cast<size_t>(std::max(0.0, std::floor(ms / TICKER_MS))) % loop.size();
    std::vector<uint32_t> shown;
    for (size_t i = 0; i < loop.size(); ++i) {
        // Adds one character, measures the whole text again and takes the last one back if it went
        // over. A width too small for a single character gives an empty text.
        shown.push_back(loop[(start + i) % loop.size()]);
        if (UiText::width(Utf8::encode(shown), size) > width) {
            shown.pop_back();
            break;
        }
    }
    return Utf8::encode(shown);
}

void AchievementCard::process(double dt) {
    Button::process(dt);
    // Counted in frames' time, so a picture of a scrolling name repeats.
    _clock_ms += dt * 1000.0;
}

Vec2 AchievementCard::_content_minimum_size() const { return {MIN_W, MIN_H}; }

// Paints from back to front: ground, border, press or focus shade, picture, then texts and bars.
// The shade comes before the picture and the texts, so it tints only the ground and the border.
void AchievementCard::_draw_control(Canvas& canvas) {
    Readout r = readout();
    Vec2 sz = size();
    Rect2 all{0, 0, sz.x, sz.y};
    canvas.fill_rect(all, r.pending ? CARD_BACK_PENDING : CARD_BACK);
    if (r.pending) {
        canvas.draw_rect(all, EDGE_GOLD, 2);
    } else {
        canvas.draw_rect(all, r.boss ? EDGE_BOSS : EDGE_BROWN, 1);
    }
    // Pressing wins over focus, so a focused card darkens while it is held down.
    if (is_pressing()) canvas.fill_rect(all, {0, 0, 0, 0.25});
    else if (has_focus()) canvas.fill_rect(all, FOCUS_LIGHT);

    Rect2 box{PAD, PAD, BOX_W, sz.y - 2 * PAD};
    _draw_picture(canvas, box, r);

    double right = sz.x - PAD - 1;
    // Room for text and bars. At the minimum width of 112 the right edge is 109, which leaves 109
    // - 33 = 76.
    double text_w = right - TEXT_X;
    TextStyle st;
    // Name, with the hero's count at the top right.
    double count_w = r.count.empty() ? 0 : UiText::width(r.count, SMALL_SIZE);
    if (!r.count.empty()) {
        st.size = SMALL_SIZE;
        st.color = r.count_lit ? COUNT_LIT : COUNT_DIM;
        canvas.draw_text({right - count_w, 2 + UiText::baseline(SMALL_SIZE)}, r.count, st);
    }
    // The title gives up the count's width and a gap of 3, so a scrolling name stops before the
    // count. A hidden card has no count and its title gets the full width.
    double title_w = text_w - (count_w > 0 ? count_w + 3 : 0);
    st.size = TITLE_SIZE;
    st.color = r.hidden ? TITLE_HIDDEN : r.boss ? TITLE_BOSS : TITLE_GOLD;
    canvas.draw_text({TEXT_X, 1 + UiText::baseline(TITLE_SIZE)}, ticker(r.title, title_w, TITLE_SIZE, _clock_ms), st);

    double line_h = UiText::line_height(SMALL_SIZE);
    // The small lines are placed upward from the bottom edge, while the name and the bars are
    // placed down from the top; a taller card widens the gap between them.
    double bottom = sz.y - PAD;
    st.size = SMALL_SIZE;
    if (r.hidden) {
        st.color = TITLE_HIDDEN;
        canvas.draw_text({TEXT_X, bottom - line_h + UiText::baseline(SMALL_SIZE)}, r.progress, st);
        return;
    }
    // Two bars under the name: this hero (green) over the whole game (blue).
    double bar_y = 1 + UiText::line_height(TITLE_SIZE) + 1;
    Rect2 hero_bar{TEXT_X, bar_y, text_w, 3};
    Rect2 game_bar{TEXT_X, bar_y + 4, text_w, 2};
    for (auto [bar, fill, color] : {std::make_tuple(hero_bar, r.hero_fill, HERO_GREEN),
                                    std::make_tuple(game_bar, r.global_fill, GLOBAL_BLUE)}) {
        canvas.fill_rect(bar, BAR_BACK);
        // Whole pixels only: at a width of 76, a fill of 0.25 paints 19, and 0.01 comes to 0.76
        // and paints nothing.
        double w = std::floor(bar.w * fill);
        if (w > 0) canvas.fill_rect({bar.x, bar.y, w, bar.h}, color);
    }
    st.color = TEXT;
    canvas.draw_text({TEXT_X, bottom - 2 * line_h + UiText::baseline(SMALL_SIZE)}, r.progress, st);
    if (!r.reward.empty()) {
        st.color = r.pending ? PENDING_TEXT : REWARD_GOLD;
        canvas.draw_text({TEXT_X, bottom - line_h + UiText::baseline(SMALL_SIZE)}, r.reward, st);
    }
}

// The ring starts one pixel outside the card and is two pixels larger each way, so it surrounds
// the border instead of covering it.
void AchievementCard::_draw_over(Canvas& canvas) {
    if (has_focus()) canvas.draw_rect({-1, -1, size().x + 2, size().y + 2}, FOCUS_RING, 1);
}

// Draws a monster's idle frame for kill tracks, and otherwise an icon built from shapes. A track
// that is neither "level" nor "dungeon" gets the star.
void AchievementCard::_draw_picture(Canvas& canvas, Rect2 box, const Readout& r) const {
    PixelSkin::draw_well(canvas, box);
    // A black silhouette needs a lighter ground to be seen at all.
    if (r.hidden) canvas.fill_rect({box.x + 1, box.y + 1, box.w - 2, box.h - 2}, SILHOUETTE_GROUND);
    Vec2 c{box.x + box.w / 2, box.y + box.h / 2};
    if (r.kill) {
        std::string set = Achievements::monster_sprite(Achievements::kill_id(_track));
        SpriteFrame f = SpriteSets::frame_texture(set, "idle", 0);
        // Without a texture the empty well is all that shows.
        if (!f.texture) return;
        // A cut around the feet, standing on the box's floor.
        Vec2 feet = SpriteSets::feet(set);
        // The cut is centred on the feet and ends 2 pixels below them, so the feet stand 2 pixels
        // above the box's floor.
        Rect2 cut{f.region.x + feet.x - CUT_W / 2, f.region.y + feet.y - CUT_H + 2, CUT_W, CUT_H};
        // Trims the cut to the frame's own region, so that pixels outside this frame are not
        // drawn.
        double x0 = std::max(cut.x, f.region.x), y0 = std::max(cut.y, f.region.y);
        double x1 = std::min(cut.right(), f.region.right()), y1 = std::min(cut.bottom(), f.region.bottom());
        if (x1 <= x0 || y1 <= y0) return;
        Rect2 src{x0, y0, x1 - x0, y1 - y0};
        // What was trimmed at the left or top is added back, so the sprite stays put: a cut
        // starting 5 pixels left of the frame is drawn 5 pixels further right. The floor keeps the
        // pixels on whole positions.
        Vec2 at{std::floor(c.x - CUT_W / 2 + (x0 - cut.x)), std::floor(box.bottom() - CUT_H + (y0 - cut.y))};
        DrawOptions o;
        if (r.hidden) o.tint = {0, 0, 0, 0.9};
        // At the minimum height the box is 30 high and the cut 32, so the cut can stick out at the
        // top as well as the sides.
        canvas.push_clip(box);
        canvas.draw_texture_region(f.texture, src, at, o);
        canvas.pop_clip();
        return;
    }
    if (_track == "level") {
        Rect2 sq{c.x - 9, c.y - 7, 18, 14};
        canvas.fill_rect(sq, ICON_DARK);
        canvas.draw_rect(sq, ICON, 1);
        TextStyle st;
        st.size = SMALL_SIZE;
        st.color = ICON;
        st.align = TextAlign::CENTER;
        canvas.draw_text({c.x, c.y - UiText::line_height(SMALL_SIZE) / 2 + UiText::baseline(SMALL_SIZE)}, "Nv", st);
    } else if (_track == "dungeon") {
        // An arched door with its planks and a ring.
        Rect2 door{c.x - 6, c.y - 6, 12, 15};
        canvas.fill_rect(door, ICON_DARK);
        canvas.fill_circle({c.x, c.y - 6}, 6, ICON_DARK, 16);
        // Since y grows downward, the angles from pi to 2 pi trace the upper half of the circle:
        // the arch above the door.
        canvas.draw_arc({c.x, c.y - 6}, 6, M_PI, 2 * M_PI, 12, ICON, 1);
        canvas.fill_rect({door.x - 1, door.y, 1, door.h}, ICON);
        canvas.fill_rect({door.right(), door.y, 1, door.h}, ICON);
        canvas.fill_rect({door.x - 2, door.bottom(), door.w + 4, 1}, ICON);
        canvas.fill_rect({c.x, door.y - 4, 1, door.h + 4}, ICON.with_alpha(0.5));
        canvas.fill_rect({c.x + 2, c.y + 2, 2, 2}, ICON);
    } else {
        // A five-pointed star.
        std::vector<Vec2> star;
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, starting straight up. Even ones lie 9 from the centre
            // and odd ones 3.8, which makes the points and the notches between them.
            double a = -M_PI / 2 + i * M_PI / 5;
            double rad = i % 2 == 0 ? 9.0 : 3.8;
            star.push_back({c.x + std::cos(a) * rad, c.y + 1 + std::sin(a) * rad});
        }
        canvas.fill_polygon(star, ICON);
        canvas.draw_polyline(star, ICON_DARK, 1, true);
    }
}
