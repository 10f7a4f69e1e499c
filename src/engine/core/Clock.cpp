/*
 * Offers elapsed time and calendar time from two separate clocks. The tick counts are measured on
 * the steady clock from one shared start instant, so changing the system time does not disturb
 * them; the other functions read the system time afresh at each call.
 */
#include "engine/core/Clock.hpp"

#include <chrono>
#include <ctime>

namespace {
const auto g_start = std::chrono::steady_clock::now();
}

int64_t ticks_msec() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_start).count();
}

int64_t ticks_usec() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - g_start).count();
}

int64_t unix_time() { return static_cast<int64_t>(std::time(nullptr)); }

std::string utc_datetime_iso() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

std::string local_date() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}
