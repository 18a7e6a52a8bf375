#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace pondmark {

// A queue of a fixed number of places, all made at once: entries pass through it without an
// allocation each, and an entry's place does not move while it is queued. T is default
// constructible and has Clear(), which readies a place for its next entry.
template <typename T> class TRing {
public:
    explicit TRing(std::size_t places) : places_(places) {}

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    T& front() { return places_[first_]; }
    const T& front() const { return places_[first_]; }

    // The place after the last entry, cleared.
    T& emplace_back() {
        if (size_ == places_.size())
            throw std::logic_error("a ring has no place left");
        T& place = places_[(first_ + size_) % places_.size()];
        ++size_;
        return place;
    }
    void pop_front() {
        places_[first_].Clear();
        first_ = (first_ + 1) % places_.size();
        --size_;
    }
    void clear() {
        while (!empty())
            pop_front();
    }

    template <typename Test> bool AnyOf(const Test& test) const {
        for (std::size_t i = 0; i < size_; ++i)
            if (test(places_[(first_ + i) % places_.size()]))
                return true;
        return false;
    }

private:
    std::vector<T> places_;
    std::size_t first_ = 0;
    std::size_t size_ = 0;
};

} // namespace pondmark
