// The level controller: the hub of one level scene, on the Christmas tree.
// It owns the game's state machine, the game clock and its slow-motion scale,
// the score and this game's statistics, and the state that outlives a scene
// (save data, upgrades, volumes). Its scene fields and operations are the
// face; the work is done by duties it holds by value: WaveDirector,
// PresentPile, PickupSchedule, DayNightWeather, GraphicsGovernor,
// LevelServices and StartViews. Level code reaches it through the static
// `christmasTree`, which may be empty; Santa, the snowmen, the camera and the
// environment see only its LevelContext.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/physics/Layers.h"
#include "game/level/DayNightWeather.h"
#include "game/level/GraphicsGovernor.h"
#include "game/level/LevelServices.h"
#include "game/level/PickupSchedule.h"
#include "game/level/PresentPile.h"
#include "game/level/StartCameraComposition.h"
#include "game/level/StartViews.h"
#include "game/level/WaveDirector.h"
#include "game/persistence/GameModificationUpgrades.h"
#include "game/persistence/InGameStatistics.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/UpgradesData.h"
#include "game/services/HighScores.h"
#include "game/services/ServicesBase.h"
#include "game/sfx/LevelAudioMix.h"
#include "game/shared/GraphicsSwitches.h"
#include "game/shared/LevelContext.h"
#include "game/shared/PickupEffectType.h"
#include "game/shared/TargetFramerateOptions.h"
#include "game/shared/WeaponType.h"
#include "game/shared/XMASBlinkingType.h"
#include "game/shared/XMASColors.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace frost {
struct NavMeshPath;
class Light;
class FogVolume;
class ParticleSystem;
class ParticleForceField;
}  // namespace frost

namespace VELKT {

class SantaControlScript;
class SnowmanScript;
class PresentScript;
class PresentPickupScript;
class GameCameraScript;
class StartCameraCompositionScript;
class ReflectionProbeManager;
class FogManagementScript;
class GraphicsMaterialChangerScript;

class LevelManagementScript : public frost::Component, public LevelContext {
  public:
    // The controller's passes run before the snowmen, Santa and the camera.
    static constexpr int kExecutionOrder = -100;

    // Constants.
    static constexpr float SLOW_MOTION_TIME_SCALE = 0.25f;
    static constexpr float SLOW_MOTION_DURATION = 5.0f;
    static constexpr float SLOW_SNOWMANS_DURATION = 20.0f;
    static constexpr int SNOWMAN_SCORE_PER_HEALTH = 1;
    static constexpr int SNOWMAN_SCORE_IN_COORDINATION = 1;
    static constexpr int SNOWMAN_SCORE_FOR_STEALER = 2;
    static constexpr int PICKUP_SCORE = 10;
    static constexpr int COOKIE_SCORE_DIVIDER = 75;
    static constexpr float INCREASED_PICKUP_MULTIPLIER = 0.75f;
    static constexpr float SNOWMAN_MIN_INTERVAL = 0.25f;
    static constexpr float SNOWMAN_MAX_INTERVAL = 20.0f;
    static constexpr float SNOWMAN_MIN_SPEED = 1.0f;
    static constexpr float SNOWMAN_MAX_SPEED = 10.0f;
    static constexpr float SNOWMAN_COORDINATION_INTERVAL_MIN_MULTIPLIER = 0.66f;
    static constexpr float SNOWMAN_COORDINATION_LENGTH_MIN_MULTIPLIER = 0.4f;
    static constexpr float SNOWMAN_COORDINATION_LENGTH_MAX_MULTIPLIER = 0.4f;
    static constexpr float SNOWMAN_COORDINATION_OVER_SPEED_MULTIPLIER = 0.75f;
    static constexpr float SNOWMAN_COORDINATION_OVER_SPEED_INCREASE_ADDITION = 0.5f;
    static constexpr int RETURNED_PRESENTS_TO_LOWER_COUNT = 10;
    static constexpr float STAYING_STILL_PUNISHMENT_MAX = 60.0f;
    static constexpr float SPAWN_SNAP_RADIUS = 4.0f;
    static constexpr float INCREASED_PRESENT_MULTIPLIER = 1.5f;
    static constexpr float NAVMESH_SEARCH_RADIUS = 8.0f;
    static constexpr uint32_t TERRAIN_LAYER_MASK = frost::Layers::TerrainMask;

    // Process-wide state: outlives every scene.
    static inline frost::Ref<LevelManagementScript> christmasTree;
    static inline std::optional<SaveData> saveData;
    static inline std::optional<UpgradesData> upgradesData;
    // ModificationUpgrades and IsInGame() come with LevelContext.
    static inline bool _firstPlay = true;
    static inline float MusicVolume = 1.0f;
    static inline float SFXVolume = 1.0f;
    static inline std::unique_ptr<Services::ServicesBase> _services;

    // The games service, created on first use (LevelServices).
    static Services::ServicesBase* GetServices();
    static bool ServicesEnabled();
    static bool ServicesLoggedIn();

    // Scene references and tunables of the controller.
    int32_t levelID = 0;
    std::string levelNameLocaleKey;
    frost::Ref<SantaControlScript> santa;

    // Waves.
    frost::Ref<frost::Object> snowmanTemplate;
    std::vector<frost::Ref<frost::Object>> snowmanSpawns;
    int32_t snowmanMaxCount = 3;
    float snowmanMinInterval = 3;
    float snowmanMaxCountIncreaseInterval = 60;
    float snowmanMaxCountIncreaseMultiplier = 1.1f;
    float waveRespawnMultiplier = 1.25f;
    float snowmanIntervalDecrease = 0.01f;
    std::vector<frost::Ref<frost::Object>> snowmanCoordinationDirections;
    float snowmanCoordinationInterval = 75;
    float snowmanDaySpeed = 3, snowmanNightSpeed = 4;
    float snowmanSpeedIncrease = 0.01f;
    float snowmanBossInterval = 45;
    int32_t snowmanDefeatRewardRespawnLimit = 50;
    float snowmanDefeatRewardRespawnIncrease = 0.25f;
    float snowmanBaseHealthIncrease = 600;
    float snowmanBaseHealthIncreaseModify = 0.9f;
    float snowmanBaseHealthIncreaseMinimum = 120;

    // Presents.
    std::vector<frost::Ref<frost::Object>> presentTemplates;
    int32_t startPresentCount = 50;

    // Pickups and cookies (PickupSchedule). Boss snowmen also drop a box.
    static constexpr int MAX_COOKIES = 3;
    static constexpr float COOKIE_SPAWN_TIME = 60;
    std::vector<frost::Ref<frost::Object>> pickupTemplates;
    std::vector<frost::Ref<frost::Object>> pickupSpawns;
    int32_t pickupMaxCount = 3;
    float pickupMinInterval = 20, pickupMaxInterval = 30;
    float pickupCoordinationDeltaDecreaser = 0.5f;
    frost::Ref<frost::Object> cookieTemplate;
    float cookieSpawnRange = 48;

    // Day.
    float dayDuration = 240;

    LevelManagementScript();
    ~LevelManagementScript() override;
    void reflect(frost::Fields& f) override;
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    // Minimised or without focus: the menu opens.
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

    // Views.
    bool IsPaused() const override;
    bool IsGameStarted() const override { return _isGameStarted; }
    bool IsGameOver() const { return _isGameOver; }
    bool IsGameGoing() const override { return _isGameStarted && !_isGameOver; }
    bool CanGameGetStarted() const { return !_isGameStarted && !_isGameOver; }
    int Score() const override { return _score; }
    float GameTime() const override { return _gameTime; }
    float GameTimeScale() const override { return _gameTimeScale; }
    bool IsSlowMotion() const { return _gameTimeScale < 1.0f; }
    float SlowMotionStrength() const override;
    const InGameStatistics& Statistics() const { return _statistics; }
    int CookiePickups() const { return _pickupSchedule.CookiePickups(); }
    float TimeOfDay() const override { return _dayNightWeather.TimeOfDay(); }
    float TimeOfDayStart() const { return _dayNightWeather.TimeOfDayStart(); }
    bool IsDay() const { return TimeOfDay() > 0.25f && TimeOfDay() < 0.75f; }
    bool IsNight() const override { return TimeOfDay() < 0.2f || TimeOfDay() > 0.8f; }
    bool IsSunsetOrSunrise() const;
    // Moves the day so that it stands at `fraction` now (tools and screenshots).
    void SetTimeOfDay(float fraction);
    frost::Object& LevelObject() const override { return object(); }

    // Waves.
    int SnowmanCount() const override { return _waves.SnowmanCount(); }
    const std::vector<frost::Ref<SnowmanScript>>& Snowmans() const override {
        return _waves.Snowmans();
    }
    float SnowmanSpeed() const override { return _waves.SnowmanSpeed(); }
    bool AreSnowmansSlowedDown() const override { return _waves.AreSnowmansSlowedDown(); }
    float StayingStillPunishment() const { return _waves.StayingStillPunishment(); }
    bool OngoingSnowmanCoordination() const override { return _waves.OngoingSnowmanCoordination(); }
    int SnowmanBaseHealth() const { return _waves.SnowmanBaseHealth(); }
    // Counts for the headless result.
    int SnowmenSpawned() const { return _waves.SnowmenSpawned(); }
    int SnowmenEscaped() const { return _waves.SnowmenEscaped(); }

    // Presents.
    int PresentCount() const override { return _presentPile.PresentCount(); }
    int PresentsAtStart() const { return _presentPile.PresentsAtStart(); }
    // Presents snowmen got away with: gone for good.
    int PresentsGone() const { return _presentPile.PresentsGone(); }

    // Records of friends to beat in this level, in list order, from the games service.
    const std::deque<Services::UserHighScore>& ScoresToBeat() const {
        return _levelServices.ScoresToBeat();
    }
    const std::deque<Services::UserHighScore>& TimesToBeat() const {
        return _levelServices.TimesToBeat();
    }

    // Operations.
    bool StartGame();
    void GameOverAndSaveLevelEnd(bool saveLevelRecord);
    void AddScore(int score);
    void SnowmanDefeated(SnowmanScript& snowman, std::optional<WeaponType> defeatWeapon) override;
    void SnowmanDestroyed(SnowmanScript& snowman) override;
    void FlareDefeatedSnowmans(uint32_t defeatedSnowmans) override;
    void SlowSnowmans() override;
    void SlowMotion() override;

    frost::Vec3 GetPresentDestination(const SnowmanScript& snowman) const override;
    PresentScript* StealPresent(SnowmanScript& snowman) override;
    void DropPresent(PresentScript& present, bool fromSanta) override;
    void PresentStolenAndDestroyed(PresentScript& present) override;
    frost::Vec3 FindNearestOnNavmeshTowardsTree(frost::Vec3 position) override;

    // Pickups and cookies.
    void PickupPickedUp(PresentPickupScript& pickup);
    void CookiePickiedUp();
    int PickupCount() const { return _pickupSchedule.PickupCount(); }
    const std::vector<frost::Ref<PresentPickupScript>>& Pickups() const {
        return _pickupSchedule.Pickups();
    }
    int CookiesOnMap() const { return _pickupSchedule.CookiesOnMap(); }
    double NextPickupSpawnTime() const { return _pickupSchedule.NextPickupSpawnTime(); }
    double NextCookieSpawnTime() const { return _pickupSchedule.NextCookieSpawnTime(); }
    float PickupsHintTimer() const { return _pickupSchedule.PickupsHintTimer(); }
    float PresentsHintTimer() const { return _pickupSchedule.PresentsHintTimer(); }
    // The hint captions the game camera's overlay shows.
    bool MoveHintShown() const override { return _pickupSchedule.MoveHintShown(); }
    bool PickupsHintShown() const override { return _pickupSchedule.PickupsHintShown(); }
    bool PresentsHintShown() const override { return _pickupSchedule.PresentsHintShown(); }
    // Pickup notices for the overlay's panels; without a game camera nothing shows them.
    void WeaponPickedUp(WeaponType weapon) override;
    void EffectPickedUp(PickupEffectType effect, float duration) override;
    void EffectPickedUp(PickupEffectType effect, float totalTime, float timeLeft) override;

    // What the HUD's ammunition and effect panels show: the latest notice of
    // each kind, stamped with the real time it came (the panels fade on it).
    struct WeaponNotice {
        WeaponType weapon;
        double realTime;
    };
    struct EffectNotice {
        PickupEffectType effect;
        float totalTime, timeLeft;
        double realTime;
    };
    const std::optional<WeaponNotice>& LatestWeaponNotice() const { return _weaponNotice; }
    const std::optional<EffectNotice>& LatestEffectNotice(PickupEffectType effect) const {
        return _effectNotices[static_cast<size_t>(effect)];
    }

    // Santa's weapon swap from an on-screen control.
    void SantaSwapWeapons();
    // Stick input turned by the main camera's heading, so that up means away from it.
    frost::Vec2 RotateInputForCamera(frost::Vec2 input) const override;
    // The same for a given camera forward; without a heading the input is unchanged.
    static frost::Vec2 RotateInputForHeading(frost::Vec2 input, frost::Vec3 cameraForward);

    // ---- Day and night, weather and festive lights -------------------------
    // (DayNightWeather)
    static constexpr float AMBIENT_SUN_INTENSITY = 0.2f;
    static constexpr float AMBIENT_SKY_INTENSITY = 0.1f;
    static constexpr float AMBIENT_HORIZON_INTENSITY = 0.05f;
    static constexpr float AMBIENT_GROUND_INTENSITY = 0.02f;
    static constexpr float FOG_NOISE_STRENGTH = 1.4f;
    static constexpr float XMAS_LIGHT_STRENGTH = 2.0f;
    static constexpr float MAX_WIND_STRENGTH = 5.0f;

    frost::Ref<frost::Light> sunLight, moonLight;
    frost::Gradient sunColor, moonColor;  // over the day fraction; alpha is the intensity
    float shadowStrength = 1;
    frost::Vec3 lightRotationAxis{1, 0, 0};  // world axis the sun and moon turn about
    frost::Vec3 skyRotationAxis{0, 1, 0};
    std::vector<XMASColors> xmasColorOptions;
    std::vector<XMASBlinkingType> regularXmasBlinkingTypes;
    frost::Ref<frost::Light> treeLight;
    float baseWindStrength = 1, nightWindStrength = 1, snowmanCoordinationWindStrength = 1;
    float snowmanCountWindMultiplier = 0.5f, pickupCountWindMultiplier = 0.5f;
    frost::Ref<frost::Object> fogManager;
    frost::Ref<frost::FogVolume> fogVolume;
    float baseFogDensity = 0.2f, nightFogDensity = 0.2f, snowmanCoordinationFogDensity = 0.2f;
    float fogWindSpeed = 0.05f;
    std::string skybox;  // the sky material's name
    float baseCloudIntensity = 0.25f, nightCloudIntensity = 0.25f,
          coordinationCloudIntensity = 0.25f;
    float cloudScale = 2;
    float cloudWindSize = 0.0075f;
    frost::Ref<frost::ParticleSystem> snowfallParticles;
    frost::Ref<frost::ParticleForceField> snowfallForceField;
    float snowfallBaseRate = 128, snowfallNightRate = 64, snowfallCoordinationRate = 64;
    float snowfallSnowmanCountMultiplierRate = 16;
    float snowfallWindMultiplier = 1;
    frost::Vec3 boundsSize{52, 16, 52};

    frost::Color DayLightColor() const override { return _dayNightWeather.DayLightColor(); }
    float DayLightIntensity() const { return _dayNightWeather.DayLightIntensity(); }
    frost::Vec2 WindDirection() const { return _dayNightWeather.WindDirection(); }
    float WindStrength() const override { return _dayNightWeather.WindStrength(); }
    float BaseFogDensity() const override { return baseFogDensity; }
    frost::FogVolume* LevelFogVolume() const override;
    const XMASColors& CurrentXMASColors() const override {
        return _dayNightWeather.CurrentXMASColors();
    }
    const XMASColors& SelectedXMASColors() const { return _dayNightWeather.SelectedXMASColors(); }
    XMASBlinkingType SelectedXMASBlinking() const {
        return _dayNightWeather.SelectedXMASBlinking();
    }
    // 1 while the loading fog is closed over the level, 0 once it is open.
    float FogLoadingAnimationProgress() const {
        return _dayNightWeather.FogLoadingAnimationProgress(*this);
    }
    bool LoadingFogDisappeared() const { return _dayNightWeather.LoadingFogDisappeared(); }

    // Chooses the festive lights' colours and mode; without `mustSelect` only
    // before a game starts.
    void SelectXMASLights(bool mustSelect) override;
    // A push on the wind, in screen directions (the device's tilt).
    void WindDirectionControl(frost::Vec2 direction) override;
    // What the wind strength moves towards with this many live snowmen and
    // spawned pickup boxes, before the cap of MAX_WIND_STRENGTH.
    float WindStrengthTarget(int snowmen, int pickups) const;

    // ---- Graphics quality, frame rate and dynamic resolution ---------------
    // (GraphicsGovernor)
    static constexpr float FPS_REFRESH_TIME = 0.25f;
    static constexpr float DYNAMIC_RESOLUTION_STEP_TIME = 0.5f;
    static constexpr float DYNAMIC_RESOLUTION_STEP_SCALE = 0.05f;
    static constexpr float DYNAMIC_RESOLUTION_MAX_SCALE = 1.0f;
    static constexpr float DYNAMIC_RESOLUTION_COUNT_DECREASE_TIME = 15.0f;
    static constexpr float FIXED_DELTA_60 = 1.0f / 60.0f;
    static constexpr float FIXED_DELTA_30 = 1.0f / 30.0f;
    static constexpr int FPS_LOW_LIMIT = 40;
    static constexpr int FPS_HIGH_LIMIT = 50;

    static TargetFramerateOptions TargetFramerateOption() {
        return GraphicsSwitches::Current().targetFramerate;
    }
    static void SetTargetFramerateOption(TargetFramerateOptions option) {
        GraphicsGovernor::SetTargetFramerateOption(option);
    }
    static int TargetFramerate() { return GraphicsGovernor::TargetFramerate(); }
    static bool GraphicsOverrideNoShadows() { return GraphicsSwitches::Current().noShadows; }
    static bool GraphicsOverrideNoVolumetricFog() {
        return GraphicsSwitches::Current().noVolumetricFog;
    }
    static bool GraphicsOverrideNoPostProcess() {
        return GraphicsSwitches::Current().noPostProcess;
    }
    static bool GraphicsOverrideNoRealTimeReflections() {
        return GraphicsSwitches::Current().noRealTimeReflections;
    }
    static bool GraphicsOverrideForceRealTimeReflections() {
        return GraphicsSwitches::Current().forceRealTimeReflections;
    }
    static bool GraphicsOverrideForceNative() { return GraphicsSwitches::Current().forceNative; }
    static float ResolutionScale() { return GraphicsGovernor::ResolutionScale(); }
    static float MinResolutionScale() { return GraphicsGovernor::MinResolutionScale(); }

    // The settings file's and the settings menu's entry: sets the quality level
    // and the frame-rate option, then applies them to the live level.
    static void ApplyGraphicsSettings(int level) {
        ApplyGraphicsSettings(level, TargetFramerateOption());
    }
    static void ApplyGraphicsSettings(int level, TargetFramerateOptions targetFramerate) {
        GraphicsGovernor::ApplySettings(level, targetFramerate);
    }
    // Applies the current quality level to this scene; `modifiedSettings`
    // (a change from the menu) also resets the resolution scale.
    void ApplyGraphicsSettings(bool modifiedSettings) {
        _graphics.ApplyToScene(*this, modifiedSettings);
    }
    static void ApplyFrameRateSettings() { GraphicsGovernor::ApplyFrameRateSettings(); }
    // First start without a settings file: a quality level from the device.
    static void SetDefaultGraphics() { GraphicsGovernor::SetDefaultGraphics(); }
    static int DefaultQualityLevel() { return GraphicsGovernor::DefaultQualityLevel(); }
    // The process-wide graphics state as a new process has it (tests).
    static void ResetGraphicsState() { GraphicsGovernor::ResetState(); }

    int FPS() const { return _graphics.FPS(); }
    float StaticRenderScale() const { return _graphics.StaticRenderScale(); }
    bool IsFixedDeltaTime60() const { return _graphics.IsFixedDeltaTime60(); }
    bool CanChangeFixedDeltaTime() const { return _graphics.CanChangeFixedDeltaTime(); }
    float LowFPSTime() const { return _graphics.LowFPSTime(); }
    float HighFPSTime() const { return _graphics.HighFPSTime(); }
    bool DynamicPipeline() const { return _graphics.DynamicPipeline(); }

    // ---- Start views (StartViews) -------------------------------------------
    frost::Ref<GameCameraScript> gameCamera;
    std::vector<StartCameraComposition> startCameras;  // ordered by time of day

    // The first composition meant for the current time of day, else the last; null without any.
    StartCameraCompositionScript* CurrentStartCamera() const override;
    const frost::Object* CameraObject() const override;
    void SetStartSantaPosition();
    void DisableInactiveStartCameraCompositions();

    // ---- Music and audio mix (game/sfx/LevelAudioMix) ----------------------
    LevelAudioMix& AudioMix() { return _audioMix; }

  private:
    LevelAudioMix _audioMix;
    void AudioMixStep();
    void EaseTimeScale();
    // Game state.
    bool _isGameStarted = false;
    bool _isGameOver = false;
    double _gameStartTime = 0;
    float _gameTime = 0;
    float _gameTimeScale = 1;
    float _gameTimeScaleTarget = 1;
    double _slowMotionUntil = -1;
    double _slowSnowmunsUntil = -1;
    int _score = 0;
    InGameStatistics _statistics;
    bool _isDuplicate = false;
    int _localizationHandler = 0;
    std::optional<WeaponNotice> _weaponNotice;
    std::array<std::optional<EffectNotice>, 4> _effectNotices;

    // The duties. They read and grow the face's scene fields.
    friend class WaveDirector;
    WaveDirector _waves;
    friend class PresentPile;
    PresentPile _presentPile;
    friend class PickupSchedule;
    PickupSchedule _pickupSchedule;
    friend class LevelServices;
    LevelServices _levelServices;
    friend class StartViews;
    StartViews _startViews;
    friend class DayNightWeather;
    DayNightWeather _dayNightWeather;
    friend class GraphicsGovernor;
    GraphicsGovernor _graphics;
};

}  // namespace VELKT
