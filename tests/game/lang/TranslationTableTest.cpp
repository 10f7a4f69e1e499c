/*
 * Audits the translation table as plain data, without starting a game: its rows must be usable and
 * unique, the pixel font must have their characters, and the names in the game's own tables must
 * have rows. Most checks are expectations inside loops, so one run reports the bad rows together
 * instead of stopping at the first. The tables of the last test are listed by hand, so a new table
 * or text field is covered only once it is added there.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/gfx/Font.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/ItemDB.hpp"
#include "game/data/Bosses.hpp"
#include "game/data/MonsterDB.hpp"
#include "game/data/Moves.hpp"
#include "game/data/Talents.hpp"
#include "game/data/Themes.hpp"
#include "game/data/Translations.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/data/Loc.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/ui/OptionsScreen.hpp"

namespace {
// A null source text becomes an empty key, because a std::string cannot be made from a null
// pointer. The first test is the one that reports such a row.
std::set<std::string> keys() {
    std::set<std::string> k;
    for (const Translations::Row& r : Translations::table()) k.insert(r.pt ? r.pt : "");
    return k;
}
}  // namespace

TEST(TranslationTable, EveryRowIsCompleteKeepsItsPlaceholdersAndIsGivenOnce) {
    std::set<std::string> seen;
    for (const Translations::Row& r : Translations::table()) {
        // Stops the test at once, since the lines below build strings from r.pt and must not meet
        // a null.
        ASSERT_NE(r.pt, nullptr);
        EXPECT_TRUE(Loc::usable(r)) << "\"" << r.pt << "\": both translations, with the placeholders "
                                    << Loc::placeholders(r.pt) << " in that order";
        // insert reports false in second when the text is already in the set, which marks the
        // repeated row.
        EXPECT_TRUE(seen.insert(r.pt).second) << "\"" << r.pt << "\" has two rows";
    }
}

TEST(TranslationTable, ThePixelFontDrawsEveryCharacterOfEveryLanguage) {
    const Font& font = Font::get();
    for (const Translations::Row& r : Translations::table())
        for (const char* text : {r.pt, r.en, r.es}) {
            // Completeness is checked by the first test; here a missing text simply has no
            // characters to draw.
            if (!text) continue;
            std::vector<uint32_t> lack = font.missing(text);
            // A failure prints just the first missing code point, in hex, so a text may need more
            // than the one it names.
            EXPECT_TRUE(lack.empty()) << "\"" << text << "\" needs U+" << std::hex << (lack.empty() ? 0 : lack[0]);
        }
    // And the names the language choice shows in their own tongue.
    for (const Loc::Lang& l : Loc::LANGS) EXPECT_TRUE(font.missing(l.shown).empty()) << l.shown;
}

// The names kept in the game's own tables are shown through the translation table.
TEST(TranslationTable, EveryNameAndDescriptionOfTheGameTablesHasARow) {
    // Holds copies of the texts, in the Portuguese that serves as the table's key. A text used
    // twice does no harm beyond repeating its message.
    std::vector<std::string> shown;
    for (const std::string& id : HeroClasses::ORDER) {
        const HeroClasses::Record& c = HeroClasses::get(id);
        const Moves::Record& m = Moves::get(id);
        for (const std::string& t : {c.name, c.desc, c.heavy, c.special.name, m.light.name, m.light.desc, m.heavy.desc,
                                     m.special.desc})
            shown.push_back(t);
    }
    for (const MonsterDB::Row& r : MonsterDB::rows()) shown.push_back(r.name);
    for (const Bosses::Row& b : Bosses::rows()) shown.push_back(b.name);
    for (const Talents::Talent& t : Talents::DATA) {
        shown.push_back(t.name);
        shown.push_back(t.desc);
    }
    for (const auto& [id, theme] : Themes::data()) shown.push_back(theme.name);
    for (const auto& [id, name] : Themes::HAZARD_NAMES) shown.push_back(name);
    for (const auto& [id, buff] : GameState::BUFFS) shown.push_back(buff.name);
    for (const InputRouter::Rebindable& r : InputRouter::REBINDABLE) shown.push_back(r.label);
    for (const auto& [button, name] : InputRouter::PAD_NAMES) shown.push_back(name);
    for (const auto& [id, a] : MetaProgress::ALTAR) {
        shown.push_back(a.name);
        shown.push_back(a.desc);
    }
    for (const auto& [id, a] : MetaProgress::ACHIEVEMENTS)
        for (const std::string& t : {a.name, a.desc, a.reward}) shown.push_back(t);
    // A weapon row carries several names, and each one needs its own translation.
    for (const ItemDB::WeaponRow& w : ItemDB::WEAPONS)
        for (const std::string& name : w.names) shown.push_back(name);
    for (const auto& [slot, tiers] : ItemDB::ARMORS)
        for (const ItemDB::ArmorRow& a : tiers) shown.push_back(a.name);
    for (const ItemDB::PotionRow& p : ItemDB::POTIONS) shown.push_back(p.name);
    // Element words are looked up apart from the item's base name and joined by a pattern, so they
    // need rows of their own.
    for (const std::string& w : Loc::ELEMENT_WORDS) shown.push_back(w);
    for (const OptionsScreen::Setting& s : OptionsScreen::SETTINGS) shown.push_back(s.label);
    for (const auto& [page, title] : OptionsScreen::PAGES) shown.push_back(title);

    // Built once before the loop; each text then costs one set look-up and not a walk through the
    // table.
    const std::set<std::string> have = keys();
    for (const std::string& t : shown) EXPECT_TRUE(have.count(t)) << "no row for \"" << t << "\"";
}
