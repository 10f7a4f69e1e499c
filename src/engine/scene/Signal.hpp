#pragma once
#include <functional>
#include <memory>
#include <vector>

// A token a receiver holds while it lives; signals and references watch it.
using AliveToken = std::shared_ptr<int>;
using AliveWatch = std::weak_ptr<int>;

// A typed event. A connection made with a receiver's token is cut when the receiver dies,
// so no listener ever runs on a dead object; connections made during an emit wait for the next one.
template <typename... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    int connect(Fn fn) { return _add(std::move(fn), AliveWatch{}, false); }
    int connect(const AliveToken& receiver, Fn fn) { return _add(std::move(fn), receiver, true); }
    void disconnect(int id) {
        for (auto& c : _slots)
            if (c.id == id) c.fn = nullptr;
    }
    void disconnect_all() {
        for (auto& c : _slots) c.fn = nullptr;
    }
    int connection_count() const {
        int n = 0;
        for (auto& c : _slots)
            if (c.fn && (!c.watched || !c.receiver.expired())) ++n;
        return n;
    }

    void emit(Args... args) {
        size_t count = _slots.size();
        ++_emitting;
        for (size_t i = 0; i < count && i < _slots.size(); ++i) {
            if (!_slots[i].fn) continue;
            if (_slots[i].watched && _slots[i].receiver.expired()) {
                _slots[i].fn = nullptr;
                continue;
            }
            Fn fn = _slots[i].fn;  // the slot may be cut while it runs
            fn(args...);
        }
        if (--_emitting == 0) _compact();
    }

private:
    struct Slot {
        int id;
        Fn fn;
        AliveWatch receiver;
        bool watched;
    };
    int _add(Fn fn, AliveWatch receiver, bool watched) {
        _slots.push_back({++_next_id, std::move(fn), std::move(receiver), watched});
        return _next_id;
    }
    void _compact() {
        size_t w = 0;
        for (size_t r = 0; r < _slots.size(); ++r)
            if (_slots[r].fn) {
                if (w != r) _slots[w] = std::move(_slots[r]);
                ++w;
            }
        _slots.resize(w);
    }
    std::vector<Slot> _slots;
    int _next_id = 0;
    int _emitting = 0;
};
