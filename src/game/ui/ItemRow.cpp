/*
 * Draws one item row by hand from the fields that set_item() and the owner fill in.
 * _draw_control() paints the ground, then the focus frame or the bottom line, then the icon well
 * and the texts. A row without an item takes a shorter path that ends early.
 */
#include "game/ui/ItemRow.hpp"

#include <algorithm>

#include "engine/gfx/Canvas.hpp"
#include "engine/gfx/Texture.hpp"
#include "game/core/ItemIcon.hpp"
#include "game/ui/PixelSkin.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/UiText.hpp"

namespace {
// The icon well spans 2 to 18, which leaves 4 units before the text.
constexpr double TEXT_X = 22;
constexpr double PRICE_PAD = 4;
}  // namespace

ItemRow::ItemRow(std::string name) : Button("", std::move(name)) {
    flat = true;
    auto_translate = false;
    custom_minimum_size.y = HEIGHT;
    UiKit::hover_focus(this);
}

// Replaces the item, price and note only; the colours, arcane and empty_text keep their values
// when a row is reused.
void ItemRow::set_item(const std::optional<Item>& item_, const std::string& price_, const std::string& note_) {
    item = item_;
    price = price_;
    note = note_;
}

void ItemRow::_draw_control(Canvas& canvas) {
    const double w = size().x, h = size().y;
    canvas.fill_rect({0, 0, w, h}, arcane ? ARCANE_BACK : BACK);
    if (PixelSkin::active()) PixelSkin::draw_row_shade(canvas, {0, 0, w, h});
    if (has_focus()) {
        canvas.fill_rect({0, 0, w, h}, FOCUS_FILL);
        canvas.draw_rect({0, 0, w, h}, FOCUS_EDGE, 1);
    } else {
        canvas.fill_rect({0, h - 1, w, 1}, BOTTOM_LINE);
    }
    const Rect2 well{2, 2, 16, 16};
    TextStyle st;
    if (!item) {
        if (PixelSkin::active()) PixelSkin::draw_well(canvas, well);
        else canvas.draw_rect(well, EMPTY_EDGE, 1);
        st.size = 7;
        st.color = EMPTY_TEXT;
        canvas.draw_text({TEXT_X, 13}, empty_text, st);
        if (!price.empty()) {
            st.size = 6;
            st.color = price_color;
            st.align = TextAlign::RIGHT;
            canvas.draw_text({w - PRICE_PAD, 12}, price, st);
        }
        return;
    }
    if (PixelSkin::active()) PixelSkin::draw_well(canvas, well);
    else canvas.fill_rect(well, ICON_WELL);
    canvas.draw_rect(well, item->rarity_color(), 1);
    if (const Texture* icon = ItemIcon::texture(*item)) {
        DrawOptions o;
        o.scale = {ICON_SCALE, ICON_SCALE};
        // The origin is the middle of the texture and the target the middle of the well, so icons
        // of different sizes stay centred.
        o.origin = {icon->width() / 2.0, icon->height() / 2.0};
        canvas.draw_texture(icon, {well.x + well.w / 2, well.y + well.h / 2}, o);
    }
    double price_w = 0;
    if (!price.empty()) {
        st.size = 7;
        st.color = price_color;
        st.align = TextAlign::RIGHT;
        // Measured at the size the price is drawn in; the two must change together or the clip
        // below no longer fits.
        price_w = UiText::width(price, 7);
        canvas.draw_text({w - PRICE_PAD, 12}, price, st);
    }
    // Name and note keep clear of the price.
    double room = std::max(0.0, w - 24 - price_w - 8);
    // In a row 200 wide with a price 20 wide, room is 148, so the clip ends at 170 and the price
    // starts at 176. Long names are cut there.
    canvas.push_clip({TEXT_X, 0, room, h});
    // The style is shared, and drawing a price left it aligned to the right.
    st.align = TextAlign::LEFT;
    st.size = 7;
    st.color = item->rarity_color();
    canvas.draw_text({TEXT_X, 9}, item->display_name(), st);
    if (!note.empty()) {
        st.size = 6;
        st.color = note_color;
        canvas.draw_text({TEXT_X, 17}, note, st);
    }
    canvas.pop_clip();
}
