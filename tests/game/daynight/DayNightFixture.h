// A small level for the day, weather, graphics, camera and environment tests:
// flat ground, the tree with its controller, sun and moon, the tree's light,
// the volumetric fog and the snowfall, all asleep until wake(). Every test
// starts from a new process's state: clocks, seed, graphics switches, quality
// and a 60 Hz display.
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleForceField.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/render/FogVolume.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "game/level/LevelManagementScript.h"
#include "game/shared/CommandLineGraphics.h"
#include "game/shared/DeviceQueries.h"
#include "game/shared/PresentScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace daynight_test {

using namespace frost;
using namespace VELKT;

// SetUp builds a level, the test changes fields while it sleeps, then wake() starts it and frame()
// or runSeconds() moves it on. A test may call build() again for a fresh level; the global state
// set in SetUp is kept then, and only the scene is new.
class DayNightFixture : public ::testing::Test {
  protected:
    // The globals are reset before build(), so that objects are created under known settings and
    // nothing is carried over from the test before.
    void SetUp() override {
        Time::reset();
        Random::seed(4242);
        QualitySettings::reset();
        LevelManagementScript::ResetGraphicsState();
        LevelManagementScript::_firstPlay = true;
        LevelManagementScript::saveData.reset();
        LevelManagementScript::upgradesData.reset();
        DeviceQueries::Reset();
        // Reads the member at each call, so a test can change refreshRate at any time. The
        // function holds this fixture's address, so TearDown has to reset it before the fixture is
        // gone.
        DeviceQueries::refreshRate = [this] { return refreshRate; };
        VELKT::CommandLineGraphics::given = {};
        Device::setScreenSize({1280, 720});
        // The test's name is part of the path, which keeps the saved data of different tests
        // apart.
        dataDir = std::filesystem::temp_directory_path() /
                  ("snowball-daynight-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Removes what an aborted earlier run may have left, since TearDown did not get to it
        // then.
        std::filesystem::remove_all(dataDir);
        DataFolder::setOverride(dataDir);
        build();
    }

    void TearDown() override {
        // The scene goes first, while the settings and the data folder its objects work with are
        // still in place.
        scene.reset();
        DeviceQueries::Reset();
        VELKT::CommandLineGraphics::given = {};
        Device::setScreenSize({});
        Time::reset();
        QualitySettings::reset();
        DataFolder::setOverride({});
        std::filesystem::remove_all(dataDir);
    }

    // Replaces the scene and points every raw pointer below at the new one. References a test took
    // from the old scene are invalid afterwards.
    void build() {
        scene = std::make_unique<Scene>("daynight");
        holder = &scene->createObject("holder");
        // Inactive before it gets any children, so components added below it do not start one by
        // one while the level is half built.
        holder->setActive(false);
        Object& ground = scene->createObject("Ground", holder);
        ground.setLayer(8);
        auto& box = ground.addComponent<BoxCollider>();
        box.setSize({20, 1, 20});
        // The box is 1 high and centred at -0.5, so its upper face lies at y = 0.
        box.setCenter({0, -0.5f, 0});

        Object& sunObject = scene->createObject("Sun", holder);
        sunObject.setEulerAngles({90, 0, 0});  // straight down at noon
        sun = &sunObject.addComponent<Light>();
        sun->type = Light::Type::Directional;
        Object& moonObject = scene->createObject("Moon", holder);
        moonObject.setEulerAngles({90, 0, 0});
        moon = &moonObject.addComponent<Light>();
        moon->type = Light::Type::Directional;
        treeLightObject = &scene->createObject("TreeLight", holder);
        Light& bulbs = treeLightObject->addComponent<Light>();

        Object& fogObject = scene->createObject("Fog", holder);
        fog = &fogObject.addComponent<FogVolume>();
        Object& snowObject = scene->createObject("Snowfall", holder);
        snow = &snowObject.addComponent<ParticleSystem>();
        snowField = &snowObject.addComponent<ParticleForceField>();

        Object& treeObject = scene->createObject("Tree", holder);
        treeObject.setTag("ChristmasTree");
        tree = &treeObject.addComponent<LevelManagementScript>();
        // A few presents, so that a started game goes on.
        tree->startPresentCount = 2;
        // The template lives in a separate dormant scene and so does not take part in the level's
        // frames. Each build() adds another one there.
        Object& present = templates.createObject("Present");
        auto& trigger = present.addComponent<BoxCollider>();
        trigger.setSize({0.5f, 0.4f, 0.5f});
        trigger.setTrigger(true);
        present.addComponent<PresentScript>().trigger = trigger;
        tree->presentTemplates = {Ref<Object>(present)};
        // The controller's links are set by hand here, and have to be complete before wake().
        tree->sunLight = *sun;
        tree->moonLight = *moon;
        tree->treeLight = bulbs;
        tree->fogVolume = *fog;
        tree->snowfallParticles = *snow;
        tree->snowfallForceField = *snowField;
        // Colour pairs whose channels tell the two colours apart.
        tree->xmasColorOptions = {XMASColors(Color(1, 0, 0, 1), Color(0, 1, 0, 1))};
        // A single entry makes the choice of a regular mode predictable: it can only be
        // BlinkingSlow.
        tree->regularXmasBlinkingTypes = {XMASBlinkingType::BlinkingSlow};
    }

    // Every object becomes active together, as a loaded scene does.
    void wake() {
        // Iterates over a copy, because setting the parent to null takes the object out of the
        // very list being walked.
        for (Object* o : std::vector<Object*>(holder->children())) o->setParent(nullptr);
        scene->destroyImmediate(*holder);
        // A second wake() without a new build() would go through this null pointer.
        holder = nullptr;
    }

    void frame(float dt = 1.0f / 60.0f) { loop.frame(*scene, dt); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // Real seconds of frames at a steady rate.
    void runSeconds(double seconds, float dt = 1.0f / 60.0f) {
        // Measured on the unscaled clock, so slow motion does not stretch the run. Whole frames
        // are run, so it may end up to one frame late; 6 seconds are about 360 frames.
        double end = Time::unscaledTime() + seconds;
        while (Time::unscaledTime() < end) frame(dt);
    }

    int refreshRate = 60;
    std::filesystem::path dataDir;
    // Declared before the scene and therefore destroyed after it, so the tree's references to
    // templates do not outlive them. It also survives a repeated build().
    Scene templates{"templates", Scene::Mode::Dormant};
    std::unique_ptr<Scene> scene;
    // Set only between build() and wake(); tests that add objects of their own to the sleeping
    // level put them under it.
    Object* holder = nullptr;
    Object* treeLightObject = nullptr;
    LevelManagementScript* tree = nullptr;
    Light* sun = nullptr;
    Light* moon = nullptr;
    FogVolume* fog = nullptr;
    ParticleSystem* snow = nullptr;
    ParticleForceField* snowField = nullptr;
    FrameLoop loop;
};

}  // namespace daynight_test
