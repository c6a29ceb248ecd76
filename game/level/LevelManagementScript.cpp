/*
 * Runs one level from waking to game over, handing most work to member objects that receive this
 * controller and use its fields. awake() claims the static christmasTree, start() prepares the
 * scene in a fixed order and StartGame() opens the scoring. From then on update() applies the time
 * scale each frame, while fixedUpdate() eases that scale, steps waves and pickups and detects the
 * end, which GameOverAndSaveLevelEnd() saves. The started and over flags are never taken back, so
 * one controller runs one game; save data and upgrades are static and pass to the next scene's
 * controller.
 */
#include "game/level/LevelManagementScript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/render/FogVolume.h"
#include "game/camera/GameCameraScript.h"
#include "game/persistence/SaturatingAdd.h"
#include "game/persistence/SaveFiles.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/VectorHelpers.h"
#include "game/shared/LanguageStartup.h"
#include "game/shared/MenuControl.h"
#include "game/shared/PresentScript.h"
#include "game/snowmen/SnowmanScript.h"

#include <algorithm>

namespace VELKT {

using frost::Time;
using frost::Vec2;
using frost::Vec3;

LevelManagementScript::LevelManagementScript() {
    // The lambda reads christmasTree on every call, so it yields null while no controller is
    // registered, and a duplicate that installs it again changes nothing.
    SetCurrentSource([]() -> LevelContext* { return christmasTree.get(); });
}
LevelManagementScript::~LevelManagementScript() = default;

void LevelManagementScript::reflect(frost::Fields& f) {
    f("levelID", levelID)("levelNameLocaleKey", levelNameLocaleKey)("santa", santa);
    // The duties' Reflect functions are static and are given this controller, because the scene
    // fields they list are members here; only the audio mix reflects itself.
    WaveDirector::Reflect(*this, f);
    PresentPile::Reflect(*this, f);
    PickupSchedule::Reflect(*this, f);
    DayNightWeather::Reflect(*this, f);
    StartViews::Reflect(*this, f);
    _audioMix.reflect(f);
}

// Creation.

void LevelManagementScript::awake() {
    // The first controller to wake wins. A second one destroys its own object, and the flag keeps
    // its start(), update() and fixedUpdate() from touching shared state if they still run.
    if (christmasTree && christmasTree.get() != this) {
        _isDuplicate = true;
        scene().destroy(object());
        return;
    }
    christmasTree = this;
    GraphicsGovernor::ProcessCommandLine();
    // Both files are read only while the static copies are empty, so a later scene in the same
    // process goes on with the data in memory.
    if (!saveData) saveData = SaveFiles::LoadRecordsFile();
    if (!upgradesData) upgradesData = SaveFiles::LoadUpgradesFile();
    ModificationUpgrades.emplace(*upgradesData);
    // The returned id is kept because onDestroy() needs it to take the handler out again.
    _localizationHandler = frost::LocalizationSystem::main().addInitializedHandler(
        [] { LanguageStartup::Initialize(); });
    GetServices();
    SelectXMASLights(true);
    _graphics.Creation();
    _dayNightWeather.Creation(*this);
}

// Scene start.

void LevelManagementScript::start() {
    if (_isDuplicate) return;
    // The navigation mesh is built once every object of the scene is awake.
    _presentPile.SceneStart(*this);
    // Built again from the current upgrades, as StartGame() does once more, so that a change made
    // since awake() counts.
    ModificationUpgrades.emplace(*upgradesData);
    _pickupSchedule.SceneStartIntervals(*this);
    // The field itself is overwritten, so this must run just once per controller: the default 50
    // becomes 75, and a further pass would scale the 75.
    startPresentCount =
        frost::roundToInt(static_cast<float>(startPresentCount) * INCREASED_PRESENT_MULTIPLIER);
    _waves.SceneStart(*this);
    _pickupSchedule.SceneStartSpawns(*this, Time::time());
    _startViews.SetStartSantaPosition(*this);
    _startViews.DisableInactiveStartCameraCompositions(*this);
    _dayNightWeather.SceneStartLights(*this);
    _presentPile.Build(*this);
    _pickupSchedule.SceneStartSlots(*this, Time::time());
    _dayNightWeather.SceneStartSky(*this);
    _graphics.SceneStart(*this);
    _audioMix.SceneStart(saveData ? &*saveData : nullptr);
}

// The games service.

Services::ServicesBase* LevelManagementScript::GetServices() {
    return LevelServices::Get();
}
bool LevelManagementScript::ServicesEnabled() {
    return LevelServices::Enabled();
}
bool LevelManagementScript::ServicesLoggedIn() {
    return LevelServices::LoggedIn();
}

// Views.

bool LevelManagementScript::IsPaused() const {
    MenuControl* menu = MenuControl::Current();
    // Without a menu the level counts as running. Loading a level and starting a game count as
    // paused even when the menu itself is not active.
    return menu && (menu->IsMenuActive() || menu->IsLoadingLevel() || menu->IsStartingGame());
}

float LevelManagementScript::SlowMotionStrength() const {
    // Maps the scale backwards onto 0 to 1: scale 1 gives 0, the slowest scale 0.25 gives 1, and
    // 0.625, halfway through the glide, gives 0.5.
    return frost::clamp01(1.0f - (_gameTimeScale - SLOW_MOTION_TIME_SCALE) /
                                     (1.0f - SLOW_MOTION_TIME_SCALE));
}

bool LevelManagementScript::IsSunsetOrSunrise() const {
    float t = TimeOfDay();
    // Two bands of 0.05 and more around the day's limits at 0.25 and 0.75. They overlap the other
    // views: at 0.19 both this and IsNight() hold, at 0.26 both this and IsDay().
    return (t >= 0.175f && t <= 0.275f) || (t >= 0.725f && t <= 0.825f);
}

// Per frame.

void LevelManagementScript::update() {
    if (_isDuplicate) return;
    double clock = Time::time();
    // While the menu is shown it steps its cover itself.
    MenuControl* menu = MenuControl::Current();
    bool paused = IsPaused();
    // A pause only sets the engine's scale to 0. _gameTimeScale keeps its value, so slow motion
    // resumes where it stood.
    Time::setTimeScale(paused ? 0.0f : _gameTimeScale);
    if (menu && !menu->IsMenuActive()) menu->AnimateLoadingHider();
    // Stops changing at game over, so the final time stays readable afterwards.
    if (IsGameGoing()) _gameTime = static_cast<float>(clock - _gameStartTime);
    _waves.RemoveDestroyedSnowmans();
    _dayNightWeather.Clock(*this);
    // Outside a game real time is used, so the sky and weather still move behind a menu that holds
    // the scale at 0. During a game the scaled delta freezes them with the pause.
    _dayNightWeather.Step(*this, IsGameGoing() ? Time::deltaTime() : Time::unscaledDeltaTime());
    _dayNightWeather.FestiveLights(*this);
    AudioMixStep();
    _graphics.FrameRateStep();
}

// No menu controller runs a start countdown yet.
void LevelManagementScript::AudioMixStep() {
    LevelAudioMix::Frame f;
    f.paused = IsPaused();
    f.timeScale = Time::timeScale();
    f.windStrength = WindStrength();
    f.baseWindStrength = baseWindStrength;
    f.gameStarted = _isGameStarted;
    f.sfxVolume = SFXVolume;
    f.musicVolume = MusicVolume;
    // Unscaled values let the mix keep moving while the game is paused or slowed.
    f.realDelta = Time::unscaledDeltaTime();
    f.realTime = Time::unscaledTime();
    _audioMix.Update(f);
}

// Per physics step.

void LevelManagementScript::fixedUpdate() {
    if (_isDuplicate) return;
    // Comes before the early return so that a slow-motion glide still finishes after the game is
    // over.
    EaseTimeScale();
    if (!IsGameGoing()) {
        // No game runs: the menu shows (the game-over panel after a game).
        MenuControl* menu = MenuControl::Current();
        // IsPaused() also covers loading and starting, so the menu is not opened over either of
        // them.
        if (menu && !IsPaused()) menu->Pause();
        return;
    }
    // The step's own clock: a frame may hold several steps.
    _gameTime = static_cast<float>(Time::time() - _gameStartTime);
    _dayNightWeather.Clock(*this);
    // Must precede the empty() test below: a destroyed snowman left in the list would hold up the
    // end of the game.
    _waves.RemoveDestroyedSnowmans();
    // Once no present is counted, waves and pickups are no longer stepped, but the game goes on
    // until the last snowman is gone.
    if (PresentCount() >= 1) {
        _waves.Step(*this, Time::time(), Time::fixedDeltaTime());
        _pickupSchedule.Step(*this, Time::time(), Time::fixedDeltaTime());
    } else if (_waves.Snowmans().empty()) {
        GameOverAndSaveLevelEnd(true);
    }
    _levelServices.RichPresence(*this);  // also in the step that ended the game
}

// The scale glides at one unit per real second. A step at scale s stands for
// fixedDelta / s real seconds, so easing by that on the step keeps the glide's
// real-time curve and makes the scale a function of the step count alone: the
// snowmen, Santa and the built-in player read the same scale at any frame rate.
void LevelManagementScript::EaseTimeScale() {
    // The end time starts at -1, so a new level runs at full speed until SlowMotion() sets one.
    _gameTimeScaleTarget = Time::time() <= _slowMotionUntil ? SLOW_MOTION_TIME_SCALE : 1.0f;
    // The division is sound because the scale starts at 1 and only moves between 0.25 and 1, never
    // reaching 0. At scale 0.5 a step of 0.02 moves it by 0.04, so the full 0.75 glide takes 0.75
    // real seconds.
    _gameTimeScale = frost::moveTowards(_gameTimeScale, _gameTimeScaleTarget,
                                        Time::fixedDeltaTime() / _gameTimeScale);
}

// A game.

bool LevelManagementScript::StartGame() {
    // Refuses a second start as well as a restart after game over; another game needs a new
    // controller.
    if (_isGameStarted || _isGameOver) return false;
    // The upgrades must be rebuilt first, since Santa is handed the result two lines further on.
    ModificationUpgrades.emplace(*upgradesData);
    _pickupSchedule.GameStartIntervals(*this);
    if (santa) santa->InitializeGameplayModifications(*ModificationUpgrades);
    // GameTime() is measured from here, so time spent in the menu beforehand does not count
    // towards the record.
    _gameStartTime = Time::time();
    _isGameStarted = true;
    _isGameOver = false;
    _score = 0;
    _audioMix.GameStart(MusicVolume);
    _startViews.DisableAllStartCameraCompositions(*this);
    _levelServices.GameStarted(*this);
    return true;
}

void LevelManagementScript::AddScore(int score) {
    // Points that arrive before the start or after game over are dropped.
    if (IsGameGoing()) _score = SaturatingAdd(_score, score);
}

void LevelManagementScript::SnowmanDefeated(SnowmanScript& snowman,
                                            std::optional<WeaponType> defeatWeapon) {
    // A snowman that started with 5 health, fell during a coordinated wave and carried a present
    // is worth 5 + 1 + 2 = 8 points.
    int points = snowman.StartHealth() * SNOWMAN_SCORE_PER_HEALTH;
    if (OngoingSnowmanCoordination()) points += SNOWMAN_SCORE_IN_COORDINATION;
    if (snowman.HasPresent()) points += SNOWMAN_SCORE_FOR_STEALER;
    AddScore(points);

    ++_statistics.defeatedSnowmans;
    // A defeat without a weapon counts in the total only, so the weapon counters may add up to
    // less than defeatedSnowmans.
    if (defeatWeapon) {
        switch (*defeatWeapon) {
            case WeaponType::ShotGun:
                ++_statistics.defeatedSnowmansShotGun;
                break;
            case WeaponType::MachineGun:
                ++_statistics.defeatedSnowmansMachineGun;
                break;
            case WeaponType::Sniper:
                ++_statistics.defeatedSnowmansSniper;
                break;
            case WeaponType::Flare:
                ++_statistics.defeatedSnowmansFlare;
                break;
            case WeaponType::Bubble:
                ++_statistics.defeatedSnowmansBubble;
                break;
            // Every weapon without a case of its own is counted as the pistol, including one added
            // to the enum later.
            default:
                ++_statistics.defeatedSnowmansPistol;
                break;
        }
    }
    if (santa && santa->IsSprinting()) ++_statistics.defeatedSnowmansWhileSprinting;
    if (AreSnowmansSlowedDown()) ++_statistics.defeatedSnowmansWhileSlowedDown;
    // True during the glides too, not only at the full 0.25.
    if (_gameTimeScale < 1.0f) ++_statistics.defeatedSnowmansWhileSlowMotion;
    _waves.RespawnRelief(*this);

    // Additional health is what marks a boss here. It drops one random pickup; with no templates,
    // or an empty reference chosen, nothing drops but the boss still counts.
    if (snowman.additionalHealth > 0) {
        if (!pickupTemplates.empty()) {
            // Relies on range() leaving out its upper bound; otherwise the index could equal the
            // size.
            auto& choice = pickupTemplates[static_cast<size_t>(
                frost::Random::range(0, static_cast<int>(pickupTemplates.size())))];
            if (choice)
                scene().instantiate(*choice, snowman.object().position() + frost::kUp,
                                    frost::Quat(1, 0, 0, 0));
        }
        ++_statistics.defeatedBossSnowmans;
    }
}

// Day, weather and festive lights.

void LevelManagementScript::SelectXMASLights(bool mustSelect) {
    _dayNightWeather.SelectXMASLights(*this, mustSelect);
}

void LevelManagementScript::WindDirectionControl(Vec2 direction) {
    _dayNightWeather.WindDirectionControl(*this, direction);
}

float LevelManagementScript::WindStrengthTarget(int snowmen, int pickups) const {
    return _dayNightWeather.WindStrengthTarget(*this, snowmen, pickups);
}

frost::FogVolume* LevelManagementScript::LevelFogVolume() const {
    return fogVolume.get();
}

// Start views.

StartCameraCompositionScript* LevelManagementScript::CurrentStartCamera() const {
    return _startViews.CurrentStartCamera(*this);
}

const frost::Object* LevelManagementScript::CameraObject() const {
    return gameCamera ? &gameCamera->object() : nullptr;
}

void LevelManagementScript::SetStartSantaPosition() {
    _startViews.SetStartSantaPosition(*this);
}

void LevelManagementScript::DisableInactiveStartCameraCompositions() {
    _startViews.DisableInactiveStartCameraCompositions(*this);
}

// Presents.

Vec3 LevelManagementScript::GetPresentDestination(const SnowmanScript& snowman) const {
    return _presentPile.GetPresentDestination(*this, snowman);
}

PresentScript* LevelManagementScript::StealPresent(SnowmanScript& snowman) {
    return _presentPile.StealPresent(*this, snowman);
}

void LevelManagementScript::DropPresent(PresentScript& present, bool fromSanta) {
    _presentPile.DropPresent(*this, present, fromSanta);
}

void LevelManagementScript::PresentStolenAndDestroyed(PresentScript& present) {
    // Counted when it happens: a game cut short while the snowman shrinks still counts it.
    if (_presentPile.PresentStolenAndDestroyed(present) > 0) _waves.SnowmanEscaped();
}

Vec3 LevelManagementScript::FindNearestOnNavmeshTowardsTree(Vec3 position) {
    return _presentPile.FindNearestOnNavmeshTowardsTree(*this, position);
}

// Gives no points and touches no statistics: that is SnowmanDefeated()'s part, and a snowman can
// also vanish without being defeated.
void LevelManagementScript::SnowmanDestroyed(SnowmanScript& snowman) {
    _waves.SnowmanDestroyed(snowman);
}

void LevelManagementScript::FlareDefeatedSnowmans(uint32_t defeatedSnowmans) {
    if (IsGameGoing())
        _statistics.mostDefeatedSnowmansSingleFlare =
            std::max<uint64_t>(_statistics.mostDefeatedSnowmansSingleFlare, defeatedSnowmans);
}

void LevelManagementScript::SlowSnowmans() {
    // A further pickup restarts the time instead of adding to it: taken at 100 and again at 110,
    // the effect ends at 130, not 140.
    _slowSnowmunsUntil = Time::time() + SLOW_SNOWMANS_DURATION;
    EffectPickedUp(PickupEffectType::SlowSnowmans, SLOW_SNOWMANS_DURATION);
}

void LevelManagementScript::SlowMotion() {
    // Only the end time is set here; EaseTimeScale() picks it up on the next physics step, so the
    // slowdown begins as a glide.
    _slowMotionUntil = Time::time() + SLOW_MOTION_DURATION;
    EffectPickedUp(PickupEffectType::SlowMotion, SLOW_MOTION_DURATION);
}

void LevelManagementScript::GameOverAndSaveLevelEnd(bool saveLevelRecord) {
    // Makes repeated calls harmless: statistics and cookies are added once per game.
    if (_isGameOver) return;
    float travelled = santa ? santa->TravelledMeters() : 0.0f;
    if (!saveData) saveData = SaveFiles::LoadRecordsFile();
    // Without the flag only the level record is skipped; statistics and cookies are saved all the
    // same.
    if (saveLevelRecord) saveData->SetLevelRecord(levelID, _score, _gameTime);
    saveData->AddStatistics(&_statistics, travelled);
    SaveFiles::SaveRecordsFile(*saveData);

    if (!upgradesData) upgradesData = SaveFiles::LoadUpgradesFile();
    // Whole division drops the rest: a score of 1000 with 2 cookies collected earns 13 + 2 = 15,
    // and a score below 75 earns nothing by itself.
    int64_t earned = int64_t{_score / COOKIE_SCORE_DIVIDER} + CookiePickups();
    // The sum is made in 64 bits and clamped before it is narrowed, so a very full purse stops at
    // the limit instead of wrapping round.
    upgradesData->Cookies = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{upgradesData->Cookies} + earned, INT32_MIN, INT32_MAX));
    SaveFiles::SaveUpgradesFile(*upgradesData);
    _levelServices.GameOver(*this, saveLevelRecord, travelled);
    // Set last, so IsGameGoing() can still be true while the services handle the result above.
    _isGameOver = true;
}

void LevelManagementScript::onApplicationPause(bool paused) {
    MenuControl* menu = MenuControl::Current();
    // Acts only on the way out; coming back does not close the menu, so the player resumes by
    // hand.
    if (paused && menu && !menu->IsMenuActive()) menu->Pause();
}

void LevelManagementScript::onDestroy() {
    _levelServices.Destroyed();
    // A duplicate must not get in here: it would clear the surviving controller's reference, and
    // it never added a handler.
    if (christmasTree.get() == this) {
        christmasTree.reset();
        frost::LocalizationSystem::main().removeInitializedHandler(_localizationHandler);
    }
}

// Day: the clock the rest of the level reads.

void LevelManagementScript::SetTimeOfDay(float fraction) {
    // The clock has to move first, because the start views are chosen by the time of day.
    _dayNightWeather.SetTimeOfDay(*this, fraction);
    // Before a game the start view follows the new time of day.
    _startViews.SetStartSantaPosition(*this);
    _startViews.DisableInactiveStartCameraCompositions(*this);
}

// Pickups and cookies.

void LevelManagementScript::PickupPickedUp(PresentPickupScript& pickup) {
    _pickupSchedule.PickupPickedUp(*this, pickup);
}

void LevelManagementScript::CookiePickiedUp() {
    _pickupSchedule.CookiePickiedUp();
}

// Pickup notices: the overlay's ammunition and effect panels show these.

void LevelManagementScript::WeaponPickedUp(WeaponType weapon) {
    _weaponNotice = WeaponNotice{weapon, frost::Time::unscaledTime()};
    if (gameCamera) gameCamera->ShowWeaponAmmoUI(weapon);
}

void LevelManagementScript::EffectPickedUp(PickupEffectType effect, float duration) {
    // The effect's enum value is the index and the array has four slots, so a value above 3 needs
    // a larger array. A newer notice of the same effect replaces the old one.
    _effectNotices[static_cast<size_t>(effect)] =
        EffectNotice{effect, duration, duration, frost::Time::unscaledTime()};
    if (gameCamera) gameCamera->ShowPickupEffectUI(effect, duration);
}

void LevelManagementScript::EffectPickedUp(PickupEffectType effect, float totalTime,
                                           float timeLeft) {
    // For an effect already partly used up; the shorter overload passes its duration as both total
    // and remaining time.
    _effectNotices[static_cast<size_t>(effect)] =
        EffectNotice{effect, totalTime, timeLeft, frost::Time::unscaledTime()};
    if (gameCamera) gameCamera->ShowPickupEffectUI(effect, totalTime, timeLeft);
}

// Santa's controls.

void LevelManagementScript::SantaSwapWeapons() {
    if (santa) santa->SwapWeapon(true);
}

frost::Vec2 LevelManagementScript::RotateInputForHeading(frost::Vec2 input, Vec3 cameraForward) {
    frost::Vec2 heading = frost::normalized(VectorHelpers::XZ(cameraForward));
    // A camera looking straight up or down has no ground heading. A normalized heading has squared
    // length 1, so 0.5 parts a usable one from a zero one.
    if (glm::dot(heading, heading) < 0.5f) return input;
    // The signed angle from the heading to straight up (counter-clockwise
    // positive); turning the input back by it keeps up pointing away.
    float degrees = frost::stableAtan2(heading.x, heading.y) * frost::kRad2Deg;
    // With the camera facing along x the heading is (1, 0) and the angle 90 degrees; stick up (0,
    // 1) turned by -90 becomes (1, 0), which points away from the camera.
    return VectorHelpers::Rotate(input, -degrees);
}

frost::Vec2 LevelManagementScript::RotateInputForCamera(frost::Vec2 input) const {
    const frost::Camera* camera = frost::Camera::main(scene());
    return camera ? RotateInputForHeading(input, camera->object().forward()) : input;
}

}  // namespace VELKT
