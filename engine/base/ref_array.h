/*
 * Pairs each stored pointer with one reference: adding or copying retains, removing or clearing
 * releases. An object stored several times holds that many references. Removal takes the pointer
 * out before releasing it, because the release can delete the item and its destructor may reach
 * back into this array. Pointers must not be null, and indexes are not checked.
 */
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

// An ordered array that retains what it holds.
template <class T = Ref>
class RefArray {
public:
    RefArray() = default;
    RefArray(const RefArray& other) : items_(other.items_) {
        for (T* item : items_) item->retain();
    }
    RefArray& operator=(const RefArray& other) {
        if (this != &other) {
            // The new items are retained before the copy's destructor releases the old ones, so an
            // item in both arrays survives.
            RefArray copy(other);
            items_.swap(copy.items_);
        }
        return *this;
    }
    ~RefArray() { clear(); }

    void add(T* item) {
        item->retain();
        items_.push_back(item);
    }
    void insert(size_t index, T* item) {
        item->retain();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    // Removes the first occurrence; returns whether it was there.
    bool remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        items_.erase(it);
        item->release();
        return true;
    }
    void removeAt(size_t index) {
        T* item = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    void clear() {
        std::vector<T*> old;
        // Emptied first, so a destructor that touches this array does not disturb the loop.
        old.swap(items_);
        for (T* item : old) item->release();
    }
    bool contains(const T* item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* at(size_t index) const { return items_[index]; }
    const std::vector<T*>& items() const { return items_; }
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }

private:
    std::vector<T*> items_;
};

}  // namespace engine
