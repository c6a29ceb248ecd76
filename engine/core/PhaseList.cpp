/*
 * Keeps components sorted while allowing changes in the middle of a run. Removal leaves a null in
 * place, so the indices run() is using stay valid, and additions during a run wait in pending_.
 * settle() then merges them and may compact the list.
 */
#include "engine/core/PhaseList.h"

#include <algorithm>

namespace frost {

void PhaseList::insert(Component* c) {
    if (holes_ > 0) {  // the binary search needs a hole-free list
        std::erase(items_, nullptr);
        holes_ = 0;
    }
    auto it = std::upper_bound(items_.begin(), items_.end(), c,
                               [](Component* a, Component* b) { return before(a, b); });
    items_.insert(it, c);
}

void PhaseList::add(Component* c) {
    if (running_) {
        pending_.push_back(c);
    } else {
        insert(c);
    }
}

void PhaseList::remove(Component* c) {
    auto p = std::find(pending_.begin(), pending_.end(), c);
    if (p != pending_.end()) {
        pending_.erase(p);
        return;
    }
    // Holes break the sort only for lookups, so search linearly near the key.
    auto it = std::lower_bound(items_.begin(), items_.end(), c,
                               [](Component* a, Component* b) { return a && before(a, b); });
    // A null sends the binary search left, possibly past c, so a miss falls back to a full scan.
    if (it == items_.end() || *it != c) it = std::find(items_.begin(), items_.end(), c);
    if (it == items_.end()) return;
    *it = nullptr;
    ++holes_;
    if (!running_) settle();
}

void PhaseList::settle() {
    // Compacts past a quarter holes: of 10 entries, 2 holes stay (8 > 10 fails), 3 go.
    if (holes_ > 0 && (holes_ * 4 > items_.size() || holes_ > 64)) {
        std::erase(items_, nullptr);
        holes_ = 0;
    }
    for (Component* c : pending_) insert(c);
    pending_.clear();
}

}  // namespace frost
