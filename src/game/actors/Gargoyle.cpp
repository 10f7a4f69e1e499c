#include "game/actors/Gargoyle.hpp"

Gargoyle::Gargoyle() {
    set_name("Gargoyle");
    monster_id = "gargoyle";
}

void Gargoyle::_contact_check() {
    if (_statue || !_touches_hero() || player_invulnerable(player())) return;
    play_attack();
    Bat::_contact_check();
}

void Gargoyle::_draw_marks(Canvas& canvas) {
    if (_statue && hit_flash_time() <= 0.0) return;
    Bat::_draw_marks(canvas);
}
