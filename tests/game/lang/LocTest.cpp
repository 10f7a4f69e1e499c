/*
 * Checks how Portuguese source texts are shown in other languages, how item and monster names are
 * translated part by part, and how the chosen language is kept. Look-ups such as Loc::tr are
 * static and answer for the current Loc, so a test that builds its own Loc takes them over from
 * the running service. Tests that use the services build a TestGame first, which supplies them
 * along with a test profile. Translating comes before filling, because the table holds patterns
 * and not finished sentences.
 */
#include <gtest/gtest.h>

#include "engine/io/JsonFields.hpp"

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/data/Loc.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "ui/kit/UiText.hpp"
#include "support/TestGame.hpp"

namespace {
// Asks Services again on each call and keeps no reference, since each test builds its own
// TestGame.
Loc& loc() { return Services::get()->loc(); }
MetaProgress& meta() { return Services::get()->meta(); }
// A language kept in the test profile's "lang" setting, as the game keeps it.
Loc::Store store() {
    // A setting that is missing or is no text must come through here without throwing; the rows
    // no_setting and not_a_text rest on that.
    return {[] { return text_at(meta().settings, "lang"); },
            [](const std::string& code) {
                meta().settings["lang"] = code;
                meta().save();
            }};
}

// The stored language of a fresh profile read back from its file.
std::string stored_lang() {
    // Reads the profile from its file and not the settings in memory, so a language that was set
    // but not saved does not show up. An absent section or key gives an empty text.
    Json p = Services::get()->save().read_json(SaveManager::PROFILE_FILE);
    return p.contains("settings") && p["settings"].contains("lang") ? p["settings"]["lang"].get<std::string>() : "";
}

// name is the Portuguese text as the game composes it, and en and es are what the player should
// read. monster chooses the look-up, because monsters have a "chefe" form and items have bonuses
// and elements.
struct NameCase {
    const char* name;
    const char* en;
    const char* es;
    bool monster = false;
};
}  // namespace

class ShownNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ShownNames, FollowTheGrammarInEveryLanguage) {
    TestGame env("loc");
    ASSERT_TRUE(env.ok());
    const NameCase& c = GetParam();
    // Looks the name up anew on each call, so the same expression follows the language applied in
    // between. The first check runs before any _apply, in the default Portuguese.
    auto shown = [&]() { return c.monster ? Loc::monster_name(c.name) : Loc::item_name(c.name); };
    EXPECT_EQ(shown(), c.name) << "Portuguese shows the name as written";
    loc()._apply("en_US");
    EXPECT_EQ(shown(), c.en);
    loc()._apply("es_ES");
    EXPECT_EQ(shown(), c.es);
}

// A name is split into its base and the parts after it. "Escudo de ferro +4 vampírico (arcano)"
// gives "Escudo de ferro", +4, vampírico and (arcano); English moves the vampire word to the
// front, "Vampiric Iron shield +4 (arcane)", while Spanish keeps the order. In "Cajado de carvalho
// de raio" just the last " de " starts an element, so "de carvalho" stays in the base.
INSTANTIATE_TEST_SUITE_P(
    Table, ShownNames,
    ::testing::Values(
        NameCase{"Espada curta", "Short sword", "Espada corta"},
        NameCase{"Espada curta vampírico", "Vampiric Short sword", "Espada corta vampírico"},
        NameCase{"Espada longa +2 de fogo (arcano)", "Longsword +2 of fire (arcane)", "Espada larga +2 de fuego (arcano)"},
        // " de batalha" is no element: the whole name is the base.
        NameCase{"Machado de batalha", "Battle axe", "Hacha de batalla"},
        NameCase{"Machado de batalha +3 de gelo", "Battle axe +3 of ice", "Hacha de batalla +3 de hielo"},
        NameCase{"Martelo de guerra +1", "Warhammer +1", "Martillo de guerra +1"},
        NameCase{"Cajado de carvalho de raio", "Oak staff of lightning", "Bastón de roble de rayo"},
        NameCase{"Escudo de ferro +4 vampírico (arcano)", "Vampiric Iron shield +4 (arcane)",
                 "Escudo de hierro +4 vampírico (arcano)"},
        NameCase{"Arco longo de veneno", "Longbow of poison", "Arco largo de veneno"},
        NameCase{"Maça +2 de divino", "Mace +2 of holiness", "Maza +2 de divinidad"},
        // A base the table does not know keeps its Portuguese words; the parts still translate.
        NameCase{"Lança velha +1 de fogo", "Lança velha +1 of fire", "Lança velha +1 de fuego"},
        // Two digits are no "+N": the whole name is looked up (and not found).
        NameCase{"Espada curta +12", "Espada curta +12", "Espada curta +12"},
        NameCase{"Esqueleto chefe", "Skeleton chief", "Esqueleto jefe", true},
        NameCase{"Goblin no Lobo chefe", "Wolf-riding goblin chief", "Goblin jinete de lobo jefe", true},
        NameCase{"Lobisomem", "Werewolf", "Hombre lobo", true},
        // A monster name the table lacks shows unchanged.
        NameCase{"Dragão", "Dragão", "Dragão", true}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "Short sword" in row 0
        // becomes "Short_sword_0". The index keeps rows with equal English apart, and the cast is
        // needed because isalnum is undefined for the negative char values that UTF-8 letters can
        // give.
        std::string n;
        for (char ch : std::string(info.param.en))
            n += (std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
        return n + "_" + std::to_string(info.index);
    });

TEST(Loc, ATextMissingFromTheTableShowsInPortuguese) {
    TestGame env("loc");
    loc()._apply("en_US");
    EXPECT_EQ(Loc::tr("Voltar"), "Back");
    EXPECT_EQ(Loc::tr("Uma frase que ninguém traduziu"), "Uma frase que ninguém traduziu");
    // The pattern is the table's key, so it is translated first and filled afterwards.
    EXPECT_EQ(Loc::fill(Loc::tr("Hall da Fama (%d/%d)"), {"2", "5"}), "Hall of Fame (2/5)");
}

TEST(Loc, ARowWhosePlaceholdersDifferIsRefusedAndItsKeyShown) {
    TestGame env("loc");
    const std::vector<Translations::Row> table = {
        {"%d moedas de %s", "%s coins of %d", "%d monedas de %s"},  // English swapped the places
        {"%d%% mais", "%d%% more", "%d%% más de %s"},               // Spanish has one too many
        {"Sem espanhol", "No Spanish", ""},
        {"Voltar", "Back", "Volver"},
        {"Voltar", "Go back", "Regresar"},  // given twice: the first row stands
    };
    // The rows are checked while the Loc is constructed, so the capture has to be open before
    // that.
    log_capture_begin();
    Loc own(store(), table);
    std::vector<std::string> warnings = log_capture_end();
    EXPECT_EQ(warnings.size(), 4u);
    // The refused list names the source text even when only one language of the row is bad.
    // "Voltar" is on it for its second row; the first row stays in use.
    EXPECT_EQ(own.refused(), (std::vector<std::string>{"%d moedas de %s", "%d%% mais", "Sem espanhol", "Voltar"}));
    own._apply("en_US");
    // "%s coins of %d" takes its values in the other order and would print "3 coins of ouro", so
    // English falls back to the Portuguese key. The Spanish half of the row keeps the order and is
    // still used.
    EXPECT_EQ(Loc::fill(Loc::tr("%d moedas de %s"), {"3", "ouro"}), "3 moedas de ouro");
    // tr leaves "%%" as it stands; fill is what turns it into a single percent sign.
    EXPECT_EQ(Loc::tr("%d%% mais"), "%d%% more");
    EXPECT_EQ(Loc::tr("Voltar"), "Back");
    own._apply("es_ES");
    EXPECT_EQ(Loc::tr("%d moedas de %s"), "%d monedas de %s");
    // The Spanish text asks for a second value that callers do not pass, so the Portuguese pattern
    // is filled instead.
    EXPECT_EQ(Loc::fill(Loc::tr("%d%% mais"), {"5"}), "5% mais");
    EXPECT_EQ(Loc::tr("Sem espanhol"), "Sem espanhol");
    EXPECT_FALSE(own.has_entry("Sem espanhol"));
    EXPECT_TRUE(own.has_entry("Voltar"));
}

TEST(Loc, FillingNeverReadsPastItsArguments) {
    // One value for three places: the first takes it and the other two become nothing, which
    // leaves the double space.
    EXPECT_EQ(Loc::fill("%s tem %d de %d", {"Wren"}), "Wren tem  de ");
    // "%%" becomes "%", while an unknown "%x" and a lone "%" at the end stay as written. The
    // surplus value is ignored.
    EXPECT_EQ(Loc::fill("100%% %x %", {"a"}), "100% %x %");
    // Gives one letter for each %d or %s in order of appearance; "%%" and the unknown "%x" do not
    // count.
    EXPECT_EQ(Loc::placeholders("%d/%d %s %% %x"), "dds");
}

struct StoredCase {
    const char* name;
    Json stored;  // the "lang" setting in the file; null for none at all
    bool needs_choice;
    const char* lang;
    size_t warnings;
};

class StoredLanguage : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredLanguage, DecidesWhetherTheLanguageScreenAsks) {
    const StoredCase& c = GetParam();
    TestGame env("loc");
    // A stored JSON null would not be the same as an absent key, so the key is erased.
    if (c.stored.is_null()) meta().settings.erase("lang");
    else meta().settings["lang"] = c.stored;
    log_capture_begin();
    // The stored language is read in the constructor, so the setting and the log capture must both
    // be in place by now.
    Loc fresh(store());
    EXPECT_EQ(log_capture_end().size(), c.warnings);
    EXPECT_EQ(fresh.needs_choice(), c.needs_choice);
    EXPECT_EQ(fresh.lang(), c.lang);
}

// A text that is no known code, even the short "en", gives a warning, falls back to pt_BR and asks
// again. Having no language yet is normal and stays silent, and the number 7 is treated the same
// way.
INSTANTIATE_TEST_SUITE_P(Table, StoredLanguage,
                         ::testing::Values(StoredCase{"first_start", "", true, "pt_BR", 0},
                                           StoredCase{"no_setting", nullptr, true, "pt_BR", 0},
                                           StoredCase{"english", "en_US", false, "en_US", 0},
                                           StoredCase{"spanish", "es_ES", false, "es_ES", 0},
                                           StoredCase{"unknown_code", "xx", true, "pt_BR", 1},
                                           StoredCase{"short_code", "en", true, "pt_BR", 1},
                                           StoredCase{"not_a_text", 7, true, "pt_BR", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Loc, ChoosingStoresAndSavesWhileApplyingLastsOneRun) {
    TestGame env("loc");
    int changes = 0;
    auto token = std::make_shared<int>(0);
    loc().changed.connect(token, [&]() { ++changes; });
    EXPECT_TRUE(loc().needs_choice());
    EXPECT_TRUE(loc()._apply("es_ES"));
    EXPECT_EQ(loc().lang(), "es_ES");
    EXPECT_TRUE(loc().needs_choice()) << "applying is no choice";
    EXPECT_EQ(stored_lang(), "");
    EXPECT_TRUE(loc().set_lang("en_US"));
    EXPECT_FALSE(loc().needs_choice());
    EXPECT_EQ(stored_lang(), "en_US");
    // One signal came from _apply and one from set_lang, so listeners refresh either way.
    EXPECT_EQ(changes, 2);
    log_capture_begin();
    EXPECT_FALSE(loc()._apply("klingon"));
    EXPECT_FALSE(loc().set_lang("xx"));
    // The two refused codes give one warning between them, and neither touches the language in use
    // or the stored one.
    EXPECT_EQ(log_capture_end().size(), 1u);
    EXPECT_EQ(loc().lang(), "en_US");
    EXPECT_EQ(stored_lang(), "en_US");
}

TEST(Loc, ControlsTranslateThroughTheRunningService) {
    TestGame env("loc");
    loc()._apply("es_ES");
    EXPECT_EQ(UiText::tr("Voltar"), "Volver");
    loc()._apply("pt_BR");
    EXPECT_EQ(UiText::tr("Voltar"), "Voltar");
}

TEST(Loc, TheWatcherSeesSourceTextsButNotWhatItMadeItself) {
    TestGame env("loc");
    std::vector<std::string> asked;
    Loc::set_watcher([&](const std::string& t) { asked.push_back(t); });
    loc()._apply("en_US");
    std::string pattern = Loc::tr("Essência %d");
    std::string filled = Loc::fill(pattern, {"12"});
    Loc::tr(filled);                 // a control handed a filled text
    Loc::tr(Loc::tr("Voltar"));      // ... or an already translated one
    Loc::tr("12");                   // numbers are no words
    Loc::item_name("Espada curta +1 de gelo");
    Loc::monster_name("Rato chefe");
    // The watcher is static and holds a reference to asked, so it must be taken off before asked
    // goes out of scope.
    Loc::set_watcher(nullptr);
    std::set<std::string> got(asked.begin(), asked.end());
    // Names are asked for in parts: "Espada curta +1 de gelo" gives its base, the pattern "%s de
    // %s" and "gelo", and "Rato chefe" gives "Rato" and "%s chefe". The +1 is no text to
    // translate, and the filled Essência text is absent although it was handed to tr.
    EXPECT_EQ(got, (std::set<std::string>{"Essência %d", "Voltar", "Espada curta", "%s de %s", "gelo", "Rato", "%s chefe"}));
}
