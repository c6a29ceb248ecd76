// A level for tests of Santa's, the snowmen's and the environment's duties
// that need no scene: neutral answers, and a record of the wind it was pushed.
#pragma once

#include "engine/core/Object.h"
#include "game/shared/LevelContext.h"

#include <vector>

namespace test_support {

// Lets code that needs a level run without one: queries get a constant or the value of a public
// field, and commands do nothing, apart from the wind pushes, which are recorded. The constants
// describe a game that is started, not paused and running at normal speed, with no score, presents
// or cameras. A test fills object, timeOfDay, colors or snowmans, runs the code under test against
// the LevelContext interface, and then reads windPushes.
class FakeLevel : public VELKT::LevelContext {
  public:
    bool IsPaused() const override { return false; }
    bool IsGameStarted() const override { return true; }
    bool IsGameGoing() const override { return true; }
    float GameTimeScale() const override { return 1; }
    float SlowMotionStrength() const override { return 0; }
    // object starts out null and is dereferenced here, so a test must point it at a live object
    // before anything asks for the level object. The fake doesn't own it.
    frost::Object& LevelObject() const override { return *object; }
    float TimeOfDay() const override { return timeOfDay; }
    // Night wraps round the ends of the day: 0.1 and 0.9 are night, while exactly 0.2f or 0.8f
    // still counts as day. The default of 0.5 is therefore day.
    bool IsNight() const override { return timeOfDay < 0.2f || timeOfDay > 0.8f; }
    frost::Color DayLightColor() const override { return frost::Color::white(); }
    float WindStrength() const override { return 1; }
    float BaseFogDensity() const override { return 0.2f; }
    frost::FogVolume* LevelFogVolume() const override { return nullptr; }
    const VELKT::XMASColors& CurrentXMASColors() const override { return colors; }
    void SelectXMASLights(bool) override {}
    // Appends rather than overwrites, so a test can check the number and order of the pushes as
    // well as the last direction.
    void WindDirectionControl(frost::Vec2 direction) override { windPushes.push_back(direction); }
    VELKT::StartCameraCompositionScript* CurrentStartCamera() const override { return nullptr; }
    const frost::Object* CameraObject() const override { return nullptr; }
    frost::Vec2 RotateInputForCamera(frost::Vec2 input) const override { return input; }
    float SnowmanSpeed() const override { return 3; }
    int Score() const override { return 0; }
    float GameTime() const override { return 0; }
    bool MoveHintShown() const override { return false; }
    bool PickupsHintShown() const override { return false; }
    bool PresentsHintShown() const override { return false; }
    // Stays 0 whatever the snowmans list holds; code that needs snowmen has to go through
    // Snowmans().
    int SnowmanCount() const override { return 0; }
    const std::vector<frost::Ref<VELKT::SnowmanScript>>& Snowmans() const override {
        return snowmans;
    }
    bool OngoingSnowmanCoordination() const override { return false; }
    // The position comes back unchanged, so no navmesh has to be built.
    frost::Vec3 FindNearestOnNavmeshTowardsTree(frost::Vec3 position) override { return position; }
    void SnowmanDefeated(VELKT::SnowmanScript&, std::optional<VELKT::WeaponType>) override {}
    void SnowmanDestroyed(VELKT::SnowmanScript&) override {}
    void FlareDefeatedSnowmans(uint32_t) override {}
    int PresentCount() const override { return 0; }
    frost::Vec3 GetPresentDestination(const VELKT::SnowmanScript&) const override {
        return frost::Vec3(0.0f);
    }
    VELKT::PresentScript* StealPresent(VELKT::SnowmanScript&) override { return nullptr; }
    void DropPresent(VELKT::PresentScript&, bool) override {}
    void PresentStolenAndDestroyed(VELKT::PresentScript&) override {}
    void SlowSnowmans() override {}
    void SlowMotion() override {}
    void WeaponPickedUp(VELKT::WeaponType) override {}
    void EffectPickedUp(VELKT::PickupEffectType, float) override {}
    void EffectPickedUp(VELKT::PickupEffectType, float, float) override {}

    frost::Object* object = nullptr;
    float timeOfDay = 0.5f;
    VELKT::XMASColors colors;
    std::vector<frost::Vec2> windPushes;
    std::vector<frost::Ref<VELKT::SnowmanScript>> snowmans;
};

}  // namespace test_support
