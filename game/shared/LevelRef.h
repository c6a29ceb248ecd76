// A safe reference to a level, as a snowman or a pickup keeps it: reads empty
// once the level's component is destroyed.
#pragma once

#include "engine/core/Ref.h"
#include "game/shared/LevelContext.h"

#include <type_traits>

namespace VELKT {

class LevelRef {
  public:
    LevelRef() = default;
    LevelRef(std::nullptr_t) {}
    // A component that is also a level.
    template <class T, class = std::enable_if_t<std::is_base_of_v<LevelContext, T> &&
                                                std::is_base_of_v<frost::Trackable, T>>>
    LevelRef(T* level) : _level(level), _lifetime(level) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<LevelContext, T> &&
                                                std::is_base_of_v<frost::Trackable, T>>>
    LevelRef(T& level) : LevelRef(&level) {}

    LevelContext* get() const { return _lifetime ? _level : nullptr; }
    LevelContext* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    LevelContext* _level = nullptr;
    frost::RefBase _lifetime;
};

}  // namespace VELKT
