/*
 * Covers the telemetry service from its parsing helpers up to its attempts to post. The first
 * tests feed addresses, ids, answers and failures straight to static functions. The rest start the
 * service on a save folder of their own, where the installation id and the event queue are files,
 * so making a second service on the same folder plays a restart. Posting is tested only up to a
 * refusal or a failed connection, and the events must still be queued afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "engine/net/MainThreadQueue.hpp"
#include "engine/net/LocalHttpServer.hpp"
#include "game/services/GameState.hpp"
#include "game/services/SaveManager.hpp"
#include "game/services/Telemetry.hpp"
#include "game/services/TempSaves.hpp"

namespace {

// Long and distinctive enough that finding it in a log line or in the queue file can only mean
// that the key was written there.
const std::string KEY = "0123456789abcdef0123456789abcdef0123456789abcdef";

// ---- addresses ----

struct UrlCase {
    const char* url;
    // When this is false the fields after it are not compared.
    bool ok;
    bool https;
    const char* host;
    int port;
    const char* path;
};

// A missing port becomes 443 for https and 80 for http, and a missing path becomes "/". Port text
// is judged by its form as well as its value: "+443" and "0000000443" are refused although both
// could be read as 443. A query or fragment straight after the host, without a slash, is refused
// too.
TEST(TelemetryAddress, SplitsHostPortAndPathAndRefusesAnythingOdd) {
    const UrlCase cases[] = {
        {"http://example.com:8080/api/x?y=1", true, false, "example.com", 8080, "/api/x?y=1"},
        {"https://example.com", true, true, "example.com", 443, "/"},
        {"https://example.com/", true, true, "example.com", 443, "/"},
        {"http://example.com", true, false, "example.com", 80, "/"},
        {"https://127.0.0.1:65535/api/v1/brindlemoor/telemetria", true, true, "127.0.0.1", 65535,
         "/api/v1/brindlemoor/telemetria"},
        {"https://a-b.example.com:1/", true, true, "a-b.example.com", 1, "/"},
        // Ports outside 1–65535 or not a plain number.
        {"https://example.com:0/", false, false, "", 0, ""},
        {"https://example.com:65536/", false, false, "", 0, ""},
        {"https://example.com:-1/", false, false, "", 0, ""},
        {"https://example.com:+443/", false, false, "", 0, ""},
        {"https://example.com:abc/", false, false, "", 0, ""},
        {"https://example.com:/", false, false, "", 0, ""},
        {"https://example.com:80:81/", false, false, "", 0, ""},
        {"https://example.com:0000000443/", false, false, "", 0, ""},
        // Hosts that would mean something else to a URL parser.
        {"https://user@example.com/", false, false, "", 0, ""},
        {"https://user:pw@example.com/", false, false, "", 0, ""},
        {"https://[::1]:443/", false, false, "", 0, ""},
        {"https://example.com?x=1", false, false, "", 0, ""},
        {"https://example.com#top", false, false, "", 0, ""},
        {"https://%65xample.com/", false, false, "", 0, ""},
        {"https://exa mple.com/", false, false, "", 0, ""},
        {"https:///path", false, false, "", 0, ""},
        {"https://-bad.example.com/", false, false, "", 0, ""},
        {"https://.example.com/", false, false, "", 0, ""},
        {"https://example.com/pa th", false, false, "", 0, ""},
        {"https://example.com/\r\nX-Other: 1", false, false, "", 0, ""},
        // Not a web address.
        {"ftp://example.com/", false, false, "", 0, ""},
        {"example.com/x", false, false, "", 0, ""},
        {"", false, false, "", 0, ""},
    };
    for (const UrlCase& c : cases) {
        Telemetry::Address a = Telemetry::split_url(c.url);
        EXPECT_EQ(a.ok, c.ok) << c.url;
        // Skips the parts of a refused address. If only one side is ok, the check above has
        // already reported it.
        if (!c.ok || !a.ok) continue;
        EXPECT_EQ(a.https, c.https) << c.url;
        EXPECT_EQ(a.host, c.host) << c.url;
        EXPECT_EQ(a.port, c.port) << c.url;
        EXPECT_EQ(a.path, c.path) << c.url;
    }
    // url() writes the port and path out even when the text left them to the defaults.
    EXPECT_EQ(Telemetry::split_url("https://example.com").url(), "https://example.com:443/");
}

TEST(TelemetryAddress, LoopbackIsThisMachineOnly) {
    for (const char* yes : {"127.0.0.1", "127.1.2.3", "127.255.255.255", "localhost"})
        EXPECT_TRUE(Telemetry::is_loopback(yes)) << yes;
    for (const char* no : {"128.0.0.1", "127.0.0", "127.0.0.1.5", "127.0.0.256", "127..0.1", "0127.0.0.1x",
                           "example.com", "localhost.example.com", "127.0.0.1.example.com", "10.0.0.1", ""})
        EXPECT_FALSE(Telemetry::is_loopback(no)) << no;
}

// ---- ids ----

TEST(TelemetryIds, AreFreshVersionFourUuids) {
    // The fixed 4 is the version digit, and the 8, 9, a or b that opens the fourth group is the
    // variant.
    std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        std::string id = Telemetry::uuid4();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 500u);
}

// ---- the answer ----

TEST(TelemetryAnswer, TakesOnlyAListOfTextIds) {
    struct Case {
        const char* body;
        // False when the body is not a JSON object or "aceitos" is not a list. An object without
        // "aceitos" is usable and simply accepts nothing, and entries that are not text are passed
        // over.
        bool usable;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {R"({"aceitos": ["a", "b"]})", true, {"a", "b"}},
        {R"({"aceitos": []})", true, {}},
        {R"({"outro": 1})", true, {}},
        {R"({"aceitos": [1, "a", null, ["b"], {"id": "c"}]})", true, {"a"}},
        {R"({"aceitos": "a"})", false, {}},
        {R"({"aceitos": {"a": true}})", false, {}},
        {R"(["a"])", false, {}},
        {R"({"aceitos": [)", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // Starts with an entry so the comparison below shows that the list is emptied on each
        // call, also when the body is unusable.
        std::vector<std::string> ids{"left over"};
        EXPECT_EQ(Telemetry::accepted_ids(c.body, ids), c.usable) << c.body;
        EXPECT_EQ(ids, c.ids) << c.body;
    }
}

TEST(TelemetryAnswer, NamesEachFailureAsTheLogLineShowsIt) {
    struct Case {
        HttpResult::Failure failure;
        int status;
        int code;
        const char* text;
    };
    // Only a failed connection shows its code, in brackets, and only an HTTP answer shows its
    // status. An answer that is too large reads the same as none at all, and a transfer that went
    // through still gets a text, "HTTP 201".
    const Case cases[] = {
        {HttpResult::BAD_URL, 0, 3, "conexão"},        {HttpResult::CONNECT, 0, 7, "sem conexão (7)"},
        {HttpResult::CONNECT, 0, 60, "sem conexão (60)"}, {HttpResult::SEND, 0, 55, "pedido"},
        {HttpResult::TIMEOUT, 0, 28, "tempo esgotado"}, {HttpResult::NO_RESPONSE, 0, 52, "sem resposta"},
        {HttpResult::TOO_LARGE, 0, 23, "sem resposta"}, {HttpResult::HTTP_STATUS, 500, 0, "HTTP 500"},
        {HttpResult::NONE, 201, 0, "HTTP 201"},
    };
    for (const Case& c : cases) {
        HttpResult r;
        r.failure = c.failure;
        r.status = c.status;
        r.code = c.code;
        r.ok = c.failure == HttpResult::NONE;
        EXPECT_EQ(Telemetry::failure_text(r), c.text);
    }
}

// ---- the service on a save folder of its own ----

class TelemetryService : public TempSaves {
protected:
    void SetUp() override {
        TempSaves::SetUp();
        game.new_run("Ana", "knight");
    }
    // Each call makes a new SaveManager and a new service that read whatever the folder holds at
    // that moment. Diagnostic mode is the default and leaves sending off, so tests that want a
    // post must set send_enabled themselves.
    std::unique_ptr<Telemetry> make(bool diagnostic = true) {
        save = std::make_unique<SaveManager>(diagnostic);
        Telemetry::Sources s;
        s.game = &game;
        return std::make_unique<Telemetry>(*save, &queue, s);
    }
    std::string file(const char* name) const { return dir + "/test_saves/" + name; }
    // Waits up to about 5 seconds, 1000 turns of 5 ms, and runs the queued work on this thread
    // meanwhile, as the game loop would. The ASSERT only leaves this helper, so the calling test
    // carries on after a timeout.
    void wait_idle(Telemetry& t) {
        for (int i = 0; i < 1000 && t.is_sending(); ++i) {
            queue.run_pending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(t.is_sending());
    }
    // Keeps the queue's order, so comparing the result also checks which event is oldest.
    static std::vector<std::string> ids_of(const Telemetry& t) {
        std::vector<std::string> out;
        for (const auto& e : t.queue()) out.push_back(e["id"].get<std::string>());
        return out;
    }

    GameState game;
    MainThreadQueue queue;
    std::unique_ptr<SaveManager> save;
};

TEST_F(TelemetryService, SendsNothingInTheDiagnosticModes) {
    EXPECT_FALSE(make(true)->send_enabled);
    EXPECT_TRUE(make(false)->send_enabled);
}

// An id is kept if, after trimming, it has 16 to 64 letters, digits or hyphens. Upper and lower
// case stay as written. The path and the two lines are within the length limits, so it is their
// characters that rule them out.
TEST_F(TelemetryService, KeepsAnInstallationIdOnlyWhenItLooksLikeOne) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        const char* kept;  // nullptr: a new id is made
    };
    const Case cases[] = {
        {"no file", nullptr, nullptr},
        {"sixteen characters", "abcdef0123456789", "abcdef0123456789"},
        {"white space around it", "  AbCdEf-0123456789-xyz \n", "AbCdEf-0123456789-xyz"},
        {"sixty-four characters", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        {"too short", "abcdef012345678", nullptr},
        {"too long", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", nullptr},
        {"a space inside", "abcdef01 23456789", nullptr},
        {"two lines", "abcdef0123456789\nabcdef0123456789", nullptr},
        {"a path", "../../../etc/passwd-0123", nullptr},
        {"not text", "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so without this a case with no file would find the id left
        // by the one before.
        Files::remove(file(Telemetry::ID_FILE));
        if (c.text) put(file(Telemetry::ID_FILE), c.text);
        auto t = make();
        if (c.kept) {
            EXPECT_EQ(t->install_id(), c.kept);
        } else {
            EXPECT_TRUE(Telemetry::valid_install_id(t->install_id())) << t->install_id();
            // The file holds the id alone, without a line end.
            EXPECT_EQ(slurp(file(Telemetry::ID_FILE)), t->install_id());
            EXPECT_EQ(make()->install_id(), t->install_id());  // and the next start keeps it
        }
    }
}

TEST_F(TelemetryService, WarnsWhenTheInstallationIdCannotBeKept) {
    ASSERT_TRUE(Files::make_dirs(file(Telemetry::ID_FILE)));  // a folder where the file should be
    // The capture has to be open before make(), because the id file is read and written while the
    // service is constructed.
    log_capture_begin();
    auto t = make();
    std::vector<std::string> warnings = log_capture_end();
    EXPECT_TRUE(Telemetry::valid_install_id(t->install_id()));
    bool warned = false;
    // Looks only for the file name, so the wording of the warning can change.
    for (const std::string& w : warnings) warned = warned || w.find(Telemetry::ID_FILE) != std::string::npos;
    EXPECT_TRUE(warned);
}

struct QueueCase {
    const char* name;
    std::string text;
    std::vector<std::string> ids;
    // Whether the file as a whole was unusable and must be found again, unchanged, under the
    // ".bad" name. Single bad entries are dropped without that.
    bool kept_aside;
};

TEST_F(TelemetryService, LoadsOnlyTheSoundPartOfAQueueFile) {
    std::string many = R"({"eventos": [)";
    // The raw string leaves the id's quote open, and the number and closing quote follow, which
    // gives {"id": "e0"} and so on.
    for (int i = 0; i < 400; ++i) many += (i ? "," : "") + std::string(R"({"id": "e)") + std::to_string(i) + "\"}";
    many += "]}";
    std::vector<std::string> newest;
    // Of the 400 events written, only the last 300, e100 to e399, should survive.
    for (int i = 100; i < 400; ++i) newest.push_back("e" + std::to_string(i));
    // Valid JSON followed by enough spaces to pass the size limit, so only its size can be the
    // reason for refusing it.
    std::string huge = R"({"eventos": [{"id": "a"}]})" + std::string(Telemetry::MAX_QUEUE_FILE, ' ');
    const QueueCase cases[] = {
        {"empty", "", {}, false},
        {"sound", R"({"eventos": [{"id": "a", "evento": "morte"}, {"id": "b"}]})", {"a", "b"}, false},
        {"not JSON", "{\"eventos\": [{\"id\": \"a\"}", {}, true},
        {"a list", R"([{"id": "a"}])", {}, true},
        {"eventos not a list", R"({"eventos": {"id": "a"}})", {}, true},
        {"no eventos", R"({"events": []})", {}, true},
        {"bad entries", R"({"eventos": [{"id": "a"}, 5, "x", null, {"id": 7}, {"no": "id"}, {"id": ""}, [], {"id": "b"}]})",
         {"a", "b"}, false},
        {"more than the queue holds", many, newest, false},
        {"huge", huge, {}, true},
    };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.name);
        Files::remove(file(Telemetry::QUEUE_FILE));
        // Clears what an earlier case set aside, which would otherwise count as this case's.
        Files::remove(file(Telemetry::QUEUE_FILE) + ".bad");
        put(file(Telemetry::QUEUE_FILE), c.text);
        auto t = make();
        EXPECT_EQ(ids_of(*t), c.ids);
        EXPECT_EQ(Files::exists(file(Telemetry::QUEUE_FILE) + ".bad"), c.kept_aside);
        if (c.kept_aside) {
            EXPECT_EQ(slurp(file(Telemetry::QUEUE_FILE) + ".bad"), c.text);
        }
        // What was dropped is gone from the file too, so the next start reads the same queue.
        EXPECT_EQ(ids_of(*make()), c.ids);
    }
}

TEST_F(TelemetryService, ReadsRefusalCountsOnlyForQueuedEvents) {
    put(file(Telemetry::QUEUE_FILE),
        R"({"eventos": [{"id": "a"}, {"id": "b"}, {"id": "c"}], "recusas": {"a": 2, "b": 99, "c": "x", "gone": 1}})");
    auto t = make();
    // The 99 is cut to one below the limit, so loading alone does not bring an event to it. The
    // count that is text and the one for an event not in the queue are both left out.
    std::map<std::string, int> expected{{"a", 2}, {"b", Telemetry::MAX_REFUSALS - 1}};
    EXPECT_EQ(t->refusals(), expected);
}

TEST_F(TelemetryService, AnEventRightAfterALevelStartsShowsAFreshLevel) {
    auto t = make();
    game.gold = 40;
    game.total_xp = 12;
    // Counted before the level starts, so it must be gone from the record made right after
    // start_level().
    t->add("abates", 3);
    t->start_level();
    Telemetry::Record e = t->record("heroi_criado");
    const auto& fase = e["heroi"]["fase"];
    for (const char* k : {"dano_recebido", "golpes_recebidos", "pocoes", "abates", "ouro_ganho", "xp_ganho"})
        EXPECT_EQ(fase[k], 0) << k;
    EXPECT_EQ(fase["ouro_inicio"], 40);
    EXPECT_EQ(fase["xp_inicio"], 12);
    EXPECT_FALSE(e["heroi"].contains("causa_morte"));

    // Gold gained is measured from the amount held when the level started: 55 - 40 = 15.
    game.gold = 55;
    t->add("pocoes");
    t->add("dano_recebido", 4);
    t->add("golpes_recebidos");
    t->add("baus");
    Telemetry::Record d = t->record("morte", "Esqueleto");
    EXPECT_EQ(d["heroi"]["fase"]["ouro_ganho"], 15);
    EXPECT_EQ(d["heroi"]["fase"]["pocoes"], 1);
    EXPECT_EQ(d["heroi"]["fase"]["dano_recebido"], 4);
    EXPECT_EQ(d["heroi"]["fase"]["baus"], 1);
    EXPECT_EQ(d["heroi"]["causa_morte"], "Esqueleto");
    EXPECT_EQ(d["heroi"]["nome"], "Ana");
    EXPECT_EQ(d["instalacao_id"], t->install_id());
    EXPECT_NE(d["id"], e["id"]);
    // Both wait in the queue file, in the order they were recorded.
    Json f = JsonFile::parse(slurp(file(Telemetry::QUEUE_FILE)));
    ASSERT_TRUE(f["eventos"].is_array());
    ASSERT_EQ(f["eventos"].size(), 2u);
    EXPECT_EQ(f["eventos"][0]["id"], e["id"]);
    EXPECT_EQ(f["eventos"][1]["id"], d["id"]);
}

TEST_F(TelemetryService, AFullQueueLosesItsOldestEvent) {
    std::string full = R"({"eventos": [)";
    // Fills the queue to its limit with old0, old1 and so on, so recording one more event pushes
    // out old0 alone.
    for (int i = 0; i < Telemetry::MAX_QUEUE; ++i) full += (i ? "," : "") + std::string(R"({"id": "old)") + std::to_string(i) + "\"}";
    put(file(Telemetry::QUEUE_FILE), full + "]}");
    auto t = make();
    Telemetry::Record e = t->record("dungeon_concluida");
    std::vector<std::string> ids = ids_of(*t);
    ASSERT_EQ(ids.size(), static_cast<size_t>(Telemetry::MAX_QUEUE));
    EXPECT_EQ(ids.front(), "old1");
    EXPECT_EQ(ids.back(), e["id"]);
    EXPECT_EQ(t->dropped(), 1);
    EXPECT_EQ(JsonFile::parse(slurp(file(Telemetry::QUEUE_FILE)))["eventos"].size(), ids.size());
}

TEST_F(TelemetryService, FrameTimingCountsWindowsAndSlowFrames) {
    auto t = make();
    // Half a second of frames is enough for an average, but the minimum and maximum come from full
    // one-second windows and stay 0.
    for (int i = 0; i < 30; ++i) t->frame(1.0 / 60.0);
    Telemetry::Record early = t->record("a")["desempenho"];
    EXPECT_EQ(early["fps_medio"], 60.0);
    EXPECT_EQ(early["fps_min"], 0.0);  // no window has closed yet
    EXPECT_EQ(early["fps_max"], 0.0);
    EXPECT_EQ(early["quadros_lentos"], 0);
    for (int i = 0; i < 30; ++i) t->frame(1.0 / 60.0);  // the first second: 60 frames
    for (int i = 0; i < 20; ++i) t->frame(0.05);         // the next second: 20 slow frames
    // Recording does not restart the timing, so this covers all 80 frames: 80 in 2 seconds average
    // 40, and 20 slow ones out of 80 are 25 percent.
    Telemetry::Record later = t->record("b")["desempenho"];
    EXPECT_EQ(later["fps_max"], 60.0);
    EXPECT_EQ(later["fps_min"], 20.0);
    EXPECT_EQ(later["quadros_lentos"], 20);
    EXPECT_EQ(later["pct_lentos"], 25.0);
    EXPECT_EQ(later["duracao_s"], 2);
    EXPECT_EQ(later["fps_medio"], 40.0);
    // Starting a level does restart the timing, so the next record has a duration of 0.
    t->start_level();
    EXPECT_EQ(t->record("c")["desempenho"]["duracao_s"], 0);
}

// ---- posting, without a receiver of our own: refusals happen before anything is sent ----

TEST_F(TelemetryService, SendsTheKeyOnlyOverHttpsAndOnlyWhereAllowed) {
    LocalHttpServer server({200, R"({"aceitos": []})"});
    struct Case {
        const char* name;
        std::string url;
        bool loopback_only;
    };
    const Case cases[] = {
        {"plain http", server.url(Telemetry::PATH), false},
        {"another machine in the end-to-end mode", std::string("https://example.com") + Telemetry::PATH, true},
        {"a port out of range", "https://127.0.0.1:99999/", false},
        {"a user in the host", "https://u@127.0.0.1:" + std::to_string(server.port()) + "/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = make();
        t->set_key(KEY);
        t->send_enabled = true;
        t->url = c.url;
        t->loopback_only = c.loopback_only;
        log_capture_begin();
        t->record("morte", "Esqueleto");
        std::vector<std::string> warnings = log_capture_end();
        EXPECT_FALSE(t->is_sending());
        EXPECT_EQ(t->last_error(), "conexão");
        EXPECT_EQ(t->posts(), 0);
        ASSERT_FALSE(warnings.empty());
        // rfind from position 0 tests how the line begins. The prefix ends before the number of
        // stored events, which grows from case to case because they all share one queue file.
        EXPECT_EQ(warnings.back().rfind("Telemetria: envio falhou (conexão); ", 0), 0u) << warnings.back();
        for (const std::string& w : warnings) EXPECT_EQ(w.find(KEY), std::string::npos);
    }
    EXPECT_EQ(server.requests(), 0);
    EXPECT_EQ(slurp(file(Telemetry::QUEUE_FILE)).find(KEY), std::string::npos);
}

TEST_F(TelemetryService, PostsNothingWithoutAKeyOrWhileSwitchedOff) {
    LocalHttpServer server({200, R"({"aceitos": []})"});
    auto t = make();
    t->url = "https://127.0.0.1:" + std::to_string(server.port()) + Telemetry::PATH;
    t->send_enabled = true;
    // A line break in the key could start a header of its own in a request, so the key is not
    // taken at all.
    t->set_key("not a key\r\nX-Other: 1");
    EXPECT_FALSE(t->has_key());
    t->record("morte");
    t->set_key(KEY);
    t->send_enabled = false;
    t->record("morte");
    EXPECT_EQ(t->posts(), 0);
    // One event was recorded without a key and one with sending switched off. Neither was posted,
    // and both are kept.
    EXPECT_EQ(t->queue().size(), 2u);
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(TelemetryService, AnUnreachableEndpointLeavesTheEventQueued) {
    auto t = make();
    t->set_key(KEY);
    t->send_enabled = true;
    // Shorter than the 5 seconds wait_idle() allows, so a slow failure still ends within the wait.
    t->timeout = 2.0;
    t->url = "https://127.0.0.1:" + std::to_string(LocalHttpServer::refused_port()) + Telemetry::PATH;
    log_capture_begin();
    Telemetry::Record e = t->record("morte", "Esqueleto");
    // Has to be checked before wait_idle() runs the pending work that ends the send.
    EXPECT_TRUE(t->is_sending());
    wait_idle(*t);
    // The capture stays open until the send has ended, as the warning is only written once the
    // failure is known.
    std::vector<std::string> warnings = log_capture_end();
    // Checked in memory here and in the file below, since a restart would only have the file.
    ASSERT_EQ(ids_of(*t), std::vector<std::string>{e["id"].get<std::string>()});
    Json f = JsonFile::parse(slurp(file(Telemetry::QUEUE_FILE)));
    ASSERT_EQ(f["eventos"].size(), 1u);
    EXPECT_EQ(f["eventos"][0]["id"], e["id"]);
    EXPECT_EQ(t->last_error(), "sem conexão (7)");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Telemetria: envio falhou (sem conexão (7)); 1 evento(s) guardados para depois");
}

}  // namespace
