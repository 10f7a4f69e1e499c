/*
 * Edits one line of text with a caret counted in code points, not bytes. An edit decodes the UTF-8
 * string, changes the list of code points and encodes it back, so a letter of several bytes is not
 * split. Typing arrives through _gui_text, erasing and Home or End through _gui_edit, caret steps
 * and submitting through _gui_action. These caret moves and edits also restart the blink, so the
 * caret shows at once.
 */
#include "ui/kit/TextField.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Canvas.hpp"
#include "ui/kit/UiText.hpp"
#include "ui/kit/Utf8.hpp"

TextField::TextField(std::string name) : Control(std::move(name)) {
    focus_mode = FocusMode::ALL;
    custom_minimum_size = {60, 0};
}

int TextField::length() const { return Utf8::length(_text); }

// Unlike insert_text, this emits no text_changed and does not consult accepts.
void TextField::set_text(const std::string& t) {
    std::vector<uint32_t> cps = Utf8::decode(t);
    if (max_length > 0 && static_cast<int>(cps.size()) > max_length) cps.resize(static_cast<size_t>(max_length));
    _text = Utf8::encode(cps);
    _caret = static_cast<int>(cps.size());
}

void TextField::set_caret(int c) { _caret = std::clamp(c, 0, length()); }

int TextField::insert_text(const std::string& t) {
    std::vector<uint32_t> cps = Utf8::decode(_text);
    int added = 0;
    for (uint32_t cp : Utf8::decode(t)) {
        // Drops control characters one by one, so a pasted line break disappears while the text
        // around it still goes in.
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) continue;
        if (accepts && !accepts(cp)) continue;
        // Tested after the filters, so refused characters use up no room. With a limit of 5 and
        // "abcd" in the field, a line break followed by "xy" adds only the x.
        if (max_length > 0 && static_cast<int>(cps.size()) >= max_length) break;
        cps.insert(cps.begin() + _caret, cp);
        ++_caret;
        ++added;
    }
    if (added > 0) {
        _text = Utf8::encode(cps);
        _blink = 0;
        text_changed.emit(_text);
    }
    return added;
}

bool TextField::_gui_text(const std::string& t) {
    if (!editable) return false;
    // The text counts as handled even if the filters or the limit let nothing in.
    insert_text(t);
    return true;
}

bool TextField::_gui_edit(const UiInput& in) {
    if (!editable) return false;
    std::vector<uint32_t> cps = Utf8::decode(_text);
    bool changed = false;
    // Backspace erases before the caret and moves it back, Delete erases after it and leaves it in
    // place. In "abcd" with the caret at 2, one of each leaves "ad" with the caret at 1. Counts
    // beyond the available letters are ignored.
    for (int i = 0; i < in.backspaces && _caret > 0; ++i) {
        cps.erase(cps.begin() + (_caret - 1));
        --_caret;
        changed = true;
    }
    for (int i = 0; i < in.deletes && _caret < static_cast<int>(cps.size()); ++i) {
        cps.erase(cps.begin() + _caret);
        changed = true;
    }
    if (in.home) _caret = 0;
    // Runs after the erasing, so it uses the shortened length; if both flags are set, End wins
    // over Home.
    if (in.end) _caret = static_cast<int>(cps.size());
    if (changed) {
        _text = Utf8::encode(cps);
        text_changed.emit(_text);
    }
    if (changed || in.home || in.end) _blink = 0;
    return changed || in.home || in.end;
}

bool TextField::_gui_action(UiAction a) {
    switch (a) {
        case UiAction::LEFT:
            if (_caret == 0) return false;
            --_caret;
            _blink = 0;
            return true;
        case UiAction::RIGHT:
            if (_caret >= length()) return false;
            ++_caret;
            _blink = 0;
            return true;
        case UiAction::ACCEPT: text_submitted.emit(_text); return true;
        default: return false;
    }
}

bool TextField::_gui_pointer(const UiPointer& e) {
    // The wheel is the one kind reported as not handled; moves and releases are handled without
    // touching the caret.
    if (e.kind != UiPointer::DOWN) return e.kind != UiPointer::WHEEL;
    // The caret goes to the nearest gap between letters.
    auto box = get_stylebox("normal");
    double x = e.local.x - box->margin(StyleBox::LEFT);
    double fs = get_font_size();
    std::vector<uint32_t> cps = Utf8::decode(_text);
    std::string head;
    int best = 0;
    // Starts with the gap before the first letter, then tries the gap after each one. With gaps at
    // 0, 6 and 12 and a press at 8, the distances are 8, 2 and 4, so the caret goes to 1. A tie
    // keeps the earlier gap.
    double best_d = std::fabs(x);
    for (size_t i = 0; i < cps.size(); ++i) {
        Utf8::append(head, cps[i]);
        double d = std::fabs(UiText::width(head, fs) - x);
        if (d < best_d) {
            best_d = d;
            best = static_cast<int>(i) + 1;
        }
    }
    _caret = best;
    _blink = 0;
    return true;
}

void TextField::process(double dt) { _blink += dt; }

void TextField::_focus_changed(bool has) {
    if (has) _blink = 0;
}

Vec2 TextField::_content_minimum_size() const {
    Vec2 m = get_stylebox("normal")->minimum_size();
    // The width ignores the text, so typing does not resize the field.
    return {m.x + 8, std::ceil(UiText::line_height(get_font_size()) + m.y)};
}

void TextField::_draw_control(Canvas& canvas) {
    auto box = get_stylebox(editable ? "normal" : "read_only");
    box->draw(canvas, {0, 0, size().x, size().y});
    double fs = get_font_size();
    double x = box->margin(StyleBox::LEFT);
    double inner_w = size().x - box->minimum_size().x;
    double lh = UiText::line_height(fs);
    double top = box->margin(StyleBox::TOP) + std::floor((size().y - box->minimum_size().y - lh) / 2);
    TextStyle st;
    st.size = fs;
    // Long text scrolls so the caret stays inside.
    // Measured widths end at the last letter's ink: the caret sits one unit past it.
    double caret_x = _caret > 0 ? UiText::width(_text.substr(0, Utf8::offset(_text, _caret)), fs) + 1 : 0;
    // Leaves two units for the caret at the right edge. With an inner width of 50 and caret_x at
    // 60 the shift is 12, which puts the caret at 48; up to 48 nothing scrolls.
    double shift = std::max(0.0, caret_x + 2 - inner_w);
    // Keeps scrolled text out of the box's side margins; the pop at the end must match it.
    canvas.push_clip({x, 0, inner_w, size().y});
    if (_text.empty() && !placeholder.empty()) {
        st.color = get_color("font_placeholder_color");
        canvas.draw_text({x, top + UiText::baseline(fs)}, shown_text(placeholder), st);
    } else {
        st.color = get_color("font_color");
        canvas.draw_text({x - shift, top + UiText::baseline(fs)}, _text, st);
    }
    // The caret is on for the first 0.6 of each unit of _blink, so resetting _blink to 0 makes it
    // visible.
    if (has_focus() && editable && std::fmod(_blink, 1.0) < 0.6)
        canvas.fill_rect({std::floor(x + caret_x - shift), top, 1, lh}, get_color("caret_color"));
    canvas.pop_clip();
}
