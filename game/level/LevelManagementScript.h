// The level controller: the hub of one level scene, on the Christmas tree.
// It owns the game's state machine, the game clock and its slow-motion scale,
// the score and this game's statistics, the snowman waves, the presents, and
// the state that outlives a scene (save data, upgrades, volumes). Every other
// behaviour reaches it through the static `christmasTree`, which may be empty.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/persistence/GameModificationUpgrades.h"
#include "game/persistence/InGameStatistics.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/UpgradesData.h"
#include "game/santa/PickupEffectType.h"
#include "game/santa/WeaponType.h"
#include "engine/math/Gradient.h"
#include "game/level/StartCameraComposition.h"
#include "game/level/TargetFramerateOptions.h"
#include "game/level/XMASBlinkingType.h"
#include "game/level/XMASColors.h"
#include "game/services/HighScores.h"
#include "game/services/ServicesBase.h"
#include "game/sfx/LevelAudioMix.h"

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
}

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

class LevelManagementScript : public frost::Component {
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
    static constexpr uint32_t TERRAIN_LAYER_MASK = 256;

    // Process-wide state: outlives every scene.
    static inline frost::Ref<LevelManagementScript> christmasTree;
    static inline std::optional<SaveData> saveData;
    static inline std::optional<UpgradesData> upgradesData;
    static inline std::optional<GameModificationUpgrades> ModificationUpgrades;
    static inline bool _firstPlay = true;
    static inline float MusicVolume = 1.0f;
    static inline float SFXVolume = 1.0f;
    static inline std::unique_ptr<Services::ServicesBase> _services;

    // The games service, created on first use (LevelManagementScriptServices.cpp).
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

    // Pickups and cookies (LevelManagementScriptPickups.cpp). Boss snowmen also drop a box.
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
    void onDestroy() override;

    // Views.
    static bool IsInGame();
    bool IsPaused() const;
    bool IsGameStarted() const { return _isGameStarted; }
    bool IsGameOver() const { return _isGameOver; }
    bool IsGameGoing() const { return _isGameStarted && !_isGameOver; }
    bool CanGameGetStarted() const { return !_isGameStarted && !_isGameOver; }
    int Score() const { return _score; }
    float GameTime() const { return _gameTime; }
    float GameTimeScale() const { return _gameTimeScale; }
    bool IsSlowMotion() const { return _gameTimeScale < 1.0f; }
    float SlowMotionStrength() const;
    const InGameStatistics& Statistics() const { return _statistics; }
    int CookiePickups() const { return _cookiePickups; }
    float TimeOfDay() const { return _timeOfDay; }
    float TimeOfDayStart() const { return _timeOfDayStart; }
    bool IsDay() const { return _timeOfDay > 0.25f && _timeOfDay < 0.75f; }
    bool IsNight() const { return _timeOfDay < 0.2f || _timeOfDay > 0.8f; }
    bool IsSunsetOrSunrise() const;
    // Moves the day so that it stands at `fraction` now (tools and screenshots).
    void SetTimeOfDay(float fraction);

    // Waves.
    int SnowmanCount() const { return static_cast<int>(_snowmans.size()); }
    const std::vector<frost::Ref<SnowmanScript>>& Snowmans() const { return _snowmans; }
    float SnowmanSpeed() const { return _snowmanSpeed; }
    bool AreSnowmansSlowedDown() const { return _areSnowmansSlowedDown; }
    float StayingStillPunishment() const { return _stayingStillPunishment; }
    bool OngoingSnowmanCoordination() const { return _snowmanCoordinationSpawns.has_value(); }
    int SnowmanBaseHealth() const { return _snowmanBaseHealth; }
    // Counts for the headless result.
    int SnowmenSpawned() const { return _snowmenSpawned; }
    int SnowmenEscaped() const { return _snowmenEscaped; }

    // Presents.
    int PresentCount() const { return static_cast<int>(_presents.size() + _stolenPresents.size()); }
    int PresentsAtStart() const { return _presentsAtStart; }
    // Presents snowmen got away with: gone for good.
    int PresentsGone() const { return _presentsGone; }

    // Records of friends to beat in this level, in list order, from the games service.
    const std::deque<Services::UserHighScore>& ScoresToBeat() const { return _scoresToBeat; }
    const std::deque<Services::UserHighScore>& TimesToBeat() const { return _timesToBeat; }

    // Operations.
    bool StartGame();
    void GameOverAndSaveLevelEnd(bool saveLevelRecord);
    void AddScore(int score);
    void SnowmanDefeated(SnowmanScript& snowman, std::optional<WeaponType> defeatWeapon);
    void SnowmanDestroyed(SnowmanScript& snowman);
    void FlareDefeatedSnowmans(uint32_t defeatedSnowmans);
    void SlowSnowmans();
    void SlowMotion();

    frost::Vec3 GetPresentDestination(const SnowmanScript& snowman) const;
    PresentScript* StealPresent(SnowmanScript& snowman);
    void DropPresent(PresentScript& present, bool fromSanta);
    void PresentStolenAndDestroyed(PresentScript& present);
    frost::Vec3 FindNearestOnNavmeshTowardsTree(frost::Vec3 position);

    // Pickups and cookies.
    void PickupPickedUp(PresentPickupScript& pickup);
    void CookiePickiedUp();
    int PickupCount() const { return _pickupCount; }
    const std::vector<frost::Ref<PresentPickupScript>>& Pickups() const { return _pickups; }
    int CookiesOnMap() const { return _currentCookiesOnMap; }
    double NextPickupSpawnTime() const { return _nextPickupSpawnTime; }
    double NextCookieSpawnTime() const { return _nextCookieSpawnTime; }
    float PickupsHintTimer() const { return _pickupsHintTimer; }
    float PresentsHintTimer() const { return _presentsHintTimer; }
    // The hint captions the game camera's overlay shows.
    bool MoveHintShown() const { return _moveHintShown; }
    bool PickupsHintShown() const { return _pickupsHintShown; }
    bool PresentsHintShown() const { return _presentsHintShown; }
    // Pickup notices for the overlay's panels; without a game camera nothing shows them.
    void WeaponPickedUp(WeaponType weapon);
    void EffectPickedUp(PickupEffectType effect, float duration);
    void EffectPickedUp(PickupEffectType effect, float totalTime, float timeLeft);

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
    frost::Vec2 RotateInputForCamera(frost::Vec2 input) const;
    // The same for a given camera forward; without a heading the input is unchanged.
    static frost::Vec2 RotateInputForHeading(frost::Vec2 input, frost::Vec3 cameraForward);

    // ---- Day and night, weather and festive lights -------------------------
    // (LevelManagementScriptDayNight.cpp, LevelManagementScriptWeather.cpp)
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
    float baseCloudIntensity = 0.25f, nightCloudIntensity = 0.25f, coordinationCloudIntensity = 0.25f;
    float cloudScale = 2;
    float cloudWindSize = 0.0075f;
    frost::Ref<frost::ParticleSystem> snowfallParticles;
    frost::Ref<frost::ParticleForceField> snowfallForceField;
    float snowfallBaseRate = 128, snowfallNightRate = 64, snowfallCoordinationRate = 64;
    float snowfallSnowmanCountMultiplierRate = 16;
    float snowfallWindMultiplier = 1;
    frost::Vec3 boundsSize{52, 16, 52};

    frost::Color DayLightColor() const { return _dayLightColor; }
    float DayLightIntensity() const { return _dayLightIntensity; }
    frost::Vec2 WindDirection() const { return _windDirection; }
    float WindStrength() const { return _windStrength; }
    const XMASColors& CurrentXMASColors() const { return _currentXMASColors; }
    const XMASColors& SelectedXMASColors() const { return _selectedXMASColors; }
    XMASBlinkingType SelectedXMASBlinking() const { return _selectedXMASBlinking; }
    // 1 while the loading fog is closed over the level, 0 once it is open.
    float FogLoadingAnimationProgress() const;
    bool LoadingFogDisappeared() const { return _loadingFogDissapeared; }

    // Chooses the festive lights' colours and mode; without `mustSelect` only
    // before a game starts.
    void SelectXMASLights(bool mustSelect);
    // A push on the wind, in screen directions (the device's tilt).
    void WindDirectionControl(frost::Vec2 direction);
    // What the wind strength moves towards with this many live snowmen and
    // spawned pickup boxes, before the cap of MAX_WIND_STRENGTH.
    float WindStrengthTarget(int snowmen, int pickups) const;

    // ---- Graphics quality, frame rate and dynamic resolution ---------------
    // (LevelManagementScriptGraphics.cpp)
    static constexpr float FPS_REFRESH_TIME = 0.25f;
    static constexpr float DYNAMIC_RESOLUTION_STEP_TIME = 0.5f;
    static constexpr float DYNAMIC_RESOLUTION_STEP_SCALE = 0.05f;
    static constexpr float DYNAMIC_RESOLUTION_MAX_SCALE = 1.0f;
    static constexpr float DYNAMIC_RESOLUTION_COUNT_DECREASE_TIME = 15.0f;
    static constexpr float FIXED_DELTA_60 = 1.0f / 60.0f;
    static constexpr float FIXED_DELTA_30 = 1.0f / 30.0f;
    static constexpr int FPS_LOW_LIMIT = 40;
    static constexpr int FPS_HIGH_LIMIT = 50;

    static TargetFramerateOptions TargetFramerateOption() { return _targetFramerateOption; }
    static void SetTargetFramerateOption(TargetFramerateOptions option);
    static int TargetFramerate();
    static bool GraphicsOverrideNoShadows() { return _graphicsOverrideNoShadows; }
    static bool GraphicsOverrideNoVolumetricFog() { return _graphicsOverrideNoVolumetricFog; }
    static bool GraphicsOverrideNoPostProcess() { return _graphicsOverrideNoPostProcess; }
    static bool GraphicsOverrideNoRealTimeReflections() { return _graphicsOverrideNoRealTimeReflection; }
    static bool GraphicsOverrideForceRealTimeReflections() { return _graphicsOverrideForceRealTimeReflection; }
    static bool GraphicsOverrideForceNative() { return _graphicsOverrideForceNative; }
    static float ResolutionScale() { return _resolutionScale; }
    static float MinResolutionScale() { return _minResolutionScale; }

    // The settings file's and the settings menu's entry: sets the quality level
    // and the frame-rate option, then applies them to the live level.
    static void ApplyGraphicsSettings(int level);
    static void ApplyGraphicsSettings(int level, TargetFramerateOptions targetFramerate);
    // Applies the current quality level to this scene; `modifiedSettings`
    // (a change from the menu) also resets the resolution scale.
    void ApplyGraphicsSettings(bool modifiedSettings);
    static void ApplyFrameRateSettings();
    // First start without a settings file: a quality level from the device.
    static void SetDefaultGraphics();
    static int DefaultQualityLevel();
    // The process-wide graphics state as a new process has it (tests).
    static void ResetGraphicsState();

    int FPS() const { return _fps; }
    float StaticRenderScale() const { return _staticRenderScale; }
    bool IsFixedDeltaTime60() const { return _isFixedDeltaTime60; }
    bool CanChangeFixedDeltaTime() const { return _canChangedFixedDeltaTime; }
    float LowFPSTime() const { return _lowFPSTime; }
    float HighFPSTime() const { return _highFPSTime; }
    bool DynamicPipeline() const { return _dynamicPipeline; }

    // ---- Start views (LevelManagementScriptStartViews.cpp) -----------------
    frost::Ref<GameCameraScript> gameCamera;
    std::vector<StartCameraComposition> startCameras;  // ordered by time of day

    // The first composition meant for the current time of day, else the last; null without any.
    StartCameraCompositionScript* CurrentStartCamera() const;
    void SetStartSantaPosition();
    void DisableInactiveStartCameraCompositions();

    // ---- Music and audio mix (game/sfx/LevelAudioMix) ----------------------
    LevelAudioMix& AudioMix() { return _audioMix; }

private:
    LevelAudioMix _audioMix;
    void AudioMixStep();
    // Waves.
    void WaveSceneStart();
    void WaveStep(double t, float dt);
    void SpawnSnowman(double t, int extraHealth);
    void RespawnRelief();
    void PresentReturnRelief();
    void RemoveDestroyedSnowmans();
    // Presents.
    void PresentsCreation();
    void BuildPresentPile();
    PresentScript* ClosestStealablePresent(frost::Vec3 position) const;
    // Pickups and cookies.
    void PickupsSceneStartIntervals();
    void PickupsSceneStartSpawns(double t);
    void PickupsSceneStartSlots(double t);
    void PickupsIntervalsForGame();
    void PickupsStep(double t, float dt);
    void SpawnCookie(double t);
    void SpawnPickup(double t);
    // Games service.
    void ServicesGameStarted();
    void ServicesRichPresence();
    void ServicesGameOver(bool saveLevelRecord, float travelledMeters);
    void ServicesDestroyed();
    void LevelRecordsChanged(const Services::LevelRecordsChangedEventArgs& e);
    // Day.
    void DayCreation();
    void DayClock();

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
    int _cookiePickups = 0;
    InGameStatistics _statistics;
    bool _isDuplicate = false;
    int _localizationHandler = 0;
    std::optional<WeaponNotice> _weaponNotice;
    std::array<std::optional<EffectNotice>, 4> _effectNotices;
    float _nextRichPresenceGameTime = 0;
    bool _isSubscribedToLevelRecords = false;
    uint64_t _levelRecordsToken = 0;
    std::deque<Services::UserHighScore> _scoresToBeat, _timesToBeat;

    // Waves.
    std::vector<frost::Ref<SnowmanScript>> _snowmans;
    int _minSnowmanCount = 3;
    int _snowmanBaseHealth = 3;
    int _defeatedSnowmansToIncreaseSpawnInterval = 50;
    int _returnedPresentsToLowerCount = RETURNED_PRESENTS_TO_LOWER_COUNT;
    double _nextSnowmanMaxCountIncreaseTime = 0, _nextSnowmanSpawnTime = 0, _nextSnowmanCoordinationTime = 0,
           _nextSnowmanBossTime = 0, _nextSnowmanHealthIncreaseTime = 0;
    float _snowmanSpeedIncreaseMultiplier = 1;
    std::optional<std::vector<frost::Ref<frost::Object>>> _snowmanCoordinationSpawns;
    float _stayingStillPunishment = 0;
    float _snowmanSpeed = 0;
    bool _areSnowmansSlowedDown = false;
    int _snowmenSpawned = 0;
    int _snowmenEscaped = 0;

    // Presents.
    frost::Ref<frost::Object> _presentHolder;
    std::vector<frost::Ref<PresentScript>> _presents;       // in play, insertion order
    std::vector<frost::Ref<PresentScript>> _stolenPresents;  // held by snowmen
    bool _presentWasDropped = false;
    frost::Vec3 _navMeshClosestPosition{0.0f};
    std::unique_ptr<frost::NavMeshPath> _navMeshClosestSearchPath;
    int _presentsAtStart = 0;
    int _presentsGone = 0;

    // Pickups and cookies.
    std::vector<frost::Ref<PresentPickupScript>> _pickups;  // one slot per spawn point
    int _pickupCount = 0;
    double _nextPickupSpawnTime = 0;
    int _currentCookiesOnMap = 0;
    double _nextCookieSpawnTime = 0;
    float _pickupsHintTimer = 0, _presentsHintTimer = 0;
    bool _moveHintShown = false, _pickupsHintShown = false, _presentsHintShown = false;

    // Day.
    float _timeOfDayStart = 7.5f;
    float _timeOfDay = 0.33f;

    // ---- Day and night, weather and festive lights -------------------------
    void ReflectDayNightAndGraphics(frost::Fields& f);
    void DaySceneStartLights();
    void DaySceneStartSky();
    void DayLightsAndWeather(float dt);
    void Sun(float t, frost::Color s, frost::Color m, float dt);
    void Moon(float t, frost::Color m, float& moonAngle);
    void SkyAndClouds(frost::Color s, frost::Color m, float moonAngle, float dt);
    void EngineFogAndAmbient(frost::Color s, frost::Color m, float dt);
    void Wind(float dt);
    void VolumetricFog(float dt);
    void Snowfall(float dt);
    bool MenuIsLoadingLevel() const;
    void FestiveLights();
    void OpenLoadingFog();
    // The night and snowman-wave terms of the weather, added to a base.
    float Weather(float base, float night, float wave) const;

    frost::Vec3 _normalizedLightRotationAxis{1, 0, 0}, _normalizedSkyRotationAxis{0, 1, 0};
    frost::Quat _startSunlightRotation{1, 0, 0, 0}, _startMoonlightRotation{1, 0, 0, 0};
    frost::Color _dayLightColor = frost::Color::white();
    float _dayLightIntensity = 1;
    frost::Vec2 _desiredWindDirection{0, 1}, _windDirection{0, 1};
    float _windStrength = 1;
    float _cloudsIntensity = 0.25f;
    frost::Vec2 _cloudsOffset{0, 0};
    bool _loadingFogDissapeared = false;
    XMASColors _selectedXMASColors;
    XMASBlinkingType _selectedXMASBlinking = XMASBlinkingType::Static;
    XMASColors _currentXMASColors;

    // ---- Graphics quality, frame rate and dynamic resolution ---------------
    void ProcessCommandLine();
    void GraphicsCreation();
    void GraphicsSceneStart();
    void FrameRateStep();
    void DynamicResolutionCheck();

    static inline bool _shouldProcessCommandLineArguments = true;
    static inline bool _graphicsOverrideNoShadows = false, _graphicsOverrideNoVolumetricFog = false,
                       _graphicsOverrideNoPostProcess = false, _graphicsOverrideNoRealTimeReflection = false,
                       _graphicsOverrideForceNative = false, _graphicsOverrideForceRealTimeReflection = false;
    static inline bool _targetFramerateOptionSet = false;
    static inline TargetFramerateOptions _targetFramerateOption = TargetFramerateOptions::Maximum;
    static inline float _resolutionScale = 1;
    static inline float _minResolutionScale = 0.5f;
    static inline float _resolutionIncreaseRefreshRatePercentage = 1;
    static inline float _resolutionDecreaseRefreshRatePercentage = 0.8f;
    static inline int _refreshRateAtTargetSet = -1;

    int _frameCounter = 0;
    float _frameTimeCounter = 0;
    int _fps = 0;
    float _lowFPSTime = 0, _highFPSTime = 0;
    double _nextDynamicResolutionCheck = 0;
    int _dynamicResolutionCouldIncrease = 0;
    std::map<float, int> _resolutionIncreaseCount;
    double _nextIncreaseResolutionCountDecreaseTime = 0;
    float _staticRenderScale = 1;
    bool _canChangedFixedDeltaTime = false;
    bool _isFixedDeltaTime60 = true;
    bool _dynamicPipeline = false;
    bool _graphicsListsCollected = false;
    std::vector<frost::Ref<ReflectionProbeManager>> _reflectionProbes;
    std::vector<frost::Ref<FogManagementScript>> _otherFogs;
    std::vector<frost::Ref<GraphicsMaterialChangerScript>> _graphicsMaterialChangers;

    // ---- Start views --------------------------------------------------------
    void DisableAllStartCameraCompositions();
};

}  // namespace VELKT
