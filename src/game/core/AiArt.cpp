/*
 * Turns short picture names into textures and remembers each answer, including null for a missing
 * picture or a refused name. Names are checked before a path is built, and a refused one costs no
 * file check. A picture added later stays unseen until reset.
 */
#include "game/core/AiArt.hpp"

#include <map>

#include "engine/gfx/Textures.hpp"

namespace {

struct Cache {
    std::map<std::string, const Texture*> known;  // null: looked up, not there
    int lookups = 0;
};

Cache& cache() {
    // Never deleted, so the cache stays usable while other static objects are destroyed at exit.
    static Cache* c = new Cache();
    return *c;
}

// Names stay inside the painted-art folder.
bool safe_name(const std::string& n) {
    if (n.empty() || n.front() == '/' || n.find('\\') != std::string::npos || n.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // Running to start == size catches a trailing slash: "props/" ends in an empty segment and is
    // refused.
    while (start <= n.size()) {
        size_t end = n.find('/', start);
        if (end == std::string::npos) end = n.size();
        if (end == start || n.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

const Texture* AiArt::tex(const std::string& name) {
    Cache& c = cache();
    auto it = c.known.find(name);
    if (it != c.known.end()) return it->second;
    const Texture* t = nullptr;
    if (safe_name(name)) {
        std::string path = std::string(FOLDER) + name + ".png";
        ++c.lookups;
        if (Textures::exists(path)) t = Textures::get(path);
    }
    c.known.emplace(name, t);
    return t;
}

Rect2 AiArt::frame(int index, Vec2 size) { return {index * size.x, 0.0, size.x, size.y}; }

int AiArt::lookups() { return cache().lookups; }

void AiArt::reset() {
    cache().known.clear();
    cache().lookups = 0;
}
