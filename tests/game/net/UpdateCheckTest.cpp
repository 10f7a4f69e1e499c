/*
 * Checks how a newer game version is found and offered, from the text rules up to the button on
 * the title screen. The first tests call the static helpers directly with fixed strings. The
 * fixture tests serve a version file from the local receiver, let HttpAsync fetch it, and pump the
 * MainThreadQueue by hand until the request ends, after which UpdateCheck holds the result. The
 * last test swaps that pumping for frames of a headless game. The fixture's tests share one set of
 * certificates, while each test starts its own receiver.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "TestReceiver.hpp"
#include "engine/io/Paths.hpp"
#include "engine/net/HttpAsync.hpp"
#include "engine/net/MainThreadQueue.hpp"
#include "game/core/UpdateCheck.hpp"
#include "game/services/Services.hpp"
#include "game/ui/TitleScreen.hpp"
#include "support/HeadlessGame.hpp"

namespace {

// The order is the exact result expected of compare(a, b): 1 when a is newer, 0 when they are
// equal, -1 when a is older.
struct CompareCase {
    const char* a;
    const char* b;
    int order;
};

TEST(UpdateCheck, ComparesVersionsNumberByNumber) {
    // Parts compare as numbers, so 1.10 beats 1.9 although it sorts first as text. Missing parts
    // count as zero (1.2 equals 1.2.0) and leading zeros are ignored (1.02 equals 1.2). The
    // twenty-digit pair differs only in its last digit and is too big for a 64-bit integer, so a
    // conversion to one would lose the order.
    const CompareCase cases[] = {
        {"1.3", "1.2.9", 1},   {"1.2.0", "1.2", 0},   {"1.2", "1.2.0", 0},   {"1.10", "1.9", 1},
        {"1.9", "1.10", -1},   {"2", "1.99.99", 1},   {"0.0.1", "0", 1},     {"1.02", "1.2", 0},
        {"10", "9", 1},        {"1.2.3", "1.2.4", -1}, {"99999999999999999999.1", "99999999999999999998.9", 1},
        {"1.3", "0", 1},       {"0", "0", 0},
    };
    for (const CompareCase& c : cases) EXPECT_EQ(UpdateCheck::compare(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

TEST(UpdateCheck, OnlyDotSeparatedNumbersAreVersions) {
    for (const char* good : {"1", "1.4.2", "0.10.0", "2026.3"}) EXPECT_TRUE(UpdateCheck::is_version(good)) << good;
    // Each part needs at least one digit and nothing else, so an empty part, a prefix, a suffix, a
    // sign or a space rejects the whole text.
    for (const char* bad : {"", "1.", ".1", "1..2", "1.x", "v1.2", "1.2-rc1", " 1.2", "1,2", "-1"})
        EXPECT_FALSE(UpdateCheck::is_version(bad)) << bad;
}

TEST(UpdateCheck, DatesShowDayMonthYear) {
    EXPECT_EQ(UpdateCheck::date_br("2026-03-09"), "09/03/2026");
    // Text that is not a full year-month-day date with dashes comes back unchanged.
    EXPECT_EQ(UpdateCheck::date_br("20260309"), "20260309");
    EXPECT_EQ(UpdateCheck::date_br("2026-03"), "2026-03");
    EXPECT_EQ(UpdateCheck::date_br(""), "");
}

TEST(UpdateCheck, ChecksOnlyOutsideTheBrowserAndTheDiagnosticModes) {
    // Each of the refused calls below changes just one argument of this accepted one, so each
    // condition is shown to be enough by itself.
    EXPECT_TRUE(UpdateCheck::wanted(false, false, "example.com"));
    EXPECT_FALSE(UpdateCheck::wanted(true, false, "example.com"));
    EXPECT_FALSE(UpdateCheck::wanted(false, true, "example.com"));
    EXPECT_FALSE(UpdateCheck::wanted(false, false, ""));
}

// The version file, fetched over HTTPS from the local receiver.
class UpdateCheckOverHttps : public ::testing::Test {
protected:
    // Made once for the whole suite, because every TestCerts runs an outside process; deleting it
    // also removes its folder.
    static void SetUpTestSuite() { certs = new TestCerts(); }
    static void TearDownTestSuite() {
        delete certs;
        certs = nullptr;
    }

    UpdateCheck::Config config(const TestReceiver& r, const std::string& current, double timeout = 3.0) {
        UpdateCheck::Config c;
        c.site = r.site();
        c.version = current;
        // The receiver's certificate is signed by the test authority, so the client has to be
        // given that authority to accept it.
        c.ca_file = certs->ca();
        c.timeout = timeout;
        return c;
    }
    // Runs queued work while the request is in flight, for at least 4 s (800 rounds of 5 ms),
    // which outlasts the default timeout of 3 s. The loop stops as soon as the request ends, so
    // callers run the queue once more for work queued after the last round.
    void wait_for(HttpAsync& http) {
        for (int i = 0; i < 800 && http.busy(); ++i) {
            queue.run_pending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(http.busy());
    }

    static TestCerts* certs;
    MainThreadQueue queue;
};
TestCerts* UpdateCheckOverHttps::certs = nullptr;

// One version file and the outcome expected of it; current is the version the running game claims
// to be.
struct FileCase {
    const char* name;
    const char* file;
    const char* current;
    const char* found;  // the version offered, "" for none
    const char* date;
};

TEST_F(UpdateCheckOverHttps, OffersOnlyANewerWellFormedVersion) {
    // A bad date costs only the date: the version is still offered, with an empty one. A bad
    // versao costs the whole offer. An empty current version counts as older than 0.1.
    const FileCase cases[] = {
        {"newer", R"({"versao": "1.3", "data": "2026-03-09"})", "1.2.9", "1.3", "2026-03-09"},
        {"newer by a tenth", R"({"versao": "1.10"})", "1.9", "1.10", ""},
        {"a build without a version", R"({"versao": "0.1"})", "", "0.1", ""},
        {"equal", R"({"versao": "1.2.0", "data": "2026-01-01"})", "1.2", "", ""},
        {"older", R"({"versao": "1.2.8"})", "1.2.9", "", ""},
        {"a date that is not text", R"({"versao": "2.0", "data": 20260309})", "1.0", "2.0", ""},
        {"an overlong date", R"({"versao": "2.0", "data": "2026-03-09-2026-03-09-2026-03-09-2026"})", "1.0", "2.0", ""},
        {"no versao", R"({"data": "2026-03-09"})", "1.0", "", ""},
        {"a number for versao", R"({"versao": 13})", "1.0", "", ""},
        {"words in versao", R"({"versao": "1.x"})", "1.0", "", ""},
        {"an empty versao", R"({"versao": ""})", "1.0", "", ""},
        {"a list", R"(["1.3"])", "1.0", "", ""},
        {"not JSON", "versao=1.3", "1.0", "", ""},
    };
    // One receiver serves all the cases, so its file is replaced before each check starts.
    TestReceiver r(*certs);
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        r.set_version_file(c.file);
        HttpAsync http(queue);
        int reports = 0;
        UpdateCheck check(http, false, config(r, c.current), [&](const UpdateCheck::Info&) { ++reports; });
        // Without this, a check that never went out would pass the cases that expect no offer.
        ASSERT_TRUE(check.asked());
        wait_for(http);
        queue.run_pending();
        // An empty string starts with its terminating zero, so this is false for the cases without
        // an offer.
        if (*c.found) {
            ASSERT_TRUE(check.latest().has_value());
            EXPECT_EQ(check.latest()->versao, c.found);
            EXPECT_EQ(check.latest()->data, c.date);
            EXPECT_EQ(reports, 1);
        } else {
            EXPECT_FALSE(check.latest().has_value());
            EXPECT_EQ(reports, 0);
        }
    }
    std::vector<std::string> asked = r.requests();
    ASSERT_FALSE(asked.empty());
    // The first logged request belongs to the first case, whose current version is 1.2.9.
    EXPECT_NE(asked[0].find("/brindlemoor/downloads/versao.json?v=1.2.9"), std::string::npos) << asked[0];
}

TEST_F(UpdateCheckOverHttps, AFaultyWebsiteOffersNothing) {
    struct Case {
        const char* mode;
        double timeout;
    };
    // The receiver is given a delay of 2 s, so the slow case has a timeout of 0.4 s to give up
    // well before it.
    for (const Case& c : {Case{"error", 3.0}, Case{"huge", 3.0}, Case{"malformed", 3.0}, Case{"drop", 3.0},
                          Case{"slow", 0.4}}) {
        SCOPED_TRACE(c.mode);
        TestReceiver r(*certs, c.mode, 2.0);
        // Far newer than the 1.0 passed below, so an answer wrongly accepted would show up as an
        // offer.
        r.set_version_file(R"({"versao": "9.9"})");
        HttpAsync http(queue);
        UpdateCheck check(http, false, config(r, "1.0", c.timeout));
        ASSERT_TRUE(check.asked());
        wait_for(http);
        queue.run_pending();
        EXPECT_FALSE(check.latest().has_value());
    }
}

TEST_F(UpdateCheckOverHttps, ADiagnosticRunAsksNothing) {
    TestReceiver r(*certs);
    r.set_version_file(R"({"versao": "9.9"})");
    HttpAsync http(queue);
    UpdateCheck check(http, true, config(r, "1.0"));
    EXPECT_FALSE(check.asked());
    EXPECT_FALSE(http.busy());
    // Gives a request sent by mistake time to reach the receiver's log before the log is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(r.requests().empty());
}

// The title's new-version button, through the real Main on a headless window.
TEST_F(UpdateCheckOverHttps, TheTitleAddsTheButtonOnceWhenAVersionIsFound) {
    TestReceiver r(*certs);
    r.set_version_file(R"({"versao": "1.3", "data": "2026-03-09"})");
    // Kept outside the block so the folder can be removed after the game that uses it is
    // destroyed.
    std::string data;
    {
        HeadlessGame g;
        data = Paths::data_dir();
        // As at start-up: the check goes out, then the title opens before the answer is in.
        auto* check = g.main->make_child<UpdateCheck>(Services::get()->update_http(), false, config(r, "1.2.9"));
        g.main->show_title();
        auto* title = dynamic_cast<TitleScreen*>(g.main->screen());
        ASSERT_NE(title, nullptr);
        // No frame has run since the check was made, so the title has to open without the button.
        EXPECT_EQ(title->update_button(), nullptr);
        // Each round runs a real frame, then sleeps 5 ms so the receiver can answer; it gives up
        // after 400 rounds, at least 2 s.
        for (int i = 0; i < 400 && !check->latest(); ++i) {
            g.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(check->latest().has_value());
        // Asked of the same title object as before, so the button must have been added to a screen
        // already open.
        Button* button = title->update_button();
        ASSERT_NE(button, nullptr);
        // A second report adds no second button.
        check->found.emit(*check->latest());
        EXPECT_EQ(title->update_button(), button);

        // A title opened after the check found the version shows the button at once.
        g.main->show_title();
        g.frames(2);
        auto* again = dynamic_cast<TitleScreen*>(g.main->screen());
        ASSERT_NE(again, nullptr);
        // The old pointer is only compared, never followed, since that screen may be gone by now.
        EXPECT_NE(again, title);
        EXPECT_NE(again->update_button(), nullptr);
    }
    TestFolder::remove(data);
}

}  // namespace
