/*
 * Answers where the game connects and which version it reports, from environment variables and
 * build-time values. The hosts and the key share one lookup, the key is also checked for form, and
 * the version comes from the build alone. The two test settings are read only when the caller
 * passes the diagnostic flag.
 */
#include "game/services/Deployment.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#ifndef BM_TELEMETRY_HOST
#define BM_TELEMETRY_HOST ""
#endif
#ifndef BM_TELEMETRY_KEY
#define BM_TELEMETRY_KEY ""
#endif
#ifndef BM_SITE_HOST
#define BM_SITE_HOST ""
#endif
#ifndef BM_GAME_VERSION
#define BM_GAME_VERSION ""
#endif

namespace {
// The environment wins over the value baked into the build, so one build can be pointed at a
// staging server.
std::string setting(const char* var, const char* baked) {
    const char* v = std::getenv(var);
    // A variable that is set but empty counts as unset.
    if (v && *v) return v;
    return baked;
}
}  // namespace

std::string Deployment::telemetry_host() { return setting(TELEMETRY_HOST_VAR, BM_TELEMETRY_HOST); }

bool Deployment::valid_key(const std::string& key) {
    if (key.size() != 48) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string Deployment::telemetry_key() {
    // The check runs after the choice, so a malformed variable yields no key and does not fall
    // back to the baked one.
    std::string key = setting(TELEMETRY_KEY_VAR, BM_TELEMETRY_KEY);
    // A malformed key could carry line breaks into the request's headers.
    return valid_key(key) ? key : std::string();
}

std::string Deployment::site_host() { return setting(SITE_HOST_VAR, BM_SITE_HOST); }

std::string Deployment::version() { return BM_GAME_VERSION; }

std::string Deployment::test_ca_file(bool diagnostic) {
    if (!diagnostic) return "";
    const char* v = std::getenv(TEST_CA_FILE_VAR);
    return v ? v : "";
}

double Deployment::test_timeout(bool diagnostic, double normal) {
    if (!diagnostic) return normal;
    const char* v = std::getenv(TEST_TIMEOUT_VAR);
    if (!v || !*v) return normal;
    char* end = nullptr;
    double t = std::strtod(v, &end);
    // The whole text must be a finite number: "5s" leaves a rest and is ignored.
    if (end == v || *end != '\0' || !std::isfinite(t)) return normal;
    // Tests can shorten the limit but not extend it: with a normal of 10, "0.05" gives 0.2 and
    // "30" gives 10. The normal limit must be at least 0.2, as clamp needs ordered bounds.
    return std::clamp(t, 0.2, normal);
}
