// What Santa, the snowmen, the camera and the environment ask of the level:
// its game state, the time of day and weather they follow, the snowmen's
// speed, the hand-off of presents and the notices for the overlay. The level
// controller implements it; the others reach it through Current(), which is
// empty while no level runs, and never see the controller itself.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "game/persistence/GameModificationUpgrades.h"
#include "game/shared/PickupEffectType.h"
#include "game/shared/WeaponType.h"
#include "game/shared/XMASColors.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace frost {
class FogVolume;
}  // namespace frost

namespace VELKT {

class PresentScript;
class SnowmanScript;
class StartCameraCompositionScript;

class LevelContext {
  public:
    // The level of the running scene, or null.
    static LevelContext* Current() { return _source ? _source() : nullptr; }
    // In a going game that is not paused.
    static bool IsInGame();
    // The upgrades bought for this game; outlives every scene.
    static inline std::optional<GameModificationUpgrades> ModificationUpgrades;

    // Game state.
    virtual bool IsPaused() const = 0;
    virtual bool IsGameStarted() const = 0;
    virtual bool IsGameGoing() const = 0;
    virtual float GameTimeScale() const = 0;
    virtual float SlowMotionStrength() const = 0;
    virtual int Score() const = 0;
    // Seconds of game clock since the game started.
    virtual float GameTime() const = 0;
    // The tree's object: where presents are brought back to.
    virtual frost::Object& LevelObject() const = 0;

    // Time of day and weather.
    virtual float TimeOfDay() const = 0;
    virtual bool IsNight() const = 0;
    virtual frost::Color DayLightColor() const = 0;
    virtual float WindStrength() const = 0;
    virtual float BaseFogDensity() const = 0;
    virtual frost::FogVolume* LevelFogVolume() const = 0;
    virtual const XMASColors& CurrentXMASColors() const = 0;
    virtual void SelectXMASLights(bool mustSelect) = 0;
    virtual void WindDirectionControl(frost::Vec2 direction) = 0;
    virtual StartCameraCompositionScript* CurrentStartCamera() const = 0;
    // The game camera's object (where the player hears from), or null.
    virtual const frost::Object* CameraObject() const = 0;
    virtual frost::Vec2 RotateInputForCamera(frost::Vec2 input) const = 0;

    // Snowmen.
    virtual float SnowmanSpeed() const = 0;
    virtual int SnowmanCount() const = 0;
    virtual const std::vector<frost::Ref<SnowmanScript>>& Snowmans() const = 0;
    // A coordinated wave is on its way (the wandering animals hide).
    virtual bool OngoingSnowmanCoordination() const = 0;
    // The nearest navigation-mesh point on the way from `position` to the tree.
    virtual frost::Vec3 FindNearestOnNavmeshTowardsTree(frost::Vec3 position) = 0;
    virtual void SnowmanDefeated(SnowmanScript& snowman,
                                 std::optional<WeaponType> defeatWeapon) = 0;
    virtual void SnowmanDestroyed(SnowmanScript& snowman) = 0;
    virtual void FlareDefeatedSnowmans(uint32_t defeatedSnowmans) = 0;

    // Presents.
    virtual int PresentCount() const = 0;
    virtual frost::Vec3 GetPresentDestination(const SnowmanScript& snowman) const = 0;
    virtual PresentScript* StealPresent(SnowmanScript& snowman) = 0;
    virtual void DropPresent(PresentScript& present, bool fromSanta) = 0;
    virtual void PresentStolenAndDestroyed(PresentScript& present) = 0;

    // Pickups and their notices.
    virtual void SlowSnowmans() = 0;
    // While slowed, snowmen show frost.
    virtual bool AreSnowmansSlowedDown() const { return false; }
    virtual void SlowMotion() = 0;
    virtual void WeaponPickedUp(WeaponType weapon) = 0;
    virtual void EffectPickedUp(PickupEffectType effect, float duration) = 0;
    virtual void EffectPickedUp(PickupEffectType effect, float totalTime, float timeLeft) = 0;

    // The gameplay hints the overlay shows now.
    virtual bool MoveHintShown() const = 0;
    virtual bool PickupsHintShown() const = 0;
    virtual bool PresentsHintShown() const = 0;

  protected:
    LevelContext() = default;
    LevelContext(const LevelContext&) = default;
    LevelContext& operator=(const LevelContext&) = default;
    virtual ~LevelContext() = default;
    // The level controller says where Current() reads the running level from.
    using Source = LevelContext* (*)();
    static void SetCurrentSource(Source source) { _source = source; }

  private:
    static inline Source _source = nullptr;
};

}  // namespace VELKT
