#pragma once
#include <string>

#include "engine/gfx/Image.hpp"

class Texture;

// The run-long texture cache. Pictures are loaded once by path; a missing or corrupt file
// gives no texture (nullptr) and a single warning, and is not tried again.
class Textures {
public:
    // "assets/..." paths resolve against the asset root; an absolute path only inside it.
    // Anything leading out of the asset folder gives no texture and a warning.
    static const Texture* get(const std::string& path);
    // Whether a picture file is there, without loading it.
    static bool exists(const std::string& path);
    // A texture made from a painted image and kept under a key for the whole run; a second
    // call with the same key replaces the pixels. Disposable pixels are let go once the
    // renderer has them, on any renderer (see Texture::set_disposable).
    static const Texture* from_image(const std::string& key, Image image, bool disposable = false);
    // The texture cached under a key or path, without loading anything.
    static const Texture* find(const std::string& key);
    // Whether get() was asked for this path already, found or not.
    static bool tried(const std::string& path);
    static int count();
    // Forgets everything (tests).
    static void clear();

    // The file a picture path names, "" for one outside the asset folder.
    static std::string resolve(const std::string& path);
};
