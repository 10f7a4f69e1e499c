#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ui/kit/Control.hpp"

// A one-line text entry. Typed text (any language, UTF-8) goes in at the caret up to
// max_length code points; control characters are dropped. "ui_left" and "ui_right" move the
// caret (at an end they move the focus instead), "ui_accept" submits.
class TextField : public Control {
public:
    explicit TextField(std::string name = "");
    const char* theme_type() const override { return "TextField"; }

    const std::string& text() const { return _text; }
    // Cut to max_length; the caret goes to the end.
    void set_text(const std::string& t);
    std::string placeholder;
    // 0: no limit.
    int max_length = 0;
    bool editable = true;
    // When set, typed characters it refuses are dropped (a name keeps to what the font draws).
    std::function<bool(uint32_t)> accepts;
    int caret() const { return _caret; }
    void set_caret(int c);
    int length() const;

    // Inserts at the caret as typing would; returns how many code points went in.
    int insert_text(const std::string& t);

    Signal<const std::string&> text_changed;
    Signal<const std::string&> text_submitted;

    bool takes_text() const override { return editable; }
    bool _gui_action(UiAction a) override;
    bool _gui_pointer(const UiPointer& e) override;
    bool _gui_text(const std::string& text) override;
    bool _gui_edit(const UiInput& in) override;
    void process(double dt) override;
    void _focus_changed(bool has) override;

protected:
    Vec2 _content_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

private:
    std::string _text;
    int _caret = 0;
    double _blink = 0;
};
