#include "game/level/LevelManagementScript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/navigation/Navigation.h"
#include "game/level/PresentScript.h"
#include "game/persistence/SaturatingAdd.h"
#include "game/santa/SantaControlScript.h"
#include "game/snowmen/SnowmanScript.h"
#include "game/ui/menu/LanguageMenuScript.h"
#include "game/ui/menu/MenuScript.h"

#include <algorithm>

namespace VELKT {

using frost::Time;
using frost::Vec3;

LevelManagementScript::LevelManagementScript() = default;
LevelManagementScript::~LevelManagementScript() = default;

void LevelManagementScript::reflect(frost::Fields& f) {
    f("levelID", levelID)("levelNameLocaleKey", levelNameLocaleKey)("santa", santa);
    f("snowmanTemplate", snowmanTemplate)("snowmanSpawns", snowmanSpawns)("snowmanMaxCount", snowmanMaxCount)(
        "snowmanMinInterval", snowmanMinInterval)("snowmanMaxCountIncreaseInterval", snowmanMaxCountIncreaseInterval)(
        "snowmanMaxCountIncreaseMultiplier", snowmanMaxCountIncreaseMultiplier)(
        "waveRespawnMultiplier", waveRespawnMultiplier)("snowmanIntervalDecrease", snowmanIntervalDecrease)(
        "snowmanCoordinationDirections", snowmanCoordinationDirections)(
        "snowmanCoordinationInterval", snowmanCoordinationInterval)("snowmanDaySpeed", snowmanDaySpeed)(
        "snowmanNightSpeed", snowmanNightSpeed)("snowmanSpeedIncrease", snowmanSpeedIncrease)(
        "snowmanBossInterval", snowmanBossInterval)("snowmanDefeatRewardRespawnLimit", snowmanDefeatRewardRespawnLimit)(
        "snowmanDefeatRewardRespawnIncrease", snowmanDefeatRewardRespawnIncrease)(
        "snowmanBaseHealthIncrease", snowmanBaseHealthIncrease)(
        "snowmanBaseHealthIncreaseModify", snowmanBaseHealthIncreaseModify)(
        "snowmanBaseHealthIncreaseMinimum", snowmanBaseHealthIncreaseMinimum);
    f("presentTemplates", presentTemplates)("startPresentCount", startPresentCount);
    f("pickupTemplates", pickupTemplates)("pickupSpawns", pickupSpawns)("pickupMaxCount", pickupMaxCount)(
        "pickupMinInterval", pickupMinInterval)("pickupMaxInterval", pickupMaxInterval)(
        "pickupCoordinationDeltaDecreaser", pickupCoordinationDeltaDecreaser)("cookieTemplate", cookieTemplate)(
        "cookieSpawnRange", cookieSpawnRange);
    f("dayDuration", dayDuration);
    ReflectDayNightAndGraphics(f);
}

// Creation.

void LevelManagementScript::awake() {
    if (christmasTree && christmasTree.get() != this) {
        _isDuplicate = true;
        scene().destroy(object());
        return;
    }
    christmasTree = this;
    ProcessCommandLine();
    if (!saveData) saveData = UI::Menu::MenuScript::LoadRecordsFile();
    if (!upgradesData) upgradesData = UI::Menu::MenuScript::LoadUpgradesFile();
    ModificationUpgrades.emplace(*upgradesData);
    _localizationHandler = frost::LocalizationSystem::main().addInitializedHandler([] {
        UI::Menu::LanguageMenuScript::Initialize();
    });
    GetServices();
    SelectXMASLights(true);
    GraphicsCreation();
    DayCreation();
}

// Scene start.

void LevelManagementScript::start() {
    if (_isDuplicate) return;
    // The navigation mesh is built once every object of the scene is awake.
    PresentsCreation();
    ModificationUpgrades.emplace(*upgradesData);
    PickupsSceneStartIntervals();
    startPresentCount = frost::roundToInt(static_cast<float>(startPresentCount) * INCREASED_PRESENT_MULTIPLIER);
    WaveSceneStart();
    PickupsSceneStartSpawns(Time::time());
    SetStartSantaPosition();
    DisableInactiveStartCameraCompositions();
    DaySceneStartLights();
    BuildPresentPile();
    PickupsSceneStartSlots(Time::time());
    DaySceneStartSky();
    GraphicsSceneStart();
}

// Views.

bool LevelManagementScript::IsInGame() {
    LevelManagementScript* tree = christmasTree.get();
    return tree && tree->IsGameGoing() && !tree->IsPaused();
}

// No menu controller exists yet: nothing pauses the game but the time scale.
bool LevelManagementScript::IsPaused() const { return false; }

float LevelManagementScript::SlowMotionStrength() const {
    return frost::clamp01(1.0f - (_gameTimeScale - SLOW_MOTION_TIME_SCALE) / (1.0f - SLOW_MOTION_TIME_SCALE));
}

bool LevelManagementScript::IsSunsetOrSunrise() const {
    float t = _timeOfDay;
    return (t >= 0.175f && t <= 0.275f) || (t >= 0.725f && t <= 0.825f);
}

// Per frame.

void LevelManagementScript::update() {
    if (_isDuplicate) return;
    double clock = Time::time();
    _gameTimeScaleTarget = clock <= _slowMotionUntil ? SLOW_MOTION_TIME_SCALE : 1.0f;
    _gameTimeScale = frost::moveTowards(_gameTimeScale, _gameTimeScaleTarget, Time::unscaledDeltaTime());
    Time::setTimeScale(IsPaused() ? 0.0f : _gameTimeScale);
    if (IsGameGoing()) _gameTime = static_cast<float>(clock - _gameStartTime);
    RemoveDestroyedSnowmans();
    DayClock();
    DayLightsAndWeather(IsGameGoing() ? Time::deltaTime() : Time::unscaledDeltaTime());
    FestiveLights();
    FrameRateStep();
}

// Per physics step.

void LevelManagementScript::fixedUpdate() {
    if (_isDuplicate || !IsGameGoing()) return;
    RemoveDestroyedSnowmans();
    if (PresentCount() >= 1) {
        WaveStep(Time::time(), Time::fixedDeltaTime());
        PickupsStep(Time::time(), Time::fixedDeltaTime());
    } else if (_snowmans.empty()) {
        GameOverAndSaveLevelEnd(true);
    }
    ServicesRichPresence();  // also in the step that ended the game
}

// A game.

bool LevelManagementScript::StartGame() {
    if (_isGameStarted || _isGameOver) return false;
    ModificationUpgrades.emplace(*upgradesData);
    PickupsIntervalsForGame();
    if (santa) santa->InitializeGameplayModifications(*ModificationUpgrades);
    _gameStartTime = Time::time();
    _isGameStarted = true;
    _isGameOver = false;
    _score = 0;
    DisableAllStartCameraCompositions();
    _nextRichPresenceGameTime = 0;
    ServicesGameStarted();
    return true;
}

void LevelManagementScript::AddScore(int score) {
    if (IsGameGoing()) _score = SaturatingAdd(_score, score);
}

void LevelManagementScript::SnowmanDefeated(SnowmanScript& snowman, std::optional<WeaponType> defeatWeapon) {
    int points = snowman.StartHealth() * SNOWMAN_SCORE_PER_HEALTH;
    if (OngoingSnowmanCoordination()) points += SNOWMAN_SCORE_IN_COORDINATION;
    if (snowman.HasPresent()) points += SNOWMAN_SCORE_FOR_STEALER;
    AddScore(points);

    ++_statistics.defeatedSnowmans;
    if (defeatWeapon) {
        switch (*defeatWeapon) {
            case WeaponType::ShotGun: ++_statistics.defeatedSnowmansShotGun; break;
            case WeaponType::MachineGun: ++_statistics.defeatedSnowmansMachineGun; break;
            case WeaponType::Sniper: ++_statistics.defeatedSnowmansSniper; break;
            case WeaponType::Flare: ++_statistics.defeatedSnowmansFlare; break;
            case WeaponType::Bubble: ++_statistics.defeatedSnowmansBubble; break;
            default: ++_statistics.defeatedSnowmansPistol; break;
        }
    }
    if (santa && santa->IsSprinting()) ++_statistics.defeatedSnowmansWhileSprinting;
    if (_areSnowmansSlowedDown) ++_statistics.defeatedSnowmansWhileSlowedDown;
    if (_gameTimeScale < 1.0f) ++_statistics.defeatedSnowmansWhileSlowMotion;
    RespawnRelief();

    if (snowman.additionalHealth > 0) {
        if (!pickupTemplates.empty()) {
            auto& choice = pickupTemplates[static_cast<size_t>(frost::Random::range(0, static_cast<int>(pickupTemplates.size())))];
            if (choice) scene().instantiate(*choice, snowman.object().position() + frost::kUp, frost::Quat(1, 0, 0, 0));
        }
        ++_statistics.defeatedBossSnowmans;
    }
}

void LevelManagementScript::FlareDefeatedSnowmans(uint32_t defeatedSnowmans) {
    if (IsGameGoing())
        _statistics.mostDefeatedSnowmansSingleFlare =
            std::max<uint64_t>(_statistics.mostDefeatedSnowmansSingleFlare, defeatedSnowmans);
}

void LevelManagementScript::SlowSnowmans() {
    _slowSnowmunsUntil = Time::time() + SLOW_SNOWMANS_DURATION;
    EffectPickedUp(PickupEffectType::SlowSnowmans, SLOW_SNOWMANS_DURATION);
}

void LevelManagementScript::SlowMotion() {
    _slowMotionUntil = Time::time() + SLOW_MOTION_DURATION;
    EffectPickedUp(PickupEffectType::SlowMotion, SLOW_MOTION_DURATION);
}

void LevelManagementScript::GameOverAndSaveLevelEnd(bool saveLevelRecord) {
    if (_isGameOver) return;
    float travelled = santa ? santa->TravelledMeters() : 0.0f;
    if (!saveData) saveData = UI::Menu::MenuScript::LoadRecordsFile();
    if (saveLevelRecord) saveData->SetLevelRecord(levelID, _score, _gameTime);
    saveData->AddStatistics(&_statistics, travelled);
    UI::Menu::MenuScript::SaveRecordsFile(*saveData);

    if (!upgradesData) upgradesData = UI::Menu::MenuScript::LoadUpgradesFile();
    int64_t earned = int64_t{_score / COOKIE_SCORE_DIVIDER} + _cookiePickups;
    upgradesData->Cookies = static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{upgradesData->Cookies} + earned, INT32_MIN, INT32_MAX));
    UI::Menu::MenuScript::SaveUpgradesFile(*upgradesData);
    ServicesGameOver(saveLevelRecord, travelled);
    _isGameOver = true;
}

void LevelManagementScript::onDestroy() {
    ServicesDestroyed();
    if (christmasTree.get() == this) {
        christmasTree.reset();
        frost::LocalizationSystem::main().removeInitializedHandler(_localizationHandler);
    }
}

// Day: the clock the rest of the level reads.

void LevelManagementScript::DayCreation() {
    if (_firstPlay) {
        _timeOfDayStart = 0.3f * dayDuration;
        _firstPlay = false;
    } else {
        _timeOfDayStart = frost::Random::uniform(0.0f, dayDuration);
    }
    _timeOfDay = frost::clamp01(std::fmod(_timeOfDayStart, dayDuration) / dayDuration);
}

void LevelManagementScript::SetTimeOfDay(float fraction) {
    _timeOfDayStart = frost::repeat(frost::clamp01(fraction) * dayDuration - _gameTime, dayDuration);
    DayClock();
    // Before a game the start view follows the new time of day.
    SetStartSantaPosition();
    DisableInactiveStartCameraCompositions();
}

void LevelManagementScript::DayClock() {
    _timeOfDay = frost::clamp01(std::fmod(_gameTime + _timeOfDayStart, dayDuration) / dayDuration);
}

}  // namespace VELKT
