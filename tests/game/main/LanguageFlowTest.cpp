/*
 * Starts the real Main headless and follows which language is active, which one is stored in the
 * profile, and which screen opens first. A fresh profile goes through HeadlessGame; Launched adds
 * command-line arguments and a language stored beforehand. The active and the stored language are
 * checked apart, because an argument may change the first without touching the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputCodes.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/main/Main.hpp"
#include "game/data/Loc.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "game/services/Services.hpp"
#include "game/ui/LanguageScreen.hpp"
#include "game/ui/Screen.hpp"
#include "support/HeadlessGame.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/UiText.hpp"

namespace {
// Reads the profile back through the save service instead of the settings in memory, so it shows
// what was really written. An empty string means that no language is stored.
std::string stored_lang() {
    Json p = Services::get()->save().read_json(SaveManager::PROFILE_FILE);
    if (!p.contains("settings") || !p["settings"].contains("lang")) return "";
    return p["settings"]["lang"].get<std::string>();
}

// The real Main started from a command line, on a profile that may already hold a language.
struct Launched {
    App app;
    std::unique_ptr<TestGame> env;
    Main* main = nullptr;
    std::vector<std::string> warnings;

    // The order matters: the test environment must exist before the services are used, and the
    // stored language must be in place before Main is built. Only the warnings logged while Main
    // is constructed are kept, so noise from the setup does not count.
    Launched(const std::vector<std::string>& args, const std::string& stored) {
        AppConfig cfg;
        cfg.headless = true;
        app.init(cfg);
        env = std::make_unique<TestGame>(TestGame::Options{"lang", &app, nullptr, false, args});
        if (!stored.empty()) {
            // As the language service finds a stored choice when it starts.
            Services::get()->meta().settings["lang"] = stored;
            Services::get()->meta().save();
            Services::get()->loc()._apply(stored);
        }
        log_capture_begin();
        main = app.tree().root()->make_child<Main>(app, false);
        warnings = log_capture_end();
    }
    // Main leaves the tree while the environment it was built in still exists. The app is declared
    // first, so it is destroyed last.
    ~Launched() {
        app.tree().root()->remove_child(main);
        env.reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.frame();
    }
    std::string screen() const { return main->screen() ? main->screen()->screen_id() : ""; }
};
}  // namespace

TEST(LanguageFlow, TheFirstStartAsksForALanguageAndTheTitleFollowsInIt) {
    HeadlessGame g;
    g.main->start();
    g.frames(2);
    ASSERT_EQ(g.screen(), "language");
    auto* ask = dynamic_cast<LanguageScreen*>(g.main->screen());
    ASSERT_NE(ask, nullptr);
    ASSERT_EQ(ask->buttons().size(), Loc::LANGS.size());
    EXPECT_EQ(UiManager::of(&g.app.tree()).focus_owner(), ask->buttons().front());
    for (size_t i = 0; i < Loc::LANGS.size(); ++i) EXPECT_EQ(ask->buttons()[i]->shown_text(ask->buttons()[i]->text), Loc::LANGS[i].shown);
    // Buttons follow the order of Loc::LANGS, as the loop above has shown, and index 2 is es_ES.
    ask->buttons()[2]->press();
    g.frames(2);
    EXPECT_EQ(g.screen(), "title");
    EXPECT_EQ(Services::get()->loc().lang(), "es_ES");
    EXPECT_EQ(stored_lang(), "es_ES");
    EXPECT_EQ(UiText::tr("Novo herói"), "Nuevo héroe");
    // From now on the title opens at once.
    g.main->start();
    g.frames(2);
    EXPECT_EQ(g.screen(), "title");
}

TEST(LanguageFlow, TheLangArgumentShowsALanguageForThisRunOnly) {
    // The empty second argument leaves the profile without a language, so any stored value found
    // later could only come from the argument.
    Launched l({"--lang=en_US"}, "");
    EXPECT_TRUE(l.warnings.empty());
    EXPECT_EQ(Services::get()->loc().lang(), "en_US");
    EXPECT_EQ(Loc::tr("Opções"), "Options");
    EXPECT_EQ(stored_lang(), "") << "the argument is not stored";
    // No language is chosen yet, so the language screen still opens first.
    l.main->start();
    l.frames(2);
    EXPECT_EQ(l.screen(), "language");
}

TEST(LanguageFlow, AnUnknownLangArgumentWarnsOnceAndKeepsTheStoredLanguage) {
    Launched l({"--lang=xx"}, "es_ES");
    ASSERT_EQ(l.warnings.size(), 1u);
    EXPECT_NE(l.warnings[0].find("xx"), std::string::npos) << l.warnings[0];
    EXPECT_EQ(Services::get()->loc().lang(), "es_ES");
    EXPECT_EQ(stored_lang(), "es_ES");
    // A stored language counts as a choice already made, so the title opens even though the
    // argument was rejected.
    l.main->start();
    l.frames(2);
    EXPECT_EQ(l.screen(), "title");
}

TEST(LanguageFlow, AStoredBindingThePlatformDoesNotKnowKeepsTheDefaultWithOneWarning) {
    App app;
    AppConfig cfg;
    cfg.headless = true;
    app.init(cfg);
    TestGame env(TestGame::Options{"lang", &app});
    // Set before Main is built, since the warning is expected from its construction. The code
    // 123456 stands for a key the platform lacks, and jump must stay on SPACE both in key_for and
    // in the input map.
    Services::get()->meta().settings["bindings"] = {{"jump", {{"key", 123456}}}};
    log_capture_begin();
    Main* m = app.tree().root()->make_child<Main>(app, false);
    std::vector<std::string> warnings = log_capture_end();
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(Services::get()->input().key_for("jump"), Key::SPACE);
    EXPECT_TRUE(Services::get()->input().map().is_bound("jump", InputBinding::key(Key::SPACE)));
    app.tree().root()->remove_child(m);
}
