// Level 0 under fire: one frame (one physics step) with 32 snowmen walking
// while the built-in player moves Santa about and he shoots. Snowballs do no
// damage here, so the crowd stays at 32 while every shot still flies and hits;
// the real 75-present pile is topped up as snowmen carry presents off.
#include "bench/support/Level0Fixture.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/SnowballScript.h"
#include "game/santa/WeaponScript.h"

#include <benchmark/benchmark.h>

using namespace frost;
using namespace VELKT;

namespace {

bench::Level0Fixture& level0UnderFire() {
    static bench::Level0Fixture level(7, "snowball-santa-bench", true, [](SceneLoader& loader) {
        LoadError error;
        Object* ball = loader.templates().get("Snowball", &error);
        if (!ball) throw std::runtime_error(error.message());
        ball->getComponent<SnowballScript>()->damage = 0;
    });
    static bool filled = false;
    if (!filled) {
        level.tree->santa->Gun(WeaponType::MachineGun)->OverrideAmmo(1 << 30);
        level.fillCrowd(32);
        filled = true;
    }
    return level;
}

void BM_Level0StepWith32SnowmenAndSantaFiring(benchmark::State& state) {
    bench::Level0Fixture& level = level0UnderFire();
    double snowmen = 0, presents = 0;
    uint64_t steps = Time::fixedStepCount();
    WeaponScript* gun = level.tree->santa->Gun(WeaponType::MachineGun);
    int32_t ammo = gun->Ammo();
    for (auto _ : state) {
        level.tree->snowmanMaxCount = 32;  // the wave director raises it every minute
        level.frame();
        snowmen += level.tree->SnowmanCount();
        presents += level.tree->PresentCount();
        state.PauseTiming();
        level.refill();
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["snowmen"] = snowmen / n;
    state.counters["presents"] = presents / n;
    state.counters["snowballsInFlight"] =
        static_cast<double>(level.scene->findComponents<SnowballScript>().size());
    state.counters["machineGunShots"] = static_cast<double>(ammo - gun->Ammo());
    state.counters["stepsPerFrame"] = static_cast<double>(Time::fixedStepCount() - steps) / n;
}
BENCHMARK(BM_Level0StepWith32SnowmenAndSantaFiring)->Unit(benchmark::kMicrosecond);

}  // namespace
