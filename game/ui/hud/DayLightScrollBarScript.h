// Tints a scroll bar as the day-light buttons tint theirs: the bar's own image
// takes the daylight, brighter while it can be used, and its track
// (`background`) the same colour at `alpha` × `backgroundAlpha`.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace frost {
class Image;
class Selectable;
}  // namespace frost

namespace VELKT::UI {

class DayLightScrollBarScript : public frost::Component {
  public:
    frost::Ref<frost::Image> background;
    // Empty: the selectable on this object, if any.
    frost::Ref<frost::Selectable> scrollbar;
    float alpha = 1;
    float backgroundAlpha = 0.25f;

    frost::Color TargetColor() const;
    frost::Color CurrentColor() const { return _currentColor; }

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void update() override;

  private:
    frost::Selectable* Control() const;
    void Apply();
    frost::Color _currentColor = frost::Color::white();
};

}  // namespace VELKT::UI
