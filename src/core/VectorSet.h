// A small unordered set kept in a vector: cheap for the few ints the game stores, and
// serialised exactly like the vector it is.
#pragma once

#include <algorithm>
#include <vector>

namespace Tolo {

template <class T>
class VectorSet : public std::vector<T> {
public:
    VectorSet() = default;
    // Order kept, duplicates not removed.
    explicit VectorSet(const std::vector<T>& values) : std::vector<T>(values) {}

    bool Contains(const T& value) const { return std::find(this->begin(), this->end(), value) != this->end(); }

    bool Insert(const T& value) {
        if (Contains(value))
            return false;
        this->push_back(value);
        return true;
    }

    // The last element fills the hole, so the order of the rest is not kept.
    bool Erase(const T& value) {
        auto it = std::find(this->begin(), this->end(), value);
        if (it == this->end())
            return false;
        *it = std::move(this->back());
        this->pop_back();
        return true;
    }
};

} // namespace Tolo
