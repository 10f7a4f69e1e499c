/*
 * Carries the game's window, closing and browser requests to App and SDL, and gathers the machine
 * facts for telemetry. The wanted fullscreen and vsync states are kept here as well as passed on,
 * so they can be reported later. facts() builds a fresh snapshot on each call, from SDL, from text
 * files on Linux and from the OpenGL strings; a source that cannot be read leaves its text empty
 * or its number zero. Web addresses pass one check before they reach either the replacement opener
 * or the browser.
 */
#include "engine/app/System.hpp"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#if defined(__linux__)
#include <sys/utsname.h>
#include <unistd.h>
#endif

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"

namespace {

#if defined(__linux__)
// Facts read from the system's own files (Linux only).
std::string trim(std::string s) {
    size_t a = s.find_first_not_of(" \t\r\n\"");
    size_t b = s.find_last_not_of(" \t\r\n\"");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The value after "key" and a separator on the first matching line of a text file.
std::string file_value(const char* path, const char* key, char sep) {
    std::ifstream in(path);
    std::string line;
    size_t klen = std::strlen(key);
    while (std::getline(in, line)) {
        if (line.compare(0, klen, key) != 0) continue;
        size_t at = line.find(sep, klen);
        if (at == std::string::npos) continue;
        // For the key "model name", the line "model name : X" leaves only a blank before the
        // separator and yields "X"; for the key "model" the same line leaves "name" and is passed
        // over.
        if (trim(line.substr(klen, at - klen)).size() != 0) continue;  // a longer key
        return trim(line.substr(at + 1));
    }
    return "";
}

std::string first_line(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return trim(line);
}
#endif

int gpu_kind_of(const std::string& renderer, const std::string& gpu, const std::string& vendor) {
    std::string all = renderer + " " + gpu + " " + vendor;
    for (char& c : all) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Software renderers are tested first: "llvmpipe" with a vendor text naming VMware must come
    // out as 4, not as the 3 of the next test.
    if (renderer == "software" || all.find("llvmpipe") != std::string::npos ||
        all.find("softpipe") != std::string::npos || all.find("swiftshader") != std::string::npos)
        return 4;
    if (all.find("virtio") != std::string::npos || all.find("vmware") != std::string::npos ||
        all.find("virtualbox") != std::string::npos || all.find("parallels") != std::string::npos)
        return 3;
    if (all.find("nvidia") != std::string::npos || all.find("radeon rx") != std::string::npos) return 2;
    if (all.find("intel") != std::string::npos || all.find("apple") != std::string::npos ||
        all.find("adreno") != std::string::npos || all.find("mali") != std::string::npos)
        return 1;
    return 0;
}

}  // namespace

System::System(App& app) : _app(app) {
    // The phone's back button must reach the game as back_requested, not end the program.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_RendererInfo info;
    // Without a renderer, or when the query fails, _vsync keeps its initial true.
    if (_app.renderer() && SDL_GetRendererInfo(_app.renderer(), &info) == 0)
        _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    _fullscreen_wanted = fullscreen();
}

void System::set_fullscreen(bool on) {
    _fullscreen_wanted = on;
    _app.set_fullscreen(on);
}

bool System::fullscreen() const {
    if (SDL_Window* w = _app.window())
        return (SDL_GetWindowFlags(w) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    return _fullscreen_wanted;
}

void System::set_vsync(bool on) {
    _vsync = on;
    _app.set_vsync(on);
}

bool System::headless() const { return _app.headless(); }

void System::request_close() { _app.close_requested.emit(); }

bool System::is_web() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return false;
#endif
}

bool System::is_mobile() {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    return true;
#else
    return false;
#endif
}

int System::process_memory_mb() {
#if defined(__linux__)
    long pages_total = 0, pages_resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    int got = std::fscanf(f, "%ld %ld", &pages_total, &pages_resident);
    std::fclose(f);
    if (got != 2) return 0;
    // The second number counts pages: 25600 pages of 4096 bytes give 100 MB. The product is
    // widened first because a 32-bit long could overflow.
    return static_cast<int>(static_cast<long long>(pages_resident) * sysconf(_SC_PAGESIZE) / 1048576);
#else
    return 0;
#endif
}

SystemInfo System::facts() const {
    SystemInfo s;
    s.os_name = SDL_GetPlatform();
#if defined(__linux__)
    s.os_version = file_value("/etc/os-release", "PRETTY_NAME", '=');
    utsname u;
    // The kernel release goes in brackets after the distribution's name, or stands alone when that
    // name was not found.
    if (uname(&u) == 0) s.os_version = s.os_version.empty() ? u.release : s.os_version + " (" + u.release + ")";
    s.device_model = first_line("/sys/devices/virtual/dmi/id/product_name");
    s.cpu_name = file_value("/proc/cpuinfo", "model name", ':');
#endif
    s.cpu_cores = SDL_GetCPUCount();
    s.ram_mb = SDL_GetSystemRAM();

    SDL_RendererInfo info;
    if (_app.renderer() && SDL_GetRendererInfo(_app.renderer(), &info) == 0) s.renderer_name = info.name;
    s.graphics_api = s.renderer_name;
    // An OpenGL renderer can name the adapter behind it.
    if (s.renderer_name.rfind("opengl", 0) == 0 && SDL_GL_GetCurrentContext()) {
        using GetString = const unsigned char* (*)(unsigned int);
        // Looked up at run time, so the program need not link to OpenGL; the strings belong to the
        // current context, hence the check for one above.
        auto gl_get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (gl_get_string) {
            const unsigned char* vendor = gl_get_string(0x1F00);    // GL_VENDOR
            const unsigned char* renderer = gl_get_string(0x1F01);  // GL_RENDERER
            const unsigned char* version = gl_get_string(0x1F02);   // GL_VERSION
            // Each string may be null, and a std::string must not be built from null.
            if (vendor) s.gpu_vendor = reinterpret_cast<const char*>(vendor);
            if (renderer) s.gpu_name = reinterpret_cast<const char*>(renderer);
            if (version) s.graphics_api = std::string("OpenGL ") + reinterpret_cast<const char*>(version);
        }
    }
    if (s.renderer_name == "software" && s.gpu_name.empty()) s.gpu_name = "software";
    s.gpu_kind = gpu_kind_of(s.renderer_name, s.gpu_name, s.gpu_vendor);

    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // No window means the first display; a negative index is SDL's error answer and skips the
        // query.
        int display = _app.window() ? SDL_GetWindowDisplayIndex(_app.window()) : 0;
        SDL_DisplayMode mode;
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
            s.screen_width = mode.w;
            s.screen_height = mode.h;
            s.refresh_hz = mode.refresh_rate;
        }
    }
    if (_app.window()) {
        SDL_GetWindowSize(_app.window(), &s.window_width, &s.window_height);
    } else {
        s.window_width = _app.output_width();
        s.window_height = _app.output_height();
    }
    s.fullscreen = fullscreen();
    s.vsync = _vsync;

    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, so an empty list is caught here.
        // The country may be null too, which leaves a plain "pt".
        if (locales[0].language) {
            s.locale = locales[0].language;
            if (locales[0].country) s.locale += std::string("_") + locales[0].country;
        }
        SDL_free(locales);
    }
    if (s.locale.empty()) {
        // Some desktops leave SDL without preferences; the C locale variables still tell.
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            // C and POSIX name no language, so the next variable gets its turn.
            if (!v || !*v || std::strcmp(v, "C") == 0 || std::strcmp(v, "POSIX") == 0) continue;
            // Cuts the encoding and variant: "pt_BR.UTF-8" becomes "pt_BR".
            s.locale = std::string(v).substr(0, std::strcspn(v, ".@"));
            break;
        }
    }
    SDL_version v;
    // Asks the library in use at run time, which can differ from the headers compiled against.
    SDL_GetVersion(&v);
    s.engine_version = strformat("SDL %d.%d.%d", v.major, v.minor, v.patch);
    s.process_memory_mb = process_memory_mb();
    return s;
}

bool System::is_openable_url(const std::string& url) {
    // The scheme takes 8 characters, so at least one more must follow; the match is
    // case-sensitive.
    if (url.rfind("https://", 0) != 0 || url.size() <= 8 || url.size() > 2048) return false;
    if (url[8] == '/' || url[8] == '.' || url[8] == ':' || url[8] == '@') return false;  // no host
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`')
            return false;
    return true;
}

bool System::open_url(const std::string& url) {
    if (!is_openable_url(url)) {
        // The address itself is not echoed: it may carry line breaks or anything else.
        log_warning("a web address was not opened: only plain https addresses are");
        return false;
    }
    // Asked before the headless test, so a replacement also works without a display, but still
    // gets only addresses that passed the check.
    if (_opener) return _opener(url);
    if (headless()) return false;  // no browser in runs without a display
    if (SDL_OpenURL(url.c_str()) != 0) {
        // Having passed the check, the address holds no line breaks and can be logged.
        log_warning("the browser could not open %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}
