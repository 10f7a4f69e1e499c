#pragma once
#include <functional>

#include "engine/scene/Node.hpp"

class Canvas;

// Draws what its owner asks at the owner's place but above the level's tiles and the actors
// (a door's or the merchant's prompt), so no platform or pillar ever cuts through its letters.
class OverlayMark : public Node {
public:
    // Over tiles (0), actors, shots (5–15) and floating texts (20).
    static constexpr int Z = 22;

    explicit OverlayMark(std::function<void(Canvas&)> paint);
    void draw(Canvas& canvas) override;

private:
    std::function<void(Canvas&)> _paint;
};
