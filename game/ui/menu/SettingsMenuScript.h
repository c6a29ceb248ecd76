// The settings panel: graphics quality (applied with its own button), target
// frame rate, music and effects volume, Santa's touch scheme and weapon swap,
// and the reset of all progress behind a confirmation. Controls show the
// values in force when the panel opens; the callbacks ignore the panel's own
// writes. The settings file is written when a graphics level is applied and,
// after any other change, when the panel closes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace frost {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace frost

namespace VELKT::UI::Menu {

class SettingsMenuScript : public frost::Component {
  public:
    static constexpr float FPS_REFRESH_TIME = 0.25f;

    frost::Ref<frost::Slider> graphicsSlider;
    frost::Ref<frost::Text> graphicsText;  // the level's name
    frost::Ref<frost::Text> fpsText;
    frost::Ref<frost::Button> applyGraphicsButton;
    frost::Ref<frost::Object> batteryWarningText;
    frost::Ref<frost::Slider> targetFramerateSlider;
    frost::Ref<frost::Text> targetFramerateText;
    frost::Ref<frost::Slider> musicSlider, sfxSlider;
    frost::Ref<frost::Toggle> touchControlModeToggle, swapWeaponOnPickupToggle;
    frost::Ref<frost::Object> resetProgressPanel, resetProgressConfirmPanel;

    void reflect(frost::Fields& f) override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void ChangedGraphicsSettings(float level);
    void ApplyGraphicsSettings();
    void ChangedTargetFramerate(float targetFramerateOption);
    void ChangedSoundSetting(float level);
    void ChangedMusicSetting(float level);
    void ChangeTouchControlMode(bool swipeMode);
    void ChangeSwapWeaponOnPickup(bool swapMode);
    void ResetProgress(bool isConfirmed);
    void CancelResetProgress();
    std::string LocalizeTargetFramerate(int option);
    // Vulkan only here; OpenGL (core or ES) and the null device are not.
    static bool IsDynamicResolutionSupported();
    void FixGraphicsNavigation();

    bool ShouldSaveOnClose() const { return _shouldSaveOnClose; }

  private:
    void ShowGraphicsName(int level);
    bool ResetAllowed() const;

    std::optional<int> _newGraphicsSetting;
    bool _shouldSaveOnClose = false;
    int _framerateOnUI = -1;
    std::string _localizedFPSText = "FPS";
    int _showFPSNumbers = 0;
    double _nextFPSRefreshTime = 0;
    bool _enabled = false;
};

}  // namespace VELKT::UI::Menu
