#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/core/Rng.hpp"
#include "engine/gfx/Color.hpp"
#include "engine/physics/Area.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "engine/scene/Node.hpp"
#include "game/data/Item.hpp"

class LevelContext;
class Player;
class Texture;

// Something lying in a level for the hero to take: a coin, a heart, the door key, a potion or
// an item. It falls and settles on the floor, bobs, and coins fly to a hero who comes close.
// Touching it applies it. The dungeon places them from markers and drops them from kills.
class Pickup : public Node {
public:
    enum class Kind { COIN, HEART, KEY, POTION, ITEM };

    static constexpr double GRAVITY = 500.0;
    static constexpr double FALL_CAP = 260.0;
    static constexpr double FLOOR_BRAKE = 300.0;
    static constexpr double MAGNET_RADIUS = 40.0;
    static constexpr double MAGNET_SPEED = 160.0;
    static constexpr double MAGNET_STEER = 600.0;
    static constexpr double MAGNET_AGE = 0.4;
    static constexpr double TAKE_AGE = 0.2;
    static constexpr double NOTICE_GAP = 2.0;
    static constexpr bool SHOW_RARITY_HALO = true;
    // Items on the floor wear one of these item pictures instead of their own, so the halo
    // alone tells what lies there.
    static constexpr std::array<int, 16> DISGUISE_ICONS = {266, 272, 243, 147, 195, 130, 201, 225,
                                                           330, 314, 338, 354, 395, 403, 526, 574};
    // Sparks and floating texts of each kind.
    static constexpr Color COIN_COLOUR{1, 0.85, 0.3};
    static constexpr Color HEART_COLOUR{1, 0.5, 0.5};
    static constexpr Color KEY_COLOUR{1, 0.9, 0.3};
    static constexpr Color POTION_COLOUR{0.6, 1, 0.6};
    static constexpr Color BAG_FULL_COLOUR{1, 0.6, 0.5};

    // The painted picture of a kind ("pickups/pickup_coin"), "" for items.
    static const char* art(Kind kind);
    // Which of DISGUISE_ICONS an item placed at a whole-pixel place of a dungeon wears.
    static int disguise_for(int dungeon, int x, int y);

    // A pickup at a position in its level: with pop it jumps out of the spot.
    static std::unique_ptr<Pickup> create(Kind kind, Vec2 position, int value = 1, bool pop = true);

    explicit Pickup(Kind kind);
    ~Pickup() override;

    Kind kind;
    int amount = 1;
    int marker_index = -1;
    std::optional<Item> item;
    double age = 0.0;
    bool pulled = false;
    Vec2 velocity;

    bool collected() const { return _collected; }
    // Applies it to the run as if the hero had touched it; false when it stays (a full bag).
    bool collect();
    // How it looks on the floor: an item that is a potion looks like a potion pickup.
    Kind ground_kind() const;
    // The disguise of an item pickup (an index into DISGUISE_ICONS), -1 before it is placed.
    int disguise() const { return _disguise; }
    // The picture an item pickup shows: its disguise, or its own icon when that file is missing.
    const Texture* ground_icon();

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    Player* _hero() const;
    void _text(Vec2 at, const std::string& text, Color colour);
    void _draw_shapes(Canvas& canvas, Kind shown, Vec2 o);

    KinematicBody _body;
    Area _touch;
    LevelContext* _ctx = nullptr;
    bool _collected = false;
    bool _pop = false;
    double _notice = 0.0;
    bool _placed = false;
    int _place_x = 0;
    int _place_y = 0;
    int _disguise = -1;
    const Texture* _icon = nullptr;
    bool _icon_known = false;
};
