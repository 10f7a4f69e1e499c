#pragma once
#include <algorithm>
#include <vector>

// Whether a list holds a value.
template <class T, class U>
bool contains(const std::vector<T>& list, const U& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
