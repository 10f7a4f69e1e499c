/*
 * Formats printf-style messages into strings of exactly the needed length and writes them to
 * standard error or standard output. While a capture runs, warnings are also kept in a shared list
 * that ending the capture hands over.
 */
#include "engine/core/Log.hpp"

#include <cstdio>

namespace {
bool g_capturing = false;
std::vector<std::string> g_captured;
}

std::string vstrformat(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // Measuring consumes a va_list, so it runs on a copy and args stays fresh for the real write.
    int n = vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}

std::string strformat(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vstrformat(fmt, args);
    va_end(args);
    return s;
}

void log_warning(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vstrformat(fmt, args);
    va_end(args);
    if (g_capturing) g_captured.push_back(s);
    std::fprintf(stderr, "WARNING: %s\n", s.c_str());
}

void log_line(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vstrformat(fmt, args);
    va_end(args);
    std::fprintf(stdout, "%s\n", s.c_str());
    std::fflush(stdout);
}

void log_capture_begin() {
    g_capturing = true;
    g_captured.clear();
}

std::vector<std::string> log_capture_end() {
    g_capturing = false;
    std::vector<std::string> out;
    // Swapping leaves the shared list empty for the next capture.
    out.swap(g_captured);
    return out;
}
