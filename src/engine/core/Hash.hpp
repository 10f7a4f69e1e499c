#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// 64-bit hashes that are the same on every platform and compiler (never std::hash).
uint64_t hash_int(int64_t value);
uint64_t hash_combine(uint64_t seed, uint64_t value);
uint64_t hash_list(const std::vector<int64_t>& values);
uint64_t hash_text(std::string_view text);
