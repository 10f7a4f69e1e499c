#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/gfx/Color.hpp"
#include "ui/kit/StyleBox.hpp"

// Named looks per control type: boxes, colours, constants and font sizes, e.g. the "normal"
// box of "Button" or the "font_color" of "Label". A control asks its own overrides first,
// then the nearest theme up its ancestors, then the built-in fallback.
class Theme {
public:
    void set_stylebox(const std::string& type, const std::string& name, std::shared_ptr<StyleBox> box);
    std::shared_ptr<StyleBox> stylebox(const std::string& type, const std::string& name) const;
    bool has_stylebox(const std::string& type, const std::string& name) const;

    void set_color(const std::string& type, const std::string& name, Color c);
    bool has_color(const std::string& type, const std::string& name) const;
    Color color(const std::string& type, const std::string& name) const;

    void set_constant(const std::string& type, const std::string& name, int v);
    bool has_constant(const std::string& type, const std::string& name) const;
    int constant(const std::string& type, const std::string& name) const;

    void set_font_size(const std::string& type, const std::string& name, int v);
    bool has_font_size(const std::string& type, const std::string& name) const;
    int font_size(const std::string& type, const std::string& name) const;

    // Used where no type names a size.
    int default_font_size = 0;

    // The plain look every control falls back to.
    static const std::shared_ptr<Theme>& fallback();

private:
    static std::string _key(const std::string& type, const std::string& name) { return type + "/" + name; }
    std::map<std::string, std::shared_ptr<StyleBox>> _boxes;
    std::map<std::string, Color> _colors;
    std::map<std::string, int> _constants;
    std::map<std::string, int> _font_sizes;
};
