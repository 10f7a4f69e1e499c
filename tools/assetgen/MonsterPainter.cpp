#include "assetgen/SpriteSetSpec.hpp"

std::vector<SetSpec> monster_sets() { return {}; }
