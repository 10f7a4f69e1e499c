/*
 * Turns an item into text that helps the player judge it against what the hero wears. compare()
 * gives coloured markup lines and summary() a single verdict; both look up the worn item through
 * worn_in() and leave the run unchanged. show_item() fills the title, price and body and rewinds
 * the scroll, after which process() rolls a long card down and up from that state. Text meant
 * literally goes through escape() or paint() before it joins the body, while the extra lines must
 * already be valid markup.
 */
#include "game/ui/ItemPanel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/data/HeroClasses.hpp"
#include "game/data/Loc.hpp"
#include "game/services/GameState.hpp"
#include "ui/kit/Label.hpp"
#include "ui/kit/RichText.hpp"
#include "ui/kit/Utf8.hpp"
#include "ui/kit/VBox.hpp"

namespace {
// Null both when the slot has no entry and when its entry is empty. The pointer leads into the
// run's own equipment, so use it before that changes.
const Item* worn_in(const GameState& game, const std::string& slot) {
    auto it = game.equipment.find(slot);
    return it != game.equipment.end() && it->second ? &*it->second : nullptr;
}

// Latin letters with their accents, the ones the game's languages write.
uint32_t upper(uint32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // Accented small letters sit 32 above their capitals: 0xE9 (é) becomes 0xC9 (É). 0xF7 is the
    // division sign, and 0xFF is left out because its capital is not 32 below it.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}
uint32_t lower(uint32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // The mirror of the range in upper(); 0xD7 is the multiplication sign and 0xDF (ß) has no
    // capital 32 below it, so both stay as they are.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

// "label: current -> new", coloured by which way the number went; none when both are 0.
void add_change(std::vector<std::string>& out, const std::string& label, int now, int next,
                const std::function<std::string(int)>& text) {
    if (now == 0 && next == 0) return;
    // An equal pair that is not zero is still listed, in SAME: 3 -> 5 is BETTER, 5 -> 3 WORSE and
    // 4 -> 4 SAME.
    Color c = next > now ? ItemPanel::BETTER : next < now ? ItemPanel::WORSE : ItemPanel::SAME;
    out.push_back(ItemPanel::paint(Loc::fill(Loc::tr("%s: %s -> %s"), {label, text(now), text(next)}), c));
}
}  // namespace

ItemPanel::ItemPanel(const GameState& game, std::function<bool()> pad_connected)
    : ScrollContainer("item_panel"), _game(game), _pad_connected(std::move(pad_connected)) {
    _box = make_child<VBox>("card");
    _box->add_constant_override("separation", 2);
    _title = _box->make_child<Label>("", "title");
    _title->autowrap = true;
    _title->auto_translate = false;  // names arrive translated
    _title->add_font_size_override("font_size", TITLE_SIZE);
    _price = _box->make_child<Label>("", "price");
    _price->auto_translate = false;
    _price->add_font_size_override("font_size", TITLE_SIZE);
    _price->add_color_override("font_color", PRICE_COLOR);
    _price->visible = false;
    _body = _box->make_child<RichText>("", "body");
    _body->add_font_size_override("font_size", BODY_SIZE);
    _body->add_color_override("default_color", BODY_COLOR);
    _body->line_spacing = 1;
}

std::string ItemPanel::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '[') out += "[lb]";
        else out += c;
    }
    return out;
}

std::string ItemPanel::paint(const std::string& text, Color color) {
    Rgba c = color.to_rgba();
    // Six hex digits and the terminator take 7 of these bytes.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x", c.r, c.g, c.b);
    // Only the text is escaped, so the colour tags stay live: "a[b" becomes "a[lb]b" between them.
    return "[color=#" + std::string(hex) + "]" + escape(text) + "[/color]";
}

std::string ItemPanel::capitalize(const std::string& words) {
    // Works on code points, since an accented letter takes more than one byte in UTF-8 and
    // changing single bytes would break it.
    std::vector<uint32_t> cps = Utf8::decode(words);
    bool start = true;
    for (uint32_t& c : cps) {
        // Only a space begins a new word, so "anti-magia" becomes "Anti-magia", with the part
        // after the hyphen in lower case.
        if (c == ' ') {
            start = true;
            continue;
        }
        c = start ? upper(c) : lower(c);
        start = false;
    }
    return Utf8::encode(cps);
}

int ItemPanel::power(const Item& item) {
    // Integer division: damage 7 with a die of 6 gives 7 + 1 = 8, and a die below 4 adds nothing.
    // A weapon's armour and bonuses are not counted here, though compare() does list them.
    if (item.slot == "weapon") return item.damage + item.dice / 4;
    int p = item.armor;
    for (const auto& [stat, amount] : item.bonus) p += amount;
    return p;
}

std::vector<std::string> ItemPanel::compare(const Item& item, const GameState& game) {
    std::vector<std::string> out;
    if (item.slot == "weapon" && !game.can_equip(item)) {
        out.push_back(paint(Loc::tr("Sua classe não usa essa arma"), WORSE));
        return out;
    }
    const Item* cur = worn_in(game, item.slot);
    // Nothing to compare for a potion, an empty slot or an item equal to the worn one; the caller
    // gets an empty list without a heading.
    if (item.is_potion() || !cur || *cur == item) return out;
    out.push_back(paint(Loc::fill(Loc::tr("Comparado com: %s"), {cur->display_name()}), NOTE));
    auto plain = [](int v) { return Loc::integer(v); };
    if (item.slot == "weapon") {
        add_change(out, Loc::tr("Dano"), cur->damage, item.damage, plain);
        add_change(out, Loc::tr("Dado extra"), cur->dice, item.dice,
                   [](int v) { return v == 0 ? std::string("-") : Loc::fill(Loc::tr("1d%d"), {Loc::integer(v)}); });
    }
    add_change(out, Loc::tr("Armadura"), cur->armor, item.armor, plain);
    auto signed_bonus = [](int v) { return v == 0 ? std::string("0") : Loc::fill(Loc::tr("+%d"), {Loc::integer(v)}); };
    // The first pass covers the new item's bonuses, the second those that only the worn item has.
    // Together they list a shared stat once and show a lost one as, for example, +2 -> 0.
    for (const auto& [stat, amount] : item.bonus)
        add_change(out, capitalize(Loc::tr(Item::stat_name(stat))), cur->bonus_of(stat), amount, signed_bonus);
    for (const auto& [stat, amount] : cur->bonus)
        if (!item.bonus.has(stat)) add_change(out, capitalize(Loc::tr(Item::stat_name(stat))), amount, 0, signed_bonus);
    if (cur->element != item.element) {
        auto name = [](const std::string& e) { return e.empty() ? std::string("-") : Loc::tr(Item::element_name(e)); };
        // Elements have no better or worse, so the change is painted in SAME; "-" stands for an
        // item without one.
        out.push_back(
            paint(Loc::fill(Loc::tr("%s: %s -> %s"), {Loc::tr("Efeito"), name(cur->element), name(item.element)}), SAME));
    }
    return out;
}

ItemPanel::Summary ItemPanel::summary(const Item& item, const GameState& game) {
    if (item.is_potion()) {
        std::vector<std::string> lines = item.describe(game.max_hp());
        return {lines.empty() ? std::string() : lines.front(), NOTE};
    }
    // The order of the checks matters: a weapon the class cannot use is reported as such before
    // its numbers are compared, and an empty slot is settled before cur is dereferenced below.
    if (item.slot == "weapon" && !game.can_equip(item)) return {Loc::tr("Sua classe não usa"), WORSE};
    const Item* cur = worn_in(game, item.slot);
    if (cur && *cur == item) return {Loc::tr("Em uso"), PRICE_COLOR};
    std::string label = item.slot == "weapon" ? Loc::tr("Dano") : Loc::tr("Armadura");
    int p = power(item);
    if (!cur) return {Loc::fill(Loc::tr("%s %d  (%s)"), {label, Loc::integer(p), Loc::tr("espaço vazio")}), BETTER};
    int diff = p - power(*cur);
    if (diff == 0) return {Loc::fill(Loc::tr("%s %d  (=)"), {label, Loc::integer(p)}), SAME};
    // A gain needs its plus added, while a loss brings its own minus: power 8 against 5 gives +3,
    // against 10 it gives -2.
    std::string sign = diff > 0 ? "+" + Loc::integer(diff) : Loc::integer(diff);
    return {Loc::fill(Loc::tr("%s %d  (%+d)"), {label, Loc::integer(p), sign}), diff > 0 ? BETTER : WORSE};
}

void ItemPanel::show_item(const std::optional<Item>& item, const std::vector<std::string>& extra,
                          const std::string& price) {
    // The scroll and the rolling state are reset together, so a new card starts at its top and
    // waits a full pause before it moves.
    set_scroll_vertical(0);
    _auto_pos = 0;
    _auto_dir = 1;
    _auto_wait = AUTO_PAUSE;
    _price->text = price;
    _price->visible = item.has_value() && !price.empty();
    std::vector<std::string> lines;
    if (!item) {
        _title->text.clear();
        _title->visible = false;
    } else {
        for (const std::string& line : item->describe(_game.max_hp())) lines.push_back(escape(line));
        if (!item->element.empty() && !lines.empty()) {
            // The element's word is underlined in the element line, the last one.
            std::string word = escape(Loc::tr(Item::element_name(item->element)));
            // The line is already escaped, so the word is escaped too in order to match it, and
            // the underline tags go in afterwards so that they work as markup. If the translated
            // word is not found, the line stays plain.
            std::string& last = lines.back();
            size_t at = word.empty() ? std::string::npos : last.find(word);
            if (at != std::string::npos) last.replace(at, word.size(), "[u]" + word + "[/u]");
        }
        _title->text = item->display_name();
        _title->add_color_override("font_color", item->rarity_color());
        _title->visible = true;
        if (!item->element.empty() && _game.level() < HeroClasses::EFFECT_LEVEL)
            lines.push_back(Loc::fill(Loc::tr("Efeito do elemento só no nível %d"), {Loc::integer(HeroClasses::EFFECT_LEVEL)}));
    }
    for (const std::string& line : extra) lines.push_back(line);
    std::string markup;
    for (size_t i = 0; i < lines.size(); ++i) markup += (i ? "\n" : "") + lines[i];
    _body->set_text(markup);
}

std::string ItemPanel::title_text() const { return _title->visible ? _title->text : std::string(); }
std::string ItemPanel::price_text() const { return _price->visible ? _price->text : std::string(); }
std::string ItemPanel::body_markup() const { return _body->markup(); }

void ItemPanel::process(double dt) {
    double bottom = max_scroll();
    // A card that fits, or overflows by no more than one unit, does not roll.
    if (bottom <= 1.0) return;
    if (!auto_scroll && !(_pad_connected && _pad_connected())) return;
    if (_auto_wait > 0) {
        _auto_wait -= dt;
        return;
    }
    // The position is kept as a fraction and only the scroll is rounded. At 60 frames a second a
    // step is about 0.17 units, which would be lost if each rounded value were the start of the
    // next step.
    _auto_pos = std::clamp(_auto_pos + _auto_dir * AUTO_SPEED * dt, 0.0, bottom);
    set_scroll_vertical(std::round(_auto_pos));
    // Turns round at either end after a pause: with 30 units to roll, each way takes 3 seconds and
    // each stop 1.5.
    if ((_auto_dir > 0 && _auto_pos >= bottom) || (_auto_dir < 0 && _auto_pos <= 0)) {
        _auto_dir = -_auto_dir;
        _auto_wait = AUTO_PAUSE;
    }
}
