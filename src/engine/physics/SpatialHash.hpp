#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/physics/PhysicsTypes.hpp"

// A uniform grid without bounds: each cell (cx, cy) maps to one of a fixed number of buckets,
// so objects anywhere (even fallen far out of the level) are found, and a query costs the cells
// it covers, not the number of objects. Internal to the physics world.
class SpatialHash {
public:
    struct Proxy {
        Rect2 aabb;
        PhysicsObject* object = nullptr;
        uint32_t id = 0;
        int shape = -1;
        uint32_t layer = 0;
        PhysicsKind kind = PhysicsKind::STATIC;
        bool one_way = false;
        bool enabled = true;
        bool live = false;
        bool big = false;
        int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;
        uint32_t stamp = 0;
        // What queries see: the layer, or 0 while disabled.
        uint32_t live_layer() const { return enabled ? layer : 0u; }
    };

    // An object wider than this many cells sits in one list that every query reads instead.
    static constexpr int BIG_CELLS = 256;
    // Cells are clamped so that huge or non-finite coordinates cannot overflow an int.
    static constexpr double CELL_LIMIT = 1 << 24;

    SpatialHash(double cell_size, int bucket_bits);

    int insert(const Rect2& aabb, PhysicsObject* object, uint32_t id, int shape, PhysicsKind kind,
               uint32_t layer, bool one_way, bool enabled);
    void move(int proxy, const Rect2& aabb);
    void remove(int proxy);
    void set_filter(int proxy, uint32_t layer, bool enabled, bool one_way);
    Proxy& proxy(int index) { return _proxies[static_cast<size_t>(index)]; }
    const Proxy& proxy(int index) const { return _proxies[static_cast<size_t>(index)]; }
    int live_count() const { return _live; }
    double cell_size() const { return _cell; }
    // How many cells a region covers.
    double cell_count(const Rect2& region) const {
        return (static_cast<double>(_cell_of(region.x + region.w)) - _cell_of(region.x) + 1.0) *
               (static_cast<double>(_cell_of(region.y + region.h)) - _cell_of(region.y) + 1.0);
    }

    // Calls f(const Proxy&) once for every enabled proxy on the mask's layers whose cells meet the
    // region (a superset of the proxies that overlap it; the caller tests the geometry).
    template <typename F>
    void query(const Rect2& region, uint32_t mask, F&& f) const;

private:
    // A bucket entry carries what a query filters on, so most candidates are rejected without
    // reading their proxy.
    struct Entry {
        int proxy;
        uint32_t layer;
        int cx, cy;
    };

    int _cell_of(double v) const {
        double c = v * _inv_cell;
        if (!(c > -CELL_LIMIT)) c = -CELL_LIMIT;  // also catches NaN
        if (c > CELL_LIMIT) c = CELL_LIMIT;
        int i = static_cast<int>(c);  // rounds toward zero: step down for negative fractions
        return c < static_cast<double>(i) ? i - 1 : i;
    }
    uint32_t _bucket(int cx, int cy) const {
        uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cy) * 19349663u;
        return (h ^ (h >> 13)) & _bucket_mask;
    }
    void _link(int index);
    void _unlink(int index);

    double _cell;
    double _inv_cell;
    uint32_t _bucket_mask;
    mutable std::vector<Proxy> _proxies;  // queries mark proxies they have seen
    std::vector<int> _free;
    std::vector<std::vector<Entry>> _buckets;
    std::vector<Entry> _big;
    int _live = 0;
    mutable uint32_t _stamp = 0;
};

template <typename F>
void SpatialHash::query(const Rect2& region, uint32_t mask, F&& f) const {
    if (_live == 0 || mask == 0) return;
    uint32_t stamp = ++_stamp;
    if (stamp == 0) {  // wrapped: clear every mark so no stale one matches
        for (Proxy& p : _proxies) p.stamp = 0;
        stamp = _stamp = 1;
    }
    auto visit = [&](int index) {
        Proxy& p = _proxies[static_cast<size_t>(index)];
        if (p.stamp == stamp) return;
        p.stamp = stamp;
        f(static_cast<const Proxy&>(p));
    };
    for (const Entry& e : _big)
        if (e.layer & mask) visit(e.proxy);
    int cx0 = _cell_of(region.x), cx1 = _cell_of(region.x + region.w);
    int cy0 = _cell_of(region.y), cy1 = _cell_of(region.y + region.h);
    double cells = (static_cast<double>(cx1) - cx0 + 1.0) * (static_cast<double>(cy1) - cy0 + 1.0);
    if (cells > static_cast<double>(_buckets.size())) {
        // A region wider than the table: reading every proxy is cheaper than every cell.
        for (size_t i = 0; i < _proxies.size(); ++i) {
            const Proxy& p = _proxies[i];
            if (p.live && !p.big && (p.live_layer() & mask)) visit(static_cast<int>(i));
        }
        return;
    }
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            const std::vector<Entry>& bucket = _buckets[_bucket(cx, cy)];
            for (const Entry& e : bucket)
                // Several cells share a bucket: an entry counts only for its own cell.
                if ((e.layer & mask) && e.cx == cx && e.cy == cy) visit(e.proxy);
        }
}
