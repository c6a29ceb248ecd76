// The upgrade shop: a button per upgrade kind and, for the chosen kind, a row
// per level on sale (UpgradePanelScript) of which only the next one can be
// bought, and only with enough cookies. Purchases change the in-memory
// upgrades at once and are written to the upgrades file once, when the shop is
// left; they take effect at the next game start.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/menu/IUIHandleCancel.h"
#include "game/ui/menu/UpgradeCatalogue.h"

#include <string>
#include <vector>

namespace frost {
class Button;
class ScrollRect;
class Selectable;
class Text;
}  // namespace frost

namespace VELKT::UI::Menu {

class MenuScript;
class UpgradePanelScript;

class UpgradesMenuScript : public frost::Component, public IUIHandleCancel {
  public:
    // Where the kinds and their levels come from, under the content folder.
    std::string catalogue = "config/upgrades.json";
    std::vector<UpgradeType> upgrades;  // index = the upgrade kind index

    frost::Ref<frost::Text> cookiesText;
    frost::Ref<frost::Object> upgradeTypesPanel, upgradeTypesList;
    frost::Ref<frost::Object> inGameWarningText;
    frost::Ref<frost::Button> backButton;
    frost::Ref<frost::Object> upgradesPanel, upgradesList;
    frost::Ref<frost::Text> upgradeTypeNameText;
    frost::Ref<frost::ScrollRect> upgradesScroll;
    frost::Ref<frost::Button> upgradeButtonTemplate;      // inactive; an "Icon" image child
    frost::Ref<UpgradePanelScript> upgradePanelTemplate;  // inactive
    frost::Ref<frost::Selectable> backButtonUpFallback;

    void reflect(frost::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;

    void SelectUpgradeType(int type);
    void ApplyUpgrade();
    void BackFromUpgrades();
    bool HandleCancel() override;

    int SelectedType() const { return _selectedType; }
    bool ShouldSaveUpgrades() const { return _shouldSaveUpgrades; }
    const std::vector<frost::Ref<UpgradePanelScript>>& Rows() const { return _rows; }
    const std::vector<frost::Ref<frost::Button>>& KindButtons() const { return _kindButtons; }

  private:
    void BuildKindButtons();
    void ShowCookies();
    void ShowKinds(bool kinds);
    void FixBackNavigation();
    void ClearRows();

    int _selectedType = -1;
    bool _shouldSaveUpgrades = false;
    bool _built = false;
    frost::Ref<frost::Selectable> _lastUpgradeTypeSelectable, _lastUpgradeSelectable;
    std::vector<frost::Ref<frost::Button>> _kindButtons;
    std::vector<frost::Ref<UpgradePanelScript>> _rows;
};

}  // namespace VELKT::UI::Menu
