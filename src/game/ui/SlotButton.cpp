/*
 * Paints an item slot in layers on one square: well, rarity tint and frame, icon, then padlock,
 * equipped badge and selection frame, so the later marks lie over the icon. set_item() swaps the
 * item, and drawing reads it together with the public selected and equipped_mark flags. The
 * padlock and the badge need an item, the selection frame does not.
 */
#include "game/ui/SlotButton.hpp"

#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "game/core/ItemIcon.hpp"
#include "game/ui/PixelSkin.hpp"
#include "game/ui/UiKit.hpp"

SlotButton::SlotButton(double side, std::string name) : Button("", std::move(name)), _side(side) {
    flat = true;
    auto_translate = false;
    custom_minimum_size = {side, side};
    size_flags_h = SizeFlags::SHRINK_BEGIN;
    size_flags_v = SizeFlags::SHRINK_BEGIN;
    UiKit::hover_focus(this);
}

void SlotButton::set_item(const std::optional<Item>& item) { _item = item; }

bool SlotButton::_gui_action(UiAction a) {
    // A disabled slot, or one without a listener, leaves the action to Button.
    if (a == UiAction::ACCEPT && !disabled() && menu_requested.connection_count() > 0) {
        menu_requested.emit();
        return true;
    }
    return Button::_gui_action(a);
}

void SlotButton::_draw_control(Canvas& canvas) {
    // The shorter side keeps the slot square; spare room stays empty at the right or the bottom.
    const double s = std::min(size().x, size().y);
    const Rect2 r{0, 0, s, s};
    if (PixelSkin::active()) PixelSkin::draw_well(canvas, r);
    else canvas.fill_rect(r, WELL);
    if (_item) {
        Color c = _item->rarity_color();
        canvas.fill_rect({1, 1, s - 2, s - 2}, c.with_alpha(0.14));
        canvas.draw_rect(r, c, 1);
        if (const Texture* icon = ItemIcon::texture(*_item)) {
            // Scales 16 pixels to the side less a margin of 2 all round: a side of 22 gives 18 /
            // 16 = 1.125.
            double k = (s - 4) / 16.0;
            DrawOptions o;
            o.scale = {k, k};
            o.origin = {icon->width() / 2.0, icon->height() / 2.0};
            canvas.draw_texture(icon, {std::floor(s / 2), std::floor(s / 2)}, o);
        }
    } else {
        canvas.draw_rect(r, EMPTY_EDGE, 1);
    }
    if (_item && _item->locked) {
        // A small padlock in the top left corner: the shackle over the body.
        canvas.fill_rect({1, 1, 7, 8}, LOCK_DARK);
        canvas.draw_rect({3, 2, 3, 3}, LOCK, 1);
        canvas.fill_rect({2, 4, 5, 4}, LOCK);
        canvas.fill_rect({4, 5, 1, 2}, LOCK_DARK);
    }
    if (_item && equipped_mark) {
        // An "E" of pixels on a gold badge in the bottom right corner.
        Rect2 b{s - 7, s - 8, 6, 7};
        canvas.fill_rect(b, BADGE);
        canvas.fill_rect({b.x + 2, b.y + 1, 1, 5}, BADGE_TEXT);
        canvas.fill_rect({b.x + 2, b.y + 1, 3, 1}, BADGE_TEXT);
        canvas.fill_rect({b.x + 2, b.y + 3, 2, 1}, BADGE_TEXT);
        canvas.fill_rect({b.x + 2, b.y + 5, 3, 1}, BADGE_TEXT);
    }
    if (selected) canvas.draw_rect({1, 1, s - 2, s - 2}, SELECTED, 1);
}
