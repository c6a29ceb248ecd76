// Settings held as plain values, with the game's built-in defaults. Serves until
// the owning parts are wired in through ISettingsAccess, and in tests.
#pragma once

#include "game/ui/menu/ISettingsAccess.h"

namespace VELKT::UI::Menu {

class SettingsValues : public ISettingsAccess {
  public:
    int32_t qualityLevel = 1;
    int32_t targetFramerateOption = 1;  // Display
    float sfxVolume = 1;
    float musicVolume = 1;
    bool touchSwipeMode = false;
    bool swapWeaponOnPickup = true;
    std::optional<std::string> localeCode;

    int32_t GetQualityLevel() const override { return qualityLevel; }
    int32_t GetTargetFramerateOption() const override { return targetFramerateOption; }
    void ApplyGraphicsSettings(int32_t level, int32_t targetFramerate) override {
        qualityLevel = level;
        targetFramerateOption = targetFramerate;
    }
    float GetSFXVolume() const override { return sfxVolume; }
    void SetSFXVolume(float volume) override { sfxVolume = volume; }
    float GetMusicVolume() const override { return musicVolume; }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    bool GetTouchSwipeMode() const override { return touchSwipeMode; }
    void SetTouchSwipeMode(bool swipe) override { touchSwipeMode = swipe; }
    bool GetSwapWeaponOnPickup() const override { return swapWeaponOnPickup; }
    void SetSwapWeaponOnPickup(bool swap) override { swapWeaponOnPickup = swap; }
    std::optional<std::string> GetLocaleCode() const override { return localeCode; }
    // Blank means no choice, as the language menu treats it; anything else is kept.
    void SetLanguage(const std::string& languageCode) override;
};

}  // namespace VELKT::UI::Menu
