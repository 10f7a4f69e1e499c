#pragma once
#include <map>
#include <string>

#include "engine/core/Vec2.hpp"
#include "engine/io/JsonFile.hpp"

// Reading the fields of records that come from files. Every reader checks the kind of the
// value first and gives the fallback for a field that is missing or of another kind, so one
// bad field never spoils the rest of a record and nothing ever throws.

// A number as a whole number: rounded, held inside the int range; not a number (or not finite)
// gives the fallback.
int int_of(const Json& value, int fallback = 0);
// Only a whole number that fits: false (and out untouched) for anything else.
bool whole_number(const Json& value, int& out);

int int_at(const Json& record, const std::string& key, int fallback = 0);
// A finite number.
double number_at(const Json& record, const std::string& key, double fallback = 0.0);
bool bool_at(const Json& record, const std::string& key, bool fallback = false);
std::string text_at(const Json& record, const std::string& key, const std::string& fallback = "");
// The number entries of an object as whole numbers; anything else is left out.
std::map<std::string, int> int_map(const Json& object);
std::map<std::string, int> int_map_at(const Json& record, const std::string& key);
// [x, y] of two finite numbers; false (and out untouched) for anything else.
bool point_of(const Json& value, Vec2& out);
bool point_at(const Json& record, const std::string& key, Vec2& out);
