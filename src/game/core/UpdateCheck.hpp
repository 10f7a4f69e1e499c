#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Node.hpp"
#include "engine/scene/Signal.hpp"

class HttpAsync;
class System;
struct HttpResult;

// Asks the maker's website once per start whether a newer version of the game exists. Main
// makes one at start-up and keeps it for the whole run; the title screen finds it by its tag,
// reads `latest`, and listens for `found` while it is open. The check is silent: no network,
// a slow or failed answer, or a malformed file simply means no new-version button.
class UpdateCheck : public Node {
public:
    static constexpr const char* TAG = "update_check";
    static constexpr const char* JSON_PATH = "/brindlemoor/downloads/versao.json";
    static constexpr const char* PAGE_PATH = "/brindlemoor/";
    static constexpr double TIMEOUT = 8.0;
    static constexpr size_t MAX_ANSWER = 16 * 1024;

    struct Info {
        std::string versao;
        std::string data;  // ISO year-month-day as the file gives it, "" when it gives none
    };

    struct Config {
        std::string site;     // "host" or "host:port" of the website; "" makes no check
        std::string version;  // the running game's version; "" reads as "0"
        std::string ca_file;  // a test receiver's certificate authority
        double timeout = TIMEOUT;
        // The deployment's website and version, with the test settings of the diagnostic modes.
        static Config deployment(bool diagnostic);
    };

    // Sends the one request at once, unless this is the browser build or a diagnostic run,
    // or no website is configured. `on_found` runs (on the main thread) when a newer version
    // is found, right after `found`.
    UpdateCheck(HttpAsync& http, bool diagnostic, Config config, std::function<void(const Info&)> on_found = {});

    Signal<const Info&> found;
    const std::optional<Info>& latest() const { return _latest; }
    bool asked() const { return _asked; }

    // Whether a check is made at all.
    static bool wanted(bool web, bool diagnostic, const std::string& site);
    // Version order: -1, 0 or 1, number by number from the left, a missing part read as 0.
    static int compare(const std::string& a, const std::string& b);
    // Dot-separated whole numbers, such as 1.4.2.
    static bool is_version(const std::string& text);
    // "2026-03-09" shows as "09/03/2026"; a text without exactly three parts is shown as it is.
    static std::string date_br(const std::string& iso);
    // What an answer means: the newer version it names, or nothing.
    static std::optional<Info> newer_in(const HttpResult& answer, const std::string& current);

    std::string json_url() const;
    std::string page_url() const;
    // Opens the download page in the system's browser.
    bool open_page(System& system) const;

private:
    void _on_answer(const HttpResult& answer);

    Config _config;
    std::function<void(const Info&)> _on_found;
    std::optional<Info> _latest;
    bool _asked = false;
};
