// The rule the day-light tint behaviours share: the level's daylight colour
// (white without a level) brightened for a control that can be used and
// darkened for one that cannot, and the real-time blend toward it.
#pragma once

#include "engine/math/Color.h"

namespace frost {
class Object;
class Selectable;
}  // namespace frost

namespace VELKT::UI {

struct DayLightTint {
    static constexpr float INTERACTABLE_MULTIPLIER = 1.25f;
    static constexpr float NOT_INTERACTABLE_MULTIPLIER = 0.75f;

    // Every component of the daylight times k; no control counts as usable.
    static frost::Color Target(const frost::Selectable* control);
    // The same with the opacity replaced: buttons and scroll bars.
    static frost::Color TargetWithAlpha(const frost::Selectable* control, float alpha);
    // One frame's blend of `current` toward `target` at 8 × the real frame
    // time; false when it was already there. Snaps once it is too close to see.
    static bool Step(frost::Color& current, const frost::Color& target);
    // `set` when there is one, else the selectable on `own`.
    static frost::Selectable* ControlOr(frost::Selectable* set, const frost::Object& own);
    // The nearest selectable on `object` or above it, or null.
    static frost::Selectable* FindSelectable(frost::Object& object);
};

}  // namespace VELKT::UI
