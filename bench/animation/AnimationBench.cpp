// What the animators cost per frame in level 0 with 32 snowmen walking and
// Santa on the move: every animator's late update (the drivers and the
// animators themselves), posed and firing footsteps (a drawn or recorded
// game) and unpresented (a plain headless game, clocks only).
#include "bench/support/Level0Fixture.h"
#include "engine/animation/Animator.h"
#include "game/santa/SantaAnimationScript.h"
#include "game/snowmen/SnowmanAnimationScript.h"

#include <benchmark/benchmark.h>

using namespace frost;

namespace {

bench::Level0Fixture& level0() {
    static bench::Level0Fixture level(7, "snowball-animation-bench", true);
    static bool filled = false;
    if (!filled) {
        level.fillCrowd(32);
        for (int i = 0; i < 120; ++i) level.frame();  // all grown and walking
        filled = true;
    }
    return level;
}

// The late updates of every animator and its driver, as the frame runs them.
void BM_AnimatorsOfLevel0(benchmark::State& state) {
    bench::Level0Fixture& level = level0();
    Animator::setPresented(state.range(0) != 0);
    std::vector<Animator*> animators = level.scene->findComponents<Animator>();
    std::vector<Component*> drivers;
    for (auto* s : level.scene->findComponents<VELKT::SantaAnimationScript>()) drivers.push_back(s);
    for (auto* s : level.scene->findComponents<VELKT::SnowmanAnimationScript>())
        drivers.push_back(s);
    for (auto _ : state) {
        for (Component* d : drivers) d->lateUpdate();
        for (Animator* a : animators) a->lateUpdate();
    }
    state.counters["animators"] = static_cast<double>(animators.size());
    Animator::setPresented(true);
}
BENCHMARK(BM_AnimatorsOfLevel0)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("presented")
    ->Unit(benchmark::kMicrosecond);

// A whole frame of the same level, for scale.
void BM_Level0Frame(benchmark::State& state) {
    bench::Level0Fixture& level = level0();
    Animator::setPresented(state.range(0) != 0);
    for (auto _ : state) {
        level.tree->snowmanMaxCount = 32;
        level.frame();
        state.PauseTiming();
        level.refill();
        state.ResumeTiming();
    }
    Animator::setPresented(true);
}
BENCHMARK(BM_Level0Frame)->Arg(0)->Arg(1)->ArgName("presented")->Unit(benchmark::kMicrosecond);

}  // namespace
