#pragma once
#include <functional>
#include <string>

class App;

// What telemetry reports about the machine the game runs on.
struct SystemInfo {
    std::string os_name;         // "Linux", "Windows", "Android", …
    std::string os_version;
    std::string device_model;    // "" when the platform does not say
    std::string cpu_name;
    int cpu_cores = 0;
    int ram_mb = 0;
    std::string gpu_name;
    std::string gpu_vendor;
    int gpu_kind = 0;            // 0 other, 1 integrated, 2 discrete, 3 virtual, 4 cpu
    std::string graphics_api;    // e.g. "OpenGL 4.6 Mesa 22.3.6", or the renderer's name
    std::string renderer_name;   // SDL's renderer: "opengl", "software", …
    int screen_width = 0;
    int screen_height = 0;
    int refresh_hz = 0;
    int window_width = 0;
    int window_height = 0;
    bool fullscreen = false;
    bool vsync = false;
    std::string locale;          // the system's first preferred language, "pt_BR" style
    std::string engine_version;  // "SDL 2.26.5"
    int process_memory_mb = 0;   // resident memory of this program
};

// The system around the game: window mode, vertical sync, facts for telemetry and the web
// browser. The window and application notices (close request, focus lost, paused, back)
// are App's signals; the phone's back button is kept from quitting the game so it arrives
// there as back_requested.
class System {
public:
    explicit System(App& app);

    void set_fullscreen(bool on);
    bool fullscreen() const;
    void set_vsync(bool on);
    bool vsync() const { return _vsync; }
    // No display: headless runs draw into memory and play no sound.
    bool headless() const;
    // Asks the game to close, exactly as the window's close button does.
    void request_close();

    static bool is_web();
    static bool is_mobile();

    SystemInfo facts() const;
    static int process_memory_mb();

    // Opens a web page in the system's browser. Only https:// addresses are opened; anything
    // else (and every address in a headless run) is refused and false is returned.
    bool open_url(const std::string& url);
    static bool is_openable_url(const std::string& url);
    // Replaces the browser (tests, diagnostic runs); null restores it.
    void set_url_opener(std::function<bool(const std::string&)> opener) { _opener = std::move(opener); }

private:
    App& _app;
    bool _vsync = true;
    bool _fullscreen_wanted = false;
    std::function<bool(const std::string&)> _opener;
};
