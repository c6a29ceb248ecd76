// Level 0 under fire: one frame (one physics step) with 32 snowmen walking
// while the built-in player moves Santa about and he shoots. Snowballs do no
// damage here, so the crowd stays at 32 while every shot still flies and hits.
#include "app/GameSession.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/LevelManagementScript.h"
#include "game/level/AutoplayPlayer.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/SnowballScript.h"
#include "game/santa/WeaponScript.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

using namespace frost;
using namespace VELKT;

namespace {

// Built once: the benchmark runs its loop several times to settle on a count.
struct Level0UnderFire {
    SceneLoader loader{SceneLoader::findContentRoot()};
    std::unique_ptr<Scene> scene;
    LevelManagementScript* tree = nullptr;
    FrameLoop loop;

    Level0UnderFire() {
        snowball::registerAllComponents();
        Time::reset();
        Random::seed(7);
        auto dir = std::filesystem::temp_directory_path() / "snowball-santa-bench";
        std::filesystem::remove_all(dir);
        DataFolder::setOverride(dir);
        LevelManagementScript::saveData.reset();
        LevelManagementScript::upgradesData.reset();
        LoadError error;
        Object* ball = loader.templates().get("Snowball", &error);
        if (!ball) throw std::runtime_error(error.message());
        ball->getComponent<SnowballScript>()->damage = 0;
        auto built = loader.build("Level0", error);
        if (!built) throw std::runtime_error(error.message());
        // Enough presents that the crowd never runs out of them.
        for (Object* root : built->roots)
            if (auto* t = root->getComponent<LevelManagementScript>()) t->startPresentCount = 400;
        built->wake();
        scene = std::move(built->scene);
        scene->createObject("Autoplay").addComponent<AutoplayPlayer>();
        frame();
        tree = LevelManagementScript::christmasTree.get();
        tree->StartGame();
        tree->snowmanMaxCount = 32;
        tree->snowmanMinInterval = 0.25f;
        // No pickup boxes: a slow-motion outcome would change the steps per frame.
        tree->pickupTemplates.clear();
        tree->santa->Gun(WeaponType::MachineGun)->OverrideAmmo(1 << 30);
        for (int i = 0; i < 60 * 40 && tree->SnowmanCount() < 32; ++i) frame();
        for (int i = 0; i < 120; ++i) frame();
    }
    void frame() { loop.frame(*scene, 1.0f / 60.0f); }
};

void BM_Level0StepWith32SnowmenAndSantaFiring(benchmark::State& state) {
    static Level0UnderFire level;
    double snowmen = 0, snowballs = 0, shots = 0;
    uint64_t steps = Time::fixedStepCount();
    WeaponScript* gun = level.tree->santa->Gun(WeaponType::MachineGun);
    int32_t ammo = gun->Ammo();
    for (auto _ : state) {
        level.tree->snowmanMaxCount = 32;  // the wave director raises it every minute
        level.frame();
        snowmen += level.tree->SnowmanCount();
    }
    double n = static_cast<double>(state.iterations());
    snowballs = static_cast<double>(level.scene->findComponents<SnowballScript>().size());
    shots = static_cast<double>(ammo - gun->Ammo());
    state.counters["snowmen"] = snowmen / n;
    state.counters["snowballsInFlight"] = snowballs;
    state.counters["machineGunShots"] = shots;
    state.counters["stepsPerFrame"] = static_cast<double>(Time::fixedStepCount() - steps) / n;
}
BENCHMARK(BM_Level0StepWith32SnowmenAndSantaFiring)->Unit(benchmark::kMicrosecond);

}  // namespace
