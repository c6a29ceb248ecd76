// Santa on flat ground, built in code: his capsule, agent, aim point,
// detection volume and six weapons, and the snowball, flare, bubble-area and
// snowman templates. With `withTree` the level controller stands at the
// origin on a small present pile and owns the navigation mesh; without it
// Santa has no mesh and his object can be placed by hand.
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DataFolder.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/BubbleAreaScript.h"
#include "game/santa/FlareScript.h"
#include "game/santa/MeltingAreaScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/santa/SantaSnowmanDetectorScript.h"
#include "game/santa/SnowballScript.h"
#include "game/santa/WeaponScript.h"
#include "game/shared/PresentScript.h"
#include "game/snowmen/SnowmanScript.h"
#include "tests/game/support/LevelBuilders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace santa_test {

using namespace frost;
using namespace VELKT;

// The default frame length. seconds() counts 60 frames to the second, so the two have to change
// together.
constexpr float kStep = 1.0f / 60.0f;

// Gives each test fresh templates, an empty data folder and a known clock and random seed. A test
// calls build(), adjusts fields while the objects are still asleep, then calls wake(), after which
// the frame helpers move time on. build() may be called again for another scene within the same
// test.
class SantaFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clock and random numbers start from the same point each time, so that timings and rolls
        // repeat from run to run.
        Time::reset();
        Random::seed(4242);
        // A folder named after the running test keeps its saves away from the player's and from
        // those of tests with other names. It is emptied first in case an earlier run stopped
        // before TearDown.
        dataDir = std::filesystem::temp_directory_path() /
                  ("snowball-santa-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        DataFolder::setOverride(dataDir);
        // These are static and outlive the scene, so progress and upgrades from one test would
        // otherwise show up in the next.
        LevelManagementScript::saveData.reset();
        LevelManagementScript::upgradesData.reset();
        LevelManagementScript::ModificationUpgrades.reset();
        LevelManagementScript::_firstPlay = true;
        SantaControlScript::swapWeaponOnPickup = true;
        buildTemplates();
    }

    void TearDown() override {
        // The scene goes first, while the data folder is still redirected, so anything written as
        // it closes lands in the temporary folder and not in the real one.
        scene.reset();
        SantaControlScript::swapWeaponOnPickup = true;
        LevelManagementScript::ModificationUpgrades.reset();
        DataFolder::setOverride({});
        std::filesystem::remove_all(dataDir);
    }

    // A box whose top face lies at the object's height.
    static Object& box(Scene& s, const char* name, Vec3 position, Vec3 size, int layer,
                       Object* parent = nullptr) {
        return level_builders::box(s, name, position, size, layer, parent);
    }

    // Returns the collider so the caller can wire it to a script; an object may carry several
    // spheres, as the flare does, and the script must get the right one.
    static SphereCollider& sphere(Object& o, float radius, bool trigger) {
        auto& c = o.addComponent<SphereCollider>();
        c.setRadius(radius);
        c.setTrigger(trigger);
        return c;
    }

    // The templates are set up in a scene that is never framed; Santa and the tests copy them into
    // the running one.
    void buildTemplates() {
        Object& snowman = level_builders::snowmanTemplate(templates);
        snowmanTemplate = snowman;

        Object& ball = templates.createObject("Snowball");
        ball.setLayer(SantaControlScript::SANTA_LAYER);
        sphere(ball, 0.12f, false);
        auto& body = ball.addComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setMass(0.2f);
        auto& script = ball.addComponent<SnowballScript>();
        script.ballBody = body;
        snowballTemplate = ball;

        Object& flare = templates.createObject("Flare");
        flare.setLayer(SantaControlScript::SANTA_LAYER);
        // Two spheres with different work: the trigger of radius 4 marks the melting range, and
        // the small solid one lets the flare land on the ground.
        auto& melt = sphere(flare, 4, true);
        sphere(flare, 0.1f, false);
        auto& flareBody = flare.addComponent<Rigidbody>();
        flareBody.setDrag(0.5f);
        auto& flareScript = flare.addComponent<FlareScript>();
        flareScript.trigger = melt;
        flareScript.flareBody = flareBody;
        flareTemplate = flare;

        Object& area = templates.createObject("BubbleArea");
        area.setLayer(SantaControlScript::SANTA_LAYER);
        // Santa keeps areas two of these radii apart, so a radius of 2 gives the squared distance
        // of 16 that the bubble test expects.
        auto& areaTrigger = sphere(area, 2, true);
        area.addComponent<BubbleAreaScript>().trigger = areaTrigger;
        bubbleAreaTemplate = area;

        Object& present = templates.createObject("Present");
        auto& trigger = present.addComponent<BoxCollider>();
        trigger.setSize({0.5f, 0.4f, 0.5f});
        trigger.setTrigger(true);
        present.addComponent<PresentScript>().trigger = trigger;
        presentTemplate = present;
    }

    // Builds the scene asleep; call wake() once fields are set.
    void build(bool withTree) {
        // Replaces any scene built before in the same test, which destroys its objects; pointers
        // and references taken from it must not be used afterwards.
        scene = std::make_unique<Scene>("santa");
        holder = &scene->createObject("holder");
        // Objects made under an inactive parent do not start, which leaves time to connect Santa,
        // his guns and the level before any of them runs.
        holder->setActive(false);
        box(*scene, "Ground", {0, 0, 0}, {60, 1, 60}, SantaControlScript::TERRAIN_LAYER, holder);

        Object& s = scene->createObject("Santa", holder);
        s.setTag("Santa");
        s.setLayer(SantaControlScript::SANTA_LAYER);
        s.setPosition({0, 0, -6});
        auto& capsule = s.addComponent<CapsuleCollider>();
        capsule.setRadius(0.4f);
        capsule.setHeight(1.8f);
        capsule.setCenter({0, 0.9f, 0});
        auto& agent = s.addComponent<NavMeshAgent>();
        // Same radius as the capsule, so the path keeps the clearance his body needs.
        agent.radius = 0.4f;
        agent.angularSpeed = 235;
        santa = &s.addComponent<SantaControlScript>();
        santa->navMeshAgent = agent;
        santa->snowballTemplate = snowballTemplate;
        santa->flareTemplate = flareTemplate;
        santa->bubbleAreaTemplate = bubbleAreaTemplate;
        Object& aim = scene->createObject("Aim", &s);
        aim.setLocalPosition({0, 1.2f, 0});
        santa->aimPosition = aim;
        // As in the game's template: a carried present settles 0.5 units above this point.
        Object& backpack = scene->createObject("Backpack", &s);
        backpack.setLocalPosition({0, 1.2f, -0.3f});
        backpack.setLocalRotation(euler(-90, 0, 0));
        backpack.setLocalScale(Vec3(0.02f));
        santa->presentBackpack = backpack;
        Object& lantern = scene->createObject("Lantern", &s);
        lantern.setLayer(SantaControlScript::SENSOR_LAYER);
        lantern.setLocalPosition({0, 1.0f, 0.3f});
        auto& lanternArea = lantern.addComponent<MeltingAreaScript>();
        // The trigger has the same radius as the range, as in the fires of the projectile tests.
        lanternArea.trigger = sphere(lantern, 3, true);
        lanternArea.range = 3;
        santa->lantern = lantern;
        santa->lanternMelting = lanternArea;
        Object& detection = scene->createObject("Detection", &s);
        auto& detector = detection.addComponent<SantaSnowmanDetectorScript>();
        detector.santa = *santa;
        detector.radius = 12;
        Object& weapons = scene->createObject("Weapons", &s);
        weapons.setLocalPosition({0.3f, 1.2f, 0.2f});
        // One gun for each weapon type, added in the order of the enum. The first alone starts
        // active, so a single weapon is out at the beginning.
        for (int i = 0; i < WEAPON_TYPE_COUNT; ++i) {
            Object& w = scene->createObject(WeaponTypeName(static_cast<WeaponType>(i)), &weapons);
            auto& gun = w.addComponent<WeaponScript>();
            gun.type = static_cast<WeaponType>(i);
            // The slow-motion pickup test works from this value: three quarters of it is 0.375 s.
            gun.shotInterval = 0.5f;
            gun.range = 12;
            Object& barrel = scene->createObject("Barrel", &w);
            barrel.setLocalPosition({0, 0, 0.5f});
            gun.barrel = barrel;
            santa->guns.emplace_back(gun);
            if (i != 0) w.setActive(false);
        }

        // Without this block tree is not set up for the new scene, and Santa runs with no level:
        // tests use that to place him by hand and to see outcomes that need a level do nothing.
        if (withTree) {
            Object& t = scene->createObject("Tree", holder);
            t.setTag("ChristmasTree");
            tree = &t.addComponent<LevelManagementScript>();
            tree->santa = *santa;
            tree->snowmanTemplate = snowmanTemplate;
            tree->presentTemplates = {presentTemplate};
            tree->startPresentCount = 4;
        }
    }

    void wake() {
        // Walks a copy of the list, because setParent takes the child out of the one being read.
        // Off the inactive holder, the objects become active.
        for (Object* o : std::vector<Object*>(holder->children())) o->setParent(nullptr);
        // Must come after the children have moved out, as destroying the holder would take them
        // along.
        scene->destroyImmediate(*holder);
        holder = nullptr;
        // The first frame runs the start of the woken scripts, so tests find Santa and his guns
        // ready.
        frame();
    }

    void frame(float dt = kStep) { loop.frame(*scene, dt); }
    void frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // The added half rounds to the nearest frame, so 0.7 s is 42 frames even if the product falls
    // a hair short of it.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // A snowman standing where it is put; it only walks (and reports its
    // defeat) when handed the level controller.
    SnowmanScript& snowman(Vec3 at, int health = 3, bool withLevel = false) {
        Object& o = scene->instantiate(*snowmanTemplate, at, Quat(1, 0, 0, 0));
        auto* s = o.getComponent<SnowmanScript>();
        // Set right after the copy is made and before its next frame, so the snowman starts with
        // this health.
        s->baseHealth = health;
        // Needs build(true); otherwise there is no level of this scene to hand over.
        if (withLevel) s->christmasTree = tree;
        return *s;
    }

    template <class T>
    size_t count() const {
        return scene->findComponents<T>().size();
    }

    // Dereferences without a check, which holds because build() makes a gun of each type.
    WeaponScript& gun(WeaponType type) { return *santa->Gun(type); }

    std::filesystem::path dataDir;
    // Declared before the scene, so the templates are destroyed after the objects copied from
    // them.
    Scene templates{"templates", Scene::Mode::Dormant};
    std::unique_ptr<Scene> scene;
    // Plain pointers into the current scene, which owns the objects. holder is null once wake()
    // has run, so wake() may be called once per build().
    Object* holder = nullptr;
    Ref<Object> snowmanTemplate, snowballTemplate, flareTemplate, bubbleAreaTemplate,
        presentTemplate;
    SantaControlScript* santa = nullptr;
    LevelManagementScript* tree = nullptr;
    FrameLoop loop;
};

}  // namespace santa_test
