#pragma once
#include <cstdint>
#include <string>

// Milliseconds since the program started (monotonic).
int64_t ticks_msec();
// Microseconds since the program started (monotonic), for timing.
int64_t ticks_usec();
// "2026-12-30T04:31:00Z"
std::string utc_datetime_iso();
// "2026-12-30" in the local time zone.
std::string local_date();
// Seconds since the Unix epoch.
int64_t unix_time();
