// What a performed or cancelled callback receives: the action, the phase and
// the value, read as the type the handler expects (`ctx.readValue<Vec2>()`).
#pragma once

#include "engine/math/Math.h"

#include <type_traits>

namespace frost {

class InputAction;

enum class InputPhase { Performed, Cancelled };

struct InputContext {
    const InputAction& action;
    InputPhase phase;
    Vec3 value;
    double time;  // real clock when the input system saw it

    bool performed() const { return phase == InputPhase::Performed; }
    bool cancelled() const { return phase == InputPhase::Cancelled; }

    // float: the axis (or button actuation); Vec2 / Vec3: the vector; bool: a
    // value other than zero.
    template <class T>
    T readValue() const {
        if constexpr (std::is_same_v<T, float>)
            return value.x;
        else if constexpr (std::is_same_v<T, Vec2>)
            return Vec2(value);
        else if constexpr (std::is_same_v<T, Vec3>)
            return value;
        else if constexpr (std::is_same_v<T, bool>)
            return value != Vec3(0);
        else
            static_assert(sizeof(T) == 0, "readValue reads float, bool, Vec2 or Vec3");
    }
};

}  // namespace frost
