/*
 * Reads the state of the run into one Readout each tick and paints the heads-up display from it.
 * process() fills the Readout in a fixed order, layout first, because later readers use its scale,
 * margin and usable size as well as the bound and key flags of the hero step. What must last
 * between ticks, such as bar trails, the gold count, the notice queue and button flashes, lives in
 * members beside it. _draw_control() then paints in margin-free, unscaled units, and the top items
 * come last because they move aside for the block drawn before them.
 */
#include "game/ui/Hud.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/App.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Font.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/input/InputCodes.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/actors/Enemy.hpp"
#include "game/actors/EnemyShot.hpp"
#include "game/actors/Player.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/Themes.hpp"
#include "game/game/Dungeon.hpp"
#include "game/game/WaveRun.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputIcons.hpp"
#include "game/services/InputRouter.hpp"
#include "game/data/Loc.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/ui/PixelSkin.hpp"

namespace {
constexpr Color LIFE{0.86, 0.18, 0.24, 1};
constexpr Color STAMINA{0.3, 0.8, 0.42, 1};
constexpr Color XP{0.38, 0.58, 1.0, 1};
constexpr Color BOSS{0.78, 0.12, 0.2, 1};
constexpr Color GOLD{1.0, 0.82, 0.25, 1};
constexpr Color BRONZE{0.72, 0.5, 0.28, 1};
constexpr Color VIOLET_COIN{0.66, 0.4, 0.98, 1};
constexpr Color PANEL{0.07, 0.04, 0.1, 0.92};
constexpr Color INK{0.04, 0.02, 0.07, 1};
constexpr Color TEXT{0.95, 0.92, 0.86, 1};
constexpr Color DIM_TEXT{0.62, 0.58, 0.68, 1};
constexpr Color KEY_OFF{0.3, 0.28, 0.33, 1};
constexpr Color WAVE_WON{0.45, 0.95, 0.5, 1};

std::string num(long long v) { return std::to_string(v); }

TextStyle text_style(double size, Color color = TEXT, TextAlign align = TextAlign::LEFT) {
    TextStyle t;
    t.size = size;
    t.color = color;
    t.outline = 1.0;
    t.outline_color = INK;
    t.align = align;
    return t;
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// The search starts at the node itself and climbs; a null node, or one with no Dungeon above it,
// gives null.
Dungeon* dungeon_of(Node* n) {
    for (; n; n = n->parent())
        if (auto* d = dynamic_cast<Dungeon*>(n)) return d;
    return nullptr;
}

// The pad rows of the hint panel, in the order they are listed.
struct HintAction {
    const char* action;
    const char* label;  // empty: the class's heavy attack or special name
};
const HintAction HINTS[] = {{"jump", "Pular"},         {"attack_light", "Ataque leve"}, {"attack_heavy", ""},
                            {"special", ""},           {"dodge", "Esquiva"},            {"move_down", "Defender (segurar)"},
                            {"potion", "Poção"},       {"pause", "Pausa"}};
}  // namespace

Hud::Hud(GameState& game, MetaProgress& meta, InputRouter& input)
    : Control("hud"), _game(game), _meta(meta), _input(input) {
    // The HUD covers the full screen, so it ignores the pointer and refuses focus; otherwise it
    // would stand between the player and the controls under it.
    set_anchors_preset(AnchorPreset::FULL_RECT);
    mouse_filter = MouseFilter::IGNORE;
    focus_mode = FocusMode::NONE;
}

// ---- pure parts ----

Hud::Ghost Hud::step_ghost(Ghost g, double fraction, double dt) {
    // The trail waits, then slides. If life falls from 0.8 to 0.5, the trail stays at 0.8 while
    // hold runs from GHOST_HOLD to zero, then drops by GHOST_SPEED a second and stops at 0.5. A
    // further loss on the way starts the wait again.
    double f = clamp01(fraction);
    // The small tolerance keeps rounding noise in the fraction from counting as a hit.
    bool lost = f < g.last - 0.0001;
    if (lost) g.hold = GHOST_HOLD;
    else if (g.hold > 0.0) g.hold = std::max(0.0, g.hold - dt);
    if (f >= g.ghost) g.ghost = f;  // gains show at once
    else if (!lost && g.hold <= 0.0) g.ghost = std::max(f, g.ghost - GHOST_SPEED * dt);
    // Stored last, since the loss test above compares against the previous reading.
    g.last = f;
    return g;
}

// The flash needs no timer of its own: a hit sets hold to GHOST_HOLD, which gives 1 here, and
// after FLASH_TIME has run off hold the result is 0.
double Hud::hit_flash(const Ghost& g) { return clamp01((g.hold - (GHOST_HOLD - FLASH_TIME)) / FLASH_TIME); }

// Pulls a point along the line from the centre until it lies within the inset box. In a 480 x 270
// view with inset 10 the half sizes are 230 and 125, so (1000, 135) has k = 230 / 760 and lands on
// (470, 135). A point already inside keeps k = 1 and comes back unmoved.
Vec2 Hud::edge_point(Vec2 point, Vec2 view, double inset) {
    Vec2 centre{view.x / 2, view.y / 2};
    Vec2 d{point.x - centre.x, point.y - centre.y};
    // At least 1, so a view smaller than its insets still has a box with a positive size.
    double hw = std::max(1.0, view.x / 2 - inset);
    double hh = std::max(1.0, view.y / 2 - inset);
    double k = 1.0;
    // The zero tests avoid a division by zero for a point level with the centre on either axis.
    if (std::abs(d.x) > 0) k = std::min(k, hw / std::abs(d.x));
    if (std::abs(d.y) > 0) k = std::min(k, hh / std::abs(d.y));
    return {centre.x + d.x * k, centre.y + d.y * k};
}

// ---- wiring ----

void Hud::bind(Player* player) {
    _player.reset(player);
    // A new level starts from the run's gold, not from a count-up out of the last level.
    _gold_known = false;
}

// Runs on entering the tree and again whenever the meta progress reports a change. Scale, margin
// and the on/off settings are not handled here, as they are read afresh each tick.
void Hud::apply_settings() {
    double opacity = 1.0;
    opacity = _meta.setting_in("hud_opacity", MetaProgress::HUD_OPACITY);
    modulate = Color{1, 1, 1, opacity};
    _r.opacity = opacity;
}

void Hud::push_notice(const std::string& title, const std::string& detail) {
    // The clock belongs to the notice at the front, so it restarts only when the queue was empty;
    // a newcomer must not lengthen the one on show.
    if (_notices.empty()) _notice_time = 0.0;
    _notices.emplace_back(title, detail);
}

void Hud::enter_tree() {
    Control::enter_tree();
    // A node can enter a tree more than once. Without this flag each new entry would connect the
    // signals again and every notice would be queued twice.
    if (_services_hooked) return;
    _services_hooked = true;
    _game.notice.connect(alive_token(),
                            [this](const std::string& t, const std::string& d) { push_notice(t, d); });
    _meta.changed.connect(alive_token(), [this]() { apply_settings(); });
    apply_settings();
}

// Applies the same scale and margin as _draw_control(), taking a rectangle from HUD units to the
// control's own pixels.
Rect2 Hud::to_screen(Rect2 r) const {
    return {_r.margin.x + r.x * _r.scale, _r.margin.y + r.y * _r.scale, r.w * _r.scale, r.h * _r.scale};
}

// ---- reading the game ----

void Hud::process(double dt) {
    // This clock drives the pulses and blinks and runs through a pause too, unlike the trails and
    // notices.
    _clock += dt;
    // The world's pause freezes the trails and the notice clock: nothing is missed behind the pause screen.
    bool animate = visible && !(tree() && tree()->paused());
    _read_layout();
    _read_hero(dt, animate);
    _read_place();
    _read_boss(dt, animate);
    _read_top_items(dt, animate);
    _read_pad(dt);
    _read_arrows();
}

void Hud::_read_layout() {
    Readout& r = _r;
    Vec2 sz = size();
    // Before the control has been given a size, the base canvas size stands in, so the usable area
    // below is not zero or negative.
    if (sz.x <= 0 || sz.y <= 0) sz = {480, 270};
    double scale = 1.0, margin = 0.0;
    bool touch = false;
    r.backing = false;
    scale = _meta.setting_in("hud_scale", MetaProgress::HUD_SCALE);
    margin = _meta.setting_in("hud_margin", MetaProgress::HUD_MARGIN);
    r.backing = _meta.setting_on("hud_backing");
    touch = _input.touch_enabled;
    r.scale = scale;
    r.margin = {std::round(sz.x * margin), std::round(sz.y * margin)};
    // The margin is a share of the view in unscaled pixels, and the scale divides what remains. A
    // margin of 0.05 on 480 x 270 rounds to 24 and 14; at scale 1.5 that leaves 288 x 161.3 units
    // to lay out in.
    r.usable = {(sz.x - 2 * r.margin.x) / scale, (sz.y - 2 * r.margin.y) / scale};
    r.text_size = touch ? TOUCH_TEXT_SIZE : TEXT_SIZE;
    r.top_gap = touch ? TOUCH_TOP_GAP : 0.0;
}

void Hud::_read_hero(double dt, bool animate) {
    Readout& r = _r;
    Player* p = _player.get();
    r.bound = p != nullptr;
    const GameState& g = _game;
    r.level = g.level();

    int max_hp = g.max_hp();
    // The floor of 1 under the maximum keeps the division defined; stamina, experience and the
    // boss's life use the same guard.
    r.hp_fraction = clamp01(double(g.hp) / std::max(1, max_hp));
    r.hp_text = Loc::fill("%d/%d", {num(g.hp), num(max_hp)});
    // The first reading creates the trail at the present life, so the bar does not open with a
    // false loss. During a pause the fraction still follows the game, but the trail stands.
    auto it = _ghosts.find("hp");
    if (it == _ghosts.end()) it = _ghosts.emplace("hp", Ghost{r.hp_fraction, 0.0, r.hp_fraction}).first;
    else if (animate) it->second = step_ghost(it->second, r.hp_fraction, dt);
    r.hp_ghost = it->second.ghost;
    r.hp_flash = hit_flash(it->second);

    int max_st = g.max_stamina();
    r.has_stamina = p != nullptr;
    r.stamina_max = max_st;
    // Stamina comes from the player and not from the game state. With no player the old text and
    // fraction stay in the Readout, and has_stamina keeps them from being drawn.
    if (p) {
        r.stamina_fraction = clamp01(p->stamina / std::max(1, max_st));
        r.stamina_text = Loc::fill("%d/%d", {num(static_cast<long long>(std::floor(p->stamina))), num(max_st)});
    }
    int need = g.xp_to_next();
    r.xp_fraction = clamp01(double(g.xp) / std::max(1, need));
    r.xp_text = Loc::fill(Loc::tr("XP %d/%d"), {num(g.xp), num(need)});

    // A hero at zero life is left out, so the warning stops at death.
    r.low_life = g.hp > 0 && r.hp_fraction <= LOW_LIFE;
    r.low_pulse = r.low_life ? 0.5 + 0.5 * std::sin(_clock * 9.42477796) : 0.0;  // 1.5 beats a second

    r.gold = g.gold;
    // The first reading after bind() takes the gold as it is: no count-up and no "+N".
    if (!_gold_known) {
        _gold_shown = g.gold;
        _gold_known = true;
        _gold_last = g.gold;
        _gain = 0;
    } else if (visible) {
        if (g.gold > _gold_last) {
            // Gains that come close together add up: +5 followed by +3 within GAIN_TIME reads +8,
            // and the age starts over. Once the time is up, the next gain starts from zero.
            // Spending leaves the sum as it is.
            if (_gain == 0 || _gain_age >= GAIN_TIME) _gain = 0;
            _gain += g.gold - _gold_last;
            _gain_age = 0.0;
        }
        // Updated only while the HUD is visible, so a net gain made while it was hidden appears as
        // one "+N" when it returns.
        _gold_last = g.gold;
        if (_gain > 0) {
            _gain_age += dt;
            if (_gain_age >= GAIN_TIME) _gain = 0;
        }
        double diff = g.gold - _gold_shown;
        // Each step covers a share of the gap but at least one coin. If dt * GOLD_RATE is 0.1, a
        // gap of 200 moves by 20 and a gap of 5 moves by 1. When the step would reach the target
        // the value snaps to it, so the count cannot overshoot or crawl for ever.
        double step = std::max(1.0, std::abs(diff) * std::min(1.0, dt * GOLD_RATE));
        _gold_shown = std::abs(diff) <= step ? g.gold : _gold_shown + (diff > 0 ? step : -step);
    }
    r.gold_shown = static_cast<int>(std::lround(_gold_shown));
    r.gold_gain = _gain;
    r.gold_gain_age = _gain_age;
    r.purple = _meta.purple;
    r.key = g.has_key;
    auto pot = g.equipment.find("potion");
    // The slot can be listed and still be empty, so both tests are needed before the rarity is
    // read.
    r.potion = pot != g.equipment.end() && pot->second.has_value();
    r.potion_rarity = r.potion ? pot->second->rarity : 0;

    const HeroClasses::Record& cls = HeroClasses::get(g.class_id);
    r.special_row = p != nullptr;
    r.combo_line.clear();
    // Below zero means there is no recharge bar; the drawing tests for >= 0, because 0 is a real,
    // empty bar.
    r.special_charge = -1.0;
    if (p) {
        bool unlocked = g.level() >= HeroClasses::SPECIAL_LEVEL;
        r.special_ready = unlocked && p->special_cd <= 0.0;
        r.special_label = unlocked ? Loc::tr(cls.special.name)
                                   : Loc::fill(Loc::tr("Especial no nível %d"), {num(HeroClasses::SPECIAL_LEVEL)});
        if (g.level() < HeroClasses::COMBO_LEVEL)
            r.combo_line = Loc::fill(Loc::tr("Combo no nível %d"), {num(HeroClasses::COMBO_LEVEL)});
        if (unlocked && p->special_cd > 0.0) {
            // With no recorded full cooldown, the larger of the class's value and the time left is
            // used, so the charge starts no lower than 0. With 3 s left of 12 the bar shows 1 - 3
            // / 12 = 0.75.
            double full = p->special_cd_max > 0.0 ? p->special_cd_max : std::max(cls.special.cd, p->special_cd);
            r.special_charge = clamp01(1.0 - p->special_cd / std::max(full, 1e-6));
        }
    }

    r.buffs.clear();
    for (const auto& [id, left] : g.buffs) {
        auto b = GameState::BUFFS.find(id);
        // An id that is not in the table has no name, colour or length to show, so it is passed
        // over like one that has run out.
        if (b == GameState::BUFFS.end() || left <= 0.0) continue;
        BuffLine line;
        line.id = id;
        // Rounded up, so a buff with 0.2 s left reads 1 and not 0 while it still works.
        line.text = Loc::fill(Loc::tr("%s %ds"), {Loc::tr(b->second.name), num(static_cast<long long>(std::ceil(left)))});
        line.color = b->second.color;
        line.left = clamp01(left / std::max(b->second.secs, 1e-6));
        r.buffs.push_back(line);
    }
}

void Hud::_read_place() {
    Readout& r = _r;
    const GameState& g = _game;
    // The dungeon is found by climbing from the player. Without one, or without a theme on it, the
    // name is worked out from the dungeon number and the run's seed.
    Dungeon* d = _player ? dungeon_of(_player.get()) : nullptr;
    std::string theme_name = d && d->theme ? d->theme->name : Themes::get(Themes::for_dungeon(g.dungeon, g.run_seed)).name;
    if (d && d->camp) r.place = Loc::tr("Acampamento do mercador");
    else if (d && d->waves) r.place = Loc::fill(Loc::tr("Desafio de ondas - %s"), {Loc::tr(theme_name)});
    else r.place = Loc::fill(Loc::tr("Dungeon %d - %s"), {num(g.dungeon), Loc::tr(theme_name)});

    bool show = _meta.setting_on("show_fps");
    double frame = App::current() ? App::current()->last_frame_seconds() : 0.0;
    // A frame with no measured time counts as a sixtieth of a second, so the total keeps growing.
    // The count also runs while the setting is off, which gives a figure to show soon after it is
    // turned on.
    _fps_time += frame > 0 ? frame : 1.0 / 60.0;
    ++_fps_frames;
    // Averaged over at least half a second to keep the number readable: 30 frames in 0.5 s give
    // 60.
    if (_fps_time >= 0.5) {
        _fps = static_cast<int>(std::lround(_fps_frames / _fps_time));
        _fps_time = 0.0;
        _fps_frames = 0;
    }
    r.fps_text = show ? Loc::fill(Loc::tr("%d FPS"), {num(_fps)}) : "";
}

void Hud::_read_boss(double dt, bool animate) {
    Readout& r = _r;
    // One bar is shown, for the first boss in the group that still has life; a dead one that
    // remains in the tree is skipped.
    Enemy* boss = nullptr;
    if (tree())
        for (Node* n : tree()->get_nodes_in_group("boss"))
            if (auto* e = dynamic_cast<Enemy*>(n); e && e->hp > 0) {
                boss = e;
                break;
            }
    r.boss = boss != nullptr;
    if (!boss) {
        _ghosts.erase("boss");  // a new boss starts a fresh trail
        return;
    }
    r.boss_name = Loc::monster_name(boss->display_name);
    r.boss_fraction = clamp01(double(boss->hp) / std::max(1, boss->max_hp));
    auto it = _ghosts.find("boss");
    if (it == _ghosts.end()) it = _ghosts.emplace("boss", Ghost{r.boss_fraction, 0.0, r.boss_fraction}).first;
    else if (animate) it->second = step_ghost(it->second, r.boss_fraction, dt);
    r.boss_ghost = it->second.ghost;
    r.boss_flash = hit_flash(it->second);
    // Half the usable width, up to 200. In 480 x 270 units the bar is 200 wide at x 140, with its
    // top at 270 - 14 - 5 = 251, leaving 14 units under it.
    double w = std::min(r.usable.x / 2, 200.0);
    r.boss_bar = {std::round((r.usable.x - w) / 2), std::round(r.usable.y - 14.0 - 5.0), std::round(w), 5.0};
}

void Hud::_read_top_items(double dt, bool animate) {
    Readout& r = _r;
    if (animate && !_notices.empty()) {
        _notice_time += dt;
        // Subtracting the time, instead of clearing it, passes the remainder on to the next
        // notice. The loop lets one long tick use up several.
        while (!_notices.empty() && _notice_time >= TOAST_TIME) {
            _notices.pop_front();
            _notice_time -= TOAST_TIME;
        }
        if (_notices.empty()) _notice_time = 0.0;
    }
    r.notices_waiting = static_cast<int>(_notices.size());
    if (_notices.empty()) {
        r.notice_title.clear();
        r.notice_detail.clear();
        r.notice_alpha = 0.0;
    } else {
        r.notice_title = _notices.front().first;
        r.notice_detail = _notices.front().second;
        // The lower of two ramps: one climbs from 0 as the notice arrives, the other falls to 0 as
        // TOAST_TIME runs out. Between them both exceed 1 and the clamp holds full opacity.
        r.notice_alpha = clamp01(std::min(_notice_time / TOAST_FADE_IN, (TOAST_TIME - _notice_time) / TOAST_FADE_OUT));
    }

    int pending = pending_achievements ? pending_achievements() : 0;
    // The banner needs a bound player as well as something to collect. Its border swings between
    // 0.3 and 1.0 in opacity and is never quite gone.
    if (r.bound && pending > 0) {
        r.banner = Loc::fill(Loc::tr("Conquistas novas para coletar (%d): Pausa > Conquistas"), {num(pending)});
        r.banner_alpha = 0.65 + 0.35 * std::sin(_clock * 1000.0 / 250.0);
    } else {
        r.banner.clear();
        r.banner_alpha = 0.0;
    }

    r.wave_text.clear();
    r.wave_done = false;
    // A wave_status callback, when set, takes the place of the WaveRun in the tree, even if the
    // text it returns is empty.
    if (wave_status) {
        auto [text, done] = wave_status();
        r.wave_text = text;
        r.wave_done = done;
    } else if (WaveRun* run = tree() ? dynamic_cast<WaveRun*>(tree()->get_first_node_in_group(WaveRun::TAG)) : nullptr) {
        r.wave_text = run->hud_text();
        r.wave_done = run->is_done();
    }
}

void Hud::_read_pad(double dt) {
    Readout& r = _r;
    r.pad_rows.clear();
    InputRouter& in = _input;
    // Old flashes fade before new presses are noted, so a press in this tick keeps its full
    // PAD_FLASH. Both loops stand ahead of the return below and so run with the panel hidden too.
    for (auto& [action, left] : _pad_flash) left = std::max(0.0, left - dt);
    for (const HintAction& h : HINTS)
        if (in.just_pressed(h.action)) _pad_flash[h.action] = PAD_FLASH;

    bool wanted = _meta.setting_on("pad_hints");
    // The pad_present callback, when set, overrides what the router says about a connected pad.
    bool pad = pad_present ? pad_present() : in.pad_connected();
    if (!r.bound || in.touch_enabled || !pad || !wanted) return;
    const HeroClasses::Record& cls = HeroClasses::get(_game.class_id);
    for (const HintAction& h : HINTS) {
        PadRow row;
        row.action = h.action;
        std::string label = h.label;
        // Two rows have no fixed label: the special takes its name from the hero's class, and the
        // other one, the heavy attack, takes the class's heavy name.
        if (label.empty()) label = row.action == "special" ? cls.special.name : cls.heavy;
        row.label = Loc::tr(label);
        // Guarding is holding down; the D-pad glyph says so whatever the stick binding is.
        int button = row.action == "move_down" ? PadButton::DPAD_DOWN : in.pad_for(row.action);
        row.glyph = InputIcons::pad(button, in);
        // The button's name is looked up only when there is no picture for it.
        if (!row.glyph) row.glyph_name = in.pad_name(button);
        auto f = _pad_flash.find(row.action);
        // A held button stays lit, and a quick tap stays lit until its flash has run out, so it
        // can be seen.
        row.lit = in.is_pressed(row.action) || (f != _pad_flash.end() && f->second > 0.0);
        r.pad_rows.push_back(row);
    }
}

// Goes from the world through the camera to the canvas, then to this control's size, then out of
// margin and scale. With a control the size of the canvas, margin (20, 10) and scale 2, canvas
// point (100, 50) becomes (40, 20). Without a WorldView the point is taken as a canvas point
// already.
Vec2 Hud::_world_to_hud(Vec2 world) const {
    Vec2 screen = world;
    if (WorldView* v = WorldView::current()) screen = v->camera().world_to_screen(world);
    // The world picture and the interface share the 480 x 270 canvas.
    Vec2 sz = size();
    if (sz.x > 0 && sz.y > 0) screen = {screen.x * sz.x / WorldView::WIDTH, screen.y * sz.y / WorldView::HEIGHT};
    return {(screen.x - _r.margin.x) / _r.scale, (screen.y - _r.margin.y) / _r.scale};
}

void Hud::_read_arrows() {
    Readout& r = _r;
    r.arrows.clear();
    SceneTree* t = tree();
    if (!t || !r.bound) return;
    Player* p = _player.get();
    // Adds an arrow only for a target outside the usable area. It sits on the inset border and
    // points from there to the target itself. If the two points coincide there is no direction to
    // normalise, so it points right.
    auto add = [&](Vec2 world, Color color, double alpha, double size, const char* what) {
        Vec2 at = _world_to_hud(world);
        if (at.x >= 0 && at.y >= 0 && at.x <= r.usable.x && at.y <= r.usable.y) return;
        Arrow a;
        a.at = edge_point(at, r.usable, EDGE_MARGIN);
        Vec2 d{at.x - a.at.x, at.y - a.at.y};
        double len = std::sqrt(d.x * d.x + d.y * d.y);
        a.dir = len > 0 ? Vec2{d.x / len, d.y / len} : Vec2{1, 0};
        a.color = color;
        a.alpha = alpha;
        a.size = size;
        a.what = what;
        r.arrows.push_back(a);
    };
    // Doors are pointed out only once the hero holds the key.
    if (r.key)
        for (Node* n : t->get_nodes_in_group("exit_door")) add(n->global_position(), GOLD, 1.0, 1.0, "door");
    Dungeon* d = dungeon_of(p);
    // In a wave run the living enemies get smaller arrows, aimed 6 units above their position.
    if (d && d->wave_run)
        for (Enemy* e : d->wave_run->alive_enemies()) add(e->global_position() + Vec2{0, -6}, LIFE, 0.9, 0.7, "monster");
    for (Node* n : t->get_nodes_in_group("boss"))
        if (auto* e = dynamic_cast<Enemy*>(n); e && e->hp > 0) add(e->global_position(), LIFE, 1.0, 1.0, "boss");
    Vec2 hero = p->global_position();
    // Swings between 0.1 and 1.0 about every 0.44 s, faster than the other pulses, since a shot
    // leaves little time.
    double blink = 0.55 + 0.45 * std::sin(_clock * 1000.0 / 70.0);
    for (Node* n : t->get_nodes_in_group(EnemyShot::TAG)) {
        auto* shot = dynamic_cast<EnemyShot*>(n);
        if (!shot) continue;
        Vec2 at = shot->global_position();
        Vec2 to{hero.x - at.x, hero.y - at.y};
        // Only shots coming at the hero are worth a look away from the fight.
        if (shot->velocity.x * to.x + shot->velocity.y * to.y <= 0) continue;
        add(at, Color{1.0, 0.55, 0.15, 1}, blink, 0.7, "shot");
    }
}

// ---- drawing ----

void Hud::_draw_control(Canvas& c) {
    // The mark brings the canvas back to its earlier state after the margin and scale are applied.
    // Everything drawn in between uses HUD units, and _draw_block() must come before _draw_top(),
    // which reads the block's rectangle.
    Canvas::Mark mark = c.mark();
    c.push();
    c.translate(_r.margin);
    c.scale(_r.scale);
    _draw_block(c);
    _draw_boss(c);
    _draw_pad(c);
    _draw_arrows(c);
    _draw_top(c);
    c.restore(mark);
}

void Hud::_draw_bar(Canvas& c, Rect2 r, double fill, double ghost, double flash, Color color) {
    PixelSkin::draw_bar_back(c, r);
    // Both widths are rounded to whole units so the edges stay crisp. On a bar 60 wide, fill 0.5
    // and trail 0.8 give 30 and 48, so the trail covers the 18 units between them.
    double fw = std::round(r.w * clamp01(fill));
    double gw = std::round(r.w * clamp01(ghost));
    if (gw > fw) c.fill_rect({r.x + fw, r.y, gw - fw, r.h}, GHOST_COLOR);
    // The trail is painted before this return, so a bar that has just been emptied still shows
    // what was lost.
    if (fw <= 0) return;
    // A full flash goes half way to white, so the bar's own colour can still be told.
    Color col = color.lerp(Color::white(), 0.5 * clamp01(flash));
    c.fill_rect({r.x, r.y, fw, r.h}, col);
    // On a bar two units high this light line would cover half of it, so thin bars go without.
    if (r.h >= 3) c.fill_rect({r.x, r.y, fw, 1}, col.lightened(0.35));
    PixelSkin::draw_bar_shade(c, {r.x, r.y, fw, r.h});
}

namespace {
// The larger dark disc under the coloured one leaves an outline of 0.8 units.
void draw_coin(Canvas& c, Vec2 at, Color col) {
    c.fill_circle(at, 3.0, INK, 12);
    c.fill_circle(at, 2.2, col, 12);
    c.fill_rect({at.x - 1, at.y - 1.5, 1, 1}, col.lightened(0.6));
}

void draw_key(Canvas& c, Vec2 at, Color col) {
    // A bow on the left, the shaft to the right and two teeth hanging from it.
    c.fill_rect({at.x - 0.5, at.y - 3.5, 5, 5}, INK);
    c.fill_rect({at.x + 3.5, at.y - 2, 6, 2.5}, INK);
    c.fill_rect({at.x + 0.5, at.y - 2.5, 3, 3}, col);
    c.fill_rect({at.x + 1.5, at.y - 1.5, 1, 1}, INK);
    c.fill_rect({at.x + 3.5, at.y - 1.5, 5.5, 1.5}, col);
    c.fill_rect({at.x + 6, at.y, 1, 1.5}, col);
    c.fill_rect({at.x + 8, at.y, 1, 2}, col);
}

// The point is at the left of the flask, not its middle: the round body is centred 3 units to the
// right of it.
void draw_flask(Canvas& c, Vec2 at) {
    Color red{0.92, 0.22, 0.3, 1};
    c.fill_rect({at.x + 1.5, at.y - 5.5, 3, 3}, INK);
    c.fill_circle({at.x + 3, at.y - 0.5}, 3.2, INK, 12);
    c.fill_rect({at.x + 2, at.y - 5, 2, 1.5}, Color{0.6, 0.42, 0.25, 1});
    c.fill_rect({at.x + 2, at.y - 3.5, 2, 1.5}, Color{0.75, 0.8, 0.9, 1});
    c.fill_circle({at.x + 3, at.y - 0.5}, 2.4, red, 12);
    c.fill_rect({at.x + 1.5, at.y - 1.5, 1, 1}, red.lightened(0.6));
}

// The dark shape reaches one unit further at every corner, which leaves an outline around the
// coloured one.
void draw_diamond(Canvas& c, Vec2 at, double s, Color col) {
    c.fill_polygon({{at.x, at.y - s - 1}, {at.x + s + 1, at.y}, {at.x, at.y + s + 1}, {at.x - s - 1, at.y}}, INK);
    c.fill_polygon({{at.x, at.y - s}, {at.x + s, at.y}, {at.x, at.y + s}, {at.x - s, at.y}}, col);
}
}  // namespace

void Hud::_draw_block(Canvas& c) {
    const Readout& r = _r;
    double ts = r.text_size;
    double x0 = PAD, y0 = PAD;
    double bx = x0 + 19;
    double tx = bx + HP_BAR_W + 4;
    TextStyle t = text_style(ts);

    // Heights of the rows below the bars, for the backing.
    double row2 = y0 + 27;
    double special_y = row2 + 17;
    // The bottom edge grows with what is shown. Measured from y0 it is 37 with no special row;
    // with the row and its recharge bar 44 + 5 = 49, a combo line makes it 57, and buffs then sit
    // at 65 and end at 69.
    double bottom = row2 + 10;
    double special_w = 0;
    if (r.special_row) {
        special_w = 8 + c.text_width(r.special_label, ts);
        bottom = special_y + (r.special_charge >= 0 ? 5 : 2);
        if (!r.combo_line.empty()) {
            bottom += 8;
            special_w = std::max(special_w, 8 + c.text_width(r.combo_line, ts));
        }
    }
    double buff_y = bottom + 8;
    if (!r.buffs.empty()) bottom = buff_y + 4;
    {
        double texts = std::max({c.text_width(r.hp_text, ts), c.text_width(r.stamina_text, ts), c.text_width(r.xp_text, ts)});
        double w = std::max(tx + texts - x0, special_w);
        double bw = 0;
        for (const BuffLine& b : r.buffs) bw += 9 + std::max(c.text_width(b.text, ts), 30.0) + 8;
        // Kept even when the backing is off, because _clear_of_block() needs it to move the banner
        // and notice aside. The width of a buff here must match the advance at the end of the buff
        // loop: 9 for the square, at least 30 for the bar and 8 of gap.
        _drawn.block = {x0 - 3, y0 - 3, std::max(w, bw) + 6, bottom - y0 + 6};
    }
    // Painted before the badge, bars and texts, which would otherwise be hidden under it; that is
    // why all the sizes are measured first.
    if (r.backing) {
        double texts = std::max({c.text_width(r.hp_text, ts), c.text_width(r.stamina_text, ts), c.text_width(r.xp_text, ts)});
        double w = std::max(tx + texts - x0, special_w);
        c.fill_rect({x0 - 3, y0 - 3, w + 6, bottom - y0 + 6}, BACKING_COLOR);
        double pw = c.text_width(r.place, ts);
        // The frame counter stands 8 units under the place name, so its backing is 19 high instead
        // of 11.
        c.fill_rect({r.usable.x - PAD - pw - 3, y0 - 3, pw + 6, r.fps_text.empty() ? 11.0 : 19.0}, BACKING_COLOR);
    }

    // Level badge.
    Rect2 badge{x0, y0, 15, 15};
    PixelSkin::draw_badge(c, badge);
    TextStyle big = text_style(2 * ts, Color{1, 0.95, 0.8, 1}, TextAlign::CENTER);
    big.width = badge.w;
    c.draw_text({badge.x, badge.y + 12.5}, num(r.level), big);

    // Life, stamina, experience.
    Rect2 life{bx, y0 + 1, HP_BAR_W, 5};
    _draw_bar(c, life, r.hp_fraction, r.hp_ghost, r.hp_flash, LIFE);
    if (r.low_life)
        c.draw_rect({life.x - 2, life.y - 2, life.w + 4, life.h + 4}, Color{1.0, 0.2, 0.2, 0.35 + 0.6 * r.low_pulse}, 1.0);
    c.draw_text({tx, life.y + 5}, r.hp_text, t);
    if (r.has_stamina) {
        Rect2 st{bx, y0 + 9, HP_BAR_W, 5};
        _draw_bar(c, st, r.stamina_fraction, 0, 0, STAMINA);
        // Marks stand only between points, not at the ends: a maximum of 4 on a bar 60 wide puts
        // them at 15, 30 and 45. A maximum of 1 needs none.
        if (r.stamina_max > 1)
            for (int i = 1; i < r.stamina_max; ++i) {
                double x = std::round(st.x + st.w * i / r.stamina_max);
                c.fill_rect({x, st.y, 1, st.h}, Color{0.02, 0.05, 0.03, 0.75});
            }
        c.draw_text({tx, st.y + 5}, r.stamina_text, t);
    }
    Rect2 xp{bx, y0 + 17, HP_BAR_W, 2};
    _draw_bar(c, xp, r.xp_fraction, 0, 0, XP);
    TextStyle xt = text_style(ts, Color{0.72, 0.8, 1.0, 1});
    c.draw_text({tx, xp.y + 4}, r.xp_text, xt);

    // Gold, purple coins, key, potion.
    draw_coin(c, {x0 + 3, row2 - 2}, GOLD);
    // The number is paler while it is still counting, up or down, towards the real amount.
    bool counting = r.gold_shown != r.gold;
    TextStyle gt = text_style(ts, counting ? Color{1, 0.97, 0.7, 1} : Color{1, 0.88, 0.45, 1});
    double gw = c.draw_text({x0 + 8, row2}, num(r.gold_shown), gt);
    draw_coin(c, {x0 + 3, row2 + 7}, VIOLET_COIN);
    double pw = c.draw_text({x0 + 8, row2 + 9}, num(r.purple), text_style(ts, Color{0.85, 0.72, 1.0, 1}));
    // The key stands past the wider of the two numbers. The floor of 12 keeps it in place while
    // both are short.
    double kx = x0 + 8 + std::max({gw, pw, 12.0}) + 5;
    draw_key(c, {kx, row2 + 2}, r.key ? GOLD : KEY_OFF);
    if (r.potion) draw_flask(c, {kx + 13, row2 + 3});
    if (r.gold_gain > 0) {
        // "+N" past the key and potion, rising a little and fading over its last third.
        double k = r.gold_gain_age / GAIN_TIME;
        // Rises 2 units within the first quarter of its time and then stays. The opacity holds at
        // 1 until two thirds have passed; at 0.9 of the time it is 0.3.
        double rise = std::round(std::min(1.0, k * 4.0) * 2.0);
        c.push_modulate(Color{1, 1, 1, clamp01((1.0 - k) * 3.0)});
        c.draw_text({kx + 23, row2 - rise}, "+" + num(r.gold_gain), text_style(ts, Color{1, 0.95, 0.55, 1}));
        c.pop_modulate();
    }

    // Special and combo.
    if (r.special_row) {
        draw_diamond(c, {x0 + 3, special_y - 2}, 2.5, r.special_ready ? GOLD : Color{0.45, 0.43, 0.48, 1});
        c.draw_text({x0 + 8, special_y}, r.special_label, text_style(ts, r.special_ready ? GOLD : DIM_TEXT));
        double y = special_y;
        if (r.special_charge >= 0) {
            Rect2 cd{x0 + 8, special_y + 2, 40, 2};
            _draw_bar(c, cd, r.special_charge, 0, 0, GOLD.darkened(0.15));
            // The recharge bar pushes the combo line down by 3, the same difference as between the
            // 5 and the 2 used for the bottom edge above.
            y += 3;
        }
        if (!r.combo_line.empty()) c.draw_text({x0 + 8, y + 8}, r.combo_line, text_style(ts, DIM_TEXT));
    }

    // Buffs in a row.
    double bxp = x0;
    for (const BuffLine& b : r.buffs) {
        Rect2 sq{bxp, buff_y - 5, 6, 6};
        c.fill_rect({sq.x - 1, sq.y - 1, sq.w + 2, sq.h + 2}, INK);
        c.fill_rect(sq, b.color);
        Color mark = b.color.darkened(0.6);
        // A cross marks this one buff; any other id gets the boot.
        if (b.id == "consecration") {
            c.fill_rect({sq.x + 2.5, sq.y + 1, 1, 4}, mark);
            c.fill_rect({sq.x + 1, sq.y + 2.5, 4, 1}, mark);
        } else {
            // A little boot: leg and toe.
            c.fill_rect({sq.x + 2, sq.y + 1, 1.5, 3}, mark);
            c.fill_rect({sq.x + 2, sq.y + 3.5, 3, 1.5}, mark);
        }
        double w = c.draw_text({bxp + 9, buff_y}, b.text, text_style(ts, b.color.lightened(0.3)));
        Rect2 bar{bxp + 9, buff_y + 2, 30, 1};
        c.fill_rect(bar, Color{0, 0, 0, 0.6});
        c.fill_rect({bar.x, bar.y, std::round(bar.w * b.left), 1}, b.color);
        // The bar under the text is 30 wide, so a shorter text still advances by 30 and the next
        // buff does not run into the bar.
        bxp += 9 + std::max(w, 30.0) + 8;
    }

    // Place name and frame counter, right-aligned at the top.
    c.draw_text({r.usable.x - PAD, y0 + 5}, r.place, text_style(ts, Color{0.9, 0.84, 0.72, 1}, TextAlign::RIGHT));
    if (!r.fps_text.empty())
        c.draw_text({r.usable.x - PAD, y0 + 13}, r.fps_text, text_style(ts, STAMINA, TextAlign::RIGHT));
}

void Hud::_draw_boss(Canvas& c) {
    const Readout& r = _r;
    if (!r.boss) return;
    _draw_bar(c, r.boss_bar, r.boss_fraction, r.boss_ghost, r.boss_flash, BOSS);
    TextStyle t = text_style(r.text_size, Color{1, 0.8, 0.7, 1}, TextAlign::CENTER);
    c.draw_text({r.usable.x / 2, r.boss_bar.y - 3}, r.boss_name, t);
}

void Hud::_draw_pad(Canvas& c) {
    const Readout& r = _r;
    if (r.pad_rows.empty()) return;
    double ts = r.text_size;
    double label_w = 0;
    for (const PadRow& row : r.pad_rows) label_w = std::max(label_w, c.text_width(row.label, ts));
    // Left space, glyph, gap, label and right space. The first three add up to 16, which is where
    // the labels start below.
    double w = 4 + 8 + 4 + label_w + 5;
    // Eight rows of 10 plus 4 of padding make 84; in a usable height of 270 the panel then starts
    // at (270 - 84) / 2 = 93.
    double h = r.pad_rows.size() * 10.0 + 4;
    double x = std::round(r.usable.x - PAD - w), y = std::round((r.usable.y - h) / 2);
    c.fill_rect({x, y, w, h}, Color{0.05, 0.03, 0.08, 0.62});
    c.fill_rect({x, y, 1, h}, BRONZE.with_alpha(0.5));
    for (size_t i = 0; i < r.pad_rows.size(); ++i) {
        const PadRow& row = r.pad_rows[i];
        double ry = y + 2 + i * 10.0;
        if (row.lit) {
            c.fill_rect({x + 1, ry, w - 1, 10}, GOLD.with_alpha(0.18));
            c.fill_rect({x, ry, 1, 10}, GOLD);
        }
        // A lit glyph is one unit larger and moves up and left by half a unit, so it grows about
        // its centre.
        double g = row.lit ? 9 : 8;
        Rect2 glyph{x + 4 - (g - 8) / 2, ry + 1 - (g - 8) / 2, g, g};
        if (row.glyph) {
            c.draw_texture_rect(row.glyph, {0, 0, double(row.glyph->width()), double(row.glyph->height())}, glyph);
        } else {
            TextStyle gs = text_style(ts - 1, TEXT, TextAlign::CENTER);
            // With no picture, the start of the button's name is centred in the glyph's box, cut
            // to two bytes because the box has room for little more.
            gs.width = glyph.w;
            c.fill_rect(glyph, Color{0.2, 0.16, 0.24, 1});
            c.draw_text({glyph.x, glyph.y + 6}, row.glyph_name.substr(0, 2), gs);
        }
        c.draw_text({x + 16, ry + 7.5}, row.label, text_style(ts, row.lit ? GOLD : TEXT));
    }
}

void Hud::_draw_arrows(Canvas& c) {
    for (const Arrow& a : _r.arrows) {
        double s = 6.0 * a.size;
        // The direction turned by a quarter, used to spread the back corners. At size 1 the tip
        // lies 6 units ahead, the back 3.6 behind and the corners 4.8 to either side.
        Vec2 perp{-a.dir.y, a.dir.x};
        Vec2 tip{a.at.x + a.dir.x * s, a.at.y + a.dir.y * s};
        Vec2 back{a.at.x - a.dir.x * 0.6 * s, a.at.y - a.dir.y * 0.6 * s};
        std::vector<Vec2> tri = {tip, {back.x + perp.x * 0.8 * s, back.y + perp.y * 0.8 * s},
                                 {back.x - perp.x * 0.8 * s, back.y - perp.y * 0.8 * s}};
        c.fill_polygon(tri, a.color.with_alpha(0.9 * a.alpha));
        c.draw_polyline(tri, Color{0, 0, 0, 0.6 * a.alpha}, 1.0, true);
    }
}

// Returns the box moved off the hero block but never resized. It relies on the rectangle
// _draw_block() stored in this same draw, and boxes that merely touch do not count as overlapping.
Rect2 Hud::_clear_of_block(Rect2 box) const {
    const Rect2& b = _drawn.block;
    bool overlaps = box.x < b.x + b.w && b.x < box.x + box.w && box.y < b.y + b.h && b.y < box.y + box.h;
    if (!overlaps) return box;
    // Beside the block, under the place name, when there is room; else under the block.
    double left = b.x + b.w + 4, room = _r.usable.x - PAD - left;
    // With room to the right, the box is centred in that space and pushed down below the place
    // name, and below the frame counter when there is one. Otherwise it keeps its x and goes 3
    // units under the block.
    if (box.w <= room) {
        box.x = std::round(left + (room - box.w) / 2);
        box.y = std::max(box.y, PAD + (_r.fps_text.empty() ? 9.0 : 17.0));
        return box;
    }
    box.y = b.y + b.h + 3;
    return box;
}

void Hud::_draw_top(Canvas& c) {
    const Readout& r = _r;
    // Cleared on each draw, so the rectangle of a banner that has gone does not push the notice
    // down.
    _drawn.notice = {};
    _drawn.banner = {};
    double ts = r.text_size;
    double cx = r.usable.x / 2;
    if (!r.wave_text.empty()) {
        TextStyle wt = text_style(2 * ts, r.wave_done ? WAVE_WON : GOLD, TextAlign::CENTER);
        wt.outline = 2.0;
        c.draw_text({cx, 40 + r.top_gap + 2 * ts}, r.wave_text, wt);
    }
    if (!r.banner.empty()) {
        double bs = ts + 1;
        double w = c.text_width(r.banner, bs) + 10;
        // The banner is placed and recorded before the notice, which then has to keep out of its
        // way.
        Rect2 box = _clear_of_block({std::round(cx - w / 2), 3 + r.top_gap, std::round(w), bs + 5});
        _drawn.banner = box;
        c.fill_rect(box, PANEL);
        c.draw_rect(box, GOLD.with_alpha(clamp01(r.banner_alpha)), 1.0);
        c.draw_text({box.x + box.w / 2, box.y + bs + 1.5}, r.banner, text_style(bs, Color{1, 0.9, 0.6, 1}, TextAlign::CENTER));
    }
    if (!r.notice_title.empty() && r.notice_alpha > 0) {
        double ns = ts + 3;
        // A long detail wraps to lines no wider than most of the screen.
        double most = std::max(60.0, r.usable.x * 0.7);
        std::vector<std::string> lines;
        if (!r.notice_detail.empty()) lines = Font::get().wrap(r.notice_detail, ts, most, c.pixel_scale());
        double w = c.text_width(r.notice_title, ns);
        for (const std::string& l : lines) w = std::max(w, c.text_width(l, ts));
        w += 14;
        double lh = ts + 2;
        // Title, padding and one step per line, plus one unit when there is a detail. With text
        // size 8 the title is 11, so two lines give 11 + 5 + 20 + 1 = 37 and a title alone gives
        // 16.
        double h = ns + 5 + lines.size() * lh + (lines.empty() ? 0 : 1);
        Rect2 box = _clear_of_block({std::round(cx - w / 2), 20 + r.top_gap, std::round(w), std::round(h)});
        // Moving clear of the block can bring the notice onto the banner. If they overlap sideways
        // and the notice starts less than 2 units below the banner's end, it moves down to leave
        // that gap.
        if (_drawn.banner.w > 0 && box.y < _drawn.banner.y + _drawn.banner.h + 2 &&
            box.x < _drawn.banner.x + _drawn.banner.w && _drawn.banner.x < box.x + box.w)
            box.y = _drawn.banner.y + _drawn.banner.h + 2;
        _drawn.notice = box;
        double ncx = box.x + box.w / 2;
        // Fades the shadow, panel, border and text together; the matching pop must follow, or
        // whatever is drawn next would fade as well.
        c.push_modulate(Color{1, 1, 1, r.notice_alpha});
        c.fill_rect({box.x + 1, box.y + box.h, box.w, 1}, Color{0, 0, 0, 0.5});
        c.fill_rect(box, PANEL);
        c.draw_rect(box, GOLD, 1.0);
        c.fill_rect({box.x + 1, box.y + 1, box.w - 2, 1}, BRONZE.with_alpha(0.6));
        c.draw_text({ncx, box.y + ns + 1.5}, r.notice_title, text_style(ns, GOLD, TextAlign::CENTER));
        for (size_t i = 0; i < lines.size(); ++i)
            c.draw_text({ncx, box.y + ns + 4 + ts + i * lh}, lines[i], text_style(ts, TEXT, TextAlign::CENTER));
        c.pop_modulate();
    }
}
