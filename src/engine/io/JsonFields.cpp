/*
 * Converts parsed JSON values into plain C++ values without trusting their kind. The readers that
 * take a key find the value through field, then check it themselves or hand it to int_of, int_map
 * or point_of. A missing key and a value of the wrong kind therefore end the same way for the
 * caller.
 */
#include "engine/io/JsonFields.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {
const Json* field(const Json& record, const std::string& key) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(key);
    // The pointer leads into record, so it is good only while record lives unchanged. A key
    // holding JSON null still gives a pointer; the kind checks refuse it later.
    return it == record.end() ? nullptr : &*it;
}
}  // namespace

int int_of(const Json& value, int fallback) {
    if (value.is_number_integer()) {
        // Unsigned values are read as such because the largest would turn negative in an int64_t.
        // 3000000000 becomes 2147483647.
        if (value.is_number_unsigned()) {
            uint64_t u = value.get<uint64_t>();
            return u > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(u);
        }
        int64_t i = value.get<int64_t>();
        return static_cast<int>(std::clamp<int64_t>(i, INT_MIN, INT_MAX));
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (!std::isfinite(d)) return fallback;
        d = std::round(d);
        // The limits are tested before the cast, since casting a double outside the int range is
        // undefined. 2.5 was rounded to 3 and -2.5 to -3.
        if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
        if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
        return static_cast<int>(d);
    }
    return fallback;
}

bool whole_number(const Json& value, int& out) {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0) return false;
    out = static_cast<int>(std::lround(d));
    return true;
}

int int_at(const Json& record, const std::string& key, int fallback) {
    const Json* v = field(record, key);
    return v ? int_of(*v, fallback) : fallback;
}

double number_at(const Json& record, const std::string& key, double fallback) {
    const Json* v = field(record, key);
    if (!v || !v->is_number()) return fallback;
    double d = v->get<double>();
    return std::isfinite(d) ? d : fallback;
}

bool bool_at(const Json& record, const std::string& key, bool fallback) {
    const Json* v = field(record, key);
    // Nothing is converted: 1 or "true" gives the fallback.
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string text_at(const Json& record, const std::string& key, const std::string& fallback) {
    const Json* v = field(record, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

std::map<std::string, int> int_map(const Json& object) {
    std::map<std::string, int> out;
    if (!object.is_object()) return out;
    // {"a": 2.6, "b": "x"} gives only a = 3.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it->is_number()) out[it.key()] = int_of(*it);
    return out;
}

std::map<std::string, int> int_map_at(const Json& record, const std::string& key) {
    const Json* v = field(record, key);
    return v ? int_map(*v) : std::map<std::string, int>{};
}

bool point_of(const Json& value, Vec2& out) {
    // The size is tested first, as indexing past the end of a const array is undefined.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    double x = value[0].get<double>(), y = value[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    out = {x, y};
    return true;
}

bool point_at(const Json& record, const std::string& key, Vec2& out) {
    const Json* v = field(record, key);
    return v && point_of(*v, out);
}
