/*
 * Keeps callbacks in one mutex-guarded list, which drain() empties and runs in posting order on
 * the calling thread.
 */
#include "engine/core/MainThreadQueue.h"

namespace frost {

MainThreadQueue& MainThreadQueue::main() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(fn));
}

size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole list lets callbacks run unlocked, so one may call post() without
        // deadlocking.
        batch.swap(items_);
    }
    for (auto& fn : batch) fn();
    return batch.size();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    // A batch that drain() has already taken still runs.
    items_.clear();
}

}  // namespace frost
