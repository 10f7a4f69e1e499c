#pragma once
#include <string>
#include <vector>

// Gameplay events for the maker's endpoint. Until the sender exists, events are only kept in
// memory (and never sent in the diagnostic modes).
class Telemetry {
public:
    struct Event {
        std::string name;
        std::string cause;
    };

    bool send_enabled = true;

    void record(const std::string& event, const std::string& cause = "");
    void start_level() { ++_levels; }
    const std::vector<Event>& events() const { return _events; }
    int levels_started() const { return _levels; }

private:
    std::vector<Event> _events;
    int _levels = 0;
};
