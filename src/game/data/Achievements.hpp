#pragma once
#include <string>
#include <vector>

// Achievement tracks followed per hero and across all heroes. For now it announces nothing;
// the run state already calls it at every point where a track can move.
class Achievements {
public:
    // Messages for the steps of a track ("level", "dungeon", "xp", "kills:<id>") newly reached.
    std::vector<std::string> check(const std::string& track);
    // Forgets the cached count of steps waiting to be collected.
    void mark_dirty();
    int dirty_marks() const { return _dirty_marks; }

private:
    int _dirty_marks = 0;
};
