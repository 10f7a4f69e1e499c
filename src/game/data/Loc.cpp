/*
 * Translates texts whose Portuguese wording is itself the lookup key. The constructor sorts the
 * table into one map per language, takes up the stored language and makes the object the active
 * service. The static calls tr, fill, monster_name and item_name can run without a service: the
 * texts then stay in Portuguese, and patterns are still filled. When a watcher is set, the service
 * remembers the texts it has produced, so that passing a result through tr again is not reported
 * as a new text.
 */
#include "game/data/Loc.hpp"

#include <cmath>
#include <tuple>

#include "engine/core/Log.hpp"
#include "ui/kit/UiText.hpp"

// A language added here also needs a column in the translation rows, a map filled in _build, a
// check in usable and a case in _catalogue; otherwise it shows the keys.
const std::vector<Loc::Lang> Loc::LANGS = {
    {"pt_BR", "Português (Brasil)"},
    {"en_US", "English (US)"},
    {"es_ES", "Español"},
};

const std::vector<std::string> Loc::ELEMENT_WORDS = {"fogo", "gelo", "veneno", "raio", "divino"};

Loc* Loc::_active = nullptr;

namespace {
// Shared by all services. While it is empty, no texts are reported or remembered.
Loc::Watcher g_watcher;

// The leading space belongs to each ending, so cutting it off leaves a name without a trailing
// space.
const char* const VAMPIRIC = " vampírico";
const char* const ARCANE = " (arcano)";
const char* const CHIEF = " chefe";

bool ends_with(const std::string& s, const std::string& tail) {
    // The size test comes first because the subtraction is unsigned and would wrap for a short
    // text.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A text worth translating holds a letter once its placeholders are taken out: "12", "+5"
// and "%d/%d" are not words.
bool has_words(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '%' && i + 1 < text.size() && (text[i + 1] == 'd' || text[i + 1] == 's' || text[i + 1] == '%')) {
            ++i;
            continue;
        }
        // Bytes from 0x80 up belong to UTF-8 characters outside ASCII, so a text of accented
        // letters alone counts as words.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80) return true;
    }
    return false;
}
}  // namespace

Loc::Loc(Store store) : Loc(std::move(store), Translations::table()) {}

Loc::Loc(Store store, const std::vector<Translations::Row>& table) : _store(std::move(store)) {
    _build(table);
    const std::string stored = _store.stored ? _store.stored() : std::string();
    if (!stored.empty() && !known(stored))
        log_warning("stored language '%s' is not one of the game's; the language screen will ask again", stored.c_str());
    _use(known(stored) ? stored : SOURCE);
    // Services nest: the newest answers the static calls, and its destructor hands the role back
    // to the one before. They should therefore be destroyed in reverse order of creation.
    _previous = _active;
    _active = this;
    // Controls translate their own texts through the running service.
    UiText::set_translator([](const std::string& text) { return Loc::tr(text); });
}

Loc::~Loc() {
    if (_active == this) _active = _previous;
}

void Loc::_build(const std::vector<Translations::Row>& table) {
    std::set<std::string> seen;
    for (const Translations::Row& row : table) {
        std::string key = row.pt ? row.pt : "";
        if (key.empty()) continue;
        // The key is recorded before its translations are checked, so a later row with the same
        // key is not tried even when the first one was refused.
        if (!seen.insert(key).second) {
            log_warning("translation of \"%s\" given twice; the first is kept", key.c_str());
            _refused.push_back(key);
            continue;
        }
        const std::string want = placeholders(key);
        bool usable = true;
        // Each language is judged separately: a row whose Spanish text is unusable still
        // translates into English. Only a row good in both enters _keys, the set has_entry looks
        // in.
        for (auto [text, catalogue, code] : {std::tuple{row.en, &_en, "en_US"}, std::tuple{row.es, &_es, "es_ES"}}) {
            std::string t = text ? text : "";
            if (t.empty()) {
                log_warning("no %s translation of \"%s\"; it shows in Portuguese", code, key.c_str());
                usable = false;
            } else if (placeholders(t) != want) {
                // Filling a pattern whose places differ from its key's would put numbers where
                // names belong: the key is shown instead.
                log_warning("%s translation \"%s\" of \"%s\" has other placeholders; it shows in Portuguese", code,
                            t.c_str(), key.c_str());
                usable = false;
            } else {
                (*catalogue)[key] = t;
            }
        }
        if (usable) _keys.insert(key);
        else _refused.push_back(key);
    }
}

bool Loc::known(const std::string& code) { return index_of(code) >= 0; }

bool Loc::usable(const Translations::Row& row) {
    // Null pointers are tested before the text is read, so a row may leave a column unset. The
    // rest is the check _build makes, without logging or storing.
    if (!row.pt || !*row.pt || !row.en || !*row.en || !row.es || !*row.es) return false;
    std::string want = placeholders(row.pt);
    return placeholders(row.en) == want && placeholders(row.es) == want;
}

// Gives -1 for an unknown code, the empty one included, which is how known tells that nothing has
// been chosen.
int Loc::index_of(const std::string& code) {
    for (size_t i = 0; i < LANGS.size(); ++i)
        if (code == LANGS[i].code) return static_cast<int>(i);
    return -1;
}

bool Loc::needs_choice() const {
    // No code stored, or one the game does not know: no choice yet.
    return !known(_store.stored ? _store.stored() : std::string());
}

void Loc::_use(const std::string& code) {
    // Listeners run after _lang is set, so texts they fetch are already in the new language.
    // Choosing the current language again emits nothing.
    bool change = code != _lang;
    _lang = code;
    if (change) changed.emit();
}

bool Loc::_apply(const std::string& code) {
    if (!known(code)) {
        log_warning("language '%s' is not one of pt_BR, en_US, es_ES; it is ignored", code.c_str());
        return false;
    }
    // Switches the language without storing it; set_lang is the call that also keeps the choice.
    _use(code);
    return true;
}

bool Loc::set_lang(const std::string& code) {
    if (!known(code)) return false;
    _use(code);
    // Kept even when the language did not change, so a player who confirms the one already shown
    // has still made a choice.
    if (_store.keep) _store.keep(code);
    return true;
}

const std::unordered_map<std::string, std::string>* Loc::_catalogue() const {
    if (_lang == "en_US") return &_en;
    if (_lang == "es_ES") return &_es;
    // Null stands for the source language, where the key is the text to show.
    return nullptr;
}

std::string Loc::translate(const std::string& text) const {
    const auto* cat = _catalogue();
    if (!cat) return text;
    auto it = cat->find(text);
    return it == cat->end() ? text : it->second;
}

bool Loc::has_entry(const std::string& text) const { return _keys.count(text) > 0; }

void Loc::_made(const std::string& text) const {
    if (g_watcher) _produced.insert(text);
}

void Loc::_asked(const std::string& text) const {
    // A text with no translation is returned unchanged and then remembered as produced, so it
    // reaches the watcher the first time and not again.
    if (!g_watcher || _produced.count(text) || !has_words(text)) return;
    g_watcher(text);
}

void Loc::set_watcher(Watcher watcher) { g_watcher = std::move(watcher); }

std::string Loc::tr(const std::string& text) {
    if (!_active || text.empty()) return text;
    // Asked before the result is recorded; the other way round, an untranslated text would be
    // marked as produced and stay unreported.
    _active->_asked(text);
    std::string out = _active->translate(text);
    _active->_made(out);
    return out;
}

std::string Loc::current() { return _active ? _active->_lang : std::string(SOURCE); }

std::string Loc::decimal(double value) {
    if (!std::isfinite(value)) value = 0.0;
    // Rounds to tenths first and works in whole numbers from there: 2.25 gives 23 and reads "2,3",
    // or "2.3" in English. 3.0 reads "3", and -0.04 rounds to 0 and loses its minus.
    long long tenths = std::llround(value * 10.0);
    std::string out = tenths < 0 ? "-" : "";
    // The sign is written apart from the digits, since -5 / 10 is 0 and "-0,5" would lose its
    // minus.
    unsigned long long whole = static_cast<unsigned long long>(tenths < 0 ? -tenths : tenths);
    out += std::to_string(whole / 10);
    if (whole % 10 != 0) out += (current().rfind("en", 0) == 0 ? "." : ",") + std::to_string(whole % 10);
    return out;
}

// Lists the places in order, so "%s: %d%%" gives "sd". Two patterns can take the same arguments
// when these strings are equal.
std::string Loc::placeholders(const std::string& pattern) {
    std::string out;
    for (size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        char k = pattern[i + 1];
        // "%+d" is a signed number: a "d" place like any other.
        if (k == '+' && i + 2 < pattern.size() && pattern[i + 2] == 'd') {
            out += 'd';
            i += 2;
            continue;
        }
        if (k == 'd' || k == 's') out += k;
        // Steps over the second character, so that in "%%d" the second percent sign does not start
        // a new place.
        if (k == 'd' || k == 's' || k == '%') ++i;
    }
    return out;
}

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
                // A place without an argument is left blank and surplus arguments are ignored.
                // Inserted text is not scanned again, so a percent sign inside an argument stays
                // as it is.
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
        // Also reached by a percent sign that starts no known place, which is copied as it stands.
        out += c;
    }
    if (_active) _active->_made(out);
    return out;
}

std::string Loc::monster_name(const std::string& name) {
    // "Goblin chefe" is split so that "Goblin" and the pattern are translated separately and a
    // language can put the title first. The size test leaves a bare " chefe" whole.
    if (ends_with(name, CHIEF) && name.size() > std::string(CHIEF).size())
        return fill(tr("%s chefe"), {tr(name.substr(0, name.size() - std::string(CHIEF).size()))});
    return tr(name);
}

Loc::ItemNameParts Loc::split_item_name(const std::string& name) {
    // Read from the end, so the base is the shortest that lets the rest match: in "Machado de
    // batalha" the " de batalha" is no element and stays part of the base.
    ItemNameParts p;
    std::string rest = name;
    // Endings come off in the reverse of the order they were added. "Espada longa +2 de gelo
    // (arcano)" loses " (arcano)", then " de gelo", then " +2", and leaves "Espada longa".
    if (ends_with(rest, ARCANE)) {
        p.arcane = true;
        rest.resize(rest.size() - std::string(ARCANE).size());
    }
    if (ends_with(rest, VAMPIRIC)) {
        p.vampiric = true;
        rest.resize(rest.size() - std::string(VAMPIRIC).size());
    } else {
        for (const std::string& w : ELEMENT_WORDS)
            if (ends_with(rest, " de " + w)) {
                p.element = w;
                // The 4 is the length of " de ".
                rest.resize(rest.size() - w.size() - 4);
                break;
            }
    }
    // Takes a space, a plus sign and a single digit, enough for the suffixes " +1" to " +4". The
    // size test covers a name used up by the cuts above.
    if (rest.size() >= 3 && rest.compare(rest.size() - 3, 2, " +") == 0 && rest.back() >= '0' && rest.back() <= '9') {
        p.plus = rest.substr(rest.size() - 3);
        rest.resize(rest.size() - 3);
    }
    p.base = rest;
    return p;
}

std::string Loc::item_name(const std::string& name) {
    ItemNameParts p = split_item_name(name);
    // A name made of nothing but endings has no base to translate, so it is looked up whole.
    if (p.base.empty()) return tr(name);
    if (!p.arcane && !p.vampiric && p.element.empty() && p.plus.empty()) return tr(name);
    // Rebuilt from the inside out: each pattern wraps the text so far, which lets a language place
    // its element word before or after the name.
    std::string out = tr(p.base) + p.plus;
    if (!p.element.empty()) out = fill(tr("%s de %s"), {out, tr(p.element)});
    else if (p.vampiric) out = fill(tr("%s vampírico"), {out});
    if (p.arcane) out = fill(tr("%s (arcano)"), {out});
    // A name with just a suffix, such as "Elmo de ferro +1", does not pass through fill, so it is
    // recorded as produced here.
    if (_active) _active->_made(out);
    return out;
}
