#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/services/MetaProgress.hpp"
#include "game/ui/Screen.hpp"

class App;
class Audio;
class BindingButton;
class Button;
class InputRouter;
class Label;
class Loc;
class TabContainer;
struct KeyEvent;
struct PadButtonEvent;

// The options: one tab per page (general, graphics, interface, audio, and the keyboard and
// pad rebinding pages), every setting of the profile with its control. Each change is stored,
// saved and put into effect at once. A rebinding page captures the next key or pad button and
// hands it to the input router; Escape cancels a capture, and everything else the page does
// not take (a key on the pad page, the mouse, the sticks) is left alone.
//
// It also holds the window settings' three operations, which Main uses at start-up and for
// its fullscreen keys.
class OptionsScreen : public Screen {
public:
    enum class Kind { CHECK, LANGUAGE, SCALE, ZOOM, VOLUME, RANGE };
    enum class Page { GENERAL, GRAPHICS, INTERFACE, AUDIO, KEYBOARD, PAD };
    // Who sees a setting: everyone, desktops only (not on phones), or touch players only (on a
    // phone, in touch mode, or with touch buttons stored as wanted).
    enum class Shown { ALWAYS, DESKTOP, TOUCH };

    struct Setting {
        const char* key;
        const char* label;
        Kind kind;
        Page page;
        Shown shown;
        MetaProgress::Limits limits;  // what a slider may store
        // What else a change sets off; the rest is read where it is used, from the profile.
        void (OptionsScreen::*effect)(const Setting&);
    };
    // Every editable setting, in the order of its page.
    static const std::vector<Setting> SETTINGS;
    static const Setting* find(const std::string& key);
    // Page titles, in tab order.
    static const std::vector<std::pair<Page, const char*>> PAGES;
    // What the interface page's reset restores.
    static const std::vector<std::pair<const char*, Json>> INTERFACE_DEFAULTS;
    static constexpr double WIDTH = 376;
    static constexpr double HEIGHT = 248;
    static constexpr const char* MUSIC_CREDIT = "Música composta pela equipe de Brindlemoor.";

    // What the screen works on. Without an App (tests) the window is left alone.
    struct Links {
        MetaProgress& meta;
        Loc& loc;
        InputRouter& input;
        Audio& audio;
        App* app = nullptr;
        bool diagnostic = false;
    };
    explicit OptionsScreen(const Links& links);
    ~OptionsScreen() override;
    void ready() override;
    bool has_back() const override { return true; }

    // Touch buttons were switched on or off here.
    Signal<bool> touch_changed;

    // A binding capture waits for its key or button: Main then keeps its hands off Escape and pause.
    bool is_capturing() const { return !_capture_action.empty(); }
    const std::string& capture_kind() const { return _capture_kind; }

    // Flips "fullscreen", saves, applies.
    static void toggle_fullscreen(App* app, MetaProgress& meta, bool mobile, bool diagnostic);
    // The window as "fullscreen" says; nothing on phones, without a display or in diagnostic runs.
    static void apply_fullscreen(App* app, const MetaProgress& meta, bool mobile, bool diagnostic);
    // Whole-number scaling with "pixel_perfect", else filling the window; vertical sync from
    // "vsync" (only with a display).
    static void apply_graphics(App* app, const MetaProgress& meta);
    // The zoom the slider's position stands for: 1.0 at 0 to 2.5 at 100, in steps of 0.05.
    static double zoom_for_position(double position);
    static double position_for_zoom(double zoom);

    // What is on screen, for checks and tests.
    TabContainer* tabs() const { return _tabs; }
    Page current_page() const;
    void show_page(Page page);
    bool has_page(Page page) const;
    // The control of a setting (a CheckButton, OptionButton or Slider), or null when hidden.
    Control* control(const std::string& key) const;
    Label* value_label(const std::string& key) const;
    BindingButton* binding_button(const std::string& kind, const std::string& action) const;
    Button* reset_button(Page page) const;
    // Starts a capture as pressing the action's button does.
    void start_capture(const std::string& kind, const std::string& action);

private:
    void _build(Page page, const std::string& focus_key);
    void _rebuild_later(Page page, const std::string& focus_key);
    void _link_tab_bar();
    bool _shown(const Setting& s) const;
    void _add_setting(Control* list, const Setting& s);
    void _add_bindings(Control* list, const std::string& kind);
    void _refresh_bindings();
    void _end_capture();
    void _on_key(const KeyEvent& e);
    void _on_pad(const PadButtonEvent& e);
    void _changed(const Setting& s);
    void _reset_interface();

    void _effect_touch(const Setting& s);
    void _effect_window(const Setting& s);
    void _effect_graphics(const Setting& s);
    void _effect_zoom(const Setting& s);
    void _effect_vhs(const Setting& s);
    void _effect_volume(const Setting& s);
    void _effect_music(const Setting& s);

    Links _links;
    TabContainer* _tabs = nullptr;
    std::vector<Page> _page_order;
    std::map<std::string, Control*> _controls;
    std::map<std::string, Label*> _values;
    std::map<std::string, BindingButton*> _bindings;  // by "kind:action"
    std::map<Page, Button*> _resets;
    std::string _capture_action;
    std::string _capture_kind;
    bool _rebuild_pending = false;
};
