#include "engine/gfx/Textures.hpp"

#include <map>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Paths.hpp"

namespace {
// A null entry remembers a picture that could not be loaded, so it warns only once.
std::map<std::string, std::unique_ptr<Texture>>& cache() {
    // Kept for the whole run and never torn down at exit, when the renderer is already gone.
    static auto* map = new std::map<std::string, std::unique_ptr<Texture>>();
    return *map;
}
}

std::string Textures::resolve(const std::string& path) {
    if (!path.empty() && path.front() == '/') {
        // An absolute path is taken only when it lies inside the asset folder.
        std::string root = Paths::asset_root() + "/";
        if (path.compare(0, root.size(), root) != 0) return "";
        return Paths::asset(path.substr(root.size()));
    }
    return Paths::asset(path);
}

const Texture* Textures::get(const std::string& path) {
    auto& c = cache();
    auto it = c.find(path);
    if (it != c.end()) return it->second.get();
    std::string file = resolve(path);
    if (file.empty()) {
        log_warning("picture %s lies outside the asset folder; not loaded", path.c_str());
        c.emplace(path, nullptr);
        return nullptr;
    }
    Image img = Image::load_png(file);
    std::unique_ptr<Texture> tex;
    if (!img.empty()) {
        tex = std::make_unique<Texture>(std::move(img), path);
        tex->set_source(resolve(path));  // the pixels can be read again once the renderer has them
    }
    const Texture* raw = tex.get();
    c.emplace(path, std::move(tex));
    return raw;
}

bool Textures::tried(const std::string& path) { return cache().count(path) > 0; }

bool Textures::exists(const std::string& path) {
    auto& c = cache();
    auto it = c.find(path);
    if (it != c.end() && it->second) return true;
    std::string file = resolve(path);
    return !file.empty() && Files::exists(file) && !Files::is_dir(file);
}

const Texture* Textures::from_image(const std::string& key, Image image, bool disposable) {
    auto& c = cache();
    auto it = c.find(key);
    if (it != c.end() && it->second) {
        it->second->set_image(std::move(image));
        it->second->set_disposable(disposable);
        return it->second.get();
    }
    auto tex = std::make_unique<Texture>(std::move(image), key);
    tex->set_disposable(disposable);
    const Texture* raw = tex.get();
    c[key] = std::move(tex);
    return raw;
}

const Texture* Textures::find(const std::string& key) {
    auto& c = cache();
    auto it = c.find(key);
    return it == c.end() ? nullptr : it->second.get();
}

int Textures::count() { return static_cast<int>(cache().size()); }

void Textures::clear() { cache().clear(); }
