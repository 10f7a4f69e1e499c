#include "game/data/Achievements.hpp"

std::vector<std::string> Achievements::check(const std::string& track) {
    (void)track;
    return {};
}

void Achievements::mark_dirty() { ++_dirty_marks; }
