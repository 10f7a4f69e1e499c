#pragma once
#include <map>
#include <string>
#include <vector>

// Watches a smoke or screenshot run for the source texts the game hands to translation and
// names the ones the translation table has no row for. A text counts once, with the first
// check or scene that showed it. Filled-in patterns, names and numbers are not source texts
// and never count (see Loc::set_watcher).
class TextAudit {
public:
    struct Missing {
        std::string text;
        std::string where;  // the check or scene that first showed it
    };

    // Starts watching; stops when it goes.
    TextAudit();
    ~TextAudit();
    TextAudit(const TextAudit&) = delete;
    TextAudit& operator=(const TextAudit&) = delete;

    void note(const std::string& text);
    int seen() const { return static_cast<int>(_seen.size()); }
    std::vector<Missing> missing() const;
    // Prints a line when every text has its row, else the missing texts as rows ready to fill
    // in; false when a row is missing.
    bool report() const;
    // A text written as a C++ string literal.
    static std::string quoted(const std::string& text);

private:
    std::map<std::string, std::string> _seen;
};
