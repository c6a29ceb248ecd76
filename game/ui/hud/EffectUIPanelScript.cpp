/*
 * Drives the icon and bar of one pickup effect. OnStart picks the sprite and colour from the
 * effect type, which must be set by then. Each update derives a target between 0 and 1 from the
 * timing fields, moves the slider toward it and fades the panel once the target is 0, so changing
 * those fields is enough to renew a running panel.
 */
#include "game/ui/hud/EffectUIPanelScript.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

#include <cmath>

namespace VELKT::UI {

void EffectUIPanelScript::reflect(frost::Fields& f) {
    PickupUIPanelBase::reflect(f);
    f("iconImage", iconImage)("progressSlider", progressSlider)("progressBar", progressBar);
    f("bubblesIcon", bubblesIcon)("sprintIcon", sprintIcon)("slowSnowmansIcon", slowSnowmansIcon)(
        "slowMotionIcon", slowMotionIcon);
    f("bubblesColor", bubblesColor)("sprintColor", sprintColor)(
        "slowSnowmansColor", slowSnowmansColor)("slowMotionColor", slowMotionColor);
    f("effectType", effectType)("startTime", startTime)("totalTime", totalTime)("duration",
                                                                                duration);
}

frost::Color EffectUIPanelScript::IconColor() const {
    switch (effectType) {
        case PickupEffectType::Bubbles:
            return bubblesColor;
        case PickupEffectType::Sprint:
            return sprintColor;
        case PickupEffectType::SlowSnowmans:
            return slowSnowmansColor;
        case PickupEffectType::SlowMotion:
            return slowMotionColor;
    }
    return frost::Color::white();
}

float EffectUIPanelScript::ProgressTarget() const {
    // A positive totalTime selects the meter: a duration of 4 out of 10 gives 0.4.
    if (totalTime > 0) return frost::clamp01(duration / totalTime);
    // Guards the division below; an effect with no duration counts as finished.
    if (duration <= 0) return 0;
    // The timed case falls from 1 to 0 on the game clock: started at 20 with a duration of 8, it
    // gives 1 - 6/8 = 0.25 at time 26.
    return 1 - frost::clamp01((static_cast<float>(frost::Time::time()) - startTime) / duration);
}

void EffectUIPanelScript::OnStart() {
    PickupUIPanelBase::OnStart();
    const std::string* icon = &bubblesIcon;
    switch (effectType) {
        case PickupEffectType::Bubbles:
            icon = &bubblesIcon;
            break;
        case PickupEffectType::Sprint:
            icon = &sprintIcon;
            break;
        case PickupEffectType::SlowSnowmans:
            icon = &slowSnowmansIcon;
            break;
        case PickupEffectType::SlowMotion:
            icon = &slowMotionIcon;
            break;
    }
    if (frost::Image* image = iconImage.get()) {
        image->sprite = *icon;
        image->color = IconColor();
    }
}

void EffectUIPanelScript::OnUpdate() {
    PickupUIPanelBase::OnUpdate();
    float r = Rate();
    // One full wave per real second. The sine is squeezed into 0.25 to 0.75, so the bar always
    // keeps a part of both colours.
    double pulse = std::sin(frost::Time::unscaledTime() * 2 * 3.14159265358979) * 0.25 + 0.5;
    frost::Color c = frost::lerp(IconColor(), baseTextColor, static_cast<float>(pulse));
    frost::Image* bar = progressBar.get();
    if (bar) bar->color = frost::lerp(bar->color, c, r);
    float p = ProgressTarget();
    if (frost::Slider* slider = progressSlider.get()) {
        // The target lies above the shown value only when the effect gained time, so this marks a
        // renewal. It follows the blend, which would otherwise dilute the flash.
        if (p > slider->value() && bar) bar->color = increaseTextColor;
        slider->setValue(frost::moveTowards(slider->value(), p, r), false);
    }
    // The target decides, not the slider, which may still be gliding down when the fade begins.
    if (p <= 0)
        FadeOut();
    else
        CancelFadeOut();
}

}  // namespace VELKT::UI
