#pragma once
#include <string>
#include <vector>

// The translation table. Until the catalogues exist every text shows in its Portuguese source form.
class Loc {
public:
    static std::string tr(const std::string& text);
    // Fills a translated pattern: each "%d" or "%s" takes the next argument (numbers already
    // written as text), "%%" is a percent sign. A missing argument leaves the place empty and
    // extra arguments are ignored, so a wrong translation can never read past its arguments.
    // "%+d" takes a signed number the same way ("+3", "-2").
    static std::string fill(const std::string& pattern, const std::vector<std::string>& args);

    // The parts of a generated item name: base, " +N", then " de " and an element word or
    // " vampírico", then " (arcano)". A name that does not follow that form is all base.
    struct ItemNameParts {
        std::string base;
        std::string plus;     // " +2", or ""
        std::string element;  // "fogo", "gelo", "veneno", "raio", "divino", or ""
        bool vampiric = false;
        bool arcane = false;
    };
    static ItemNameParts split_item_name(const std::string& name);
    // An item's name in the current language: the base and the element translated, the
    // rarity suffix kept.
    static std::string item_name(const std::string& name);
};
