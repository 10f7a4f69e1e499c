#pragma once
#include <vector>

#include "game/ui/Screen.hpp"

// Offers three talents when the hero has one pending; pressing one chooses it.
class TalentChoice : public Screen {
public:
    TalentChoice();
    void ready() override;

    std::vector<std::string> options;
    Signal<const std::string&> chosen;
};
