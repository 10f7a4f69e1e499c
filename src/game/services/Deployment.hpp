#pragma once
#include <string>

// Where this copy of the game reports to, and what it calls itself: the telemetry host and its
// access key, the maker's website and the version text. None of them lives in the source: each
// is read from an environment variable or, failing that, from a value baked in when the game
// was configured (-DBM_TELEMETRY_HOST=..., -DBM_TELEMETRY_KEY=..., -DBM_SITE_HOST=...,
// -DBM_GAME_VERSION=...). A build without them sends nothing and checks for no new version.
class Deployment {
public:
    // Environment variables, read at start-up.
    static constexpr const char* TELEMETRY_HOST_VAR = "BRINDLEMOOR_TELEMETRY_HOST";
    static constexpr const char* TELEMETRY_KEY_VAR = "BRINDLEMOOR_TELEMETRY_KEY";
    static constexpr const char* SITE_HOST_VAR = "BRINDLEMOOR_SITE_HOST";
    // Test-only settings, honoured in the diagnostic run modes and nowhere else.
    static constexpr const char* TEST_CA_FILE_VAR = "BRINDLEMOOR_TEST_CA_FILE";
    static constexpr const char* TEST_TIMEOUT_VAR = "BRINDLEMOOR_TEST_TIMEOUT";

    // "host" or "host:port" of the telemetry endpoint; "" when none is configured.
    static std::string telemetry_host();
    // The access key, or "" when none is configured or it is not 48 lowercase hexadecimal
    // characters. Never log, show or store it.
    static std::string telemetry_key();
    static bool valid_key(const std::string& key);
    // "host" or "host:port" of the maker's website; "" when none is configured.
    static std::string site_host();
    // The game's version text, "" when the build sets none (telemetry then says "dev", the
    // update check "0").
    static std::string version();

    // A certificate authority file for a local test receiver; "" outside the diagnostic modes.
    static std::string test_ca_file(bool diagnostic);
    // A shorter network time limit for tests (0.2 to `normal` seconds); `normal` outside the
    // diagnostic modes or when unset.
    static double test_timeout(bool diagnostic, double normal);
};
