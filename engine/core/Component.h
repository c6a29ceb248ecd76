// A behaviour or data block attached to an object. Life, in order: awake (once,
// when its object is first active), onEnable, start (once, before its first
// update), fixedUpdate / update / lateUpdate while active and enabled,
// onDisable, onDestroy.
#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Trackable.h"

#include <cstdint>

namespace frost {

class Object;
class Scene;
struct TriggerEvent;    // physics
struct CollisionEvent;  // physics

class Component : public Trackable {
  public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object& object() const { return *object_; }
    Scene& scene() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Destroy() was called on it or its object; it goes at the end of the frame.
    bool destroying() const;

    template <class T>
    T* getComponent() const;

    // Runs the routine now up to its first wait, then once per frame after
    // update. Routines stop when the component is destroyed or its object is
    // deactivated, as engines do.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Declares the fields scene files, clones and dumps see.
    virtual void reflect(Fields&) {}

    // Physics and application events; called by their systems.
    virtual void onTriggerEnter(const TriggerEvent&) {}
    virtual void onTriggerExit(const TriggerEvent&) {}
    virtual void onCollisionEnter(const CollisionEvent&) {}
    virtual void onApplicationPause(bool /*paused*/) {}

    // Lifecycle; the scene calls these. Overrides stay public so the engine can
    // tell which per-frame hooks a type has.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

  private:
    friend class Object;
    friend class Scene;
    friend class PhaseList;
    template <class T>
    friend ComponentType& componentType();

    Object* object_ = nullptr;
    ComponentType* type_ = nullptr;
    uint64_t sequence_ = 0;  // creation order; ties execution order within a type
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable called and onDisable not yet
    bool destroyQueued_ = false;
};

namespace detail {
template <class T>
std::unique_ptr<Component> createComponent() {
    return std::make_unique<T>();
}
template <class T>
std::unique_ptr<Component> copyComponent(const Component& c) {
    return std::make_unique<T>(static_cast<const T&>(c));
}
}  // namespace detail

template <class T>
ComponentType& componentType() {
    static_assert(std::is_base_of_v<Component, T>);
    static ComponentType type = [] {
        ComponentType t;
        t.info = &typeid(T);
        t.id = ComponentType::nextId();
        if constexpr (std::is_default_constructible_v<T>) t.create = &detail::createComponent<T>;
        if constexpr (std::is_copy_constructible_v<T>) t.copy = &detail::copyComponent<T>;
        // A hook counts as overridden when its member pointer is not Component's own.
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>)
            t.hooks |= ComponentType::kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>)
            t.hooks |= ComponentType::kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>)
            t.hooks |= ComponentType::kLateUpdate;
        if constexpr (HasExecutionOrder<T>) t.order = T::kExecutionOrder;
        return t;
    }();
    return type;
}

}  // namespace frost
