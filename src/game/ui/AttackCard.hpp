#pragma once
#include <string>
#include <vector>

#include "engine/gfx/Color.hpp"
#include "ui/kit/Panel.hpp"

class RichText;
class VBox;

// One card of the attack reference: a head line (the tag in grey capitals, the title and, while
// the move is still locked, the level that frees it in red), a line of coloured number chips,
// the move's description and extra body lines. It takes the focus from the keys, the pad and
// the pointer, and lights up while it has it.
class AttackCard : public Panel {
public:
    static constexpr Color FOCUS_TINT{1.15, 1.1, 0.9, 1};
    static constexpr int HEAD_SIZE = 7;
    static constexpr int TEXT_SIZE = 6;
    static constexpr const char* CHIP_GAP = "   ";

    struct Chip {
        std::string text;
        Color color;
    };
    // What a card says, already translated; body lines are markup.
    struct Info {
        std::string id;  // "light", "heavy", "special", "combo", "effects"
        std::string tag;
        std::string title;
        std::string lock;  // "" when the move is free
        std::vector<Chip> chips;
        std::string desc;
        std::vector<std::string> body;
    };

    explicit AttackCard(Info info);
    const Info& info() const { return _info; }

    RichText* head() const { return _head; }
    RichText* chips_line() const { return _chips; }
    RichText* desc_line() const { return _desc; }
    RichText* body_lines() const { return _body; }

    // Capitals of a text, accented letters too ("é" to "É").
    static std::string upper(const std::string& text);

    void _focus_changed(bool has) override;

protected:
    void _draw_control(Canvas& canvas) override;

private:
    RichText* _line(const std::string& markup, const char* name);
    Info _info;
    VBox* _rows = nullptr;
    RichText* _head = nullptr;
    RichText* _chips = nullptr;
    RichText* _desc = nullptr;
    RichText* _body = nullptr;
};
