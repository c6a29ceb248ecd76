// One frame of a running level whose controller drives the day, the weather,
// the festive lights and the frame-rate measurement: bare, and with a level's
// worth of environment behaviours and the game camera. No snowmen, no particles:
// what is left is the day-night, camera and environment code.
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/FogVolume.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ReflectionProbe.h"
#include "game/camera/GameCameraScript.h"
#include "game/environment/CandlesScript.h"
#include "game/environment/LanternLightScript.h"
#include "game/environment/ReflectionProbeManager.h"
#include "game/environment/XMASEmissionScript.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/shared/DeviceQueries.h"
#include "game/shared/PresentScript.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace frost;
using namespace VELKT;

namespace {

// The templates are declared before the scene and so outlive it, because the tree refers to a
// present stored there. The tree pointer is only borrowed from the scene and dies with it.
struct Level {
    Scene templates{"templates", Scene::Mode::Dormant};
    std::unique_ptr<Scene> scene;
    LevelManagementScript* tree = nullptr;
    FrameLoop loop;

    // Resets the process-wide state first, then builds the level asleep under an inactive holder,
    // releases it, runs one frame and starts the game. Both benchmarks thus begin from the same
    // seed, quality level and empty data folder, whichever runs first.
    explicit Level(bool withEnvironment) {
        Time::reset();
        Random::seed(7);
        QualitySettings::reset();
        QualitySettings::setLevel(4);
        LevelManagementScript::ResetGraphicsState();
        // A fixed answer in place of the real display's, so the frame-rate code behaves alike on
        // every machine.
        DeviceQueries::refreshRate = [] { return 60; };
        auto dir = std::filesystem::temp_directory_path() / "snowball-daynight-bench";
        std::filesystem::remove_all(dir);
        DataFolder::setOverride(dir);
        // Saved data is static and would carry over from the level of an earlier run. It is
        // dropped once the data folder points to the emptied directory.
        LevelManagementScript::saveData.reset();
        LevelManagementScript::upgradesData.reset();

        scene = std::make_unique<Scene>("bench");
        Object& holder = scene->createObject("holder");
        // Whatever is created under the inactive holder stays asleep, so references can be filled
        // in any order before a behaviour wakes and reads them.
        holder.setActive(false);
        Object& ground = scene->createObject("Ground", &holder);
        ground.setLayer(8);
        auto& box = ground.addComponent<BoxCollider>();
        box.setSize({20, 1, 20});
        // The box is 1 high and centred at -0.5, which puts its top face at height 0.
        box.setCenter({0, -0.5f, 0});
        // Made in the dormant scene, so the template itself takes no part in the running level.
        Object& present = templates.createObject("Present");
        auto& trigger = present.addComponent<BoxCollider>();
        trigger.setSize({0.5f, 0.4f, 0.5f});
        trigger.setTrigger(true);
        present.addComponent<PresentScript>().trigger = trigger;

        Object& treeObject = scene->createObject("Tree", &holder);
        tree = &treeObject.addComponent<LevelManagementScript>();
        tree->presentTemplates = {Ref<Object>(present)};
        tree->startPresentCount = 4;
        // Puts each light on an object of its own under the holder and returns a reference for the
        // tree's fields.
        auto light = [&](const char* name, Light::Type type) -> Light& {
            Light& l = scene->createObject(name, &holder).addComponent<Light>();
            l.type = type;
            return l;
        };
        tree->sunLight = light("Sun", Light::Type::Directional);
        tree->moonLight = light("Moon", Light::Type::Directional);
        tree->treeLight = light("TreeLight", Light::Type::Point);
        tree->sunColor =
            Gradient({{0.2f, Color(1, 0.6f, 0.3f)}, {0.5f, Color(1, 1, 0.95f)}}, {{0, 1}});
        tree->fogVolume = scene->createObject("Fog", &holder).addComponent<FogVolume>();
        tree->xmasColorOptions = {XMASColors(Color(1, 0, 0), Color(0, 1, 0))};
        tree->regularXmasBlinkingTypes = {XMASBlinkingType::PulsingSlow};

        // Without this part the tree's santa and gameCamera stay unset, and the level runs on the
        // tree, its lights and the fog alone.
        if (withEnvironment) {
            Object& santaObject = scene->createObject("Santa", &holder);
            santaObject.setLayer(2);
            santaObject.setPosition({0, 0, -4});
            auto& agent = santaObject.addComponent<NavMeshAgent>();
            auto& santa = santaObject.addComponent<SantaControlScript>();
            santa.navMeshAgent = agent;
            tree->santa = santa;
            Object& cameraObject = scene->createObject("GameCamera", &holder);
            auto& camera = cameraObject.addComponent<Camera>();
            auto& gameCamera = cameraObject.addComponent<GameCameraScript>();
            gameCamera.graphicsCamera = camera;
            gameCamera.santa = santa;
            gameCamera.mediumPostProcessVolume =
                scene->createObject("Medium", &cameraObject).addComponent<PostProcessVolume>();
            gameCamera.slowMotionPostProcessVolume =
                scene->createObject("SlowMotion", &cameraObject).addComponent<PostProcessVolume>();
            tree->gameCamera = gameCamera;
            // Two facing rows along x from -8 to 7, lanterns at z = 6 and candles at z = -6. That
            // adds 32 lights: a lantern's sits on a child object, a candle's on the object itself.
            for (int i = 0; i < 16; ++i) {
                Object& lantern = scene->createObject("Lantern", &holder);
                lantern.setPosition({float(i) - 8, 0, 6});
                auto& script = lantern.addComponent<LanternLightScript>();
                script.lanternLight = scene->createObject("Bulb", &lantern).addComponent<Light>();
                script.lanternMesh = lantern.addComponent<MeshRenderer>();
                Object& candles = scene->createObject("Candles", &holder);
                candles.setPosition({float(i) - 8, 0, -6});
                candles.addComponent<CandlesScript>().candlesLight = candles.addComponent<Light>();
            }
            for (int i = 0; i < 32; ++i) {
                Object& bauble = scene->createObject("Bauble", &holder);
                bauble.addComponent<XMASEmissionScript>().xmasMesh =
                    bauble.addComponent<MeshRenderer>();
            }
            for (int i = 0; i < 4; ++i) {
                Object& probe = scene->createObject("Probe", &holder);
                auto& manager = probe.addComponent<ReflectionProbeManager>();
                manager.probe = probe.addComponent<ReflectionProbe>();
                manager.important = true;
            }
        }
        // Walks a copy of the list, since taking a child from its parent changes the original. Off
        // the inactive holder the objects become active, with their references in place.
        for (Object* o : std::vector<Object*>(holder.children())) o->setParent(nullptr);
        // Destroyed only once it is empty, so that it takes none of the level with it.
        scene->destroyImmediate(holder);
        // One frame lets the behaviours wake and start before StartGame relies on them.
        loop.frame(*scene, 1.0f / 60.0f);
        tree->StartGame();
        tree->SetTimeOfDay(0.78f);  // dusk: both lights on, lanterns about to light
    }
    // The scene goes first, while the data folder and device answers it ran with still hold. The
    // global overrides are undone after that, so they don't reach the next benchmark.
    ~Level() {
        scene.reset();
        DeviceQueries::Reset();
        DataFolder::setOverride({});
    }
};

// The level is built outside the timed loop and carries on from frame to frame, so the day moves
// during the measurement: 3600 iterations are 60 s of frame time.
void BM_DayNightFrame(benchmark::State& state) {
    Level level(false);
    for (auto _ : state) level.loop.frame(*level.scene, 1.0f / 60.0f);
}
BENCHMARK(BM_DayNightFrame);

// The same loop with the environment added. Its time less that of BM_DayNightFrame is what Santa,
// the camera, lanterns, candles, baubles and probes cost together.
void BM_DayNightFrameWithEnvironmentAndCamera(benchmark::State& state) {
    Level level(true);
    for (auto _ : state) level.loop.frame(*level.scene, 1.0f / 60.0f);
}
BENCHMARK(BM_DayNightFrameWithEnvironmentAndCamera);

}  // namespace
