#pragma once
#include <cstdint>
#include <functional>

class Audio;
class GameState;
class InputRouter;
class MetaProgress;

// The run's services a level plays with. The run state is the only one a level cannot do
// without: a level given none plays on a run of its own (tools, tests).
struct LevelServices {
    GameState* game = nullptr;
    MetaProgress* meta = nullptr;   // the profile and the player's settings
    Audio* audio = nullptr;         // silent without
    InputRouter* input = nullptr;   // no one at the controls without
    bool hit_stop = true;           // off in the diagnostic run modes
    // The real-time millisecond clock of flashes, cooldowns and the hit-stop; empty: the
    // machine's. The game reads it once a frame; the diagnostic modes count it in frames, so
    // their pictures repeat exactly.
    std::function<int64_t()> clock;
};
