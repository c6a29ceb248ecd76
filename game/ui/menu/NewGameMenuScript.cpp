/*
 * Builds the level buttons once, when the panel is first enabled with a menu and a template at
 * hand, and keeps them for later openings. The level's index into levelScenes ties a button
 * together: it picks the name key, the fallback name and the level to load. The update step
 * switches the selection panel back on if it was turned off.
 */
#include "game/ui/menu/NewGameMenuScript.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shared/LocalizationHelper.h"
#include "game/ui/menu/MenuScript.h"

namespace VELKT::UI::Menu {

void NewGameMenuScript::reflect(frost::Fields& f) {
    f("levelSelectionPanel", levelSelectionPanel)("levelButtonTemplate", levelButtonTemplate)(
        "levelNameKeys", levelNameKeys);
}

void NewGameMenuScript::onEnable() {
    if (!_built) BuildButtons();
    update();
}

void NewGameMenuScript::update() {
    if (levelSelectionPanel && !levelSelectionPanel->activeSelf())
        levelSelectionPanel->setActive(true);
}

void NewGameMenuScript::BuildButtons() {
    MenuScript* menu = MenuScript::Instance();
    if (!menu || !levelButtonTemplate) return;
    // Set only after the checks above, so an enable that comes too early is tried again at the
    // next one.
    _built = true;
    frost::Object* parent = levelButtonTemplate->object().parent();
    std::vector<frost::Ref<frost::Selectable>> focus;
    for (int index : menu->OfferedLevels()) {
        frost::Object& clone = scene().instantiate(levelButtonTemplate->object(), parent);
        clone.setName("Level" + std::to_string(index));
        auto* button = clone.getComponent<frost::Button>();
        // Captures the index alone and looks the menu up at the click, so no menu pointer is kept
        // in the button.
        button->clicked = [index](frost::Button&) {
            if (MenuScript* m = MenuScript::Instance()) m->LoadLevel(index);
        };
        // With two keys, index 2 finds none and the scene name below serves as the fallback text.
        std::string key = static_cast<size_t>(index) < levelNameKeys.size()
                              ? levelNameKeys[static_cast<size_t>(index)]
                              : "";
        std::string fallback = menu->levelScenes[static_cast<size_t>(index)];
        if (auto* label = clone.getComponentInChildren<frost::Text>(true))
            label->setText(LocalizationHelper::GetLocalizedString("PreloadedUI", key, fallback));
        clone.setActive(true);
        _buttons.push_back(button);
        focus.push_back(button);
    }
    size_t panel = static_cast<size_t>(MenuPanel::NewGame);
    if (panel < menu->menus.size()) {
        auto& order = menu->menus[panel].focusOrder;
        // One insert at the front keeps the level order: a list holding only a back button becomes
        // Level0, Level2, back.
        order.insert(order.begin(), focus.begin(), focus.end());
    }
}

}  // namespace VELKT::UI::Menu
