/*
 * Builds the tabbed options window from the SETTINGS table and keeps the profile, the running game
 * and the controls in step. A control's signal writes its value into the profile's settings, then
 * _changed saves the profile and runs the entry's effect, which reads the value back from there.
 * The language choice goes through Loc instead. Changes that alter which rows or texts are shown
 * ask for a deferred rebuild, in which _build throws all controls away and fills the lookup maps
 * anew. Rebinding is a small state machine held in _capture_kind and _capture_action: a button
 * starts it, and the input handlers made in ready() finish or cancel it.
 */
#include "game/ui/OptionsScreen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/App.hpp"
#include "engine/app/WorldView.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputCodes.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/services/Audio.hpp"
#include "game/services/InputIcons.hpp"
#include "game/services/InputRouter.hpp"
#include "game/data/Loc.hpp"
#include "game/ui/BindingButton.hpp"
#include "game/ui/UiKit.hpp"
#include "game/ui/VhsOverlay.hpp"
#include "ui/kit/CheckButton.hpp"
#include "ui/kit/HBox.hpp"
#include "ui/kit/OptionButton.hpp"
#include "ui/kit/Panel.hpp"
#include "ui/kit/ScrollContainer.hpp"
#include "ui/kit/Slider.hpp"
#include "ui/kit/TabContainer.hpp"
#include "ui/kit/UiManager.hpp"

using S = OptionsScreen;
using K = OptionsScreen::Kind;
using P = OptionsScreen::Page;
using W = OptionsScreen::Shown;
using M = MetaProgress;

namespace {
// Fills the limits column for settings without a slider; the check box and choice branches of
// _add_setting do not read it.
constexpr M::Limits ON_OFF{0.0, 1.0};
constexpr M::Limits ZOOM{M::ZOOM_MIN, M::ZOOM_MAX};
const Color GOLD{1.0, 0.85, 0.4, 1.0};
const Color HINT{0.75, 0.7, 0.85, 1};
constexpr double CONTROL_WIDTH = 132;
constexpr double VALUE_WIDTH = 34;
constexpr double ZOOM_SPAN = M::ZOOM_MAX - M::ZOOM_MIN;
constexpr double ZOOM_STEP = 0.05;
const char* const SCALE_FILL = "Preencher a tela";
const char* const SCALE_PIXEL = "Pixel perfeito";
// Doubles as a focus key: _reset_interface passes it to _build, which then looks for the page's
// reset button. It must stay different from every setting key, since those are tried first.
const char* const RESET = "Restaurar padrão";
const char* const PRESS = "aperte...";

// A kit control as UiKit's buttons are: "ui" and a bounce on a press, the focus under the pointer.
template <typename T>
T* wired(T* c) {
    // The lambda holds the bare pointer c, so the connection is tied to c's own token and not to
    // the screen's. T needs a pressed signal; the sliders do not pass through here and call
    // hover_focus themselves.
    c->pressed.connect(c->alive_token(), [c]() {
        // An unset player is skipped, and the bounce still happens.
        if (UiKit::sound_player()) UiKit::sound_player()("ui");
        UiKit::pop(c, UiKit::POP_PRESS);
    });
    UiKit::hover_focus(c);
    return c;
}

// Rounds to the nearest whole number, so 84.6 reads as 85%.
std::string percent_text(double percent) {
    return Loc::fill("%d%%", {std::to_string(static_cast<int>(std::lround(percent)))});
}

std::string zoom_text(double zoom) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2fx", zoom);
    return buf;
}

// An action can have one button per kind, so the kind is part of the id: "key" and "x" give
// "key:x", apart from "pad:x".
std::string binding_id(const std::string& kind, const std::string& action) { return kind + ":" + action; }
}  // namespace

// Signal handlers keep references to these entries, so the table must stay fixed for the life of
// the program. Row order within a page follows the order here. A null effect means that a change
// is only stored and saved. Each key is at once the name in the profile, the name in _controls and
// the focus key after a rebuild.
const std::vector<OptionsScreen::Setting> OptionsScreen::SETTINGS = {
    {"lang", "Idioma", K::LANGUAGE, P::GENERAL, W::ALWAYS, ON_OFF, nullptr},
    // Read by the hero when it looks for a target.
    {"auto_aim", "Mira automática", K::CHECK, P::GENERAL, W::ALWAYS, ON_OFF, nullptr},
    {"touch", "Botões na tela (toque)", K::CHECK, P::GENERAL, W::DESKTOP, ON_OFF, &S::_effect_touch},
    {"fullscreen", "Tela cheia (F11)", K::CHECK, P::GRAPHICS, W::DESKTOP, ON_OFF, &S::_effect_window},
    {"pixel_perfect", "Escala", K::SCALE, P::GRAPHICS, W::ALWAYS, ON_OFF, &S::_effect_graphics},
    {"vsync", "Sincronia vertical (VSync)", K::CHECK, P::GRAPHICS, W::DESKTOP, ON_OFF, &S::_effect_graphics},
    {"zoom", "Zoom", K::ZOOM, P::GRAPHICS, W::ALWAYS, ZOOM, &S::_effect_zoom},
    // Shake and hit-stop are read at every blow.
    {"shake", "Tremor de tela", K::CHECK, P::GRAPHICS, W::ALWAYS, ON_OFF, nullptr},
    {"hitstop", "Pausa de impacto", K::CHECK, P::GRAPHICS, W::ALWAYS, ON_OFF, nullptr},
    {"vhs", "Efeito VHS", K::CHECK, P::GRAPHICS, W::ALWAYS, ON_OFF, &S::_effect_vhs},
    // The HUD reads its settings every frame.
    {"show_fps", "Mostrar FPS", K::CHECK, P::GRAPHICS, W::ALWAYS, ON_OFF, nullptr},
    {"hud_scale", "Tamanho do HUD", K::RANGE, P::INTERFACE, W::ALWAYS, M::HUD_SCALE, nullptr},
    {"hud_opacity", "Opacidade do HUD", K::RANGE, P::INTERFACE, W::ALWAYS, M::HUD_OPACITY, nullptr},
    {"hud_margin", "Margem da borda", K::RANGE, P::INTERFACE, W::ALWAYS, M::HUD_MARGIN, nullptr},
    {"hud_backing", "Fundo atrás do HUD (contraste)", K::CHECK, P::INTERFACE, W::ALWAYS, ON_OFF, nullptr},
    {"pad_hints", "Legenda do controle na tela", K::CHECK, P::INTERFACE, W::DESKTOP, ON_OFF, nullptr},
    // Stored for the touch buttons, which read them when they are drawn.
    {"touch_scale", "Botões de toque", K::RANGE, P::INTERFACE, W::TOUCH, M::TOUCH_SCALE, nullptr},
    {"touch_opacity", "Opacidade dos botões", K::RANGE, P::INTERFACE, W::TOUCH, M::TOUCH_OPACITY, nullptr},
    {"volume", "Efeitos", K::VOLUME, P::AUDIO, W::ALWAYS, M::VOLUME, &S::_effect_volume},
    {"music", "Música", K::VOLUME, P::AUDIO, W::ALWAYS, M::VOLUME, &S::_effect_music},
};

const std::vector<std::pair<OptionsScreen::Page, const char*>> OptionsScreen::PAGES = {
    {P::GENERAL, "Geral"},    {P::GRAPHICS, "Gráficos"}, {P::INTERFACE, "Interface"},
    {P::AUDIO, "Áudio"},      {P::KEYBOARD, "Teclado"},  {P::PAD, "Controle"},
};

// The keys must match those in SETTINGS. A setting added to the interface page needs an entry here
// too, or the reset leaves it as it is. The touch values are restored even while their sliders are
// hidden.
const std::vector<std::pair<const char*, Json>> OptionsScreen::INTERFACE_DEFAULTS = {
    {"hud_scale", 1.0},    {"hud_opacity", 1.0}, {"hud_margin", 0.0},    {"hud_backing", false},
    {"pad_hints", true},   {"touch_scale", 1.0}, {"touch_opacity", 1.0},
};

// The pointer leads into the static table, so callers may keep it; an unknown key gives null.
const OptionsScreen::Setting* OptionsScreen::find(const std::string& key) {
    for (const Setting& s : SETTINGS)
        if (key == s.key) return &s;
    return nullptr;
}

// Links is copied, but its members are references and a bare App pointer, so what they refer to
// must outlive the screen.
OptionsScreen::OptionsScreen(const Links& links) : Screen("options"), _links(links) {}

OptionsScreen::~OptionsScreen() = default;

// ---- the window ----

void OptionsScreen::toggle_fullscreen(App* app, MetaProgress& meta, bool mobile, bool diagnostic) {
    // The wish is stored and saved before it is applied, so it is kept even where apply_fullscreen
    // does nothing.
    meta.settings["fullscreen"] = !meta.setting_on("fullscreen");
    meta.save();
    apply_fullscreen(app, meta, mobile, diagnostic);
}

void OptionsScreen::apply_fullscreen(App* app, const MetaProgress& meta, bool mobile, bool diagnostic) {
    if (!app || app->headless() || mobile || diagnostic) return;
    app->set_fullscreen(meta.setting_on("fullscreen"));
}

// Both graphics settings share this function, so changing either one applies both again. The two
// steps are independent: scaling needs a current WorldView but no App, and sync needs an App with
// a display but no view.
void OptionsScreen::apply_graphics(App* app, const MetaProgress& meta) {
    if (WorldView* view = WorldView::current()) view->set_pixel_perfect(meta.setting_on("pixel_perfect"));
    if (app && !app->headless()) app->set_vsync(meta.setting_on("vsync"));
}

double OptionsScreen::zoom_for_position(double position) {
    // Positions outside 0 to 100 are clamped first. With limits of 1.0 and 2.5, position 33 gives
    // 1 + 0.33 * 1.5 = 1.495, which is 29.9 steps of 0.05; that rounds to 30 steps, a zoom of
    // 1.50.
    double z = M::ZOOM_MIN + std::clamp(position, 0.0, 100.0) / 100.0 * ZOOM_SPAN;
    return std::round(z / ZOOM_STEP) * ZOOM_STEP;
}

// The way back, without the rounding: with the same limits, a zoom of 1.75 gives 0.75 / 1.5 * 100
// = 50. A stored zoom beyond the limits lands on the nearer end.
double OptionsScreen::position_for_zoom(double zoom) {
    return std::clamp((zoom - M::ZOOM_MIN) / ZOOM_SPAN * 100.0, 0.0, 100.0);
}

// ---- building ----

void OptionsScreen::ready() {
    // Connected here and not in _build, which runs again on each rebuild and would add a second
    // pair of listeners.
    _links.input.input().key_event.connect(alive_token(), [this](const KeyEvent& e) { _on_key(e); });
    _links.input.input().pad_button_event.connect(alive_token(), [this](const PadButtonEvent& e) { _on_pad(e); });
    // The empty focus key matches no control, so the focus starts on the tab bar.
    _build(P::GENERAL, "");
}

// Asked only while the rows are built, so a change in the answer shows after the next rebuild.
// That is why _effect_touch asks for one.
bool OptionsScreen::_shown(const Setting& s) const {
    bool mobile = _links.input.mobile();
    switch (s.shown) {
        case W::ALWAYS: return true;
        case W::DESKTOP: return !mobile;
        case W::TOUCH: return mobile || _links.input.touch_enabled || _links.meta.setting_on("touch");
    }
    return true;
}

bool OptionsScreen::has_page(Page page) const {
    return std::find(_page_order.begin(), _page_order.end(), page) != _page_order.end();
}

// Tabs are looked up through _page_order and not by the enum's value, because a page can be left
// out. On a phone there is no keyboard page, so the pad page is tab 4 and not tab 5. Before the
// first build, or with an index out of range, the answer is GENERAL.
OptionsScreen::Page OptionsScreen::current_page() const {
    int i = _tabs ? _tabs->current_tab() : 0;
    return i >= 0 && i < static_cast<int>(_page_order.size()) ? _page_order[static_cast<size_t>(i)] : P::GENERAL;
}

// Asking for a page that was not built leaves the current tab as it is.
void OptionsScreen::show_page(Page page) {
    for (size_t i = 0; i < _page_order.size(); ++i)
        if (_page_order[i] == page && _tabs) _tabs->set_current_tab(static_cast<int>(i));
}

// The pointer is good only until the next _build, so look it up again after anything that may
// rebuild.
Control* OptionsScreen::control(const std::string& key) const {
    auto it = _controls.find(key);
    return it == _controls.end() ? nullptr : it->second;
}

Label* OptionsScreen::value_label(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : it->second;
}

BindingButton* OptionsScreen::binding_button(const std::string& kind, const std::string& action) const {
    auto it = _bindings.find(binding_id(kind, action));
    return it == _bindings.end() ? nullptr : it->second;
}

// Only the interface, keyboard and pad pages have one; the others give null.
Button* OptionsScreen::reset_button(Page page) const {
    auto it = _resets.find(page);
    return it == _resets.end() ? nullptr : it->second;
}

void OptionsScreen::_rebuild_later(Page page, const std::string& focus_key) {
    // The control that asked is still in the middle of its own signal: it goes at the frame's end.
    if (_rebuild_pending || !tree()) return;
    // The first request in a frame wins: later ones are dropped until it has run, along with their
    // page and focus key.
    _rebuild_pending = true;
    // Page and key are captured by value, since the caller's arguments are gone by the time this
    // runs.
    tree()->call_deferred(this, [this, page, focus_key]() {
        _rebuild_pending = false;
        _build(page, focus_key);
    });
}

void OptionsScreen::_build(Page page, const std::string& focus_key) {
    // A capture cannot outlive its button, so a rebuild drops it. The maps below hold bare
    // pointers to the controls being removed and have to be emptied before anything is looked up
    // again.
    _capture_action.clear();
    _capture_kind.clear();
    // Counts down from the last child, so a removal does not shift the ones still to come. With
    // three children it visits 2, 1 and 0; with none the test fails at once, before the unsigned
    // index could be used.
    for (size_t i = children().size(); i-- > 0;) remove_child(children()[i].get());
    _controls.clear();
    _values.clear();
    _bindings.clear();
    _resets.clear();
    _page_order.clear();

    VBox* list = UiKit::screen(this, WIDTH);
    if (auto* panel = dynamic_cast<Panel*>(list->parent())) panel->custom_minimum_size.y = HEIGHT;
    list->add_child(UiKit::label("Opções", 13, GOLD));
    _tabs = list->make_child<TabContainer>("tabs");
    _tabs->size_flags_v = SizeFlags::EXPAND_FILL;
    _tabs->tab_bar()->add_font_size_override("font_size", 8);
    UiKit::hover_focus(_tabs->tab_bar());
    for (const auto& [p, title] : PAGES) {
        // Phones have no keyboard to rebind.
        if (p == P::KEYBOARD && _links.input.mobile()) continue;
        auto* scroll = _tabs->make_child<ScrollContainer>(title);
        auto* rows = scroll->make_child<VBox>("rows");
        if (p == P::KEYBOARD) _add_bindings(rows, "key");
        else if (p == P::PAD) _add_bindings(rows, "pad");
        // No entry of the table names the keyboard or pad page, so those two hold only what
        // _add_bindings made.
        for (const Setting& s : SETTINGS)
            if (s.page == p && _shown(s)) _add_setting(rows, s);
        if (p == P::INTERFACE) {
            auto* reset = rows->add_child(UiKit::button(RESET));
            reset->size_flags_h = SizeFlags::SHRINK_CENTER;
            reset->custom_minimum_size.x = 140;
            reset->pressed.connect(alive_token(), [this]() { _reset_interface(); });
            _resets[p] = reset;
        }
        if (p == P::AUDIO) {
            auto* credit = rows->add_child(UiKit::label(MUSIC_CREDIT, 8, HINT));
            credit->autowrap = true;
        }
        // The size of _page_order is this tab's index only until the push below, so the title has
        // to be set first.
        _tabs->set_tab_title(static_cast<int>(_page_order.size()), title);
        _page_order.push_back(p);
    }
    auto* back_button = list->add_child(UiKit::button("Voltar"));
    back_button->size_flags_h = SizeFlags::SHRINK_CENTER;
    back_button->custom_minimum_size.x = 120;
    back_button->pressed.connect(alive_token(), [this]() { back.emit(); });

    // The tab is chosen before tab_changed is connected, so the focus links are made once by hand;
    // later changes of tab renew them through the signal.
    show_page(page);
    _link_tab_bar();
    _tabs->tab_changed.connect(alive_token(), [this](int) { _link_tab_bar(); });
    // Without a tree there is no UiManager to ask; the controls are built all the same.
    if (!tree()) return;
    Control* focus = _tabs->tab_bar();
    // The named setting wins, then the page's reset button, else the tab bar keeps the focus.
    // After the touch box is switched, "touch" brings the focus back to the new box.
    if (Control* c = control(focus_key)) focus = c;
    else if (focus_key == RESET && reset_button(page)) focus = reset_button(page);
    UiManager::of(tree()).set_focus(focus);
}

void OptionsScreen::_link_tab_bar() {
    // Down from the tabs goes to the top of the page on show, wherever it sits across.
    std::vector<Control*> pages = _tabs->pages();
    // A tab index out of range, or a page with nothing to focus, leaves first null. That null is
    // still handed to the tab bar, replacing the link to the page shown before; the link back up
    // needs a real control.
    int i = _tabs->current_tab();
    Control* first = i >= 0 && i < static_cast<int>(pages.size()) ? UiKit::first_focusable(pages[static_cast<size_t>(i)]) : nullptr;
    _tabs->tab_bar()->set_focus_neighbor(Control::BOTTOM, first);
    if (first) first->set_focus_neighbor(Control::TOP, _tabs->tab_bar());
}

// Each branch sets the control's value before connecting its signal, so building a page neither
// saves nor runs an effect. The handlers capture the table entry by reference, which holds because
// callers pass entries of the static SETTINGS; a temporary Setting would dangle.
void OptionsScreen::_add_setting(Control* list, const Setting& s) {
    MetaProgress& meta = _links.meta;
    const std::string key = s.key;
    auto* row = list->make_child<HBox>(std::string("row_") + s.key);
    if (s.kind == K::CHECK) {
        auto* check = wired(row->make_child<CheckButton>(s.label, key));
        check->size_flags_h = SizeFlags::EXPAND_FILL;
        // The touch box shows whether touch buttons are on now, whatever asked for them.
        bool on = key == "touch" ? _links.input.touch_enabled : meta.setting_on(key);
        check->set_pressed_no_signal(on);
        check->toggled.connect(alive_token(), [this, &s](bool now) {
            _links.meta.settings[s.key] = now;
            _changed(s);
        });
        _controls[key] = check;
        return;
    }
    auto* name = row->make_child<Label>(s.label);
    name->size_flags_h = SizeFlags::EXPAND_FILL;
    name->valign = Label::MIDDLE;
    if (s.kind == K::LANGUAGE || s.kind == K::SCALE) {
        auto* choice = wired(row->make_child<OptionButton>(key));
        choice->custom_minimum_size.x = CONTROL_WIDTH;
        if (s.kind == K::LANGUAGE) {
            // Each language in its own tongue.
            choice->auto_translate = false;
            for (const Loc::Lang& l : Loc::LANGS) choice->add_item(l.shown);
            // A negative index, for a language not in the list, falls back to the first one.
            choice->select(std::max(0, Loc::index_of(_links.loc.lang())));
            choice->item_selected.connect(alive_token(), [this](int i) {
                if (i < 0 || i >= static_cast<int>(Loc::LANGS.size())) return;
                // This choice does not pass through _changed. The texts already built are in the
                // old language, so the whole screen is made again, with the focus back on this
                // control.
                _links.loc.set_lang(Loc::LANGS[static_cast<size_t>(i)].code);
                _rebuild_later(P::GENERAL, "lang");
            });
        } else {
            // The order matters: index 1 is the one that is read from and stored as
            // "pixel_perfect" being on.
            choice->add_item(SCALE_FILL);
            choice->add_item(SCALE_PIXEL);
            choice->select(meta.setting_on(key) ? 1 : 0);
            choice->item_selected.connect(alive_token(), [this, &s](int i) {
                _links.meta.settings[s.key] = i == 1;
                _changed(s);
            });
        }
        _controls[key] = choice;
        return;
    }
    auto* slider = row->make_child<Slider>(key);
    // 132 - 34 - 4 = 94, so the slider, its value and 4 to spare take the same width as a choice
    // button.
    slider->custom_minimum_size.x = CONTROL_WIDTH - VALUE_WIDTH - 4;
    slider->size_flags_v = SizeFlags::SHRINK_CENTER;
    UiKit::hover_focus(slider);
    auto* value = row->make_child<Label>("");
    value->auto_translate = false;
    value->custom_minimum_size.x = VALUE_WIDTH;
    value->align = TextAlign::RIGHT;
    value->valign = Label::MIDDLE;
    _controls[key] = slider;
    _values[key] = value;
    if (s.kind == K::ZOOM) {
        // This slider holds a position and not the zoom itself; zoom_for_position and
        // position_for_zoom convert between them.
        slider->min_value = 0;
        slider->max_value = 100;
        slider->step = 5;
        slider->set_value_no_signal(position_for_zoom(meta.camera_zoom()));
        // Shows the zoom in use and not one worked out from the slider, whose steps of 5 need not
        // meet it exactly.
        value->text = zoom_text(meta.camera_zoom());
        // The label is captured as a bare pointer; it sits in the same row as the slider, and a
        // rebuild removes both together.
        slider->value_changed.connect(alive_token(), [this, &s, value](double pos) {
            double z = zoom_for_position(pos);
            _links.meta.settings[s.key] = z;
            value->text = zoom_text(z);
            _changed(s);
        });
        return;
    }
    // Percent of the setting's limits: the margin moves in steps of 1, the others of 5.
    double lo = std::round(s.limits.lowest * 100), hi = std::round(s.limits.highest * 100);
    slider->min_value = lo;
    slider->max_value = hi;
    // At limits of 0 to 0.2 the slider runs from 0 to 20, where steps of 5 would leave just five
    // stops.
    slider->step = s.limits.highest <= 0.2 ? 1 : 5;
    // Rounded because a stored fraction seldom multiplies out evenly: 0.29 * 100 comes to just
    // under 29.
    double now = std::round(meta.setting_in(key, s.limits) * 100);
    slider->set_value_no_signal(now);
    // Taken from the slider and not from now, so the text agrees with what the slider holds.
    value->text = percent_text(slider->value());
    slider->value_changed.connect(alive_token(), [this, &s, value](double percent) {
        // Stored as a fraction in whole percents: 85 on the slider is kept as 0.85.
        _links.meta.settings[s.key] = std::round(percent) / 100.0;
        value->text = percent_text(percent);
        _changed(s);
    });
}

// The new value must already be in the profile's settings: the effects get only the table entry
// and read the value from the profile.
void OptionsScreen::_changed(const Setting& s) {
    _links.meta.save();
    if (s.effect) (this->*s.effect)(s);
}

void OptionsScreen::_reset_interface() {
    // Written straight to the profile without _changed, which is enough because no interface
    // setting has an effect. One that had would need it run here as well. The rebuild then shows
    // the restored values.
    for (const auto& [key, value] : INTERFACE_DEFAULTS) _links.meta.settings[key] = value;
    _links.meta.save();
    _rebuild_later(P::INTERFACE, RESET);
}

// ---- effects ----

void OptionsScreen::_effect_touch(const Setting&) {
    // Sent out before the rebuild is asked for: the new check box shows touch_enabled, so a
    // listener that updates it has to act before the frame ends.
    touch_changed.emit(_links.meta.setting_on("touch"));
    // The touch sliders come and go with it.
    _rebuild_later(current_page(), "touch");
}

void OptionsScreen::_effect_window(const Setting&) {
    apply_fullscreen(_links.app, _links.meta, _links.input.mobile(), _links.diagnostic);
}

void OptionsScreen::_effect_graphics(const Setting&) { apply_graphics(_links.app, _links.meta); }

void OptionsScreen::_effect_zoom(const Setting&) {
    // With no world view the zoom is only saved.
    if (WorldView* view = WorldView::current()) view->camera().zoom = _links.meta.camera_zoom();
}

void OptionsScreen::_effect_vhs(const Setting&) {
    if (!tree()) return;
    // Walks a copy of the group's list, so a change to the group while the overlays are updated
    // cannot upset the loop.
    for (Node* n : std::vector<Node*>(tree()->get_nodes_in_group(VhsOverlay::TAG)))
        if (auto* v = dynamic_cast<VhsOverlay*>(n)) v->apply(&_links.meta);
}

void OptionsScreen::_effect_volume(const Setting& s) {
    // Set before the sample plays, or the coin would be heard at the old level.
    _links.audio.volume = _links.meta.setting_in(s.key, s.limits);
    // A sample of the new level.
    _links.audio.play("coin");
}

void OptionsScreen::_effect_music(const Setting& s) { _links.audio.set_music_volume(_links.meta.setting_in(s.key, s.limits)); }

// ---- rebinding ----

void OptionsScreen::_add_bindings(Control* list, const std::string& kind) {
    auto* hint = list->add_child(UiKit::label(kind == "key" ? "Escolha uma ação e aperte a nova tecla (Esc cancela)."
                                                            : "Escolha uma ação e aperte o botão do controle (Esc cancela).",
                                              8, HINT));
    hint->autowrap = true;
    for (const InputRouter::Rebindable& r : InputRouter::REBINDABLE) {
        auto* row = list->make_child<HBox>("bind_row_" + r.action);
        auto* name = row->make_child<Label>(r.label);
        name->size_flags_h = SizeFlags::EXPAND_FILL;
        name->valign = Label::MIDDLE;
        auto* b = wired(row->make_child<BindingButton>(r.action, kind));
        b->custom_minimum_size.x = CONTROL_WIDTH;
        std::string action = r.action;
        // Kind and action are captured by value, so each button keeps its own pair after the loop
        // has moved on.
        b->pressed.connect(alive_token(), [this, kind, action]() { start_capture(kind, action); });
        _bindings[binding_id(kind, r.action)] = b;
    }
    auto* reset = list->add_child(UiKit::button(RESET));
    reset->size_flags_h = SizeFlags::SHRINK_CENTER;
    reset->custom_minimum_size.x = 140;
    reset->pressed.connect(alive_token(), [this, kind]() {
        // Ends a running capture first; otherwise the refresh below would still draw its button as
        // waiting. Clearing the action is enough, as is_capturing looks at nothing else.
        _capture_action.clear();
        _links.input.reset_bindings(kind);
        _refresh_bindings();
    });
    _resets[kind == "key" ? P::KEYBOARD : P::PAD] = reset;
    _refresh_bindings();
}

// Redraws every button and not just the one that changed, so any other binding the router altered
// shows too.
void OptionsScreen::_refresh_bindings() {
    InputRouter& in = _links.input;
    for (auto& [id, b] : _bindings) {
        // Both parts must match, because the keyboard and pad pages each have a button for the
        // same action.
        b->waiting = b->action() == _capture_action && b->kind() == _capture_kind;
        if (b->waiting) {
            b->text = Loc::tr(PRESS);
            b->glyph = nullptr;
        } else if (b->kind() == "key") {
            int code = in.key_for(b->action());
            b->text = in.key_name(code);
            b->glyph = InputIcons::key(code);
        } else {
            int button = in.pad_for(b->action());
            b->text = Loc::tr(in.pad_name(button));
            b->glyph = InputIcons::pad(button, in);
        }
    }
}

void OptionsScreen::start_capture(const std::string& kind, const std::string& action) {
    // A pair without a button is ignored, such as any "key" capture on a phone. During a running
    // capture the new pair simply replaces the old one, and the refresh gives the earlier button
    // its binding text back.
    if (!binding_button(kind, action)) return;
    _capture_kind = kind;
    _capture_action = action;
    _refresh_bindings();
    if (tree()) UiManager::of(tree()).set_focus(binding_button(kind, action));
}

void OptionsScreen::_end_capture() {
    // Copied before clearing, since the focus still has to return to the button that was waiting.
    std::string kind = _capture_kind, action = _capture_action;
    _capture_action.clear();
    _capture_kind.clear();
    _refresh_bindings();
    if (BindingButton* b = binding_button(kind, action); b && tree()) UiManager::of(tree()).set_focus(b);
}

void OptionsScreen::_on_key(const KeyEvent& e) {
    // Releases and repeats do not count. Otherwise the key that pressed the button could be taken
    // as the answer while it is held or let go.
    if (!is_capturing() || !e.pressed || e.repeat) return;
    // Tested before the kind, so Escape cancels a pad capture as well.
    if (e.scancode == Key::ESCAPE) {
        // Escape cancels, so it can never be bound here; it must not go on to close the screen.
        _links.input.input().swallow_key(e.scancode);
        _end_capture();
        return;
    }
    // A key on the pad page is no answer: the capture goes on.
    if (_capture_kind != "key") return;
    // Swallowed so that the press only binds: the waiting button has the focus, and Enter, for
    // one, might press it again.
    _links.input.input().swallow_key(e.scancode);
    // Has to come before _end_capture, which clears _capture_action and redraws the buttons from
    // the router's bindings.
    _links.input.set_binding(_capture_action, "key", e.scancode);
    _end_capture();
}

// A button from any pad is accepted; e.pad matters only for swallowing it. No pad button cancels,
// since each one is a possible answer, and during a key capture pad presses pass through
// untouched.
void OptionsScreen::_on_pad(const PadButtonEvent& e) {
    if (!is_capturing() || !e.pressed || _capture_kind != "pad") return;
    _links.input.input().swallow_pad_button(e.pad, e.button);
    _links.input.set_binding(_capture_action, "pad", e.button);
    _end_capture();
}
