#include "game/ui/hud/DayLightButtonScript.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/shared/LevelContext.h"

#include <algorithm>

namespace VELKT::UI {

void DayLightButtonScript::reflect(frost::Fields& f) {
    f("button", button)("icon", icon)("text", text)("handle", handle)(
        "handleWithAlpha", handleWithAlpha)("alpha", alpha)("handleAlpha", handleAlpha);
}

frost::Color DayLightButtonScript::TargetColor() const {
    LevelContext* tree = LevelContext::Current();
    frost::Color base = tree ? tree->DayLightColor() : frost::Color::white();
    const frost::Selectable* control = button.get();
    float k = !control || control->isInteractable() ? INTERACTABLE_MULTIPLIER
                                                    : NOT_INTERACTABLE_MULTIPLIER;
    frost::Color c(base.vec() * k);
    c.a = alpha;
    return c;
}

void DayLightButtonScript::onEnable() {
    _currentColor = TargetColor();
    Apply();
}

void DayLightButtonScript::update() {
    frost::Color target = TargetColor();
    if (target == _currentColor) return;
    float r = 8 * static_cast<float>(frost::Time::unscaledDeltaTime());
    _currentColor = frost::lerp(_currentColor, target, r);
    // Close enough to stop recolouring: a blend alone never quite arrives.
    frost::Vec4 gap = glm::abs(target.vec() - _currentColor.vec());
    if (std::max(std::max(gap.x, gap.y), std::max(gap.z, gap.w)) < 1.0f / 512)
        _currentColor = target;
    Apply();
}

void DayLightButtonScript::Apply() {
    if (frost::Selectable* control = button.get())
        if (auto* own = control->object().getComponent<frost::Image>()) own->color = _currentColor;
    if (frost::Image* i = icon.get()) i->color = _currentColor;
    if (frost::Text* t = text.get()) t->color = _currentColor;
    if (frost::Image* h = handle.get()) h->color = _currentColor;
    if (frost::Image* h = handleWithAlpha.get()) {
        frost::Color c = _currentColor;
        c.a = alpha * handleAlpha;
        h->color = c;
    }
}

}  // namespace VELKT::UI
