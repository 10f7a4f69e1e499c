#pragma once
#include "game/ui/Screen.hpp"

// A new hero: one button per class in the class order; pressing one raises done with the
// class (and an empty name, which the run turns into a random one).
class CharacterCreation : public Screen {
public:
    CharacterCreation();
    void ready() override;
    bool has_back() const override { return true; }

    Signal<const std::string&, const std::string&> done;  // hero name, class id
};
