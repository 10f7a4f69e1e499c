#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/LevelServices.hpp"

class App;
class HttpAsync;
class MainThreadQueue;
class Mixer;
class System;
class SaveManager;
class MetaProgress;
class GameState;
class Achievements;
class Audio;
class InputRouter;
class Loc;
class Telemetry;

// The global services that live as long as the game, started in order and reached by name:
// the save folder, the profile, the language, the run in progress, sound, input and telemetry. Tests and tools may start them without an App.
class Services {
public:
    // Where the run's dice start in the diagnostic modes.
    static constexpr uint64_t DIAGNOSTIC_SEED = 0x6469616731ULL;
    // The day every hall entry is made on in the repeatable modes.
    static constexpr const char* REPEATABLE_DATE = "2026-03-14";

    struct Options {
        std::vector<std::string> args;  // the user command line
        bool diagnostic = false;
        bool has_display = true;
        // Every draw and every flash the same from one run to the next (the modes that take
        // over from the title: checks, pictures, the bench): fixed seeds, and levels timed in
        // the App's frames rather than on the machine's clock.
        bool repeatable = false;
    };

    // Starts every service in order; the previous set, if any, is stopped first.
    static Services& start(const Options& options, App* app = nullptr);
    static void stop();
    static Services* get() { return _current.get(); }
    static bool running() { return _current != nullptr; }

    ~Services();

    SaveManager& save() { return *_save; }
    MetaProgress& meta() { return *_meta; }
    Loc& loc() { return *_loc; }
    GameState& game() { return *_game; }
    Achievements& achievements() { return *_achievements; }
    Audio& audio() { return *_audio; }
    InputRouter& input() { return *_input; }
    Telemetry& telemetry() { return *_telemetry; }
    // The machine around the game; none without an App.
    System* system() { return _system.get(); }
    // Answers of network requests arrive through this queue at the start of a frame.
    MainThreadQueue& net_queue() { return *_net; }
    // The exchange the new-version check makes.
    HttpAsync& update_http() { return *_update_http; }
    const Options& options() const { return _options; }
    // What a level of this game plays with.
    LevelServices for_level();

private:
    static constexpr double FETCH_SECONDS = 30.0;
    static constexpr size_t FETCH_MAX_BYTES = 8u << 20;

    Services() = default;
    // Fetches a file from beside the page into `path`; `done` says whether it is there.
    void _fetch_beside_page(const std::string& relative, const std::string& path, std::function<void(bool)> done);
    Options _options;
    App* _app = nullptr;
    uint64_t _start_frame = 0;
    std::unique_ptr<SaveManager> _save;
    std::unique_ptr<MetaProgress> _meta;
    std::unique_ptr<Loc> _loc;
    std::unique_ptr<Achievements> _achievements;
    std::unique_ptr<GameState> _game;
    std::unique_ptr<Mixer> _mixer;
    std::unique_ptr<Audio> _audio;
    std::unique_ptr<InputRouter> _input;
    std::unique_ptr<System> _system;
    std::unique_ptr<MainThreadQueue> _net;
    std::unique_ptr<HttpAsync> _update_http;
    std::vector<std::unique_ptr<HttpAsync>> _fetches;
    std::unique_ptr<Telemetry> _telemetry;
    static std::unique_ptr<Services> _current;
};
