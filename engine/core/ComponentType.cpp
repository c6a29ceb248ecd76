/*
 * Maps scene-file names to component types for the whole process. Types are held by pointer, so
 * each one added must stay alive as long as lookups go on.
 */
#include "engine/core/ComponentType.h"

#include "engine/core/Log.h"

#include <atomic>
#include <map>

namespace frost {

// Built on first use, so types may register during static initialisation in any order.
static std::map<std::string, ComponentType*, std::less<>>& registry() {
    static std::map<std::string, ComponentType*, std::less<>> types;
    return types;
}

int ComponentType::nextId() {
    static std::atomic<int> next{0};
    return next++;
}

const ComponentType* ComponentType::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void ComponentType::add(ComponentType& type, std::string name, int order) {
    auto [it, inserted] = registry().emplace(name, &type);
    // Adding the same type again under its name just updates its order; a second type is turned
    // away unchanged.
    if (!inserted && it->second != &type) {
        log::error("component name registered twice: " + name);
        return;
    }
    type.name = std::move(name);
    type.order = order;
}

}  // namespace frost
