#include "game/ui/Hud.hpp"

#include <algorithm>

#include "engine/gfx/Canvas.hpp"
#include "game/main/Services.hpp"
#include "game/services/GameState.hpp"
#include "game/services/Loc.hpp"

Hud::Hud() : Control("hud") {
    set_anchors_preset(AnchorPreset::FULL_RECT);
    mouse_filter = MouseFilter::IGNORE;
    focus_mode = FocusMode::NONE;
}

void Hud::_draw_control(Canvas& canvas) {
    Services* s = Services::get();
    if (!s) return;
    const GameState& g = s->game();
    const Rect2 bar{8, 8, 90, 8};
    canvas.fill_rect({bar.x - 1, bar.y - 1, bar.w + 2, bar.h + 2}, Color{0.05, 0.03, 0.07, 0.9});
    double f = g.max_hp() > 0 ? std::clamp(double(g.hp) / g.max_hp(), 0.0, 1.0) : 0.0;
    canvas.fill_rect({bar.x, bar.y, bar.w * f, bar.h}, Color{0.85, 0.2, 0.25, 1});
    canvas.fill_rect({bar.x, bar.y, bar.w * f, 2}, Color{1.0, 0.45, 0.45, 1});
    TextStyle t;
    t.size = 7;
    t.outline = 1;
    canvas.draw_text({bar.x + 3, bar.y + 6.5}, Loc::fill("%d/%d", {std::to_string(g.hp), std::to_string(g.max_hp())}), t);
    t.color = Color{1.0, 0.85, 0.4, 1};
    canvas.draw_text({bar.x, bar.y + 20}, Loc::fill(Loc::tr("Ouro %d"), {std::to_string(g.gold)}), t);
    t.color = Color{0.8, 0.75, 0.9, 1};
    canvas.draw_text({bar.x + 50, bar.y + 20},
                     Loc::fill(Loc::tr("Nv %d"), {std::to_string(g.level())}), t);
    t.align = TextAlign::RIGHT;
    canvas.draw_text({size().x - 8, bar.y + 6}, Loc::fill(Loc::tr("Dungeon %d"), {std::to_string(g.dungeon)}), t);
    if (g.has_key) {
        t.color = Color{1.0, 0.85, 0.3, 1};
        canvas.draw_text({size().x - 8, bar.y + 18}, Loc::tr("Chave"), t);
    }
}
