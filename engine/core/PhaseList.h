// The components that receive one per-frame callback, in execution order
// (type order, then creation). Changes made while the list is being run take
// effect after the run, so a callback may enable, disable or destroy freely.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace frost {

class PhaseList {
  public:
    void add(Component* c);
    void remove(Component* c);
    size_t size() const { return items_.size() - holes_ + pending_.size(); }

    template <class Fn>
    void run(Fn&& fn) {
        running_ = true;
        for (size_t i = 0; i < items_.size(); ++i)
            if (Component* c = items_[i]) fn(*c);
        running_ = false;
        settle();
    }

  private:
    static bool before(const Component* a, const Component* b) {
        return a->type_->order != b->type_->order ? a->type_->order < b->type_->order
                                                  : a->sequence_ < b->sequence_;
    }
    void insert(Component* c);
    void settle();

    std::vector<Component*> items_;  // sorted; null marks a removed entry
    std::vector<Component*> pending_;
    size_t holes_ = 0;
    bool running_ = false;
};

}  // namespace frost
