// Input glyphs for prompts: keyboard keycaps with their letter, and pad buttons in the
// Xbox-style and PlayStation-style colours and shapes.
#include <string>
#include <vector>

#include "assetgen/AssetGen.hpp"
#include "assetgen/PixelArt.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/gfx/PixelGlyphs.hpp"
#include "engine/io/Files.hpp"

namespace {
const Rgba CAP_TOP = PixelArt::rgb8(224, 214, 200);
const Rgba CAP_SIDE = PixelArt::rgb8(150, 136, 128);
const Rgba LABEL = PixelArt::rgb8(40, 28, 44);

// Adds up each glyph's width plus one blank column, then drops the gap after the last one: three
// glyphs 5 wide give 18 - 1 = 17. Characters without a glyph count as nothing, and a label with no
// drawable character gives 0, not -1.
int text_width(const std::string& t) {
    int w = 0;
    // Reading the bytes as unsigned keeps codes above 127 from turning negative in the glyph
    // lookup.
    for (unsigned char c : t)
        if (const Glyph* g = PixelGlyphs::get().find(c)) w += g->width + 1;
    return w > 0 ? w - 1 : 0;
}

// Centres the label on column cx and puts its top row at top. It steps by the same width plus one
// as text_width and skips the same missing glyphs; if the two differed, labels would sit off
// centre. A label 5 wide at cx 8 starts at 8 - 2 = 6 and fills columns 6 to 10.
void text(Image& img, const std::string& t, int cx, int top, Rgba c) {
    int x = cx - text_width(t) / 2;
    for (unsigned char ch : t) {
        const Glyph* g = PixelGlyphs::get().find(ch);
        if (!g) continue;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < g->width; ++col)
                if (g->pixel(col, row)) img.set_pixel(x + col, top + row, c);
        x += g->width + 1;
    }
}

// A keycap as wide as its label needs: light top face, darker front, dark outline.
Image keycap(const std::string& label) {
    // Four columns of padding on either side, but at least 16 wide so that short labels share one
    // size. A label 23 wide gives a 31 pixel cap.
    int w = std::max(16, text_width(label) + 8);
    Image img(w, 16);
    // The darker block covers rows 1 to 13 and the light face rows 1 to 10, so rows 11 to 13 stay
    // visible as the front of the key.
    PixelArt::rect(img, 1, 1, w - 2, 13, CAP_SIDE);
    PixelArt::rect(img, 2, 1, w - 4, 10, CAP_TOP);
    PixelArt::hline(img, 3, 2, w - 6, PixelArt::lighten(CAP_TOP, 0.4));
    PixelArt::outline(img, 0, 0, w, 16);
    // Rows 3 to 9 keep the seven-row text on the light face, below the highlight in row 2.
    text(img, label, w / 2, 3, LABEL);
    return img;
}

// Shape 0 draws the letter, 1 to 4 draw a symbol and ignore the letter, and another value leaves a
// blank button.
Image face_button(Rgba fill, const std::string& letter, int shape) {
    Image img(16, 16);
    // The dark disc sits one pixel lower than the coloured one, so a thin shaded edge shows at the
    // bottom.
    PixelArt::disc(img, 8, 8, 6, PixelArt::darken(fill, 0.35));
    PixelArt::disc(img, 8, 7, 6, fill);
    PixelArt::disc(img, 7, 5, 2, PixelArt::lighten(fill, 0.35));
    PixelArt::outline(img, 0, 0, 16, 16);
    Rgba mark = PixelArt::rgb8(250, 246, 240);
    if (shape == 0) text(img, letter, 8, 4, mark);
    if (shape == 1) {  // cross
        PixelArt::line(img, 5, 4, 11, 10, mark);
        PixelArt::line(img, 11, 4, 5, 10, mark);
    }
    if (shape == 2) {  // circle
        PixelArt::disc(img, 8, 7, 3, mark);
        // Painting the button colour over the middle turns the solid disc into a ring; the square
        // below is hollowed the same way.
        PixelArt::disc(img, 8, 7, 2, fill);
    }
    if (shape == 3) {  // square
        PixelArt::rect(img, 5, 4, 7, 7, mark);
        PixelArt::rect(img, 6, 5, 5, 5, fill);
    }
    if (shape == 4) {  // triangle
        PixelArt::line(img, 8, 3, 4, 10, mark);
        PixelArt::line(img, 8, 3, 12, 10, mark);
        // Nine pixels from column 4 reach column 12 and join the feet of both slanted lines.
        PixelArt::hline(img, 4, 10, 9, mark);
    }
    return img;
}

// The picture stays 20 pixels wide whatever the label, unlike a keycap.
Image shoulder(const std::string& label) {
    Image img(20, 16);
    Rgba body = PixelArt::rgb8(70, 66, 84);
    PixelArt::rect(img, 1, 3, 18, 11, PixelArt::darken(body, 0.3));
    PixelArt::rect(img, 1, 3, 18, 9, body);
    PixelArt::hline(img, 3, 4, 14, PixelArt::lighten(body, 0.4));
    PixelArt::outline(img, 0, 0, 20, 16);
    text(img, label, 10, 5, PixelArt::rgb8(240, 236, 230));
    return img;
}

// dir must be 0 to 3 for up, down, left, right. It indexes both offset tables, and the file names
// in paint_glyphs follow the same order.
Image dpad(int dir) {
    Image img(16, 16);
    Rgba body = PixelArt::rgb8(70, 66, 84), lit = PixelArt::rgb8(250, 210, 90);
    PixelArt::rect(img, 6, 2, 4, 12, body);
    PixelArt::rect(img, 2, 6, 12, 4, body);
    const int xs[4] = {6, 6, 2, 10}, ys[4] = {2, 10, 6, 6};
    PixelArt::rect(img, xs[dir], ys[dir], 4, 4, lit);
    PixelArt::outline(img, 0, 0, 16, 16);
    return img;
}

bool save(const std::string& out, const std::string& set, const std::string& file, const Image& img) {
    return img.save_png(Files::join(out, "assets/sprites/input/" + set + "/" + file + ".png"));
}

// Combining results with &= still runs every save after a failure, so one bad file doesn't stop
// the rest, and the result is true only if all were written.
bool paint_glyphs(const std::string& out) {
    bool ok = true;
    // The file takes the lower-case letter and the cap the upper-case one: 'a' is 97, and 97 - 32
    // = 65 is 'A'.
    for (char c = 'a'; c <= 'z'; ++c) ok &= save(out, "key", std::string(1, c), keycap(std::string(1, char(c - 32))));
    for (char c = '0'; c <= '9'; ++c) ok &= save(out, "key", std::string(1, c), keycap(std::string(1, c)));
    // File name first, label second. Punctuation keys get spelled-out names because a character
    // such as the slash can't be part of a file name.
    const std::vector<std::pair<const char*, const char*>> named = {
        {"space", "SPACE"}, {"shift", "SHIFT"}, {"esc", "ESC"}, {"tab", "TAB"}, {"enter", "ENTER"},
        {"ctrl", "CTRL"}, {"alt", "ALT"}, {"backspace", "BKSP"}, {"del", "DEL"}, {"home", "HOME"},
        {"end", "END"}, {"page_up", "PGUP"}, {"page_down", "PGDN"}, {"insert", "INS"}, {"caps_lock", "CAPS"},
        {"comma", ","}, {"period", "."}, {"slash", "/"}, {"minus", "-"}, {"equals", "="}, {"semicolon", ";"},
        {"apostrophe", "'"}, {"bracket_left", "["}, {"bracket_right", "]"}, {"backtick", "`"},
        {"arrow_up", "^"}, {"arrow_down", "v"}, {"arrow_left", "<"}, {"arrow_right", ">"}};
    for (auto& [file, label] : named) ok &= save(out, "key", file, keycap(label));
    // Xbox-style: coloured letters; PlayStation-style: shapes on dark buttons.
    ok &= save(out, "xboxseries", "a", face_button(PixelArt::rgb8(96, 184, 72), "A", 0));
    ok &= save(out, "xboxseries", "b", face_button(PixelArt::rgb8(214, 64, 64), "B", 0));
    ok &= save(out, "xboxseries", "x", face_button(PixelArt::rgb8(64, 120, 220), "X", 0));
    ok &= save(out, "xboxseries", "y", face_button(PixelArt::rgb8(230, 190, 50), "Y", 0));
    Rgba dark = PixelArt::rgb8(52, 50, 66);
    ok &= save(out, "ps5", "cross", face_button(dark, "", 1));
    ok &= save(out, "ps5", "circle", face_button(dark, "", 2));
    ok &= save(out, "ps5", "square", face_button(dark, "", 3));
    ok &= save(out, "ps5", "triangle", face_button(dark, "", 4));
    // Both sets share these drawings; the shoulder and menu buttons differ in file name and label,
    // while stick clicks and d-pad files are named alike.
    for (const char* set : {"xboxseries", "ps5"}) {
        bool ps = std::string(set) == "ps5";
        ok &= save(out, set, ps ? "l1" : "lb", shoulder(ps ? "L1" : "LB"));
        ok &= save(out, set, ps ? "r1" : "rb", shoulder(ps ? "R1" : "RB"));
        ok &= save(out, set, ps ? "share" : "view", shoulder(ps ? "SH" : "VW"));
        ok &= save(out, set, ps ? "options" : "menu", shoulder(ps ? "OPT" : "MENU"));
        ok &= save(out, set, "l_stick_click", face_button(PixelArt::rgb8(90, 86, 104), "L", 0));
        ok &= save(out, set, "r_stick_click", face_button(PixelArt::rgb8(90, 86, 104), "R", 0));
        const char* dirs[4] = {"dpad_up", "dpad_down", "dpad_left", "dpad_right"};
        for (int d = 0; d < 4; ++d) ok &= save(out, set, dirs[d], dpad(d));
    }
    return ok;
}
}

ASSETGEN_PAINTER("glyphs", paint_glyphs);
