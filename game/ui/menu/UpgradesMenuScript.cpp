/*
 * Runs the shop as two views that take turns: the kind buttons, built once from the catalogue, and
 * the level rows, rebuilt whenever a kind is selected or a level is bought. _selectedType tells
 * which is open, with -1 for the kinds, and steers both the back button and its navigation. A
 * purchase changes the upgrades data shared through LevelManagementScript and raises a flag; the
 * file is written when the player goes back from the kinds view. The catalogue has to be loaded
 * before the buttons are built, because building happens only once.
 */
#include "game/ui/menu/UpgradesMenuScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/localization/FormatArg.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManagementScript.h"
#include "game/persistence/SaveFiles.h"
#include "game/shared/LocalizationHelper.h"
#include "game/ui/menu/MenuScript.h"
#include "game/ui/menu/ShowObject.h"
#include "game/ui/menu/UpgradePanelScript.h"

#include <array>

namespace VELKT::UI::Menu {
namespace {

// Loads the upgrades file on first use and keeps the result in the static on
// LevelManagementScript. Callers get a reference to that shared object, so a change made through
// it is what the next reader sees.
UpgradesData& Upgrades() {
    if (!LevelManagementScript::upgradesData)
        LevelManagementScript::upgradesData = SaveFiles::LoadUpgradesFile();
    return *LevelManagementScript::upgradesData;
}

// Searches direct children only; the first match wins, and null means there is none.
frost::Object* ChildNamed(frost::Object& parent, const std::string& name) {
    for (frost::Object* child : parent.children())
        if (child->name() == name) return child;
    return nullptr;
}

void Focus(frost::Selectable* control) {
    if (frost::EventSystem* events = frost::EventSystem::current(); events && control)
        events->setSelected(control);
}

}  // namespace

void UpgradesMenuScript::reflect(frost::Fields& f) {
    f("catalogue", catalogue)("cookiesText", cookiesText)("upgradeTypesPanel", upgradeTypesPanel)(
        "upgradeTypesList", upgradeTypesList)("inGameWarningText", inGameWarningText);
    f("backButton", backButton)("upgradesPanel", upgradesPanel)("upgradesList", upgradesList)(
        "upgradeTypeNameText", upgradeTypeNameText)("upgradesScroll", upgradesScroll);
    f("upgradeButtonTemplate", upgradeButtonTemplate)("upgradePanelTemplate", upgradePanelTemplate)(
        "backButtonUpFallback", backButtonUpFallback);
}

void UpgradesMenuScript::awake() {
    // Kinds that are already filled in are kept, and an empty path means there is nothing to load.
    if (catalogue.empty() || !upgrades.empty()) return;
    std::string error;
    // A broken catalogue leaves an empty shop, never a crash.
    if (!UpgradeCatalogue::Load(catalogue, upgrades, error))
        frost::log::error("Upgrade catalogue not loaded: " + error);
}

void UpgradesMenuScript::start() {
    BuildKindButtons();
}

void UpgradesMenuScript::BuildKindButtons() {
    // Both start and onEnable call this, and whichever comes first does the work. The flag is set
    // before the template check, so a shop without a template is not tried again.
    if (_built) return;
    _built = true;
    _kindButtons.clear();
    _lastUpgradeTypeSelectable = {};
    if (!upgradeButtonTemplate || !upgradeTypesList) return;
    // Walks a copy of the child list, so destroying children cannot upset the loop. The template
    // is spared because the clones below are made from it.
    for (frost::Object* child : std::vector<frost::Object*>(upgradeTypesList->children()))
        if (child != &upgradeButtonTemplate->object()) scene().destroy(*child);
    for (size_t j = 0; j < upgrades.size(); ++j) {
        frost::Object& clone =
            scene().instantiate(upgradeButtonTemplate->object(), upgradeTypesList.get());
        clone.setName("Kind" + std::to_string(j));
        if (frost::Object* icon = ChildNamed(clone, "Icon"))
            if (auto* image = icon->getComponent<frost::Image>()) image->sprite = upgrades[j].icon;
        if (auto* label = clone.getComponentInChildren<frost::Text>(true))
            label->setText(LocalizationHelper::GetLocalizedString(
                "PreloadedUI", upgrades[j].NameLocale, upgrades[j].NameLocale));
        auto* button = clone.getComponent<frost::Button>();
        // Captured by value, so each button keeps its own kind index after the loop has moved on.
        const int type = static_cast<int>(j);
        button->onClick.clear();
        button->clicked = [this, type](frost::Button&) { SelectUpgradeType(type); };
        // The template is inactive, so its clone has to be switched on, here once it is fully set
        // up.
        clone.setActive(true);
        _kindButtons.push_back(button);
        _lastUpgradeTypeSelectable = button;
    }
    // The kinds lead the panel's focus order, so keys and pads start on the first.
    if (MenuScript* menu = MenuScript::Instance()) {
        const auto panel = static_cast<size_t>(MenuPanel::Upgrades);
        if (panel < menu->menus.size()) {
            auto& order = menu->menus[panel].focusOrder;
            order.insert(order.begin(), _kindButtons.begin(), _kindButtons.end());
        }
    }
    FixBackNavigation();
}

// The cookie count and the warning are refreshed each time the shop opens, since both can change
// while it is closed. With no level present the pointer is null and the warning stays hidden.
void UpgradesMenuScript::onEnable() {
    BuildKindButtons();
    ShowCookies();
    ShowKinds(true);
    LevelManagementScript* level = LevelManagementScript::christmasTree.get();
    ShowObject(inGameWarningText.get(), level && level->IsGameGoing());
    _shouldSaveUpgrades = false;
    FixBackNavigation();
}

void UpgradesMenuScript::ShowCookies() {
    if (!cookiesText) return;
    const std::array<frost::FormatArg, 1> args{Upgrades().Cookies};
    cookiesText->setText(
        LocalizationHelper::GetLocalizedStringNoFallback("PreloadedUI", "COOKIES_COUNT", args));
}

void UpgradesMenuScript::ShowKinds(bool kinds) {
    ShowObject(upgradeTypesPanel.get(), kinds);
    ShowObject(upgradesPanel.get(), !kinds);
}

// Chooses where "up" from the back button leads: the last kind button in the kinds view, the
// buyable level's button in the levels view, or the fallback when that one is unset. Call it again
// after changing _selectedType or either of the two remembered controls.
void UpgradesMenuScript::FixBackNavigation() {
    if (!backButton) return;
    frost::Selectable* up =
        _selectedType < 0 ? _lastUpgradeTypeSelectable.get() : _lastUpgradeSelectable.get();
    backButton->selectOnUp = up ? frost::Ref<frost::Selectable>(up) : backButtonUpFallback;
}

void UpgradesMenuScript::ClearRows() {
    for (const auto& row : _rows)
        if (row && row->upgradeButton) row->upgradeButton->clicked = nullptr;
    _rows.clear();
    _lastUpgradeSelectable = {};
    // The template may live in the same list as the rows, so it is remembered here and skipped
    // below.
    frost::Object* keep = upgradePanelTemplate ? &upgradePanelTemplate->object() : nullptr;
    if (!upgradesList) return;
    for (frost::Object* child : std::vector<frost::Object*>(upgradesList->children()))
        if (child != keep) {
            child->setActive(false);
            scene().destroy(*child);
        }
}

void UpgradesMenuScript::SelectUpgradeType(int type) {
    if (type < 0 || type >= static_cast<int>(upgrades.size())) return;
    _selectedType = type;
    const UpgradeType& kind = upgrades[static_cast<size_t>(type)];
    ShowObject(upgradeTypesPanel.get(), false);
    if (upgradeTypeNameText)
        upgradeTypeNameText->setText(LocalizationHelper::GetLocalizedString(
            "PreloadedUI", kind.NameLocale, kind.NameLocale));
    // Old rows go at the end of the frame (a row's own button may be the caller);
    // hidden now, so the layout and the focus pass over them at once.
    ClearRows();
    const UpgradesData& data = Upgrades();
    // The stored level counts the levels already bought, so it is also the index of the next one
    // on sale. With level 2, rows 0 and 1 are bought, row 2 can be bought if there are enough
    // cookies, and row 3 onwards is disabled.
    const int level = data.GetUpgrade(type);
    if (upgradePanelTemplate && upgradesList) {
        for (size_t i = 0; i < kind.upgrades.size(); ++i) {
            frost::Object& clone =
                scene().instantiate(upgradePanelTemplate->object(), upgradesList.get());
            clone.setName("Level" + std::to_string(i + 1));
            auto* row = clone.getComponent<UpgradePanelScript>();
            const int index = static_cast<int>(i);
            row->Refresh(kind.upgrades[i], index < level);
            if (frost::Button* buy = row->upgradeButton.get()) {
                buy->onClick.clear();
                if (index < level) {
                    ShowObject(&buy->object(), false);
                } else if (index == level && data.Cookies >= kind.upgrades[i].cost) {
                    buy->interactable = true;
                    buy->clicked = [this](frost::Button&) { ApplyUpgrade(); };
                    // At most one row has the index equal to the level, so this is either the
                    // single button that can buy or, after ClearRows, still empty.
                    _lastUpgradeSelectable = buy;
                } else {
                    buy->interactable = false;
                }
            }
            clone.setActive(true);
            _rows.push_back(row);
        }
    }
    ShowObject(upgradesPanel.get(), true);
    if (upgradesScroll) upgradesScroll->setNormalizedPosition({0, 1});
    FixBackNavigation();
    // With nothing to buy, because of the price or because all levels are owned, the focus goes to
    // the back button. The cast gives both branches the same pointer type.
    Focus(_lastUpgradeSelectable ? _lastUpgradeSelectable.get()
                                 : static_cast<frost::Selectable*>(backButton.get()));
}

// Checks level and price again from the data itself instead of relying on the state of the row
// that was clicked. With 25 cookies and a next level costing 10, the level goes up by one and 15
// cookies remain.
void UpgradesMenuScript::ApplyUpgrade() {
    if (_selectedType < 0 || _selectedType >= static_cast<int>(upgrades.size())) return;
    const auto& levels = upgrades[static_cast<size_t>(_selectedType)].upgrades;
    UpgradesData& data = Upgrades();
    const int level = data.GetUpgrade(_selectedType);
    // A level read from a damaged file may be negative: nothing is sold below 0.
    if (level < 0 || level >= static_cast<int>(levels.size())) return;
    // Uses the level read before the increase, so this is the price of the level being bought, not
    // of the one after it.
    const int32_t cost = levels[static_cast<size_t>(level)].cost;
    if (data.Cookies < cost) return;
    data.IncreaseUpgrade(_selectedType);
    data.Cookies -= cost;
    _shouldSaveUpgrades = true;
    if (MenuScript* menu = MenuScript::Instance()) menu->PlayUISFX(UISFXType::Upgrade);
    ShowCookies();
    // Rebuilds the rows, so the bought level is shown as such and the next one is checked against
    // the reduced cookie count.
    SelectUpgradeType(_selectedType);
}

// Goes back one step at a time: from the levels to the kinds, and from the kinds to the main menu.
// Only the second step saves, and only if something was bought, so several purchases cost one
// write.
void UpgradesMenuScript::BackFromUpgrades() {
    if (_selectedType < 0) {
        if (_shouldSaveUpgrades) {
            MenuScript::SaveUpgradesFile(Upgrades());
            _shouldSaveUpgrades = false;
        }
        if (MenuScript* menu = MenuScript::Instance()) menu->BackToMain();
        return;
    }
    // Remembered before the reset, so the focus can return to the button of the kind just left.
    const auto left = static_cast<size_t>(_selectedType);
    _selectedType = -1;
    ShowKinds(true);
    FixBackNavigation();
    if (left < _kindButtons.size()) Focus(_kindButtons[left].get());
}

// Cancel does the same as the back button's step and returns true from either view. The sound is
// played only while a level object exists.
bool UpgradesMenuScript::HandleCancel() {
    BackFromUpgrades();
    MenuScript* menu = MenuScript::Instance();
    if (menu && LevelManagementScript::christmasTree) menu->PlayUISFX(UISFXType::Backward);
    return true;
}

}  // namespace VELKT::UI::Menu
