#include "game/data/Loc.hpp"

std::string Loc::tr(const std::string& text) { return text; }

std::string Loc::fill(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            char k = pattern[i + 1];
            if (k == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (k == 'd' || k == 's') {
                if (next < args.size()) out += args[next];
                ++next;
                ++i;
                continue;
            }
            // A signed number ("+3", "-2"), written by the caller with its sign.
            if (k == '+' && i + 2 < pattern.size() && pattern[i + 2] == 'd') {
                if (next < args.size()) out += args[next];
                ++next;
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

namespace {
bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

// Peeling the optional parts off the end, last first, leaves the shortest base that lets the
// rest match ("Machado de batalha" keeps " de batalha": it is no element).
Loc::ItemNameParts Loc::split_item_name(const std::string& name) {
    static const char* const ELEMENT_WORDS[] = {"fogo", "gelo", "veneno", "raio", "divino"};
    ItemNameParts p;
    std::string rest = name;
    if (ends_with(rest, " (arcano)")) {
        p.arcane = true;
        rest.resize(rest.size() - 9);
    }
    if (ends_with(rest, " vampírico")) {
        p.vampiric = true;
        rest.resize(rest.size() - std::string(" vampírico").size());
    } else {
        for (const char* word : ELEMENT_WORDS) {
            std::string tail = std::string(" de ") + word;
            if (ends_with(rest, tail)) {
                p.element = word;
                rest.resize(rest.size() - tail.size());
                break;
            }
        }
    }
    if (rest.size() > 3 && rest[rest.size() - 3] == ' ' && rest[rest.size() - 2] == '+' &&
        rest.back() >= '0' && rest.back() <= '9') {
        p.plus = rest.substr(rest.size() - 3);
        rest.resize(rest.size() - 3);
    }
    p.base = rest;
    return p;
}

std::string Loc::item_name(const std::string& name) {
    ItemNameParts p = split_item_name(name);
    std::string out = tr(p.base) + p.plus;
    if (!p.element.empty())
        out = fill(tr("%s de %s"), {out, tr(p.element)});
    else if (p.vampiric)
        out = fill(tr("%s vampírico"), {out});
    if (p.arcane) out = fill(tr("%s (arcano)"), {out});
    return out;
}
