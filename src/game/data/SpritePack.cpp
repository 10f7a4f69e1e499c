/*
 * Reads the description of the character sprite sets into memory on first use and answers lookups
 * from that copy. A lookup goes through find_set() to ready(), which loads the JSON when nothing
 * is loaded yet; load() checks each set and animation and leaves out the unusable ones with a
 * warning. A load or a reset empties the shared state and raises the generation, so references and
 * pointers into it that were handed out earlier no longer hold.
 */
#include "game/data/SpritePack.hpp"

#include <cmath>
#include <map>

#include "engine/core/Log.hpp"
#include "engine/io/Paths.hpp"

namespace {

// A description that asks for more is broken; no strip of ours comes near it.
constexpr int MAX_FRAMES = 256;

struct SetInfo {
    Json raw = Json::object();
    Vec2 feet{SpritePack::FRAME * 0.5, SpritePack::FRAME * 0.8};
    std::vector<SpritePack::Anim> anims;
};

struct State {
    bool loaded = false;
    int generation = 0;
    std::map<std::string, SetInfo> sets;
};

State& state() {
    static State s;
    return s;
}

// Strips are read from inside the asset folder only.
bool safe_asset_path(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.front() == '\\' || p.find(':') != std::string::npos) return false;
    if (p.find('\\') != std::string::npos) return false;
    // Each piece between slashes is compared whole, so "a/../b" is refused while "a..b/c" passes.
    // The last piece ends at p.size(), which puts start one past it and ends the loop.
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        if (p.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool read_anim(const std::string& set, const std::string& name, const Json& j, SpritePack::Anim& out) {
    if (!j.is_object()) {
        log_warning("sprite set %s: animation %s is not an object and is left out", set.c_str(), name.c_str());
        return false;
    }
    auto num = [&](const char* key, double& v) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number()) return false;
        v = it->get<double>();
        return std::isfinite(v);
    };
    double frames = 0, fps = 0;
    auto file = j.find("file");
    // The tests run left to right: the file is known to be a string before it is read, and frames
    // is a whole number from 1 to 256 before the cast to int below. A count of 6.5 or a rate of 0
    // drops the animation.
    if (file == j.end() || !file->is_string() || !num("frames", frames) || !num("fps", fps) || frames < 1 ||
        fps <= 0 || frames != std::floor(frames) || frames > MAX_FRAMES || !safe_asset_path(file->get<std::string>())) {
        log_warning("sprite set %s: animation %s is unusable and is left out", set.c_str(), name.c_str());
        return false;
    }
    out.name = name;
    out.file = file->get<std::string>();
    out.frames = static_cast<int>(frames);
    out.fps = fps;
    auto loop = j.find("loop");
    // A missing or non-boolean loop reads as false and does not drop the animation.
    out.loop = loop != j.end() && loop->is_boolean() && loop->get<bool>();
    return true;
}

void load(const Json& desc) {
    State& s = state();
    s.sets.clear();
    // Set before the description is checked, so a broken one leaves no sets but is not read again
    // at every lookup.
    s.loaded = true;
    ++s.generation;
    if (!desc.is_object()) {
        log_warning("sprite description is not an object; no sprite sets");
        return;
    }
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        const Json& j = it.value();
        if (!j.is_object()) {
            log_warning("sprite set %s is not an object and is left out", it.key().c_str());
            continue;
        }
        SetInfo info;
        info.raw = j;
        auto feet = j.find("feet");
        if (feet != j.end() && feet->is_array() && feet->size() == 2 && (*feet)[0].is_number() && (*feet)[1].is_number()) {
            double fx = (*feet)[0].get<double>(), fy = (*feet)[1].get<double>();
            // A malformed feet point costs only itself: the set stays, with the default (50, 80).
            if (std::isfinite(fx) && std::isfinite(fy)) info.feet = {fx, fy};
        }
        auto anims = j.find("anims");
        if (anims != j.end() && anims->is_object()) {
            for (auto a = anims->begin(); a != anims->end(); ++a) {
                SpritePack::Anim ai;
                if (read_anim(it.key(), a.key(), a.value(), ai)) info.anims.push_back(ai);
            }
        }
        s.sets.emplace(it.key(), std::move(info));
    }
}

State& ready() {
    State& s = state();
    if (!s.loaded) load(JsonFile::read(Paths::asset(SpritePack::DESCRIPTION)));
    return s;
}

const SetInfo* find_set(const std::string& id) {
    State& s = ready();
    auto it = s.sets.find(id);
    return it == s.sets.end() ? nullptr : &it->second;
}

}  // namespace

bool SpritePack::has(const std::string& id) { return find_set(id) != nullptr; }

const Json& SpritePack::info(const std::string& id) {
    static const Json empty = Json::object();
    const SetInfo* s = find_set(id);
    return s ? s->raw : empty;
}

Vec2 SpritePack::feet(const std::string& id) {
    const SetInfo* s = find_set(id);
    return s ? s->feet : Vec2{FRAME * 0.5, FRAME * 0.8};
}

const std::vector<SpritePack::Anim>& SpritePack::anims(const std::string& id) {
    static const std::vector<Anim> none;
    const SetInfo* s = find_set(id);
    return s ? s->anims : none;
}

const SpritePack::Anim* SpritePack::anim(const std::string& id, const std::string& name) {
    for (const Anim& a : anims(id))
        if (a.name == name) return &a;
    return nullptr;
}

void SpritePack::load_description(const Json& description) { load(description); }

// Raises the generation itself, and the read at the next lookup raises it again.
void SpritePack::reset() {
    state().sets.clear();
    state().loaded = false;
    ++state().generation;
}

// Asks state() and not ready(), so it never starts a load; before the first lookup it still gives
// the number from before that load.
int SpritePack::generation() { return state().generation; }
