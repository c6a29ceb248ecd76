// Per-type facts about a component class: how to create and clone it, which
// per-frame callbacks it overrides, its execution order and its file name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace frost {

class Component;

struct ComponentType {
    enum Hook : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

    std::string name;  // name in scene files; empty until registered
    int order = 0;     // lower runs first within each phase
    unsigned hooks = 0;
    const std::type_info* info = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;  // null when not default-constructible
    std::unique_ptr<Component> (*copy)(const Component&) = nullptr;  // null: cloned field by field
    int id = -1;  // small and unique per type, from nextId(); -1 for a type made by hand

    static int nextId();

    // Registered types by file name; null when unknown.
    static const ComponentType* find(std::string_view name);
    static void add(ComponentType& type, std::string name, int order);
};

template <class T>
concept HasExecutionOrder = requires {
    { T::kExecutionOrder } -> std::convertible_to<int>;
};

// Defined in Component.h, where the hook signatures are known.
template <class T>
ComponentType& componentType();

// Makes T loadable from scene files under `name`; `order` sets its execution
// order (lower first), falling back to T::kExecutionOrder, then 0.
template <class T>
void registerComponent(std::string name) {
    ComponentType& type = componentType<T>();
    ComponentType::add(type, std::move(name), type.order);
}
template <class T>
void registerComponent(std::string name, int order) {
    ComponentType::add(componentType<T>(), std::move(name), order);
}

}  // namespace frost
