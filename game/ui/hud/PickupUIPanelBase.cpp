/*
 * Fades a panel by moving its canvas group's alpha towards 0 or 1 each frame, as the fade-out flag
 * directs.
 */
#include "game/ui/hud/PickupUIPanelBase.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/CanvasGroup.h"

namespace VELKT::UI {

void PickupUIPanelBase::reflect(frost::Fields& f) {
    f("canvasGroup", canvasGroup)("baseTextColor", baseTextColor)(
        "increaseTextColor", increaseTextColor)("decreaseTextColor", decreaseTextColor);
}

float PickupUIPanelBase::Rate() {
    return UI_ANIMATION_TIME_SCALE * static_cast<float>(frost::Time::unscaledDeltaTime());
}

void PickupUIPanelBase::OnStart() {
    if (canvasGroup) canvasGroup->alpha = 0;
}

void PickupUIPanelBase::OnUpdate() {
    frost::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    group->alpha = frost::moveTowards(group->alpha, _fadingOut ? 0.0f : 1.0f, Rate());
    // The flag is checked too because a new panel also starts at alpha 0. Cancelling a fade before
    // this point makes the alpha climb again from where it stands.
    if (group->alpha <= 0 && _fadingOut) scene().destroy(object());
}

}  // namespace VELKT::UI
