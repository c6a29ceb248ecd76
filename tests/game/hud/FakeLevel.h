// A stand-in level for overlay tests and benchmarks: the score, presents,
// clock, pause, daylight and hints are plain values; it is Current() while it
// is `active`.
#pragma once

#include "engine/core/Object.h"
#include "game/shared/LevelContext.h"

#include <vector>

namespace hud_test {

using namespace frost;
using namespace VELKT;

// Tests write the public fields and the code under test reads them through the LevelContext
// getters. Nothing is cached, so a change shows at the next read. Questions without a field get
// fixed neutral answers, and notifications are ignored.
class FakeLevel : public LevelContext {
  public:
    FakeLevel() {
        // The lambda captures no instance and looks at `active` on each call. Switching or
        // clearing `active` therefore takes effect without registering again, and the source stays
        // usable after this object is gone.
        SetCurrentSource([] { return static_cast<LevelContext*>(active); });
    }
    ~FakeLevel() override {
        // Clears the pointer only if it is this object's, so destroying one level does not detach
        // another that is active.
        if (active == this) active = nullptr;
    }
    // Not owned, and not set by the constructor: whoever creates a level has to point this at it.
    // Null means there is no current level.
    static inline FakeLevel* active = nullptr;

    bool paused = false;
    int score = 0, presents = 50;
    // In seconds; it stands still unless a test changes it.
    float gameTime = 0;
    Color dayLight{1.0f, 0.95f, 0.9f, 1.0f};
    bool moveHint = false, pickupsHint = false, presentsHint = false;
    // Has to be set before LevelObject() is called, which dereferences it without a check.
    Object* levelObject = nullptr;

    bool IsPaused() const override { return paused; }
    bool IsGameStarted() const override { return true; }
    // Stays true while `paused` is set, so code under test sees a pause through IsPaused() alone.
    bool IsGameGoing() const override { return true; }
    float GameTimeScale() const override { return 1; }
    float SlowMotionStrength() const override { return 0; }
    int Score() const override { return score; }
    float GameTime() const override { return gameTime; }
    Object& LevelObject() const override { return *levelObject; }
    // Fixed, along with IsNight(), whatever `dayLight` holds: a dark daylight colour does not make
    // it night here.
    float TimeOfDay() const override { return 0.5f; }
    bool IsNight() const override { return false; }
    Color DayLightColor() const override { return dayLight; }
    float WindStrength() const override { return 0; }
    float BaseFogDensity() const override { return 0; }
    FogVolume* LevelFogVolume() const override { return nullptr; }
    const XMASColors& CurrentXMASColors() const override { return colors; }
    void SelectXMASLights(bool) override {}
    void WindDirectionControl(Vec2) override {}
    StartCameraCompositionScript* CurrentStartCamera() const override { return nullptr; }
    const frost::Object* CameraObject() const override { return nullptr; }
    Vec2 RotateInputForCamera(Vec2 input) const override { return input; }
    float SnowmanSpeed() const override { return 1; }
    int SnowmanCount() const override { return 0; }
    const std::vector<frost::Ref<SnowmanScript>>& Snowmans() const override { return snowmans_; }
    bool OngoingSnowmanCoordination() const override { return false; }
    // Hands the position straight back, as if every point were on the navmesh.
    frost::Vec3 FindNearestOnNavmeshTowardsTree(frost::Vec3 position) override { return position; }
    void SnowmanDefeated(SnowmanScript&, std::optional<WeaponType>) override {}
    void SnowmanDestroyed(SnowmanScript&) override {}
    void FlareDefeatedSnowmans(uint32_t) override {}
    int PresentCount() const override { return presents; }
    Vec3 GetPresentDestination(const SnowmanScript&) const override { return Vec3(0); }
    PresentScript* StealPresent(SnowmanScript&) override { return nullptr; }
    void DropPresent(PresentScript&, bool) override {}
    void PresentStolenAndDestroyed(PresentScript&) override {}
    void SlowSnowmans() override {}
    void SlowMotion() override {}
    void WeaponPickedUp(WeaponType) override {}
    void EffectPickedUp(PickupEffectType, float) override {}
    void EffectPickedUp(PickupEffectType, float, float) override {}
    bool MoveHintShown() const override { return moveHint; }
    bool PickupsHintShown() const override { return pickupsHint; }
    bool PresentsHintShown() const override { return presentsHint; }

  private:
    // A member because CurrentXMASColors() returns a reference, which is valid as long as the
    // level lives.
    XMASColors colors{};
    std::vector<frost::Ref<SnowmanScript>> snowmans_;
};

}  // namespace hud_test
