/*
 * Asks for a small JSON file over HTTPS and decides whether the version it names is higher than
 * the running one. The constructor sends the request, the reply passes through _on_answer to
 * newer_in, and a hit is stored before the signal and the callback hand it on. The rules for
 * parsing, ordering and dates are static and touch no member, so they work without a node or a
 * network. An unusable reply ends as nullopt and changes nothing.
 */
#include "game/core/UpdateCheck.hpp"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/System.hpp"
#include "engine/net/HttpAsync.hpp"
#include "game/services/Deployment.hpp"

namespace {
// The whole number at the start of a version part ("10", "3rc1" → "3"), without leading zeros,
// compared as text so that no part can overflow.
std::string number_of(const std::string& part) {
    size_t end = 0;
    while (end < part.size() && part[end] >= '0' && part[end] <= '9') ++end;
    std::string digits = part.substr(0, end);
    size_t lead = digits.find_first_not_of('0');
    // All zeros and no digits at all both give "", so "0", "00", "rc1" and a missing part compare
    // as equal.
    return lead == std::string::npos ? std::string() : digits.substr(lead);
}

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t at = 0;
    // Empty pieces are kept: "1..2" gives "1", "", "2", and an empty text gives one empty piece.
    // is_version relies on this to refuse doubled, leading or trailing dots.
    while (true) {
        size_t next = text.find(sep, at);
        parts.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        at = next + 1;
    }
    return parts;
}

// The version travels in the query; anything but letters, digits and ".-_~" is escaped.
std::string query_escaped(const std::string& text) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: as a negative char, one from 0x80 up would make c >> 4 a
    // negative index into HEX. A "+" (0x2B) becomes "%2B".
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

// A date is shown on the title: short, printable text only.
bool showable_date(const std::string& d) {
    // The limit counts bytes, not letters. Bytes from 0x80 up pass the check below, so accented
    // UTF-8 text is accepted.
    if (d.size() > 32) return false;
    for (unsigned char c : d)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}
}  // namespace

UpdateCheck::Config UpdateCheck::Config::deployment(bool diagnostic) {
    Config c;
    c.site = Deployment::site_host();
    c.version = Deployment::version();
    c.ca_file = Deployment::test_ca_file(diagnostic);
    c.timeout = Deployment::test_timeout(diagnostic, TIMEOUT);
    return c;
}

bool UpdateCheck::wanted(bool web, bool diagnostic, const std::string& site) {
    return !web && !diagnostic && !site.empty();
}

UpdateCheck::UpdateCheck(HttpAsync& http, bool diagnostic, Config config, std::function<void(const Info&)> on_found)
    : Node(TAG), _config(std::move(config)), _on_found(std::move(on_found)) {
    // Joined before the early return, so the node is in its group even when no check is made;
    // latest() then simply stays empty.
    add_to_group(TAG);
    if (!wanted(System::is_web(), diagnostic, _config.site)) return;
    HttpRequest req;
    req.url = json_url();
    req.headers = {"Accept: application/json"};
    req.timeout_seconds = _config.timeout;
    req.max_body_bytes = MAX_ANSWER;
    req.ca_file = _config.ca_file;
    // The reply may come after this node is gone. The callback holds the token and tests it before
    // it touches the captured this.
    AliveWatch alive = alive_token();
    // A request that cannot start is given up silently.
    _asked = http.start(req, [this, alive](const HttpResult& r) {
        if (!alive.expired()) _on_answer(r);
    });
}

std::string UpdateCheck::json_url() const {
    std::string current = _config.version.empty() ? "0" : _config.version;
    return "https://" + _config.site + JSON_PATH + "?v=" + query_escaped(current);
}

std::string UpdateCheck::page_url() const { return "https://" + _config.site + PAGE_PATH; }

bool UpdateCheck::open_page(System& system) const { return system.open_url(page_url()); }

bool UpdateCheck::is_version(const std::string& text) {
    // The length is capped before the text is split; the 64 includes the dots.
    if (text.empty() || text.size() > 64) return false;
    for (const std::string& part : split(text, '.')) {
        if (part.empty()) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
    }
    return true;
}

int UpdateCheck::compare(const std::string& a, const std::string& b) {
    std::vector<std::string> pa = split(a, '.'), pb = split(b, '.');
    size_t n = std::max(pa.size(), pb.size());
    for (size_t i = 0; i < n; ++i) {
        std::string x = i < pa.size() ? number_of(pa[i]) : "";
        std::string y = i < pb.size() ? number_of(pb[i]) : "";
        // With leading zeros gone, more digits means a larger number, and texts of equal length
        // sort as their values do. So "1.10" against "1.9" gives 1, since "10" is longer than "9",
        // while "1.4" and "1.4.0" give 0.
        if (x.size() != y.size()) return x.size() > y.size() ? 1 : -1;
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

std::string UpdateCheck::date_br(const std::string& iso) {
    std::vector<std::string> p = split(iso, '-');
    if (p.size() != 3) return iso;
    return p[2] + "/" + p[1] + "/" + p[0];
}

std::optional<UpdateCheck::Info> UpdateCheck::newer_in(const HttpResult& answer, const std::string& current) {
    if (!answer.ok || answer.status != 200) return std::nullopt;
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(answer.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto v = j.find("versao");
    // Only a version written as numbers can be compared; anything else offers nothing.
    if (v == j.end() || !v->is_string() || !is_version(v->get<std::string>())) return std::nullopt;
    Info info;
    info.versao = v->get<std::string>();
    auto d = j.find("data");
    // A missing or unshowable date drops only the date; the version is still offered.
    if (d != j.end() && d->is_string() && showable_date(d->get<std::string>())) info.data = d->get<std::string>();
    // An equal version counts as not newer, so a player who is up to date gets nothing.
    if (compare(info.versao, current.empty() ? "0" : current) <= 0) return std::nullopt;
    return info;
}

void UpdateCheck::_on_answer(const HttpResult& answer) {
    std::optional<Info> newer = newer_in(answer, _config.version);
    // The first hit is kept for the life of the node, so found is emitted at most once.
    if (!newer || _latest) return;
    // Stored before the emit, so a listener that reads latest() already sees the new version.
    _latest = newer;
    found.emit(*_latest);
    if (_on_found) _on_found(*_latest);
}
