/*
 * Computes the daylight target for a control and moves a colour toward it by real time, so tints
 * keep blending when the game clock is slowed. It holds no state: the callers own the current
 * colour and repaint when Step() returns true.
 */
#include "game/ui/hud/DayLightTint.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "game/shared/LevelContext.h"

#include <algorithm>

namespace VELKT::UI {

frost::Color DayLightTint::Target(const frost::Selectable* control) {
    LevelContext* tree = LevelContext::Current();
    frost::Color base = tree ? tree->DayLightColor() : frost::Color::white();
    float k = !control || control->isInteractable() ? INTERACTABLE_MULTIPLIER
                                                    : NOT_INTERACTABLE_MULTIPLIER;
    // The opacity is multiplied too: white becomes 1.25 in all four components for a usable
    // control and 0.75 for one that is not.
    return frost::Color(base.vec() * k);
}

frost::Color DayLightTint::TargetWithAlpha(const frost::Selectable* control, float alpha) {
    frost::Color c = Target(control);
    c.a = alpha;
    return c;
}

frost::Selectable* DayLightTint::ControlOr(frost::Selectable* set, const frost::Object& own) {
    return set ? set : own.getComponent<frost::Selectable>();
}

bool DayLightTint::Step(frost::Color& current, const frost::Color& target) {
    if (target == current) return false;
    float r = 8 * static_cast<float>(frost::Time::unscaledDeltaTime());
    current = frost::lerp(current, target, r);
    // A blend alone never quite arrives.
    frost::Vec4 gap = glm::abs(target.vec() - current.vec());
    // The largest difference of the four components decides. 1/512 is about half a step of an
    // 8-bit channel, and setting the exact target lets the equality test above end the repaints.
    if (std::max(std::max(gap.x, gap.y), std::max(gap.z, gap.w)) < 1.0f / 512) current = target;
    return true;
}

frost::Selectable* DayLightTint::FindSelectable(frost::Object& object) {
    for (frost::Object* o = &object; o; o = o->parent())
        if (auto* control = o->getComponent<frost::Selectable>()) return control;
    return nullptr;
}

}  // namespace VELKT::UI
