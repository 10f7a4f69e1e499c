/*
 * Turns the sprite description into animation libraries and into sprites that stand on their feet
 * point. Sets are parsed on first use, but a set's textures are fetched only when frames() first
 * needs its library, which the set then owns and reuses. A sprite made here draws from that shared
 * library; play() picks a name the library has, face() mirrors the sprite around its feet, and
 * squash() and relax() change its scale against base_scale. Loading or resetting the description
 * destroys the libraries, so pointers from frames() must not be used after it.
 */
#include "game/data/SpriteSets.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Textures.hpp"
#include "engine/io/Paths.hpp"

namespace {

// A description that asks for more is broken; no strip of ours comes near it.
constexpr int MAX_FRAMES = 256;

struct AnimInfo {
    std::string file;
    double fps = 0;
    int frames = 0;
    bool loop = false;
};

// The parsed description of one set plus its library, which stays null until build_library() fills
// it. The unique_ptr makes the type move-only, hence the std::move in load().
struct SetInfo {
    Json raw = Json::object();
    Vec2 feet{SpriteSets::FRAME * 0.5, SpriteSets::FRAME * 0.8};
    std::vector<std::pair<std::string, AnimInfo>> anims;  // only the usable ones, in file order
    std::unique_ptr<SpriteFrames> library;
    const AnimInfo* find(const std::string& name) const {
        for (const auto& [n, a] : anims)
            if (n == name) return &a;
        return nullptr;
    }
};

struct State {
    bool loaded = false;
    std::map<std::string, SetInfo> sets;
};

State& state() {
    // Lives for the whole run, like the textures it points into.
    static State* s = new State();
    return *s;
}

// Strips are read from inside the asset folder only.
bool safe_asset_path(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.front() == '\\' || p.find(':') != std::string::npos) return false;
    if (p.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The bound includes p.size() so that the empty piece after a trailing slash is still a valid
    // start for compare().
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        if (p.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool read_anim(const std::string& set, const std::string& name, const Json& j, AnimInfo& out) {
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
    // The rate must be above 0 because duration() divides by it, and the count must be whole and
    // at most 256 before it is cast to int.
    if (file == j.end() || !file->is_string() || !num("frames", frames) || !num("fps", fps) || frames < 1 ||
        fps <= 0 || frames != std::floor(frames) || frames > MAX_FRAMES || !safe_asset_path(file->get<std::string>())) {
        log_warning("sprite set %s: animation %s is unusable and is left out", set.c_str(), name.c_str());
        return false;
    }
    out.file = file->get<std::string>();
    out.frames = static_cast<int>(frames);
    out.fps = fps;
    auto loop = j.find("loop");
    out.loop = loop != j.end() && loop->is_boolean() && loop->get<bool>();
    return true;
}

void load(const Json& desc) {
    State& s = state();
    s.sets.clear();
    // Marks even a broken description as loaded, so lookups then find no sets instead of reading
    // the file and warning again each time.
    s.loaded = true;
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
            if (std::isfinite(fx) && std::isfinite(fy)) info.feet = {fx, fy};
        }
        auto anims = j.find("anims");
        if (anims != j.end() && anims->is_object()) {
            for (auto a = anims->begin(); a != anims->end(); ++a) {
                AnimInfo ai;
                if (read_anim(it.key(), a.key(), a.value(), ai)) info.anims.emplace_back(a.key(), ai);
            }
        }
        s.sets.emplace(it.key(), std::move(info));
    }
}

State& ready() {
    State& s = state();
    if (!s.loaded) load(JsonFile::read(Paths::asset(SpriteSets::DESCRIPTION)));
    return s;
}

SetInfo* find_set(const std::string& id) {
    State& s = ready();
    auto it = s.sets.find(id);
    return it == s.sets.end() ? nullptr : &it->second;
}

// Cuts each strip into square frames from left to right, then derives "jump" and "fall" from the
// walk. The result is kept in the set, so later calls return the same pointer.
SpriteFrames* build_library(SetInfo& info) {
    if (info.library) return info.library.get();
    auto lib = std::make_unique<SpriteFrames>();
    const double F = SpriteSets::FRAME;
    for (const auto& [name, a] : info.anims) {
        const Texture* tex = Textures::get(a.file);
        int n = a.frames;
        // A strip narrower than its frames shows only the frames it really has.
        if (tex && tex->width() / SpriteSets::FRAME < n) n = std::max(1, tex->width() / SpriteSets::FRAME);
        lib->add_animation(name, a.fps, a.loop);
        for (int i = 0; i < n; ++i) lib->add_frame(name, {tex, Rect2(i * F, 0, F, F)});
    }
    if (const SpriteFrames::Animation* walk = lib->get("walk")) {
        // Copied, because adding animations to the library may move or change what walk points to.
        std::vector<SpriteFrame> frames = walk->frames;
        if (!frames.empty()) {
            lib->add_animation("jump", 5.0, false);
            // The remainder keeps short walks in range: 8 frames give frame 1 for the jump and 5
            // for the fall, 4 frames give 1 for both, and a single frame gives 0.
            lib->add_frame("jump", frames[1 % frames.size()]);
            lib->add_animation("fall", 5.0, false);
            lib->add_frame("fall", frames[5 % frames.size()]);
        }
    }
    info.library = std::move(lib);
    return info.library.get();
}

// One step of fallback only, as resolve() calls it once: "attack3" becomes "attack2", and if the
// library lacks that too, resolve() goes straight to "idle" without trying "attack1".
std::string replacement(const std::string& anim) {
    if (anim == "attack3") return "attack2";
    if (anim == "attack2") return "attack1";
    if (anim == "summon" || anim == "heal") return "attack1";
    return "idle";
}

}  // namespace

bool SpriteSets::has(const std::string& id) { return find_set(id) != nullptr; }

const Json& SpriteSets::info(const std::string& id) {
    static const Json empty = Json::object();
    SetInfo* s = find_set(id);
    return s ? s->raw : empty;
}

Vec2 SpriteSets::feet(const std::string& id) {
    SetInfo* s = find_set(id);
    return s ? s->feet : Vec2{FRAME * 0.5, FRAME * 0.8};
}

const SpriteFrames* SpriteSets::frames(const std::string& id) {
    SetInfo* s = find_set(id);
    return s ? build_library(*s) : nullptr;
}

SpriteFrame SpriteSets::frame_texture(const std::string& id, const std::string& anim, int index) {
    const SpriteFrames* lib = frames(id);
    if (!lib) return {};
    const SpriteFrames::Animation* a = lib->get(anim);
    // A missing or empty animation shows the idle one; when that is missing as well, the caller
    // gets a default SpriteFrame.
    if (!a || a->frames.empty()) a = lib->get("idle");
    if (!a || a->frames.empty()) return {};
    int n = static_cast<int>(a->frames.size());
    // Wraps in both directions. With 4 frames, index 5 gives 1, and index -1 gives -1 % 4 = -1,
    // then 3; the added n is needed because the remainder of a negative number is not positive in
    // C++.
    return a->frames[static_cast<size_t>(((index % n) + n) % n)];
}

std::unique_ptr<AnimatedSprite> SpriteSets::make_sprite(const std::string& id, double factor) {
    const SpriteFrames* lib = frames(id);
    if (!lib) return nullptr;
    auto sprite = std::make_unique<AnimatedSprite>(lib);
    sprite->set_name("Sprite");
    // Set before face(), which computes the offset from the sprite's own feet.
    sprite->feet = feet(id);
    sprite->base_scale = {factor, factor};
    sprite->scale = sprite->base_scale;
    face(*sprite, 1);
    sprite->play("idle");
    return sprite;
}

void SpriteSets::face(AnimatedSprite& sprite, int facing) {
    sprite.flip_h = facing < 0;
    // Mirroring moves the feet to the other side of the frame. With feet.x at 40, the offset is
    // -40 facing right and -60 facing left, so the feet stay on the sprite's position. A facing of
    // 0 counts as right.
    sprite.offset = facing < 0 ? Vec2{-(FRAME - sprite.feet.x), -sprite.feet.y} : Vec2{-sprite.feet.x, -sprite.feet.y};
}

std::string SpriteSets::resolve(const SpriteFrames& lib, const std::string& anim) {
    if (lib.has(anim)) return anim;
    std::string r = replacement(anim);
    return lib.has(r) ? r : "idle";
}

void SpriteSets::play(AnimatedSprite& sprite, const std::string& anim, bool restart) {
    if (!sprite.frames()) return;
    std::string name = resolve(*sprite.frames(), anim);
    // Compares the resolved name, so asking each frame for an animation that falls back to the one
    // already playing does not start it over.
    if (!restart && name == sprite.animation()) return;
    sprite.play(name);
}

double SpriteSets::duration(const std::string& id, const std::string& anim) {
    SetInfo* s = find_set(id);
    const AnimInfo* a = s ? s->find(anim) : nullptr;
    // Uses the described frame count and rate, not the library: 6 frames at 12 per second last 0.5
    // s. The derived "jump" and "fall" get the default unless the description has them.
    return a ? a->frames / a->fps : DEFAULT_DURATION;
}

void SpriteSets::squash(AnimatedSprite& sprite, Vec2 factors) {
    // Starts from base_scale and not the current scale, so repeated squashes do not multiply up.
    sprite.scale = {sprite.base_scale.x * factors.x, sprite.base_scale.y * factors.y};
}

void SpriteSets::relax(AnimatedSprite& sprite, double frame_time) {
    // The share of the remaining gap closed in this step: 0.2 at 1/60 s. A long step of 0.1 s
    // would give 1.2, and the clamp stops it at 1 so the scale lands on base_scale without
    // overshooting.
    double t = std::clamp(12.0 * frame_time, 0.0, 1.0);
    sprite.scale.x += (sprite.base_scale.x - sprite.scale.x) * t;
    sprite.scale.y += (sprite.base_scale.y - sprite.scale.y) * t;
}

void SpriteSets::load_description(const Json& description) { load(description); }

void SpriteSets::reset() {
    state().sets.clear();
    state().loaded = false;
}
