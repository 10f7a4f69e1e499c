/*
 * Stores rectangles as proxies and lists each under every grid cell it covers, with cells hashed
 * into a fixed set of buckets. insert, move and remove go through _link and _unlink, which rely on
 * the cell range stored in the proxy. A rectangle covering more than BIG_CELLS cells goes into one
 * separate list instead.
 */
#include "engine/physics/SpatialHash.hpp"


SpatialHash::SpatialHash(double cell_size, int bucket_bits)
    : _cell(cell_size > 0.0 ? cell_size : 64.0),
      _inv_cell(1.0 / _cell),
      _bucket_mask((1u << bucket_bits) - 1u),
      _buckets(static_cast<size_t>(1u << bucket_bits)) {}

int SpatialHash::insert(const Rect2& aabb, PhysicsObject* object, uint32_t id, int shape,
                        PhysicsKind kind, uint32_t layer, bool one_way, bool enabled) {
    int index;
    // Freed numbers are reused first, so a number is good only until its remove() and may later
    // name another proxy.
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<int>(_proxies.size());
        _proxies.emplace_back();
    }
    Proxy& p = _proxies[static_cast<size_t>(index)];
    p = Proxy{};
    p.aabb = aabb;
    p.object = object;
    p.id = id;
    p.shape = shape;
    p.kind = kind;
    p.layer = layer;
    p.one_way = one_way;
    p.enabled = enabled;
    p.live = true;
    ++_live;
    _link(index);
    return index;
}

void SpatialHash::move(int index, const Rect2& aabb) {
    Proxy& p = _proxies[static_cast<size_t>(index)];
    int cx0 = _cell_of(aabb.x), cx1 = _cell_of(aabb.x + aabb.w);
    int cy0 = _cell_of(aabb.y), cy1 = _cell_of(aabb.y + aabb.h);
    p.aabb = aabb;
    // Most moves stay in the same cells: then only the box changes.
    if (cx0 == p.cx0 && cx1 == p.cx1 && cy0 == p.cy0 && cy1 == p.cy1) return;
    // _unlink finds the old entries by the range still stored in p, so it must run before _link
    // overwrites it.
    _unlink(index);
    _link(index);
}

void SpatialHash::remove(int index) {
    Proxy& p = _proxies[static_cast<size_t>(index)];
    // A second removal would put the number on the free list twice and give it to two proxies.
    if (!p.live) return;
    _unlink(index);
    p.live = false;
    p.object = nullptr;
    --_live;
    _free.push_back(index);
}

void SpatialHash::set_filter(int index, uint32_t layer, bool enabled, bool one_way) {
    Proxy& p = _proxies[static_cast<size_t>(index)];
    p.layer = layer;
    p.enabled = enabled;
    p.one_way = one_way;
    // Entries carry their own copy of live_layer(), so each one must be rewritten along with the
    // proxy.
    const uint32_t live = p.live_layer();
    auto update = [&](std::vector<Entry>& list, int cx, int cy) {
        for (Entry& e : list)
            if (e.proxy == index && e.cx == cx && e.cy == cy) e.layer = live;
    };
    if (p.big) {
        update(_big, 0, 0);
        return;
    }
    for (int cy = p.cy0; cy <= p.cy1; ++cy)
        for (int cx = p.cx0; cx <= p.cx1; ++cx) update(_buckets[_bucket(cx, cy)], cx, cy);
}

void SpatialHash::_link(int index) {
    Proxy& p = _proxies[static_cast<size_t>(index)];
    p.cx0 = _cell_of(p.aabb.x);
    p.cx1 = _cell_of(p.aabb.x + p.aabb.w);
    p.cy0 = _cell_of(p.aabb.y);
    p.cy1 = _cell_of(p.aabb.y + p.aabb.h);
    // Computed in double because the product of two large spans could overflow an int.
    double cells = (static_cast<double>(p.cx1) - p.cx0 + 1.0) * (static_cast<double>(p.cy1) - p.cy0 + 1.0);
    p.big = cells > BIG_CELLS;
    const uint32_t live = p.live_layer();
    if (p.big) {
        // Big entries use cell (0, 0), the same pair that set_filter and _unlink look for.
        _big.push_back(Entry{index, live, 0, 0});
        return;
    }
    for (int cy = p.cy0; cy <= p.cy1; ++cy)
        for (int cx = p.cx0; cx <= p.cx1; ++cx) _buckets[_bucket(cx, cy)].push_back(Entry{index, live, cx, cy});
}

void SpatialHash::_unlink(int index) {
    Proxy& p = _proxies[static_cast<size_t>(index)];
    auto drop = [index](std::vector<Entry>& list, int cx, int cy) {
        // The cell is compared too, since two cells of one proxy can share a bucket, each with its
        // own entry.
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].proxy == index && list[i].cx == cx && list[i].cy == cy) {
                list[i] = list.back();
                list.pop_back();
                return;
            }
    };
    if (p.big) {
        drop(_big, 0, 0);
        return;
    }
    for (int cy = p.cy0; cy <= p.cy1; ++cy)
        for (int cx = p.cx0; cx <= p.cx1; ++cx) drop(_buckets[_bucket(cx, cy)], cx, cy);
}
