/*
 * Turns a ready-made Info into a framed card of rich text lines: a head, and then chips,
 * description and body where there are any. All of this happens once in the constructor, so a
 * change of content needs a new card. Focus changes only the tint and an extra border.
 */
#include "game/ui/AttackCard.hpp"

#include "engine/gfx/Canvas.hpp"
#include "game/ui/AttacksPage.hpp"
#include "game/ui/ItemPanel.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/RichText.hpp"
#include "ui/kit/Utf8.hpp"
#include "ui/kit/VBox.hpp"

namespace {
const Color CARD_BACK{0.09, 0.065, 0.12, 1};
const Color CARD_EDGE{0.36, 0.26, 0.2, 1};
}  // namespace

// The argument is moved into _info, so the body must read _info and not info.
AttackCard::AttackCard(Info info) : Panel("attack_card"), _info(std::move(info)) {
    focus_mode = FocusMode::ALL;
    auto box = StyleBox::make_flat(CARD_BACK);
    box->set_border_width_all(1);
    box->border_color = CARD_EDGE;
    box->corner_radius = 2;
    box->set_content_margins(5, 3, 5, 4);
    add_stylebox_override("panel", box);
    size_flags_h = SizeFlags::EXPAND_FILL;
    UiKit::hover_focus(this);

    _rows = make_child<VBox>("rows");
    _rows->add_constant_override("separation", 2);
    // The rows and their lines ignore the pointer, so hovering over text still counts as hovering
    // over the card.
    _rows->mouse_filter = MouseFilter::IGNORE;
    // The title is escaped because the line is read as markup; a bracket in a name would otherwise
    // risk being taken for a tag.
    std::string head = ItemPanel::paint(upper(_info.tag), AttacksPage::GREY) + "  " + ItemPanel::escape(_info.title);
    if (!_info.lock.empty()) head += CHIP_GAP + ItemPanel::paint(_info.lock, AttacksPage::RED);
    _head = _line(head, "head");
    _head->add_font_size_override("font_size", HEAD_SIZE);
    std::string chips;
    for (const Chip& c : _info.chips) chips += (chips.empty() ? "" : CHIP_GAP) + ItemPanel::paint(c.text, c.color);
    // An empty part gets no line at all, so it leaves no gap in the column, and its accessor
    // returns null.
    if (!chips.empty()) _chips = _line(chips, "chips");
    if (!_info.desc.empty()) _desc = _line(ItemPanel::paint(_info.desc, AttacksPage::DESC), "desc");
    if (!_info.body.empty()) {
        std::string body;
        // Body entries are joined without escaping, because they arrive as markup.
        for (const std::string& l : _info.body) body += (body.empty() ? "" : "\n") + l;
        _body = _line(body, "body");
    }
}

// Needs _rows to exist already. The texts come translated, so automatic translation is off.
RichText* AttackCard::_line(const std::string& markup, const char* name) {
    auto* r = _rows->make_child<RichText>(markup, name);
    r->auto_translate = false;
    r->mouse_filter = MouseFilter::IGNORE;
    r->add_font_size_override("font_size", TEXT_SIZE);
    r->line_spacing = 1;
    return r;
}

// White leaves the colours as they are; factors above 1 for red and green brighten the card and
// warm it.
void AttackCard::_focus_changed(bool has) { modulate = has ? FOCUS_TINT : Color::white(); }

void AttackCard::_draw_control(Canvas& canvas) {
    Panel::_draw_control(canvas);
    if (has_focus()) canvas.draw_rect({0, 0, size().x, size().y}, UiKit::FOCUS_COLOR, 1);
}

std::string AttackCard::upper(const std::string& text) {
    // Decoded first, because an accented letter takes two bytes in UTF-8 but is one code point:
    // "é" is 0xE9, and taking away 32 gives 0xC9, "É".
    std::vector<uint32_t> cps = Utf8::decode(text);
    for (uint32_t& cp : cps) {
        if (cp >= 'a' && cp <= 'z') cp -= 32;
        // Latin-1 small letters with accents sit 32 above their capitals (÷ and ÿ excepted).
        else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) cp -= 32;
    }
    return Utf8::encode(cps);
}
