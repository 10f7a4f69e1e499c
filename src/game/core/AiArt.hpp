#pragma once
#include <string>

#include "engine/core/Vec2.hpp"

class Texture;

// Optional painted pictures by short name ("props/exit_door" is
// "assets/sprites/ai/props/exit_door.png"). Whether a picture is there is checked once per
// name for the whole run; callers draw their own shapes when it is not.
class AiArt {
public:
    static constexpr const char* FOLDER = "assets/sprites/ai/";

    static const Texture* tex(const std::string& name);
    // The rectangle of frame index in a one-row strip of frames of the given size.
    static Rect2 frame(int index, Vec2 size);

    // File-system checks made so far (a missing picture costs exactly one).
    static int lookups();
    // Forgets the cache (tests).
    static void reset();
};
