#pragma once
#include <vector>

#include "engine/io/JsonFile.hpp"
#include "game/ui/Screen.hpp"

// The end of a run: who fell, where and to what, the essence gained and the achievements
// reached; back to the title or straight into a new run of the same class.
class DeathScreen : public Screen {
public:
    DeathScreen();
    void ready() override;

    Json entry = Json::object();
    int essence_gained = 0;
    std::vector<std::string> new_achievements;
    Signal<> finished;
    Signal<> again;
};
