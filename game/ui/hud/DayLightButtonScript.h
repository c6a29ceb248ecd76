// Tints a button with the level's daylight colour, brighter while it can be
// used and darker while it cannot, so controls follow the time of day. The
// colour snaps on activation and then blends on real time; elements are only
// touched while the colour still moves. `alpha` sets the opacity (the overlay
// drives it for the swipe stick). While active, a click plays `uiSFX`
// through the menu controller.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/ui/hud/DayLightTint.h"
#include "game/ui/menu/UISFXType.h"

namespace frost {
class Button;
class Image;
class Selectable;
class Text;
}  // namespace frost

namespace VELKT::UI {

class DayLightButtonScript : public frost::Component {
  public:
    static constexpr float INTERACTABLE_MULTIPLIER = DayLightTint::INTERACTABLE_MULTIPLIER;
    static constexpr float NOT_INTERACTABLE_MULTIPLIER = DayLightTint::NOT_INTERACTABLE_MULTIPLIER;

    // Empty: the selectable on this object, if any.
    frost::Ref<frost::Selectable> button;
    frost::Ref<frost::Image> icon, handle, handleWithAlpha;
    frost::Ref<frost::Text> text;
    float alpha = 1;
    float handleAlpha = 0.25f;
    Menu::UISFXType uiSFX = Menu::UISFXType::Forward;

    // The colour the control heads for now.
    frost::Color TargetColor() const;
    frost::Color CurrentColor() const { return _currentColor; }
    // The click's sound, when a level and its menu exist.
    void OnButtonClick();

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    frost::Selectable* Control() const;
    void Apply();
    frost::Color _currentColor = frost::Color::white();
    frost::Ref<frost::Button> _connectedTo;
    int _clickConnection = 0;
};

}  // namespace VELKT::UI
