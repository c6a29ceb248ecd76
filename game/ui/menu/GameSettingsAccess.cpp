/*
 * Passes the settings interface straight through to static state elsewhere in the game. The class
 * keeps no copy of its own, so a getter returns the owner's present value and a volume or control
 * setter writes to the owner directly. Graphics differ in shape: the quality level and the
 * frame-rate option go out in one call.
 */
#include "game/ui/menu/GameSettingsAccess.h"

#include "engine/render/QualitySettings.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/ui/menu/LanguageMenuScript.h"

#include <algorithm>

namespace VELKT {

int32_t GameSettingsAccess::GetQualityLevel() const {
    return frost::QualitySettings::level();
}

int32_t GameSettingsAccess::GetTargetFramerateOption() const {
    return static_cast<int32_t>(LevelManagementScript::TargetFramerateOption());
}

void GameSettingsAccess::ApplyGraphicsSettings(int32_t level, int32_t targetFramerate) {
    // The option is clamped before the cast, so the enum gets a value from 0 to 2: a stored 7
    // becomes 2 and -1 becomes 0. The level is handed on as given.
    LevelManagementScript::ApplyGraphicsSettings(
        level, static_cast<TargetFramerateOptions>(std::clamp(targetFramerate, 0, 2)));
}

float GameSettingsAccess::GetSFXVolume() const {
    return LevelManagementScript::SFXVolume;
}
void GameSettingsAccess::SetSFXVolume(float volume) {
    LevelManagementScript::SFXVolume = volume;
}
float GameSettingsAccess::GetMusicVolume() const {
    return LevelManagementScript::MusicVolume;
}
void GameSettingsAccess::SetMusicVolume(float volume) {
    LevelManagementScript::MusicVolume = volume;
}

bool GameSettingsAccess::GetTouchSwipeMode() const {
    return SantaControlScript::touchSwipeMode;
}
void GameSettingsAccess::SetTouchSwipeMode(bool swipe) {
    SantaControlScript::touchSwipeMode = swipe;
}
bool GameSettingsAccess::GetSwapWeaponOnPickup() const {
    return SantaControlScript::swapWeaponOnPickup;
}
void GameSettingsAccess::SetSwapWeaponOnPickup(bool swap) {
    SantaControlScript::swapWeaponOnPickup = swap;
}

std::optional<std::string> GameSettingsAccess::GetLocaleCode() const {
    return UI::Menu::LanguageMenuScript::LocaleCode();
}
void GameSettingsAccess::SetLanguage(const std::string& code) {
    UI::Menu::LanguageMenuScript::SetLanguage(code);
}

}  // namespace VELKT
