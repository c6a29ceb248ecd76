// The small code-built level of the level tests, with helpers that put a dog,
// a wolf or a bear into it and wait for the wave director's snowmen.
#pragma once

#include "engine/animation/Animator.h"
#include "game/animals/BearCircleMovementScript.h"
#include "game/animals/DogScript.h"
#include "game/animals/WolfScript.h"
#include "tests/game/level/LevelFixture.h"

namespace animals_test {

using namespace frost;
using namespace VELKT;
using namespace VELKT::Animals;

class AnimalFixture : public level_test::LevelFixture {
  protected:
    Object& animalObject(const char* name, Vec3 at) {
        Object& o = scene->createObject(name, holder);
        o.setPosition(at);
        o.addComponent<Animator>();
        return o;
    }
    // An animal that walks the navmesh: its agent of `radius` and its script.
    template <class Script>
    Script& walkingAnimal(const char* name, Vec3 at, float radius) {
        Object& o = animalObject(name, at);
        auto& agent = o.addComponent<NavMeshAgent>();
        agent.radius = radius;
        auto& script = o.addComponent<Script>();
        script.navMeshAgent = agent;
        script.animator = *o.getComponent<Animator>();
        return script;
    }
    DogScript& addDog(Vec3 at) { return walkingAnimal<DogScript>("Dog", at, 0.35f); }
    WolfScript& addWolf(Vec3 at) {
        WolfScript& wolf = walkingAnimal<WolfScript>("Wolf", at, 0.45f);
        Object& point = scene->createObject("WolfPoint", holder);
        point.setPosition(at);
        wolf.navPoints = {Ref<Object>(point)};
        return wolf;
    }
    BearCircleMovementScript& addBear(Vec3 centre, float radius) {
        Object& o = animalObject("Bear", centre);
        auto& bear = o.addComponent<BearCircleMovementScript>();
        bear.walkCenter = centre;
        bear.walkCenterDistance = radius;
        bear.animator = *o.getComponent<Animator>();
        return bear;
    }
    // Animals upgraded to the top level (all three factors 0.6).
    static void upgradeAnimals() {
        UpgradesData u;
        for (int i = 0; i < 6; ++i) u.IncreaseUpgrade(10);
        LevelManagementScript::upgradesData = u;
    }
    void start() {
        wake();
        frame();
        ASSERT_TRUE(tree->StartGame());
    }
    // Waits until the wave director has spawned at least n snowmen that have grown in.
    bool waitForSnowmen(int n, double seconds = 30) {
        return runUntil(
            [&] {
                int grown = 0;
                for (auto& s : tree->Snowmans()) grown += s && s->HasSpawned();
                return grown >= n;
            },
            seconds);
    }
};

}  // namespace animals_test
