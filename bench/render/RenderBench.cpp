// The CPU side of drawing one frame of level 0 at night with 32 snowmen in
// view and 200 live particles: the frame built on the CPU alone, then built
// and submitted to GL (no waiting for the GPU), then the whole frame under
// the offscreen driver (Mesa llvmpipe here) at 1280 × 720 for reference.
// Counters: draw calls and state changes per frame, instances, particles,
// reflection-probe faces. The second argument of the GL benchmarks redraws the
// sky probe every frame (its worst case) instead of at the times of day.
#include "app/GameSession.h"
#include "engine/app/WindowHost.h"
#include "engine/core/ContentReader.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/gl/FrameBuilder.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/LevelManagementScript.h"
#include "game/snowmen/SnowmanScript.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>

using namespace frost;
using VELKT::LevelManagementScript;

namespace {

constexpr int W = 1280, H = 720;

struct Level0AtNight {
    std::unique_ptr<SceneLoader> loader;
    std::unique_ptr<Scene> scene;
    FrameLoop loop;
    Vec3 eye{0.0f}, ahead{0, 0, 1}, side{1, 0, 0};

    explicit Level0AtNight(int quality = -1, bool probeEveryFrame = false) {
        snowball::prepareFreshRun(5,
                                  std::filesystem::temp_directory_path() / "snowball-render-bench");
        loader = std::make_unique<SceneLoader>(frost::ContentReader::root());
        LoadError error;
        scene = loader->load("Level0", error);
        if (!scene) throw std::runtime_error(error.message());
        loop.frame(*scene, 1.0f / 60.0f);
        LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
        if (quality >= 0) LevelManagementScript::ApplyGraphicsSettings(quality);
        tree->SetTimeOfDay(0.0f);
        // A game going, the camera behind Santa; the wave director sends nobody.
        tree->snowmanMaxCount = 0;
        tree->StartGame();
        for (int i = 0; i < 240; ++i) loop.frame(*scene, 1.0f / 60.0f);

        // 32 snowmen on the ground in front of the camera, spread to fill the view.
        const Camera* camera = Camera::main(*scene);
        eye = camera->object().position();
        ahead = normalized(Vec3(camera->object().forward().x, 0, camera->object().forward().z));
        side = Vec3(ahead.z, 0, -ahead.x);
        for (int i = 0; i < 32; ++i) {
            float distance = 10.0f + static_cast<float>(i / 8) * 3.0f;
            Vec3 at = Vec3(eye.x, 0, eye.z) + ahead * distance +
                      side * ((static_cast<float>(i % 8) - 3.5f) * 0.11f * distance);
            Object& o = scene->instantiate(*tree->snowmanTemplate, at, Quat(1, 0, 0, 0));
            o.getComponent<VELKT::SnowmanScript>()->Initialize();
        }
        // Exactly 200 particles: the level's own emitters stop, one system holds them all.
        for (ParticleSystem* ps : scene->findComponents<ParticleSystem>())
            ps->stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
        auto& sparks = scene->createObject("Sparks").addComponent<ParticleSystem>();
        sparks.main.simulationSpace = SimulationSpace::World;
        sparks.main.startLifetime = 1000.0f;
        sparks.emission.enabled = false;
        ParticleSystem::EmitParams p;
        p.velocity = Vec3(0);
        for (int i = 0; i < 200; ++i) {
            float distance = 9.0f + static_cast<float>(i % 20) * 0.8f;
            p.position = Vec3(eye.x, 1.5f, eye.z) + ahead * distance +
                         side * ((static_cast<float>(i / 20) - 4.5f) * 0.07f * distance);
            p.startSize = 0.2f;
            sparks.emit(p, 1);
        }
        for (int i = 0; i < 30; ++i) loop.frame(*scene, 1.0f / 60.0f);  // the snowmen grow in
        if (probeEveryFrame)
            for (ReflectionProbe* probe : scene->findComponents<ReflectionProbe>())
                probe->refreshMode = ReflectionProbe::RefreshMode::EveryFrame;
    }
};

int SnowmenDrawn(const gl::FrameData& frame) {
    int n = 0;
    for (const gl::Batch& b : frame.batches)
        n += b.look.animation == VertexAnimation::Movement ? b.count : 0;
    return n;
}

void Count(benchmark::State& state, const RenderStats& stats, int instances) {
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["stateChanges"] = stats.stateChanges;
    state.counters["visibleRenderers"] = stats.visibleRenderers;
    state.counters["instances"] = instances;
    state.counters["particles"] = stats.particles;
    state.counters["pointLights"] = stats.pointLights;
    state.counters["triangles"] = stats.triangles;
    state.counters["probeFaces"] = stats.probeFaces;
}

void BM_Level0FrameBuildOnTheCpu(benchmark::State& state) {
    Level0AtNight level;
    gl::FrameBuilder builder;
    gl::FrameData frame;
    gl::BuildOptions options;
    for (auto _ : state) {
        builder.build(*level.scene, W, H, options, frame);
        benchmark::DoNotOptimize(frame.instances.data());
    }
    state.counters["batches"] = static_cast<double>(frame.batches.size());
    state.counters["shadowBatches"] = static_cast<double>(frame.shadowBatches.size());
    state.counters["instances"] = static_cast<double>(frame.instances.size());
    state.counters["particles"] = static_cast<double>(frame.particles.size());
    state.counters["snowmen"] = SnowmenDrawn(frame);
}
BENCHMARK(BM_Level0FrameBuildOnTheCpu)->Unit(benchmark::kMicrosecond);

// A window and renderer for the GL benchmarks; skipped where no GL context opens.
struct Gl {
    std::unique_ptr<WindowHost> host;
    std::unique_ptr<gl::GlRenderer> renderer;
    std::string error;
    Gl() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        host = WindowHost::create({"render bench", W, H, false}, error);
        if (host) renderer = gl::GlRenderer::create(error);
        if (renderer) renderer->setPacing(false);
    }
    ~Gl() { renderer.reset(); }
};

// The arguments: the quality level, and the sky probe redrawn every frame (1).
void BM_Level0FrameBuildAndSubmit(benchmark::State& state) {
    Gl gl;
    if (!gl.renderer) return state.SkipWithError(gl.error.c_str());
    Level0AtNight level(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (int i = 0; i < 3; ++i) gl.renderer->render(*level.scene, W, H);
    glFinish();
    double submit = 0;
    for (auto _ : state) {
        gl.renderer->render(*level.scene, W, H);
        submit += gl.renderer->stats().buildMilliseconds + gl.renderer->stats().submitMilliseconds;
        // Outside the timing: let the rasteriser catch up, so queued work does not pile up.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    Count(state, gl.renderer->stats(), static_cast<int>(gl.renderer->lastFrame().instances.size()));
    state.counters["snowmen"] = SnowmenDrawn(gl.renderer->lastFrame());
    state.counters["cpuMsPerFrame"] = submit / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Level0FrameBuildAndSubmit)
    ->Unit(benchmark::kMicrosecond)
    ->Args({2, 0})
    ->Args({5, 0})
    ->Args({5, 1});

void BM_Level0WholeFrameUnderTheOffscreenDriver(benchmark::State& state) {
    Gl gl;
    if (!gl.renderer) return state.SkipWithError(gl.error.c_str());
    Level0AtNight level(static_cast<int>(state.range(0)), state.range(1) != 0);
    // The driver compiles shader variants on first use: not part of a frame.
    for (int i = 0; i < 3; ++i) gl.renderer->render(*level.scene, W, H);
    glFinish();
    for (auto _ : state) {
        gl.renderer->render(*level.scene, W, H);
        glFinish();
    }
    Count(state, gl.renderer->stats(), static_cast<int>(gl.renderer->lastFrame().instances.size()));
}
BENCHMARK(BM_Level0WholeFrameUnderTheOffscreenDriver)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Args({2, 0})
    ->Args({5, 0})
    ->Args({5, 1});

}  // namespace
