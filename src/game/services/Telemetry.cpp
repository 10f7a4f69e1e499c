/*
 * Builds a JSON snapshot for each gameplay event, keeps it in a bounded queue mirrored to disk,
 * and posts the oldest events in batches until the server names the ids it took. record() writes
 * the file and then calls flush(), which has one post under way at a time; the answer reaches
 * _complete(), which removes accepted events, counts refusals and may flush again. The frame and
 * counter figures in an event run from the last start_level(). Queued events must have a string
 * id: _load_queue() checks it and record() supplies it, so the rest of the code dereferences
 * id_of() without a test.
 */
#include "game/services/Telemetry.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "engine/net/HttpAsync.hpp"
#include "engine/net/MainThreadQueue.hpp"
#include "game/data/Item.hpp"
#include "game/data/Themes.hpp"
#include "game/services/Deployment.hpp"
#include "game/services/GameState.hpp"
#include "game/services/InputRouter.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"

namespace {
// Indexed by the gpu_kind of SystemInfo. _system() clamps that index to 0..4, so a change in
// length has to be made there too.
const char* const GPU_KINDS[] = {"outro", "integrada", "dedicada", "virtual", "cpu"};

// Rounds to one decimal: 59.94 becomes 599.4, then 599, then 59.9. Infinities and NaN become 0,
// since JSON has no number for them.
double tenths(double v) { return std::isfinite(v) ? std::round(v * 10.0) / 10.0 : 0.0; }

int saturating_add(int a, int b) {
    // The sum is made in 64 bits, because an int overflow would be undefined before the clamp
    // could act. INT_MAX plus 1 stays INT_MAX.
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

std::string size_text(int w, int h) { return strformat("%dx%d", w, h); }

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    size_t b = s.find_last_not_of(" \t\r\n");
    // Text of whitespace alone gives an empty string. For two spaces, "ab" and a newline, a is 2
    // and b is 3, so two characters are kept.
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The pointer leads into the event itself, so it holds only until that event is moved, changed or
// erased. Null means no object, no id, or an id that is not a string.
const std::string* id_of(const Telemetry::Record& event) {
    if (!event.is_object()) return nullptr;
    auto it = event.find("id");
    return it != event.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

bool digits_only(const std::string& s) {
    // Empty text is refused, so callers that go on to atoi have at least one digit, with no sign
    // or space before it.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A damaged file is kept beside the new one, never overwritten.
void keep_aside(const std::string& file, const char* why) {
    std::string aside = file + ".bad";
    if (Files::rename(file, aside))
        log_warning("telemetry: %s (%s); kept it as %s and started an empty queue", Telemetry::QUEUE_FILE, why,
                    aside.c_str());
    else
        log_warning("telemetry: %s (%s) and could not be kept aside; started an empty queue", Telemetry::QUEUE_FILE,
                    why);
}
}  // namespace

// ---- addresses ----

std::string Telemetry::Address::url() const {
    // The port is written even when it is the default one, so an https address without a port
    // comes back with :443.
    return strformat("%s://%s:%d", https ? "https" : "http", host.c_str(), port) + path;
}

Telemetry::Address Telemetry::split_url(const std::string& url) {
    Address a;
    std::string rest;
    if (url.rfind("https://", 0) == 0) {
        a.https = true;
        rest = url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else {
        return a;
    }
    size_t slash = rest.find('/');
    // Without a slash, find gives npos and substr takes the whole rest as the host.
    std::string host = rest.substr(0, slash);
    a.path = slash == std::string::npos ? "/" : rest.substr(slash);
    a.port = a.https ? 443 : 80;
    size_t colon = host.find(':');
    if (colon != std::string::npos) {
        std::string port = host.substr(colon + 1);
        host = host.substr(0, colon);
        // The five-digit limit keeps atoi within int; 99999 gets this far and fails the range test
        // below. A second colon ends up in the port text and is refused as a non-digit.
        if (!digits_only(port) || port.size() > 5) return a;
        a.port = std::atoi(port.c_str());
        if (a.port < 1 || a.port > 65535) return a;
    }
    // Names and numeric addresses only: no user@, no brackets, no percent escapes.
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-') return a;
    for (char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
            return a;
    // Spaces, control characters and bytes outside ASCII are refused, as they could break up the
    // request line. The unsigned type makes bytes from 0x80 up compare as large values rather than
    // negative ones.
    for (unsigned char c : a.path)
        if (c <= 0x20 || c >= 0x7F) return a;
    a.host = host;
    a.ok = true;
    return a;
}

bool Telemetry::is_loopback(const std::string& host) {
    if (host == "localhost") return true;
    // 127.x.y.z, written as four plain numbers.
    int parts = 0;
    size_t at = 0;
    std::string first;
    // The test includes at == size so that a trailing dot yields one last empty part, which
    // digits_only() refuses. An empty host fails the same way.
    while (at <= host.size()) {
        size_t dot = host.find('.', at);
        std::string part = host.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        if (!digits_only(part) || part.size() > 3 || std::atoi(part.c_str()) > 255) return false;
        if (parts == 0) first = part;
        ++parts;
        if (dot == std::string::npos) break;
        at = dot + 1;
    }
    return parts == 4 && std::atoi(first.c_str()) == 127;
}

// ---- ids ----

std::string Telemetry::uuid4() {
    // Ids must not repeat across machines: the system's entropy, never the game's generator.
    std::random_device rd;
    unsigned char b[16];
    for (int i = 0; i < 16; i += 4) {
        uint32_t r = rd();
        std::memcpy(b + i, &r, 4);
    }
    // The high half of byte 6 holds the UUID version, 4, and the top two bits of byte 8 hold the
    // variant, binary 10. So 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8 becomes 0xBF. The
    // other 122 bits stay random.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    static const char* HEX = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits. The 36 characters
        // fit the MIN_ID to MAX_ID range that valid_install_id() checks.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += HEX[b[i] >> 4];
        out += HEX[b[i] & 0x0F];
    }
    return out;
}

// Looser than the form uuid4() makes: letters, digits and dashes in any arrangement pass, as long
// as the length fits.
bool Telemetry::valid_install_id(const std::string& id) {
    if (id.size() < MIN_ID || id.size() > MAX_ID) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

std::string Telemetry::version_text() {
    std::string v = Deployment::version();
    return v.empty() ? "dev" : v;
}

// ---- start-up ----

Telemetry::Telemetry(SaveManager& save, MainThreadQueue* queue, Sources sources)
    : _save(save), _sources(std::move(sources)) {
    // With no queue _http stays null, and flush() returns before it looks at the address.
    if (queue) _http = std::make_unique<HttpAsync>(*queue);
    bool diagnostic = save.diagnostic();
    send_enabled = !diagnostic;
    std::string host = Deployment::telemetry_host();
    // An empty url is how flush() recognises that no endpoint is configured, so it is not built
    // from an empty host.
    if (!host.empty()) url = "https://" + host + PATH;
    _key = Deployment::telemetry_key();
    ca_file = Deployment::test_ca_file(diagnostic);
    timeout = Deployment::test_timeout(diagnostic, TIMEOUT);
    if (send_enabled && (url.empty() || _key.empty()))
        log_line("telemetry: no endpoint or access key configured (%s, %s); events are kept in %s, not sent", Deployment::TELEMETRY_HOST_VAR,
                 Deployment::TELEMETRY_KEY_VAR, QUEUE_FILE);
    _load_install_id();
    _load_queue();
    // Gives the counters and the gold and XP baselines their values, so an event recorded before
    // any level starts has them too.
    start_level();
}

// Members are destroyed in reverse order of declaration, which would leave _http alive after the
// queue and the refusal counts its callback uses. Resetting it here ends it while they still
// exist.
Telemetry::~Telemetry() {
    // A post still running is cut off; its events stay queued for the next start.
    _http.reset();
}

// A key that fails the check clears the current one, which also stops flush() from posting.
void Telemetry::set_key(const std::string& key) { _key = Deployment::valid_key(key) ? key : std::string(); }

void Telemetry::_load_install_id() {
    std::string file = _save.path(ID_FILE);
    std::string text;
    if (Files::exists(file) && Files::read_text(file, text)) {
        // Trimming lets an id with a line break after it still count. A missing, unreadable or
        // invalid file falls through to a new id.
        text = trimmed(text);
        if (valid_install_id(text)) {
            _install_id = text;
            return;
        }
    }
    // The new id serves this run even when the write below fails.
    _install_id = uuid4();
    if (!Files::write_atomic(file, _install_id))
        log_warning("telemetry: could not write %s; the next start will count as a new installation", ID_FILE);
}

void Telemetry::_load_queue() {
    std::string file = _save.path(QUEUE_FILE);
    if (!Files::exists(file)) return;
    struct stat st {};
    // The size is checked before reading, so an oversized file is never loaded into memory. If
    // stat fails, the read below decides.
    if (::stat(file.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_size) > MAX_QUEUE_FILE) {
        keep_aside(file, "too large");
        return;
    }
    std::string text;
    if (!Files::read_text(file, text)) {
        log_warning("telemetry: %s could not be read; started an empty queue", QUEUE_FILE);
        return;
    }
    // A blank file counts as an empty queue, not as damage, so it is not set aside.
    if (trimmed(text).empty()) return;
    // With exceptions off, a syntax error gives a discarded value, which is tested before anything
    // else is asked of it.
    Record j = Record::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("eventos") || !j["eventos"].is_array()) {
        keep_aside(file, "not a queue");
        return;
    }
    int bad = 0;
    for (Record& e : j["eventos"]) {
        // This check is what allows id_of() to be dereferenced freely later. It comes before the
        // move, which would empty the event.
        const std::string* id = id_of(e);
        if (!id || id->empty()) {
            ++bad;
            continue;
        }
        _queue.push_back(std::move(e));
    }
    // The size is cast to int so that a short queue gives a negative difference, not a huge
    // unsigned one. With 310 events over is 10, and the ten at the front, the oldest, go.
    int over = std::max<int>(0, static_cast<int>(_queue.size()) - MAX_QUEUE);
    if (over > 0) _queue.erase(_queue.begin(), _queue.begin() + over);
    if (j.contains("recusas") && j["recusas"].is_object()) {
        std::set<std::string> ids;
        for (const Record& e : _queue) ids.insert(*id_of(e));
        for (auto it = j["recusas"].begin(); it != j["recusas"].end(); ++it) {
            // Counts are taken over only for events that survived the loading above.
            if (!ids.count(it.key()) || !it.value().is_number()) continue;
            double d = it.value().get<double>();
            // A loaded count stops one short of the limit, so an event is given up only after a
            // further refusal in this run: a stored 9 becomes 2. The clamp is done on the double
            // because converting an out-of-range one to int is undefined.
            int n = std::isfinite(d) ? static_cast<int>(std::clamp(d, 0.0, MAX_REFUSALS - 1.0)) : 0;
            if (n > 0) _refusals[it.key()] = n;
        }
    }
    if (bad > 0) log_warning("telemetry: dropped %d queued entr%s without an id", bad, bad == 1 ? "y" : "ies");
    if (over > 0) log_warning("telemetry: the queue held %d events too many; dropped the oldest", over);
    // The file is rewritten only when loading changed the event list.
    if (bad > 0 || over > 0) _write_queue();
}

void Telemetry::_write_queue() {
    // The whole file is built anew from memory each time. The refusal counts go beside the events,
    // not inside them, so they stay out of the posted records.
    Record f;
    f["eventos"] = Record::array();
    for (const Record& e : _queue) f["eventos"].push_back(e);
    if (!_refusals.empty()) f["recusas"] = _refusals;
    _save.write_json(QUEUE_FILE, f);
}

// ---- counters and frame timing ----

void Telemetry::start_level() {
    _frames = 0;
    _elapsed = 0.0;
    _slow = 0;
    _window_frames = 0;
    _window_time = 0.0;
    _fps_min = 0.0;
    _fps_max = 0.0;
    // Makes the first full window set the minimum outright; compared with the 0 above, the minimum
    // would never rise.
    _window_seen = false;
    _level_stats.clear();
    // Set to zero up front so that they appear in the event even when nothing was counted.
    for (const char* k : {"dano_recebido", "golpes_recebidos", "pocoes", "abates"}) _level_stats[k] = 0;
    const GameState* g = _sources.game;
    // Baselines from which _hero() works out what was gained, so GameState must already hold the
    // level's opening values when this runs.
    _level_stats["ouro_inicio"] = g ? g->gold : 0;
    _level_stats["xp_inicio"] = g ? g->total_xp : 0;
}

void Telemetry::add(const std::string& counter, int amount) {
    // An unknown name starts at 0 and is sent with the others, so new counters need no
    // registration.
    int& v = _level_stats[counter];
    v = saturating_add(v, amount);
}

void Telemetry::frame(double seconds) {
    // Done before the duration is checked, so even an unusable first frame time sends what was
    // left queued.
    if (_first_frame) {
        _first_frame = false;
        flush();
    }
    if (!std::isfinite(seconds) || seconds < 0.0) return;
    if (_frames < INT_MAX) ++_frames;
    _elapsed += seconds;
    if (seconds > SLOW_FRAME && _slow < INT_MAX) ++_slow;
    ++_window_frames;
    _window_time += seconds;
    // A window closes once it holds at least a second, and its rate uses the real length: a single
    // frame of 2 s gives 0.5. An unfinished window counts towards the average but not towards the
    // minimum or maximum.
    if (_window_time >= 1.0) {
        double rate = _window_frames / _window_time;
        _fps_min = _window_seen ? std::min(_fps_min, rate) : rate;
        _fps_max = std::max(_fps_max, rate);
        _window_seen = true;
        _window_frames = 0;
        _window_time = 0.0;
    }
}

// ---- the event record ----

Telemetry::Record Telemetry::_system() const {
    // An empty source gives a default SystemInfo, so the record keeps the same keys.
    SystemInfo s = _sources.system ? _sources.system() : SystemInfo{};
    Record o;
    o["so"] = s.os_name;
    o["so_versao"] = s.os_version;
    o["modelo"] = s.device_model;
    o["cpu"] = s.cpu_name;
    o["nucleos"] = s.cpu_cores;
    o["ram_mb"] = s.ram_mb;
    o["gpu"] = s.gpu_name;
    o["gpu_fabricante"] = s.gpu_vendor;
    o["gpu_tipo"] = GPU_KINDS[std::clamp(s.gpu_kind, 0, 4)];
    o["api_grafica"] = s.graphics_api;
    o["renderizador"] = s.renderer_name;
    o["tela"] = size_text(s.screen_width, s.screen_height);
    o["janela"] = size_text(s.window_width, s.window_height);
    o["hz"] = s.refresh_hz;
    o["tela_cheia"] = s.fullscreen;
    bool vsync = true;
    std::string lang;
    // Each setting's type is checked before it is read, since get() would throw on a wrong one.
    // Missing or mistyped values leave vsync on and the language at pt_BR.
    if (const MetaProgress* m = _sources.meta; m && m->settings.is_object()) {
        auto v = m->settings.find("vsync");
        if (v != m->settings.end() && v->is_boolean()) vsync = v->get<bool>();
        auto l = m->settings.find("lang");
        if (l != m->settings.end() && l->is_string()) lang = l->get<std::string>();
    }
    o["vsync"] = vsync;
    o["toque"] = _sources.input ? _sources.input->touch_enabled : false;
    o["controle"] = _sources.input ? _sources.input->pad_connected() : false;
    o["idioma_so"] = s.locale;
    o["idioma_jogo"] = lang.empty() ? "pt_BR" : lang;
    o["motor"] = s.engine_version;
    return o;
}

Telemetry::Record Telemetry::_performance() const {
    Record o;
    o["duracao_s"] = static_cast<int64_t>(std::llround(_elapsed));
    // The average is total frames over total time, not a mean of the window rates. Zero elapsed
    // time gives 0 instead of a division by zero.
    o["fps_medio"] = _elapsed > 0.0 ? tenths(_frames / _elapsed) : 0.0;
    o["fps_min"] = _window_seen ? tenths(_fps_min) : 0.0;
    o["fps_max"] = tenths(_fps_max);
    o["quadros_lentos"] = _slow;
    // With no frames the divisor is 1 and the result 0. Three slow frames out of 200 give 1.5.
    o["pct_lentos"] = tenths(100.0 * _slow / std::max(1, _frames));
    o["memoria_mb"] = System::process_memory_mb();
    o["objetos"] = _sources.live_objects ? _sources.live_objects() : 0;
    o["draw_calls"] = _sources.draw_calls ? _sources.draw_calls() : 0;
    return o;
}

Telemetry::Record Telemetry::_hero(const std::string& cause) const {
    Record o;
    // A copy of the counters, so the gains added below do not end up in _level_stats.
    Record fase(_level_stats);
    const GameState* g = _sources.game;
    if (g) {
        o["nome"] = g->hero_name;
        o["classe"] = g->class_id;
        o["nivel"] = g->level();
        o["xp_total"] = g->total_xp;
        o["dungeon"] = g->dungeon;
        o["tema"] = Themes::for_dungeon(g->dungeon, g->run_seed);
        o["chefe"] = Themes::is_boss_dungeon(g->dungeon);
        o["vida"] = g->hp;
        o["vida_max"] = g->max_hp();
        o["ataque"] = g->attack();
        o["armadura"] = g->armor();
        o["folego"] = g->max_stamina();
        o["agilidade"] = g->agility();
        // The chance is a fraction and is sent as a whole percentage: 0.125 becomes 12.5 and
        // rounds to 13.
        o["critico_pct"] = static_cast<int64_t>(std::llround(g->crit_chance() * 100.0));
        o["espinhos_pct"] = g->thorns();
        o["ouro"] = g->gold;
        o["abates_total"] = g->kills;
        o["abates_por_tipo"] = Record(g->kill_counts);
        o["talentos"] = Record(g->talents);
        Record gear = Record::array();
        for (const std::string& slot : Item::SLOTS) {
            auto it = g->equipment.find(slot);
            // A slot may be absent from the map or hold a null pointer; both mean nothing is worn
            // there.
            if (it == g->equipment.end() || !it->second) continue;
            const Item& item = *it->second;
            gear.push_back({{"espaco", slot},
                            {"nome", item.name},
                            {"raridade", item.rarity},
                            {"elemento", item.element},
                            {"dano", item.damage},
                            {"armadura", item.armor}});
        }
        o["equipamento"] = gear;
        int in_bag = 0;
        for (const auto& slot : g->bag)
            if (slot) ++in_bag;
        o["itens_bolsa"] = in_bag;
        auto start = [this](const char* k) {
            auto it = _level_stats.find(k);
            return it == _level_stats.end() ? 0 : it->second;
        };
        // Subtracted in 64 bits so that distant values cannot overflow. Spending more than was
        // found gives a negative gain: from 100 down to 60 is -40.
        fase["ouro_ganho"] = static_cast<int64_t>(g->gold) - start("ouro_inicio");
        fase["xp_ganho"] = static_cast<int64_t>(g->total_xp) - start("xp_inicio");
    } else {
        fase["ouro_ganho"] = 0;
        fase["xp_ganho"] = 0;
    }
    o["fase"] = fase;
    // The key is present only when a cause was passed.
    if (!cause.empty()) o["causa_morte"] = cause;
    return o;
}

Telemetry::Record Telemetry::record(const std::string& event, const std::string& cause) {
    Record e;
    e["id"] = uuid4();
    e["jogo"] = GAME_ID;
    e["versao"] = version_text();
    e["instalacao_id"] = _install_id;
    e["evento"] = event;
    e["momento"] = utc_datetime_iso();
    e["sistema"] = _system();
    e["desempenho"] = _performance();
    e["heroi"] = _hero(cause);
    // The queue gets a copy, because the caller receives e whatever later happens to the queued
    // one.
    _queue.push_back(e);
    ++_recorded;
    // This may drop an event whose post is still under way. _complete() matches by id and not by
    // position, so the answer still applies to the right events.
    while (static_cast<int>(_queue.size()) > MAX_QUEUE) {
        // The refusal count goes first, while the event that holds the id still exists.
        _refusals.erase(*id_of(_queue.front()));
        _queue.erase(_queue.begin());
        ++_dropped;
    }
    // Written before posting, so an event is handed to the disk before its fate depends on the
    // network.
    _write_queue();
    flush();
    return e;
}

// ---- posting ----

void Telemetry::flush() {
    // During a post new events simply wait; _complete() carries on with them if the answer
    // accepted something.
    if (!send_enabled || _sending || _queue.empty()) return;
    // Without an endpoint and a key there is nowhere to send (said once at start-up).
    if (!_http || url.empty() || _key.empty()) return;
    // Taken apart anew for each post, since url is public and may have changed.
    Address to = split_url(url);
    // The key goes out over HTTPS only, and in the end-to-end mode only to this machine.
    if (!to.ok || !to.https || (loopback_only && !is_loopback(to.host))) {
        _fail("conexão");
        return;
    }
    Record body;
    body["eventos"] = Record::array();
    std::vector<std::string> batch;
    // Takes the oldest events first and remembers their ids, as the queue can change before the
    // answer comes. With 45 queued and all accepted, three posts carry 20, 20 and 5.
    for (size_t i = 0; i < _queue.size() && static_cast<int>(i) < BATCH; ++i) {
        body["eventos"].push_back(_queue[i]);
        batch.push_back(*id_of(_queue[i]));
    }
    HttpRequest req;
    req.method = "POST";
    req.url = to.url();
    req.headers = {"Content-Type: application/json", "Accept: application/json", "X-Jogo-Chave: " + _key};
    // Invalid UTF-8, in a name for instance, is replaced; the default handler would throw.
    req.body = body.dump(-1, ' ', false, Record::error_handler_t::replace);
    req.timeout_seconds = timeout;
    req.max_body_bytes = MAX_ANSWER;
    req.ca_file = ca_file;
    // Set before start() so that the request is never under way with the flag down. If start()
    // refuses, the flag must be cleared again, or no later flush() would post.
    _sending = true;
    ++_posts;
    bool started = _http->start(req, [this, batch](const HttpResult& r) { _complete(r, batch); });
    if (!started) {
        _sending = false;
        _fail("pedido");
    }
}

std::string Telemetry::failure_text(const HttpResult& r) {
    // A request that went through with a status other than 200 also counts as a failure here, so
    // 204 reads "HTTP 204".
    if (r.failure == HttpResult::HTTP_STATUS || (r.failure == HttpResult::NONE && r.status != 200))
        return strformat("HTTP %d", r.status);
#ifdef __EMSCRIPTEN__
    if (r.failure == HttpResult::BAD_URL) return "pedido";
    if (r.failure == HttpResult::TOO_LARGE) return "sem resposta";
    return strformat("rede (%d)", r.code);
#else
    switch (r.failure) {
        case HttpResult::NONE: return "";
        case HttpResult::BAD_URL: return "conexão";
        case HttpResult::CONNECT: return strformat("sem conexão (%d)", r.code);
        case HttpResult::SEND: return "pedido";
        case HttpResult::TIMEOUT: return "tempo esgotado";
        case HttpResult::NO_RESPONSE:
        case HttpResult::TOO_LARGE: return "sem resposta";
        case HttpResult::CANCELLED: return "cancelado";
        case HttpResult::HTTP_STATUS: break;
    }
    return strformat("HTTP %d", r.status);
#endif
}

bool Telemetry::accepted_ids(const std::string& body, std::vector<std::string>& ids) {
    ids.clear();
    Json j = Json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    auto it = j.find("aceitos");
    // An answer without the list is valid but accepts nothing, so _complete() counts a refusal for
    // each event of the batch.
    if (it == j.end()) return true;
    if (!it->is_array()) return false;
    for (const Json& v : *it)
        if (v.is_string()) ids.push_back(v.get<std::string>());
    return true;
}

void Telemetry::_fail(const std::string& error) {
    // The queue and the refusal counts are left alone: a failed post is not a refusal. No retry is
    // scheduled; the events wait for the next flush().
    _last_error = error;
    log_warning("Telemetria: envio falhou (%s); %d evento(s) guardados para depois", error.c_str(),
                static_cast<int>(_queue.size()));
}

void Telemetry::_complete(const HttpResult& result, const std::vector<std::string>& batch) {
    // Cleared before any return, so that a failure does not block later posts and the flush() at
    // the end can start one.
    _sending = false;
    if (!result.ok || result.status != 200) {
        _fail(failure_text(result));
        return;
    }
    std::vector<std::string> ids;
    if (!accepted_ids(result.body, ids)) {
        _fail("resposta inválida");
        return;
    }
    _last_error.clear();
    std::set<std::string> accepted(ids.begin(), ids.end());
    // Events of the batch the answer left out: after MAX_REFUSALS answers they are given up.
    std::set<std::string> give_up;
    for (const std::string& id : batch) {
        if (accepted.count(id)) continue;
        // A new entry starts at 0, so the third answer that leaves the event out reaches
        // MAX_REFUSALS and it is given up.
        if (++_refusals[id] >= MAX_REFUSALS) give_up.insert(id);
    }
    int removed = 0, abandoned = 0;
    std::vector<Record> kept;
    kept.reserve(_queue.size());
    for (Record& e : _queue) {
        // The reference points into the event, so both lookups must come before the move that
        // empties it.
        const std::string& id = *id_of(e);
        if (accepted.count(id)) ++removed;
        else if (give_up.count(id)) ++abandoned;
        else kept.push_back(std::move(e));
    }
    _queue.swap(kept);
    std::set<std::string> queued;
    for (const Record& e : _queue) queued.insert(*id_of(e));
    // Removes counts whose event has left the queue, including one that record() dropped while its
    // post was under way and that the loop above has just counted.
    for (auto it = _refusals.begin(); it != _refusals.end();)
        it = queued.count(it->first) ? std::next(it) : _refusals.erase(it);
    _accepted += removed;
    _given_up += abandoned;
    if (abandoned > 0)
        log_warning("telemetry: gave up %d event(s) left out of %d answers", abandoned, MAX_REFUSALS);
    // Saved before the next post, so that accepted events are not loaded and sent again at a later
    // start.
    _write_queue();
    // Goes on only if this answer accepted something. A server that accepts nothing would
    // otherwise be sent the same batch again at once, using up its refusals in a burst.
    if (removed > 0 && !_queue.empty()) flush();
}
