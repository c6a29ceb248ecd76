// The settings file's seven values, read from and written to the parts of the
// game that own them: graphics and volumes on the level controller, the touch
// scheme and weapon swapping on Santa, the language on the language state.
#pragma once

#include "game/ui/menu/ISettingsAccess.h"

namespace VELKT {

class GameSettingsAccess final : public UI::Menu::ISettingsAccess {
  public:
    int32_t GetQualityLevel() const override;
    int32_t GetTargetFramerateOption() const override;
    void ApplyGraphicsSettings(int32_t level, int32_t targetFramerate) override;
    float GetSFXVolume() const override;
    void SetSFXVolume(float volume) override;
    float GetMusicVolume() const override;
    void SetMusicVolume(float volume) override;
    bool GetTouchSwipeMode() const override;
    void SetTouchSwipeMode(bool swipe) override;
    bool GetSwapWeaponOnPickup() const override;
    void SetSwapWeaponOnPickup(bool swap) override;
    std::optional<std::string> GetLocaleCode() const override;
    void SetLanguage(const std::string& languageCode) override;
};

}  // namespace VELKT
