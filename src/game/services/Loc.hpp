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
    static std::string fill(const std::string& pattern, const std::vector<std::string>& args);
};
