/*
 * Shows or hides the help blocks to match the input devices at hand. onEnable puts the current
 * touch scheme into the toggle, and both it and update call ShowDevices, which reads the devices
 * and the scheme afresh. A change by the player comes in through ChangeTouchControlMode, which
 * stores it, saves the settings file and redraws. The _enabled flag separates such a change from
 * the panel setting its own toggle.
 */
#include "game/ui/menu/HelpMenuUIScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Toggle.h"
#include "game/ui/menu/MenuScript.h"
#include "game/ui/menu/ShowObject.h"

namespace VELKT::UI::Menu {

bool HelpMenuUIScript::KeyboardAndMousePresent() {
    // The hook, when set, overrides the platform's answer.
    if (keyboardAndMousePresent) return keyboardAndMousePresent();
#ifdef __ANDROID__
    return false;
#else
    return true;
#endif
}

void HelpMenuUIScript::reflect(frost::Fields& f) {
    f("mouseHelp", mouseHelp)("keyboardHelp", keyboardHelp)("gamepadHelp", gamepadHelp);
    f("touchHelp", touchHelp)("touchPointHelp", touchPointHelp)("touchSwipeHelp", touchSwipeHelp);
    f("touchControlModeToggle", touchControlModeToggle);
}

void HelpMenuUIScript::onEnable() {
    // Lowered while the toggle is set, so a callback from setIsOn would neither store nor save
    // anything.
    _enabled = false;
    if (touchControlModeToggle)
        touchControlModeToggle->setIsOn(MenuScript::GetSettingsAccess().GetTouchSwipeMode(), false);
    ShowDevices();
    _enabled = true;
}

void HelpMenuUIScript::onDisable() {
    _enabled = false;
}

void HelpMenuUIScript::update() {
    ShowDevices();
}

void HelpMenuUIScript::ShowDevices() {
    const frost::InputSystem& input = frost::InputSystem::main();
    bool desktop = KeyboardAndMousePresent();
    ShowObject(mouseHelp.get(), desktop);
    ShowObject(keyboardHelp.get(), desktop);
    ShowObject(gamepadHelp.get(), input.gamepadConnected());
    bool touch = input.touchscreenPresent();
    ShowObject(touchHelp.get(), touch);
    // Without a touch screen the two scheme blocks keep the state they had.
    if (!touch) return;
    bool swipe = MenuScript::GetSettingsAccess().GetTouchSwipeMode();
    ShowObject(touchPointHelp.get(), !swipe);
    ShowObject(touchSwipeHelp.get(), swipe);
}

void HelpMenuUIScript::ChangeTouchControlMode(bool swipeMode) {
    if (!_enabled) return;
    // The mode is stored before saving, because the file takes its values through the settings
    // access.
    MenuScript::GetSettingsAccess().SetTouchSwipeMode(swipeMode);
    MenuScript::SaveSettingsFile();
    ShowDevices();
}

}  // namespace VELKT::UI::Menu
