// One level of an upgrade kind in the shop: its name, what it does, its price
// and the button that buys it. The background turns faintly green once bought.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/menu/UpgradeCatalogue.h"

namespace frost {
class Button;
class Image;
class Text;
}  // namespace frost

namespace VELKT::UI::Menu {

class UpgradePanelScript : public frost::Component {
  public:
    static constexpr float BACKGROUND_ALPHA = 0.06f;

    frost::Ref<frost::Image> panel;
    frost::Ref<frost::Text> nameText, descriptionText, costText;
    frost::Ref<frost::Button> upgradeButton;

    void reflect(frost::Fields& f) override;
    void Refresh(const Upgrade& upgrade, bool isUpgraded);
};

}  // namespace VELKT::UI::Menu
