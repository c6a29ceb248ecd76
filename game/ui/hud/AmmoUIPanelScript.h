// The ammunition of one of Santa's weapons: the count flashes in the increase
// or decrease colour when it changes, the text is bold and larger while the
// weapon is held, and the panel fades out once the weapon is out of ammunition.
#pragma once

#include "engine/localization/FormatArg.h"
#include "game/ui/hud/PickupUIPanelBase.h"

#include <array>
#include <optional>
#include <string>

namespace frost {
class RectTransform;
class Text;
}  // namespace frost

namespace VELKT {
class WeaponScript;
}

namespace VELKT::UI {

class AmmoUIPanelScript : public PickupUIPanelBase {
  public:
    static constexpr const char* _enumsLocalization = "Enums";

    frost::Ref<frost::Text> ammoText;
    float activeScale = 1.2f;
    frost::Ref<WeaponScript> weapon;

    int AmmoOnUI() const { return _ammoOnUI; }
    void reflect(frost::Fields& f) override;

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    std::string _localizationKey;
    frost::Ref<frost::RectTransform> _textRect;
    int _ammoOnUI = 0;
    std::array<frost::FormatArg, 1> _localizationParameters{};
    std::optional<std::string> _localized;
};

}  // namespace VELKT::UI
