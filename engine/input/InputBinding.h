// Where an action takes its value from: one control, or a composite of
// buttons (negative/positive for an axis; up/down/left/right for a 2D vector),
// then the processors in the order listed.
#pragma once

#include "engine/input/InputControl.h"
#include "engine/math/Math.h"

#include <optional>
#include <string>

namespace frost {

class InputDevices;

struct InputBinding {
    enum class Composite { None, Axis, Vector2 };

    Composite composite = Composite::None;
    InputControl control;                               // None
    std::optional<InputControl> negative, positive;     // Axis
    std::optional<InputControl> up, down, left, right;  // Vector2

    // Processors: a dead zone (by magnitude: below min reads zero, above max
    // reads full, rescaled between), unit length, sign flip, scale.
    std::optional<Vec2> deadzone;
    bool normalize = false;
    bool invert = false;
    float scale = 1;

    std::string text;  // as the file wrote it, for messages

    Vec3 evaluate(const InputDevices& devices) const;
};

}  // namespace frost
