/*
 * Computes repeatable 64-bit hashes with no per-run seed. The list and text hashes fold their
 * input into a running value, and every result passes through the hash_int mixer.
 */
#include "engine/core/Hash.hpp"

uint64_t hash_int(int64_t value) {
    // splitmix64 finaliser
    uint64_t z = static_cast<uint64_t>(value) + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t hash_combine(uint64_t seed, uint64_t value) {
    return hash_int(static_cast<int64_t>(seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2))));
}

uint64_t hash_list(const std::vector<int64_t>& values) {
    // Starting from the length gives an empty list a defined hash.
    uint64_t h = hash_int(static_cast<int64_t>(values.size()));
    for (int64_t v : values) h = hash_combine(h, hash_int(v));
    return h;
}

uint64_t hash_text(std::string_view text) {
    uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a, then mixed
    // Unsigned, so that byte 0xE9 enters as 233 rather than sign-extended across the upper bits.
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return hash_int(static_cast<int64_t>(h));
}
