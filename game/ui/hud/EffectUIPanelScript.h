// A running pickup effect: its icon and a bar that counts down on the game
// clock (a timed effect) or follows the meter it is given (a measured one).
// The bar pulses between the effect's colour and the text colour, flashes when
// the effect is renewed, and the panel fades out once the bar is empty.
#pragma once

#include "game/shared/PickupEffectType.h"
#include "game/ui/hud/PickupUIPanelBase.h"

#include <string>

namespace frost {
class Image;
class Slider;
}  // namespace frost

namespace VELKT::UI {

class EffectUIPanelScript : public PickupUIPanelBase {
  public:
    frost::Ref<frost::Image> iconImage;
    frost::Ref<frost::Slider> progressSlider;
    frost::Ref<frost::Image> progressBar;
    std::string bubblesIcon, sprintIcon, slowSnowmansIcon, slowMotionIcon;  // sprite names
    frost::Color bubblesColor = frost::Color::white(), sprintColor = frost::Color::white(),
                 slowSnowmansColor = frost::Color::white(), slowMotionColor = frost::Color::white();

    PickupEffectType effectType = PickupEffectType::Bubbles;
    float startTime = -1;  // game clock; -1 for a measured effect
    float totalTime = 0;   // > 0: a meter of `duration` out of this
    float duration = 0;

    // Where the bar is heading now.
    float ProgressTarget() const;
    frost::Color IconColor() const;
    void reflect(frost::Fields& f) override;

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace VELKT::UI
