#pragma once
#include <cstdarg>
#include <string>
#include <vector>

// printf-style text into a std::string, never overflowing.
std::string strformat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vstrformat(const char* fmt, va_list args);

// Warnings for faults that play survives go to standard error; plain lines to standard output.
void log_warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void log_line(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Tests read back the warnings of a stretch of code.
void log_capture_begin();
std::vector<std::string> log_capture_end();
