/*
 * Collects the source texts passed to translation during a run and reports those without a usable
 * table row. While a TextAudit lives, the watcher it installs in Loc sends texts to note, which
 * files them with the check or scene then current. Afterwards missing compares them with the
 * table's Portuguese keys, and report prints the outcome.
 */
#include "game/diag/TextAudit.hpp"

#include <set>

#include "engine/core/Log.hpp"
#include "game/data/Translations.hpp"
#include "game/diag/Diagnostics.hpp"
#include "game/data/Loc.hpp"

namespace {
const std::set<std::string>& table_keys() {
    // Built on the first call and kept, so later lookups don't walk the table again.
    static const std::set<std::string> keys = [] {
        std::set<std::string> k;
        for (const Translations::Row& r : Translations::table())
            if (Loc::usable(r)) k.insert(r.pt);
        return k;
    }();
    return keys;
}
}  // namespace

TextAudit::TextAudit() {
    Loc::set_watcher([this](const std::string& text) { note(text); });
}

// The watcher holds this object's address, so it must not outlast the object.
TextAudit::~TextAudit() { Loc::set_watcher(nullptr); }

void TextAudit::note(const std::string& text) {
    // An early return keeps the first place that showed the text.
    if (_seen.count(text)) return;
    _seen[text] = Diagnostics::current();
}

std::vector<TextAudit::Missing> TextAudit::missing() const {
    std::vector<Missing> out;
    for (const auto& [text, where] : _seen)
        if (!table_keys().count(text)) out.push_back({text, where});
    return out;
}

std::string TextAudit::quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // A quote or backslash gets a backslash before it: a"b comes out as "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

bool TextAudit::report() const {
    std::vector<Missing> lack = missing();
    if (lack.empty()) {
        log_line("texts: %d source texts shown, every one in the translation table", seen());
        return true;
    }
    log_line("TEXTS MISSING: %d of %d source texts shown have no usable row in the translation table.",
             static_cast<int>(lack.size()), seen());
    log_line("Add one row per text to src/game/data/Translations.cpp: {Portuguese, English, Spanish}, with the");
    log_line("placeholders of the Portuguese text in the same order. A text that is filled in or names a hero");
    log_line("must not be handed to translation: translate its pattern and fill it with Loc::fill instead.");
    for (const Missing& m : lack)
        log_line("    {%s, \"\", \"\"},  // shown by %s", quoted(m.text).c_str(), m.where.empty() ? "?" : m.where.c_str());
    return false;
}
