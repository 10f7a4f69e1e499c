#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/io/JsonFile.hpp"
#include "engine/scene/Node.hpp"

class App;
class Control;
class Dungeon;
class Hud;
class Screen;
class ScreenTransition;
class TouchControls;
class VhsOverlay;
class UiInputFeeder;
struct LaunchOptions;

// The root of the game: the display layers, at most one open screen and one level, the flow
// between them, the world pause, the pause and back keys, the focus inside screens, the talent
// choice and the autosave rules. It keeps running while the world is paused.
class Main : public Node {
public:
    static constexpr int UI_LAYER = 10;

    Main(App& app, bool show_tutorial);
    ~Main() override;

    // The running game's root, if any.
    static Main* current() { return _current; }

    void ready() override;
    void process(double dt) override;

    // The first screen of a normal start: the language screen until a language is chosen,
    // then the title.
    void start();
    void show_language();

    void show_title();
    void show_creation();
    void continue_campaign();
    void abandon_campaign();
    void start_dungeon(const Json& restore = Json::object(), bool camp = false, bool waves = false);
    std::string music_for_dungeon(bool camp) const;
    void autosave();
    void save_and_quit();
    void toggle_pause();
    void go_back();
    void open_talent_choice();
    void open_tutorial();
    // The options, from the title or from the pause screen (back returns there).
    void open_options(bool from_pause);
    // The options screen is open and waits for a key or button to rebind.
    bool capturing() const;
    void ask_exit();
    void open_shop();
    void set_touch_controls(bool on);
    void play_again(const std::string& class_id);
    // A new run of a class with a name, as the new-hero screen makes it.
    void new_hero(const std::string& name, const std::string& class_id);

    Dungeon* dungeon() const { return _dungeon; }
    Screen* screen() const { return _screen; }
    Hud* hud() const { return _hud; }
    // The touch controls, while they exist.
    TouchControls* touch() const { return _touch; }
    bool world_paused() const;
    // The world pause: only Main sets it.
    void set_world_paused(bool on);
    // The layer nodes, for tests.
    Node* ui_layer() const { return _ui_layer; }

private:
    std::function<void()> _later(std::function<void()> fn);
    void _open_screen(std::unique_ptr<Screen> screen);
    void _close_screen();
    void _resume();
    void _set_touch(bool on);
    void _clear_world();
    void _end_run(const std::string& cause);
    void _on_cleared();
    void _feed_ui();
    void _handle_keys();
    void _keep_focus();
    void _reveal(int shape);

    App& _app;
    bool _show_tutorial;
    Dungeon* _dungeon = nullptr;
    Screen* _screen = nullptr;
    Node* _ui_layer = nullptr;
    Hud* _hud = nullptr;
    Control* _backdrop = nullptr;
    TouchControls* _touch = nullptr;
    Node* _top_layer = nullptr;
    ScreenTransition* _transition = nullptr;
    VhsOverlay* _vhs = nullptr;
    bool _effects_warm = false;
    bool _sounds_loaded = false;
    static constexpr int SOUNDS_PER_FRAME = 4;
    bool _touch_wanted = false;
    NodeRef<Control> _last_focus;
    std::unique_ptr<UiInputFeeder> _feeder;
    Vec2 _last_pointer;
    bool _pointer_known = false;
    static Main* _current;
};
