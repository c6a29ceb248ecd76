/*
 * Keeps one blended colour for the bar and its track. Activation snaps it to the target and paints
 * both; afterwards update() repaints only on frames where the shared blend step reports a change.
 */
#include "game/ui/hud/DayLightScrollBarScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/ui/hud/DayLightTint.h"

namespace VELKT::UI {

void DayLightScrollBarScript::reflect(frost::Fields& f) {
    f("background", background)("scrollbar", scrollbar)("alpha", alpha)("backgroundAlpha",
                                                                        backgroundAlpha);
}

frost::Selectable* DayLightScrollBarScript::Control() const {
    return DayLightTint::ControlOr(scrollbar.get(), object());
}

frost::Color DayLightScrollBarScript::TargetColor() const {
    return DayLightTint::TargetWithAlpha(Control(), alpha);
}

void DayLightScrollBarScript::onEnable() {
    _currentColor = TargetColor();
    Apply();
}

void DayLightScrollBarScript::update() {
    // Step() also returns true on the frame it snaps to the target, so the final colour is painted
    // before the repaints stop.
    if (DayLightTint::Step(_currentColor, TargetColor())) Apply();
}

void DayLightScrollBarScript::Apply() {
    if (frost::Selectable* control = Control())
        if (auto* own = control->object().getComponent<frost::Image>()) own->color = _currentColor;
    if (frost::Image* track = background.get()) {
        frost::Color c = _currentColor;
        // The track's opacity comes from the two settings, not from the blend: 1 × 0.25 gives 0.25
        // with the defaults.
        c.a = alpha * backgroundAlpha;
        track->color = c;
    }
}

}  // namespace VELKT::UI
