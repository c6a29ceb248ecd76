// The in-game overlay on the game camera's canvas: the top bar (animated score,
// presents left, game time), the battery, the active weapon's icon, the swipe
// stick, the column of ammunition and effect panels, the hints and the panel
// that announces a friend's record just beaten. It fades out while the game is
// paused or no level runs, and its texts take the level's daylight colour.
// The camera runs it after its own motion, on real time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/localization/FormatArg.h"
#include "engine/math/Color.h"
#include "engine/platform/Device.h"
#include "game/camera/CameraOverlay.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace frost {
class CanvasGroup;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace frost

namespace VELKT {
class WeaponScript;
}

namespace VELKT::UI {

class AmmoUIPanelScript;
class DayLightButtonScript;
class EffectUIPanelScript;
class LeaderboardEntryScript;
class PickupUIPanelBase;

class GameOverlay : public frost::Component, public CameraOverlay {
  public:
    static constexpr float UI_ANIMATION_TIME_SCALE = 8;
    static constexpr const char* _preloadedUILocalization = "PreloadedUI";
    static constexpr const char* _scoreLocalization = "SCORE";
    static constexpr const char* _presentsLocalization = "PRESENTS";
    static constexpr const char* _gameTimeLocalization = "GAME_TIME";
    static constexpr float BATTERY_CHECK_INTERVAL = 10;
    static constexpr float BEATEN_PANEL_TIME = 6;

    // Scene references.
    frost::Ref<frost::CanvasGroup> canvasGroup;
    frost::Ref<frost::Text> scoreText, presentsText, gameTimeText;
    frost::Ref<frost::Image> batteryIcon;
    std::vector<std::string> batterySprites;  // charge level 0..10
    frost::Ref<frost::Image> currentWeaponIcon;
    std::vector<std::string> weaponIcons;  // index = WeaponType
    frost::Ref<DayLightButtonScript> swipeOriginImage, swipeOffsetImage;
    frost::Ref<frost::RectTransform> swipeOriginRect, swipeOffsetRect;
    frost::Ref<frost::Object> pickupsPanel, ammoPanelTemplate, effectPanelTemplate;
    frost::Ref<frost::Object> hitsBackground;
    frost::Ref<frost::Text> moveHintText, pickupsHintText, presentsHintText;
    frost::Ref<LeaderboardEntryScript> beatenLeaderboardEntry;
    frost::Ref<frost::CanvasGroup> beatenLeaderboardEntryCanvasGroup;
    frost::Ref<frost::Text> beatenCaptionText;  // "RECORD_BEATEN" over the entry

    // Tunables.
    frost::Color baseTextColor = frost::Color::white();
    frost::Color scoreEarnedColor{0.35f, 1.0f, 0.4f, 1.0f};
    frost::Color presentLostColor{1.0f, 0.3f, 0.25f, 1.0f};
    float textNotificationScale = 1.2f;

    // The platform's battery; tests replace it.
    struct BatteryReading {
        frost::BatteryStatus status = frost::BatteryStatus::Unknown;
        float charge = -1;
    };
    static inline std::function<BatteryReading()> batterySource;

    int currentWeaponIconIndex = 0;

    // What the texts show now (-1 before the first frame).
    float ScoreOnUI() const { return _scoreOnUI; }
    int ScoreIntOnUI() const { return _scoreIntOnUI; }
    int PresentsOnUI() const { return _presentsOnUI; }
    int GameTimeOnUI() const { return _gameTimeOnUI; }
    int BatteryLevel() const { return _batteryLevel; }
    // The live panels; a panel that removed itself is gone from here.
    AmmoUIPanelScript* AmmoPanel(const WeaponScript& weapon) const;
    EffectUIPanelScript* EffectPanel(PickupEffectType effect) const;
    size_t LivePanelCount() const;

    void reflect(frost::Fields& f) override;
    void awake() override;

    void OverlayStart(GameCameraScript& camera) override;
    void OverlayUpdate(GameCameraScript& camera) override;
    void ShowWeaponAmmoUI(GameCameraScript& camera, WeaponType weapon) override;
    void ShowPickupEffectUI(PickupEffectType effect, float duration) override;
    void ShowPickupEffectUI(PickupEffectType effect, float totalTime, float timeLeft) override;

  private:
    void TopBar(frost::Color c, float m);
    void Battery(frost::Color c, float m);
    void Panels(frost::Color c);
    void WeaponIcon(GameCameraScript& camera);
    void SwipeStick(GameCameraScript& camera, float m);
    void Hints();
    void BeatenRecords(GameCameraScript& camera, float m);
    EffectUIPanelScript* CreateEffectPanel(PickupEffectType effect);
    void PanelColors(PickupUIPanelBase& panel) const;

    float _scoreOnUI = -1;
    int _scoreIntOnUI = -1, _presentsOnUI = -1, _gameTimeOnUI = -1;
    frost::Ref<frost::RectTransform> _scoreTextRect, _presentsTextRect;
    int _batteryStatus = -1, _batteryLevel = -1;
    double _nextBatteryCheckTime = 0, _nextBatteryBlinkTime = 0;
    std::array<frost::FormatArg, 1> _scoreLocalizationParameters{},
        _presentsLocalizationParameters{}, _gameTimeLocalizationParameters{};
    std::optional<std::string> _localized;
    std::map<const WeaponScript*, frost::Ref<AmmoUIPanelScript>> _ammoUIPanels;
    std::map<PickupEffectType, frost::Ref<EffectUIPanelScript>> _effectUIPanels;
    double _beatenPanelFadeOutTime = 0;
    std::array<bool, 3> _hintShown{};
};

}  // namespace VELKT::UI
