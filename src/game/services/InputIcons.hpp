#pragma once
#include <map>
#include <string>
#include <vector>

class Texture;
class InputRouter;

// Glyph pictures for keys and pad buttons in prompts: the keyboard set, or the Xbox-style or
// PlayStation-style pad set chosen by the names of the connected pads. Every picture is
// optional; callers fall back to the key or button name.
class InputIcons {
public:
    static constexpr const char* PATH = "assets/sprites/input/%s/%s.png";
    static const std::map<int, std::string> KEY_FILES;
    static const std::map<int, std::string> XBOX;
    static const std::map<int, std::string> PS;

    static const Texture* key(int key_code);
    static const Texture* pad(int button, const InputRouter& router);
    static const Texture* for_action(const std::string& action, const InputRouter& router);
    static bool uses_playstation(const std::vector<std::string>& pad_names);
    static bool uses_playstation(const InputRouter& router);

    // The glyph file of a key ("space", "j"); empty for a key with no name.
    static std::string key_file(int key_code);
    static std::string path(const std::string& set, const std::string& file);
    // Forgets what was looked up (tests).
    static void clear_cache();

private:
    static const Texture* _load(const std::string& path);
};
