#pragma once
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Signal.hpp"
#include "game/data/Translations.hpp"

// The language of the game. Every shown text is a Portuguese source text and the key of the
// translation table; this service builds the English and Spanish catalogues from that table,
// applies the chosen language, keeps the choice where its owner stores it (the profile's
// "lang" setting), and composes the names that are built from parts (monsters with the
// key-carrier suffix, generated items).
//
// The lookups (tr, fill, monster_name, item_name) are reached by name from anywhere, like the
// other services: they answer through the running service, and show every text as written
// when none runs. Interface controls translate through tr by themselves.
class Loc {
public:
    struct Lang {
        const char* code;
        const char* shown;  // the language's own name, never translated
    };
    static const std::vector<Lang> LANGS;
    static constexpr const char* SOURCE = "pt_BR";
    // The words that close a generated item name: " de " and an element, or " vampírico".
    static const std::vector<std::string> ELEMENT_WORDS;

    // Where the choice is kept: the stored code ("" for none), and how a new choice is stored.
    struct Store {
        std::function<std::string()> stored;
        std::function<void(const std::string&)> keep;
    };

    // Builds the catalogues from the game's table (or the one given, for tests) and applies
    // the stored language; pt_BR when none is stored or the stored one is not a language of
    // the game. The newest service is the one the lookups answer through.
    explicit Loc(Store store);
    Loc(Store store, const std::vector<Translations::Row>& table);
    ~Loc();
    Loc(const Loc&) = delete;
    Loc& operator=(const Loc&) = delete;

    // No language chosen yet: the language screen opens at start-up.
    bool needs_choice() const;
    // Applies a language, stores it in "lang" and saves the profile. False for a code that is
    // not one of LANGS, which changes nothing.
    bool set_lang(const std::string& code);
    // Applies a language for this run of the program only (the "--lang=" argument). False,
    // with a warning, for a code that is not one of LANGS.
    bool _apply(const std::string& code);
    const std::string& lang() const { return _lang; }
    static bool known(const std::string& code);
    // A row both catalogues take: both translations given, with the key's placeholders.
    static bool usable(const Translations::Row& row);
    // The place of a code in LANGS, or -1.
    static int index_of(const std::string& code);

    // Rows refused when the catalogues were built (placeholders that differ from the key's,
    // an empty translation, a key given twice); their keys show in Portuguese.
    const std::vector<std::string>& refused() const { return _refused; }
    // The translation of a text in the language in use; the text itself when it has none.
    std::string translate(const std::string& text) const;
    // Whether the table has a usable row for this source text.
    bool has_entry(const std::string& text) const;

    // Raised after the language changed (applied or chosen).
    Signal<> changed;

    // The running service's translation of a source text.
    static std::string tr(const std::string& text);
    // The running service's language; the source language when none runs.
    static std::string current();
    // A number with one decimal, a zero decimal dropped, written with the decimal comma in
    // Portuguese and Spanish and the point in English (4,2 / 4.2; 3.0 is 3 everywhere).
    static std::string decimal(double value);
    // A whole number as the texts show it.
    static std::string integer(int value) { return std::to_string(value); }
    // Fills a pattern that was translated first: each "%d" or "%s" takes the next argument
    // (numbers already written as text), "%%" is a percent sign. A missing argument leaves the
    // place empty and extra arguments are ignored, so a wrong translation can never read past
    // its arguments.
    static std::string fill(const std::string& pattern, const std::vector<std::string>& args);
    // A monster's name as shown: "X chefe" (the key carrier) becomes the translated pattern
    // "%s chefe" around the translated X.
    static std::string monster_name(const std::string& name);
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
    // A generated item's name as shown: base, " +N", " de " element or " vampírico", and
    // " (arcano)", each part translated on its own.
    static std::string item_name(const std::string& name);
    // The placeholders of a pattern in order ("ds" for "%d ... %s"); "%%" is none.
    static std::string placeholders(const std::string& pattern);

    // Diagnostic runs watch every source text handed to translation. Texts the service made
    // itself (translations, filled patterns, composed names) and texts without a letter
    // (numbers, signs) are not source texts and are never reported.
    using Watcher = std::function<void(const std::string&)>;
    static void set_watcher(Watcher watcher);

private:
    void _build(const std::vector<Translations::Row>& table);
    void _use(const std::string& code);
    void _made(const std::string& text) const;
    void _asked(const std::string& text) const;
    const std::unordered_map<std::string, std::string>* _catalogue() const;

    Store _store;
    std::string _lang = SOURCE;
    std::unordered_map<std::string, std::string> _en;
    std::unordered_map<std::string, std::string> _es;
    std::set<std::string> _keys;  // every key with both translations usable
    std::vector<std::string> _refused;
    // What this service produced while a watcher looks on.
    mutable std::set<std::string> _produced;
    Loc* _previous = nullptr;
    static Loc* _active;
};
