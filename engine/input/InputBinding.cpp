/*
 * Reads a control or composite into one vector, then applies dead zone, normalizing, inversion and
 * scale, in that order. Opposite buttons held together cancel out.
 */
#include "engine/input/InputBinding.h"

#include "engine/input/InputDevices.h"

namespace frost {

Vec3 InputBinding::evaluate(const InputDevices& devices) const {
    auto part = [&](const std::optional<InputControl>& c) { return c ? devices.read(*c).x : 0.0f; };
    Vec3 v(0);
    switch (composite) {
        case Composite::None:
            v = devices.read(control);
            break;
        case Composite::Axis:
            v = Vec3(part(positive) - part(negative), 0, 0);
            break;
        case Composite::Vector2:
            v = Vec3(part(right) - part(left), part(up) - part(down), 0);
            break;
    }
    if (deadzone) {
        float length = glm::length(v);
        float min = deadzone->x, max = deadzone->y;
        if (length <= min) {
            v = Vec3(0);
        } else {
            float scaled = length >= max ? 1.0f : (length - min) / (max - min);
            // With a zone of 0.2 to 1.0, length 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, direction
            // kept.
            v *= scaled / length;
        }
    }
    if (normalize) {
        float length = glm::length(v);
        // A zero vector has no direction and is left alone, avoiding a division by zero.
        if (length > 0) v /= length;
    }
    if (invert) v = -v;
    return v * scale;
}

}  // namespace frost
