// A small level built in code: flat ground with an obstacle and an island,
// the tree with its controller, Santa, spawn points and direction markers, and
// snowman and present templates. Fields can be changed before start().
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/shared/PresentScript.h"
#include "game/snowmen/SnowmanScript.h"
#include "tests/game/support/LevelBuilders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace level_test {

using namespace frost;
using namespace VELKT;

// Keeps Santa walking between two points, as a player who never stops would.
struct Pacer : Component {
    // The ends lie 40 units apart on the ground south of the tree.
    Vec3 a{-20, 0, -15}, b{20, 0, -15};
    bool towardsB = true;
    void update() override {
        auto* agent = object().getComponent<NavMeshAgent>();
        if (!agent) return;
        // Turns round when less than a unit is left or there is no path. The flag flips before it
        // is used, so the first walk goes to a although towardsB starts true.
        if (!agent->hasPath() || agent->remainingDistance() < 1.0f) {
            towardsB = !towardsB;
            agent->setDestination(towardsB ? b : a);
        }
    }
};

// SetUp leaves a level that is built but asleep. A test changes fields or adds objects under the
// holder, calls wake() once, then moves time on with frame(), frames() or runUntil().
class LevelFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::reset();
        Random::seed(1234);
        // The test's name is part of the folder's name, so tests with different names do not write
        // over each other's files.
        dataDir =
            std::filesystem::temp_directory_path() /
            ("snowball-level-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, so the test starts without records or
        // upgrades.
        std::filesystem::remove_all(dataDir);
        DataFolder::setOverride(dataDir);
        // These static members outlive a scene and would carry one test's results into the next.
        LevelManagementScript::saveData.reset();
        LevelManagementScript::upgradesData.reset();
        LevelManagementScript::_firstPlay = true;
        // Templates come first, because buildLevel hands references to them to the controller.
        buildTemplates();
        buildLevel();
    }

    void TearDown() override {
        // The scene goes while the data folder is still the test's own, so nothing it might write
        // on the way out lands in the real one.
        scene.reset();
        DataFolder::setOverride({});
        std::filesystem::remove_all(dataDir);
    }

    static Object& box(Scene& s, const char* name, Vec3 position, Vec3 size, int layer,
                       Object* parent = nullptr) {
        return level_builders::box(s, name, position, size, layer, parent);
    }

    // The templates live in a dormant scene of their own and serve as sources for instantiate, so
    // they take no part in the level being played.
    void buildTemplates() {
        Object& snowman = level_builders::snowmanTemplate(templates);
        snowman.getComponent<NavMeshAgent>()->angularSpeed = 360;
        snowmanTemplate = snowman;

        Object& present = templates.createObject("Present");
        auto& trigger = present.addComponent<BoxCollider>();
        trigger.setSize({0.5f, 0.4f, 0.5f});
        trigger.setTrigger(true);
        present.addComponent<PresentScript>().trigger = trigger;
        presentTemplate = present;
    }

    void buildLevel() {
        // A test may call this again for a fresh level. The holder, tree and santa pointers then
        // mean the new one, and fields set on the old controller are lost.
        scene = std::make_unique<Scene>("level");
        // Everything is built asleep under an inactive holder and woken at once.
        holder = &scene->createObject("holder");
        holder->setActive(false);
        // With boxes centred on their positions, the ground ends at x = 30 and the island begins
        // at 42, a gap that no walking path crosses.
        box(*scene, "Ground", {0, 0, 0}, {60, 1, 60}, 8, holder);
        box(*scene, "Island", {45, 0, 0}, {6, 1, 6}, 8, holder);
        box(*scene, "Wall", {0, 0, 10}, {8, 3, 1}, 0, holder);

        Object& santaObject = scene->createObject("Santa", holder);
        santaObject.setTag("Santa");
        santaObject.setLayer(2);
        santaObject.setPosition({0, 0, -6});
        auto& santaAgent = santaObject.addComponent<NavMeshAgent>();
        santaAgent.radius = 0.4f;
        santa = &santaObject.addComponent<SantaControlScript>();
        santa->navMeshAgent = santaAgent;

        Object& treeObject = scene->createObject("Tree", holder);
        treeObject.setTag("ChristmasTree");
        tree = &treeObject.addComponent<LevelManagementScript>();
        tree->santa = *santa;
        tree->snowmanTemplate = snowmanTemplate;
        tree->presentTemplates = {presentTemplate};
        tree->startPresentCount = 10;
        // Eight spawns stand on a circle of radius 22 around the tree, 45 degrees apart. Spawn 0
        // is at (0, 22) in x and z, spawn 2 at (22, 0).
        for (int i = 0; i < 8; ++i) {
            float a = static_cast<float>(i) * 45.0f * kDeg2Rad;
            Object& spawn = scene->createObject("Spawn", holder);
            spawn.setPosition({22.0f * std::sin(a), 0, 22.0f * std::cos(a)});
            tree->snowmanSpawns.emplace_back(spawn);
        }
        Object& north = scene->createObject("North", holder);
        north.setPosition({0, 0, 20});
        tree->snowmanCoordinationDirections = {Ref<Object>(north)};
    }

    // Wakes the level: every object becomes active together.
    void wake() {
        // Loops over a copy, since taking a child from its parent changes the list of children.
        for (Object* o : std::vector<Object*>(holder->children())) o->setParent(nullptr);
        // The holder is empty by now, so nothing of the level goes with it. A second wake()
        // without a new buildLevel() would follow a null pointer.
        scene->destroyImmediate(*holder);
        holder = nullptr;
    }

    void frame(float dt = 1.0f / 60.0f) { loop.frame(*scene, dt); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // Frames until `done` holds or the game clock passes `seconds` more.
    template <class Done>
    bool runUntil(Done done, double seconds) {
        // The limit is in game time, so slow motion makes it last for more frames. The condition
        // is tested after a frame, so at least one runs even if it already holds.
        double end = Time::time() + seconds;
        while (Time::time() < end) {
            frame();
            if (done()) return true;
        }
        return false;
    }

    std::filesystem::path dataDir;
    // Declared before the scene, so it is destroyed after it and the templates outlast the level
    // that refers to them.
    Scene templates{"templates", Scene::Mode::Dormant};
    std::unique_ptr<Scene> scene;
    Object* holder = nullptr;
    Ref<Object> snowmanTemplate, presentTemplate;
    // Plain pointers into the scene, valid only as long as their objects live there.
    LevelManagementScript* tree = nullptr;
    SantaControlScript* santa = nullptr;
    FrameLoop loop;
};

}  // namespace level_test
