#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/System.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/scene/Signal.hpp"

class GameState;
class HttpAsync;
class InputRouter;
class MainThreadQueue;
class MetaProgress;
class SaveManager;

// Gameplay events for the maker's endpoint. Each event carries a snapshot of the machine, the
// frame rate since the level started and the hero; events wait in a queue file in the save
// folder until the server confirms their ids, so what was recorded offline goes out at a later
// start. Posts run on a worker thread (the browser's own request in the web build) and never
// hold up a frame; the queue and its file are touched only on the main thread.
//
// The access key is a deployment setting: it travels only in the request header, only over
// HTTPS, and is never logged or stored.
class Telemetry {
public:
    using Record = nlohmann::ordered_json;

    static constexpr const char* GAME_ID = "brindlemoor";
    static constexpr const char* PATH = "/api/v1/brindlemoor/telemetria";
    static constexpr const char* QUEUE_FILE = "telemetry_queue.json";
    static constexpr const char* ID_FILE = "telemetry_id.txt";
    static constexpr int MAX_QUEUE = 300;
    static constexpr int BATCH = 20;
    static constexpr double TIMEOUT = 12.0;
    static constexpr double SLOW_FRAME = 1.0 / 30.0;
    // A longer answer is no answer: a faulty server cannot fill the memory.
    static constexpr size_t MAX_ANSWER = 64 * 1024;
    // An event left out of this many answers is given up, so it cannot block the queue.
    static constexpr int MAX_REFUSALS = 3;
    // A queue file this large is not one the game wrote (300 events are well under 2 MiB).
    static constexpr size_t MAX_QUEUE_FILE = 8 * 1024 * 1024;
    static constexpr size_t MIN_ID = 16;
    static constexpr size_t MAX_ID = 64;

    // What an event describes; any of them may be missing (tests, tools).
    struct Sources {
        const GameState* game = nullptr;
        const MetaProgress* meta = nullptr;
        const InputRouter* input = nullptr;
        std::function<SystemInfo()> system;
        std::function<int()> live_objects;
        std::function<int()> draw_calls;
    };

    // An endpoint address taken apart. `ok` is false for anything but http(s)://host[:port][/path]
    // with a port of 1 to 65535 and a host of letters, digits, dots and dashes.
    struct Address {
        bool ok = false;
        bool https = false;
        std::string host;
        int port = 0;
        std::string path = "/";
        // The address put back together from its checked parts.
        std::string url() const;
    };

    // Loads the installation id and the queue from the save folder. With a queue, posts can
    // be made (the answers arrive through it); without one, events are only kept. Sending
    // starts off in the diagnostic modes, and without a configured endpoint and key.
    Telemetry(SaveManager& save, MainThreadQueue* queue, Sources sources);
    ~Telemetry();
    Telemetry(const Telemetry&) = delete;
    Telemetry& operator=(const Telemetry&) = delete;

    // Exposed for the diagnostic modes: where posts go and whether they are made.
    std::string url;
    bool send_enabled = false;
    // The end-to-end mode sends only to this machine.
    bool loopback_only = false;
    // Set from the deployment; the key is kept to this object and its requests.
    void set_key(const std::string& key);
    bool has_key() const { return !_key.empty(); }
    // Test receivers only (honoured in the diagnostic modes): their certificate authority and
    // a shorter time limit.
    std::string ca_file;
    double timeout = TIMEOUT;

    // Builds the event, queues it (the oldest beyond MAX_QUEUE are dropped), writes the queue
    // file and starts a post. Returns the event.
    Record record(const std::string& event, const std::string& cause = "");
    void add(const std::string& counter, int amount = 1);
    void start_level();
    void flush();
    bool is_sending() const { return _sending; }

    // One displayed frame of `seconds`, while the world runs; the first one also sends what
    // earlier runs left queued.
    void frame(double seconds);
    // Hooks frame timing to an App's frames (skipped while its tree is paused).
    template <typename Owner>
    void attach(Owner& owner) {
        owner.frame_begin.connect(_alive, [this, &owner]() {
            if (!owner.tree().paused()) frame(owner.last_frame_seconds());
        });
    }

    const std::vector<Record>& queue() const { return _queue; }
    const std::string& install_id() const { return _install_id; }
    const std::map<std::string, int>& level_stats() const { return _level_stats; }
    // Answers each queued event was left out of so far (kept in the queue file beside the events).
    const std::map<std::string, int>& refusals() const { return _refusals; }
    // How the run's posts went: events recorded, events the server accepted, events given up after being left
    // out of MAX_REFUSALS answers, events dropped because the queue was full, and the error of
    // the last post ("" when it went through).
    int recorded() const { return _recorded; }
    int accepted() const { return _accepted; }
    int given_up() const { return _given_up; }
    int dropped() const { return _dropped; }
    const std::string& last_error() const { return _last_error; }
    int posts() const { return _posts; }

    // Pure parts, for tests and the diagnostic modes.
    static Address split_url(const std::string& url);
    static bool is_loopback(const std::string& host);
    static std::string uuid4();
    static bool valid_install_id(const std::string& id);
    // The ids of an answer's "aceitos" list (strings only); false when the body is not a JSON
    // object or its "aceitos" is there but not a list.
    static bool accepted_ids(const std::string& body, std::vector<std::string>& ids);
    // The failure text of a post, as the log line shows it.
    static std::string failure_text(const HttpResult& result);
    static std::string version_text();

private:
    void _load_install_id();
    void _load_queue();
    void _write_queue();
    void _complete(const HttpResult& result, const std::vector<std::string>& batch);
    void _fail(const std::string& error);
    Record _system() const;
    Record _performance() const;
    Record _hero(const std::string& cause) const;

    SaveManager& _save;
    Sources _sources;
    std::unique_ptr<HttpAsync> _http;
    std::string _key;
    std::string _install_id;
    std::vector<Record> _queue;
    // Answers each queued event was left out of, kept beside the events and never sent.
    std::map<std::string, int> _refusals;
    bool _sending = false;
    bool _first_frame = true;
    std::map<std::string, int> _level_stats;
    int _frames = 0;
    double _elapsed = 0.0;
    int _slow = 0;
    int _window_frames = 0;
    double _window_time = 0.0;
    double _fps_min = 0.0;
    double _fps_max = 0.0;
    bool _window_seen = false;
    int _recorded = 0;
    int _accepted = 0;
    int _given_up = 0;
    int _dropped = 0;
    int _posts = 0;
    std::string _last_error;
    AliveToken _alive = std::make_shared<int>(0);
};
