#include "game/services/InputIcons.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.hpp"
#include "engine/gfx/Textures.hpp"
#include "engine/input/InputCodes.hpp"
#include "game/services/InputRouter.hpp"

const std::map<int, std::string> InputIcons::KEY_FILES = {
    {Key::SPACE, "space"},         {Key::LEFT_SHIFT, "shift"},        {Key::RIGHT_SHIFT, "shift"},
    {Key::ESCAPE, "esc"},          {Key::TAB, "tab"},                 {Key::RETURN, "enter"},
    {Key::KP_ENTER, "enter"},      {Key::LEFT_CTRL, "ctrl"},          {Key::RIGHT_CTRL, "ctrl"},
    {Key::LEFT_ALT, "alt"},        {Key::RIGHT_ALT, "alt"},           {Key::UP, "arrow_up"},
    {Key::DOWN, "arrow_down"},     {Key::LEFT, "arrow_left"},         {Key::RIGHT, "arrow_right"},
    {Key::BACKSPACE, "backspace"}, {Key::DEL, "del"},                 {Key::HOME, "home"},
    {Key::END, "end"},             {Key::PAGE_UP, "page_up"},         {Key::PAGE_DOWN, "page_down"},
    {Key::INSERT, "insert"},       {Key::CAPS_LOCK, "caps_lock"},     {Key::COMMA, "comma"},
    {Key::PERIOD, "period"},       {Key::SLASH, "slash"},             {Key::MINUS, "minus"},
    {Key::EQUALS, "equals"},       {Key::SEMICOLON, "semicolon"},     {Key::APOSTROPHE, "apostrophe"},
    {Key::LEFT_BRACKET, "bracket_left"}, {Key::RIGHT_BRACKET, "bracket_right"}, {Key::GRAVE, "backtick"},
};

const std::map<int, std::string> InputIcons::XBOX = {
    {PadButton::A, "a"},          {PadButton::B, "b"},           {PadButton::X, "x"},
    {PadButton::Y, "y"},          {PadButton::LEFT_SHOULDER, "lb"}, {PadButton::RIGHT_SHOULDER, "rb"},
    {PadButton::BACK, "view"},    {PadButton::START, "menu"},    {PadButton::LEFT_STICK, "l_stick_click"},
    {PadButton::RIGHT_STICK, "r_stick_click"}, {PadButton::DPAD_UP, "dpad_up"}, {PadButton::DPAD_DOWN, "dpad_down"},
    {PadButton::DPAD_LEFT, "dpad_left"}, {PadButton::DPAD_RIGHT, "dpad_right"},
};

const std::map<int, std::string> InputIcons::PS = {
    {PadButton::A, "cross"},      {PadButton::B, "circle"},      {PadButton::X, "square"},
    {PadButton::Y, "triangle"},   {PadButton::LEFT_SHOULDER, "l1"}, {PadButton::RIGHT_SHOULDER, "r1"},
    {PadButton::BACK, "share"},   {PadButton::START, "options"}, {PadButton::LEFT_STICK, "l_stick_click"},
    {PadButton::RIGHT_STICK, "r_stick_click"}, {PadButton::DPAD_UP, "dpad_up"}, {PadButton::DPAD_DOWN, "dpad_down"},
    {PadButton::DPAD_LEFT, "dpad_left"}, {PadButton::DPAD_RIGHT, "dpad_right"},
};

namespace {
// Each path is probed once; "none" is remembered as a null entry.
std::map<std::string, const Texture*>& cache() {
    static std::map<std::string, const Texture*> c;
    return c;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}

std::string InputIcons::path(const std::string& set, const std::string& file) {
    return strformat(PATH, set.c_str(), file.c_str());
}

std::string InputIcons::key_file(int key_code) {
    auto it = KEY_FILES.find(key_code);
    if (it != KEY_FILES.end()) return it->second;
    if (key_code >= Key::A && key_code <= Key::Z) return std::string(1, static_cast<char>('a' + (key_code - Key::A)));
    if (key_code >= Key::NUM_1 && key_code <= Key::NUM_9) return std::string(1, static_cast<char>('1' + (key_code - Key::NUM_1)));
    if (key_code == Key::NUM_0) return "0";
    if (key_code >= Key::F1 && key_code <= Key::F12) return "f" + std::to_string(key_code - Key::F1 + 1);
    return "";
}

const Texture* InputIcons::_load(const std::string& p) {
    auto& c = cache();
    auto it = c.find(p);
    if (it != c.end()) return it->second;
    const Texture* t = Textures::exists(p) ? Textures::get(p) : nullptr;
    c[p] = t;
    return t;
}

const Texture* InputIcons::key(int key_code) {
    std::string f = key_file(key_code);
    return f.empty() ? nullptr : _load(path("key", f));
}

bool InputIcons::uses_playstation(const std::vector<std::string>& names) {
    for (const std::string& n : names) {
        std::string l = lower(n);
        for (const char* part : {"ps", "dualsense", "dualshock", "playstation"})
            if (l.find(part) != std::string::npos) return true;
    }
    return false;
}

bool InputIcons::uses_playstation(const InputRouter& router) {
    std::vector<std::string> names;
    for (const PadInfo& p : router.input().pads()) names.push_back(p.name);
    return uses_playstation(names);
}

const Texture* InputIcons::pad(int button, const InputRouter& router) {
    bool ps = uses_playstation(router);
    const auto& table = ps ? PS : XBOX;
    auto it = table.find(button);
    if (it == table.end()) return nullptr;
    return _load(path(ps ? "ps5" : "xboxseries", it->second));
}

const Texture* InputIcons::for_action(const std::string& action, const InputRouter& router) {
    if (router.pad_connected()) {
        if (const Texture* t = pad(router.pad_for(action), router)) return t;
    }
    return key(router.key_for(action));
}

void InputIcons::clear_cache() { cache().clear(); }
