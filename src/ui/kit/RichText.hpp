#pragma once
#include <string>
#include <vector>

#include "engine/gfx/Color.hpp"
#include "ui/kit/Control.hpp"

// Text with colour runs written as tags: "[color=#rrggbb]...[/color]", "[u]...[/u]", and
// "[lb]" / "[rb]" for literal brackets. Wraps at its width; with fit_content its minimum
// height is the wrapped text's. The pointer goes through it to the row or button beneath.
class RichText : public Control {
public:
    struct Span {
        std::string text;
        Color color;
        bool underline = false;
    };
    // One laid-out line: spans with their x offsets.
    struct Piece {
        double x = 0;
        Span span;
    };
    using Line = std::vector<Piece>;

    explicit RichText(std::string markup = "", std::string name = "");
    const char* theme_type() const override { return "RichText"; }

    void set_text(const std::string& markup);
    const std::string& markup() const { return _markup; }
    const std::vector<Span>& spans() const { return _spans; }
    // The text without its tags.
    std::string plain_text() const;
    bool fit_content = true;
    bool autowrap = true;
    // Extra units between two lines.
    double line_spacing = 0.0;

    // Text that shows as written whatever it holds (a name, a player's text): brackets
    // become "[lb]" and "[rb]", so nothing in it reads as a tag.
    static std::string escape(const std::string& text);
    // Reads the tags; unknown tags stay as written, unclosed ones run to the end.
    static std::vector<Span> parse(const std::string& markup, Color base);
    std::vector<Line> layout_lines(double width) const;

protected:
    Vec2 _content_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

private:
    std::string _markup;
    std::vector<Span> _spans;
    Color _parsed_with;
};
