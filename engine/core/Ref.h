// Safe reference to an object or component: reads empty once its target is
// destroyed, so holders never touch freed memory across frames.
#pragma once

#include "engine/core/Trackable.h"

#include <type_traits>

namespace frost {

class RefBase {
  public:
    RefBase() = default;
    explicit RefBase(Trackable* target) { reset(target); }

    Trackable* raw() const { return life_ && life_->alive ? target_ : nullptr; }
    explicit operator bool() const { return raw() != nullptr; }
    void reset(Trackable* target = nullptr) {
        target_ = target;
        life_ = target ? target->life() : nullptr;
    }
    // True when both name the same live target, or both are empty.
    bool sameAs(const RefBase& other) const { return raw() == other.raw(); }

  private:
    Trackable* target_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}
    Ref(T& target) : RefBase(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : RefBase(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(raw()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
};

}  // namespace frost
