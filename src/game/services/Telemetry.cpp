#include "game/services/Telemetry.hpp"

void Telemetry::record(const std::string& event, const std::string& cause) {
    // A bounded memory of recent events: a long session never grows without end.
    if (_events.size() >= 512) _events.erase(_events.begin());
    _events.push_back({event, cause});
}
