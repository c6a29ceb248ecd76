// Tints a button with the level's daylight colour, brighter while it can be
// used and darker while it cannot, so controls follow the time of day. The
// colour snaps on activation and then blends on real time; elements are only
// touched while the colour still moves. `alpha` sets the opacity (the overlay
// drives it for the swipe stick).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace frost {
class Image;
class Selectable;
class Text;
}  // namespace frost

namespace VELKT::UI {

class DayLightButtonScript : public frost::Component {
  public:
    static constexpr float INTERACTABLE_MULTIPLIER = 1.25f;
    static constexpr float NOT_INTERACTABLE_MULTIPLIER = 0.75f;

    frost::Ref<frost::Selectable> button;
    frost::Ref<frost::Image> icon, handle, handleWithAlpha;
    frost::Ref<frost::Text> text;
    float alpha = 1;
    float handleAlpha = 0.25f;

    // The colour the control heads for now.
    frost::Color TargetColor() const;
    frost::Color CurrentColor() const { return _currentColor; }

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void update() override;

  private:
    void Apply();
    frost::Color _currentColor = frost::Color::white();
};

}  // namespace VELKT::UI
