// Level 0 under load: one frame (one physics step) with 32 snowmen walking,
// and a whole headless game of 600 s of game clock.
#include "app/GameSession.h"
#include "engine/core/ContentReader.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/AutoplayPlayer.h"
#include "game/level/LevelManagementScript.h"
#include "game/snowmen/SnowmanScript.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace frost;
using VELKT::LevelManagementScript;

namespace {

// Loads Level0 and steps it by hand at 1/60 s a frame, so both benchmarks start from a running
// game. The constructor builds the scene, wakes it, runs one frame and only then starts the game
// through the tree script; frame() advances it from there. One benchmark holds a crowd and times
// single frames, the other adds a player and times a game from start to end.
struct Level {
    std::unique_ptr<SceneLoader> loader;
    std::unique_ptr<Scene> scene;
    LevelManagementScript* tree = nullptr;
    FrameLoop loop;

    explicit Level(int presents) {
        snowball::prepareFreshRun(99,
                                  std::filesystem::temp_directory_path() / "snowball-level-bench");
        loader = std::make_unique<SceneLoader>(frost::ContentReader::root());
        LoadError error;
        auto built = loader->build("Level0", error);
        if (!built) throw std::runtime_error(error.message());
        // The present count goes in between build and wake, so it is in place before the level's
        // scripts wake.
        for (Object* root : built->roots)
            if (auto* t = root->getComponent<LevelManagementScript>())
                t->startPresentCount = presents;
        built->wake();
        scene = std::move(built->scene);
        loop.frame(*scene, 1.0f / 60.0f);
        tree = LevelManagementScript::christmasTree.get();
        tree->StartGame();
    }
    void frame() { loop.frame(*scene, 1.0f / 60.0f); }
};

void BM_Level0StepWith32Snowmen(benchmark::State& state) {
    Level level(100);
    level.tree->snowmanMaxCount = 32;
    level.tree->snowmanMinInterval = 0.25f;
    // Let the crowd fill up and get walking.
    for (int i = 0; i < 60 * 40 && level.tree->SnowmanCount() < 32; ++i) level.frame();
    // The fill loop ends at 32 snowmen or after 2400 frames, 40 s at 60 frames a second, so a slow
    // fill cannot hang the run. These 120 frames add two more seconds before timing.
    for (int i = 0; i < 120; ++i) level.frame();
    double snowmen = 0;
    for (auto _ : state) {
        level.frame();
        snowmen += level.tree->SnowmanCount();
    }
    state.counters["snowmen"] = snowmen / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Level0StepWith32Snowmen)->Unit(benchmark::kMicrosecond);

// The game as `--autoplay` plays it: the built-in player defends the pile.
void BM_Level0Game600Seconds(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Level level(50);
        level.scene->createObject("Autoplay").addComponent<VELKT::AutoplayPlayer>();
        state.ResumeTiming();
        uint64_t frames = 0;
        // Whichever comes first ends the run, so a gameSeconds counter below 600 means the game
        // was over early.
        while (level.tree->GameTime() < 600.0f && !level.tree->IsGameOver()) {
            level.frame();
            ++frames;
        }
        // Plain assignment keeps the last game's figures; with Iterations(1) that is the only
        // game.
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["gameSeconds"] = level.tree->GameTime();
        state.counters["spawned"] = level.tree->SnowmenSpawned();
        state.counters["presentsLeft"] = level.tree->PresentCount();
    }
}
BENCHMARK(BM_Level0Game600Seconds)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
