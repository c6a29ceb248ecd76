// The settings stored in the "config" file belong to other parts of the game
// (graphics, audio, Santa's controls, language). The file reads and writes them
// through this interface only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace VELKT::UI::Menu {

class ISettingsAccess {
  public:
    virtual ~ISettingsAccess() = default;

    // The engine's current quality level and the frame-rate option (Maximum 0,
    // Display 1, Half 2); both are applied together.
    virtual int32_t GetQualityLevel() const = 0;
    virtual int32_t GetTargetFramerateOption() const = 0;
    virtual void ApplyGraphicsSettings(int32_t level, int32_t targetFramerate) = 0;

    // Volume factors 0..1.
    virtual float GetSFXVolume() const = 0;
    virtual void SetSFXVolume(float volume) = 0;
    virtual float GetMusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;

    virtual bool GetTouchSwipeMode() const = 0;
    virtual void SetTouchSwipeMode(bool swipe) = 0;
    virtual bool GetSwapWeaponOnPickup() const = 0;
    virtual void SetSwapWeaponOnPickup(bool swap) = 0;

    // The chosen locale's code; empty when none is chosen.
    virtual std::optional<std::string> GetLocaleCode() const = 0;
    // Receives the stored line as it is (possibly "-" or blank).
    virtual void SetLanguage(const std::string& languageCode) = 0;
};

}  // namespace VELKT::UI::Menu
