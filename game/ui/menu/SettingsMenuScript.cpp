/*
 * Connects the settings widgets to the ISettingsAccess that MenuScript hands out. onEnable copies
 * the values in force into the widgets; after that a widget's callback rounds or clamps its value
 * and passes it straight on, while a graphics level waits in _newGraphicsSetting for
 * ApplyGraphicsSettings. _enabled gates these callbacks and must be false while the panel writes
 * to its own sliders and toggles, or those writes would come back as changes by the player.
 * _shouldSaveOnClose gathers the changes that onDisable then writes in one go.
 */
#include "game/ui/menu/SettingsMenuScript.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/level/LevelManagementScript.h"
#include "game/shared/DeviceQueries.h"
#include "game/shared/LocalizationHelper.h"
#include "game/shared/QualityLevels.h"
#include "game/ui/menu/MenuScript.h"
#include "game/ui/menu/ShowObject.h"

#include <array>

namespace VELKT::UI::Menu {
namespace {

ISettingsAccess& Settings() {
    return MenuScript::GetSettingsAccess();
}

// Wraps the single value as a one-element argument list for the lookup; the array lives only as
// long as this call.
std::string Lookup(const char* key, frost::FormatArg arg) {
    std::array<frost::FormatArg, 1> args{arg};
    return LocalizationHelper::GetLocalizedStringNoFallback("PreloadedUI", key, args);
}

}  // namespace

void SettingsMenuScript::reflect(frost::Fields& f) {
    f("graphicsSlider", graphicsSlider)("graphicsText", graphicsText)("fpsText", fpsText);
    f("applyGraphicsButton", applyGraphicsButton)("batteryWarningText", batteryWarningText);
    f("targetFramerateSlider", targetFramerateSlider)("targetFramerateText", targetFramerateText);
    f("musicSlider", musicSlider)("sfxSlider", sfxSlider);
    f("touchControlModeToggle", touchControlModeToggle)("swapWeaponOnPickupToggle",
                                                        swapWeaponOnPickupToggle);
    f("resetProgressPanel", resetProgressPanel)("resetProgressConfirmPanel",
                                                resetProgressConfirmPanel);
}

void SettingsMenuScript::start() {
    // Levels count from 0, so the last one is Count() - 1: with four levels the slider ends at 3.
    if (graphicsSlider) graphicsSlider->maxValue = static_cast<float>(QualityLevels::Count() - 1);
    if (targetFramerateSlider) targetFramerateSlider->maxValue = 2;
    // The maxima may have cut the values written on activation.
    bool enabled = _enabled;
    // Shuts out ChangedGraphicsSettings while the level is written again; the old state is put
    // back afterwards rather than plain true, so a panel that was not enabled stays so.
    _enabled = false;
    if (graphicsSlider) graphicsSlider->setValue(static_cast<float>(Settings().GetQualityLevel()));
    _enabled = enabled;
}

void SettingsMenuScript::onEnable() {
    // Stays false until every widget is filled, so that a setValue below cannot apply a setting or
    // mark the panel for saving.
    _enabled = false;
    ISettingsAccess& settings = Settings();
    std::optional<std::string> fps;
    // When the entry is missing the last known label stays, which at first is "FPS".
    if (LocalizationHelper::GetLocalizedString("PreloadedUI", "FPS", fps)) _localizedFPSText = *fps;
    if (graphicsSlider) graphicsSlider->setValue(static_cast<float>(settings.GetQualityLevel()));
    ShowGraphicsName(settings.GetQualityLevel());
    // The slider now shows the level in force, so there is nothing to apply. The button must be
    // hidden before FixGraphicsNavigation runs, since that reads whether it is active.
    ShowObject(ObjectOf(applyGraphicsButton), false);
    FixGraphicsNavigation();
    // Drops a level that was picked but not applied when the panel was last open.
    _newGraphicsSetting.reset();
    int option = settings.GetTargetFramerateOption();
    if (targetFramerateSlider) targetFramerateSlider->setValue(static_cast<float>(option));
    if (targetFramerateText) targetFramerateText->setText(LocalizeTargetFramerate(option));
    if (musicSlider) musicSlider->setValue(settings.GetMusicVolume());
    if (sfxSlider) sfxSlider->setValue(settings.GetSFXVolume());
    if (touchControlModeToggle) {
        touchControlModeToggle->setIsOn(settings.GetTouchSwipeMode(), false);
        ShowObject(&touchControlModeToggle->object(),
                   frost::InputSystem::main().touchscreenPresent());
    }
    if (swapWeaponOnPickupToggle)
        swapWeaponOnPickupToggle->setIsOn(settings.GetSwapWeaponOnPickup(), false);
    // Opening the panel always starts at the first step of the reset, even if it was closed while
    // asking for confirmation.
    ShowObject(resetProgressPanel.get(), ResetAllowed());
    ShowObject(resetProgressConfirmPanel.get(), false);
    _shouldSaveOnClose = false;
    _enabled = true;
}

void SettingsMenuScript::onDisable() {
    _enabled = false;
    // Only changes that went through a callback set the flag, so opening and closing the panel
    // without a change writes nothing.
    if (_shouldSaveOnClose) MenuScript::SaveSettingsFile();
    _shouldSaveOnClose = false;
}

void SettingsMenuScript::update() {
    double now = frost::Time::unscaledTime();
    LevelManagementScript* level = LevelManagementScript::christmasTree.get();
    if (fpsText && fpsText->object().activeInHierarchy() && now >= _nextFPSRefreshTime && level) {
        // The steps run from 0 to 7 at FPS_REFRESH_TIME each: 0 to 4 show the measured number for
        // about 1.25 s, 5 to 7 show the label for about 0.75 s, and then it starts again.
        fpsText->setText(_showFPSNumbers >= 5 ? _localizedFPSText : std::to_string(level->FPS()));
        _showFPSNumbers = _showFPSNumbers + 1 == 8 ? 0 : _showFPSNumbers + 1;
        _nextFPSRefreshTime = now + FPS_REFRESH_TIME;
    }
    // LocalizeTargetFramerate stores the rate it used in _framerateOnUI, so this rewrites the text
    // once per change of the refresh rate and not every frame.
    if (DeviceQueries::RefreshRate() != _framerateOnUI && targetFramerateText &&
        targetFramerateSlider)
        targetFramerateText->setText(
            LocalizeTargetFramerate(frost::roundToInt(targetFramerateSlider->value())));
    if (batteryWarningText && graphicsSlider && targetFramerateSlider) {
        frost::BatteryStatus battery = frost::Device::batteryStatus();
        bool draining = battery == frost::BatteryStatus::Discharging ||
                        battery == frost::BatteryStatus::NotCharging;
        float g = graphicsSlider->value();
        // Option 2 is the half rate; it eases the load for this test only where dynamic resolution
        // is supported.
        bool half = IsDynamicResolutionSupported() &&
                    frost::roundToInt(targetFramerateSlider->value()) == 2;
        // On a draining battery level 0 gives no warning, levels 1 and 2 give one unless half
        // holds, and level 3 and up give one in any case. So level 2 at half rate is quiet where
        // dynamic resolution is supported, and level 3 is not.
        ShowObject(batteryWarningText.get(), draining && ((g >= 1 && !half) || g >= 3));
    }
    if (touchControlModeToggle)
        ShowObject(&touchControlModeToggle->object(),
                   frost::InputSystem::main().touchscreenPresent());
}

// Only remembers and names the level. With level 1 in force, moving to 2 shows the apply button
// and moving back to 1 hides it again.
void SettingsMenuScript::ChangedGraphicsSettings(float level) {
    if (!_enabled) return;
    _newGraphicsSetting = frost::roundToInt(level);
    ShowGraphicsName(*_newGraphicsSetting);
    ShowObject(ObjectOf(applyGraphicsButton), *_newGraphicsSetting != Settings().GetQualityLevel());
    // The button may just have appeared or gone, so the focus path between the two sliders has to
    // be set anew.
    FixGraphicsNavigation();
}

void SettingsMenuScript::ApplyGraphicsSettings() {
    // Nothing was picked since the panel opened, or the pick is already in force: no apply and no
    // write to disk.
    if (!_newGraphicsSetting || *_newGraphicsSetting == Settings().GetQualityLevel()) return;
    // Both graphics values are applied together, so the frame-rate option in force is handed back
    // unchanged. If this throws, the save below is not reached.
    Settings().ApplyGraphicsSettings(*_newGraphicsSetting, Settings().GetTargetFramerateOption());
    MenuScript::SaveSettingsFile();
    ShowObject(ObjectOf(applyGraphicsButton), false);
    FixGraphicsNavigation();
}

void SettingsMenuScript::ChangedTargetFramerate(float targetFramerateOption) {
    if (!_enabled) return;
    int option = frost::roundToInt(targetFramerateOption);
    try {
        // Passes the level in force and not _newGraphicsSetting, so moving this slider does not
        // apply a level still waiting for its button.
        Settings().ApplyGraphicsSettings(Settings().GetQualityLevel(), option);
    } catch (...) {
        // The text and the save flag are left alone too, so a refused option is not announced and
        // does not cause a save.
        return;  // the slider keeps its position
    }
    if (targetFramerateText) targetFramerateText->setText(LocalizeTargetFramerate(option));
    _shouldSaveOnClose = true;
}

void SettingsMenuScript::ChangedSoundSetting(float level) {
    if (!_enabled) return;
    Settings().SetSFXVolume(frost::clamp01(level));
    _shouldSaveOnClose = true;
}

void SettingsMenuScript::ChangedMusicSetting(float level) {
    if (!_enabled) return;
    Settings().SetMusicVolume(frost::clamp01(level));
    _shouldSaveOnClose = true;
}

void SettingsMenuScript::ChangeTouchControlMode(bool swipeMode) {
    if (!_enabled) return;
    Settings().SetTouchSwipeMode(swipeMode);
    _shouldSaveOnClose = true;
}

void SettingsMenuScript::ChangeSwapWeaponOnPickup(bool swapMode) {
    if (!_enabled) return;
    Settings().SetSwapWeaponOnPickup(swapMode);
    _shouldSaveOnClose = true;
}

bool SettingsMenuScript::ResetAllowed() const {
    LevelManagementScript* level = LevelManagementScript::christmasTree.get();
    // Without a level object the answer is no, so progress can be reset only when a level is there
    // to say that no game is going.
    return level && !level->IsGameGoing();
}

// Works in two calls: false swaps in the confirmation panel and changes no data, true does the
// reset. The check for a running game is made on both calls.
void SettingsMenuScript::ResetProgress(bool isConfirmed) {
    if (!ResetAllowed()) return;
    if (!isConfirmed) {
        ShowObject(resetProgressPanel.get(), false);
        ShowObject(resetProgressConfirmPanel.get(), true);
        return;
    }
    // emplace replaces whatever was held with a freshly built value, and also fills an empty
    // optional, so the two dereferences below are valid even if nothing had been loaded.
    LevelManagementScript::saveData.emplace();
    LevelManagementScript::upgradesData.emplace();
    MenuScript::SaveRecordsFile(*LevelManagementScript::saveData);
    MenuScript::SaveUpgradesFile(*LevelManagementScript::upgradesData);
    ShowObject(resetProgressPanel.get(), true);
    ShowObject(resetProgressConfirmPanel.get(), false);
}

void SettingsMenuScript::CancelResetProgress() {
    if (!ResetAllowed()) return;
    ShowObject(resetProgressPanel.get(), true);
    ShowObject(resetProgressConfirmPanel.get(), false);
}

// Gives the text for an option and records the refresh rate it was made from. At 60 Hz option 2 is
// looked up with 30 and option 1 with 60; any other option gives the maximum text, which has no
// number.
std::string SettingsMenuScript::LocalizeTargetFramerate(int option) {
    _framerateOnUI = DeviceQueries::RefreshRate();
    if (option == 2)
        return Lookup("TARGET_FRAMERATE_HALF",
                      frost::roundToInt(static_cast<float>(_framerateOnUI) * 0.5f));
    if (option == 1) return Lookup("TARGET_FRAMERATE_DISPLAY", _framerateOnUI);
    return LocalizationHelper::GetLocalizedString("PreloadedUI", "TARGET_FRAMERATE_MAXIMUM",
                                                  "Maximum");
}

bool SettingsMenuScript::IsDynamicResolutionSupported() {
    return DeviceQueries::IsDynamicResolutionSupported();
}

// Links the two sliders through the apply button while it can take the focus, and directly to each
// other otherwise. Call it after the button is shown or hidden; a link to a hidden button would
// leave keyboard and pad users stuck between the sliders.
void SettingsMenuScript::FixGraphicsNavigation() {
    if (!graphicsSlider || !targetFramerateSlider) return;
    frost::Button* apply = applyGraphicsButton.get();
    bool viaApply = apply && apply->object().activeInHierarchy() && apply->isInteractable();
    graphicsSlider->selectOnDown =
        viaApply ? static_cast<frost::Selectable*>(apply) : targetFramerateSlider.get();
    targetFramerateSlider->selectOnUp =
        viaApply ? static_cast<frost::Selectable*>(apply) : graphicsSlider.get();
}

void SettingsMenuScript::ShowGraphicsName(int level) {
    if (!graphicsText) return;
    // Level 2 looks up GRAPHICS_LEVEL_2 and falls back to the plain "2".
    graphicsText->setText(LocalizationHelper::GetLocalizedString(
        "PreloadedUI", "GRAPHICS_LEVEL_" + std::to_string(level), std::to_string(level)));
}

}  // namespace VELKT::UI::Menu
