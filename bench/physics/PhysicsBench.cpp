// Step cost of a level-like scene (terrain, 30 kinematic capsules moving every
// step, 100 small dynamic spheres) and the cost of 30-unit ray casts against a
// small level. Goals: a step under 0.3 ms, a ray cast under 2 us.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace frost;

namespace {

// Times physics steps and ray casts on a generated level. Each benchmark builds its own Level:
// terrain first, since everything else asks it for the ground height, then props, walkers and
// balls as needed. A step benchmark moves the walkers, steps the world and brings back lost balls,
// in that order, first as an untimed warm-up and then in the timed loop. The ray benchmarks
// prepare their rays beforehand, so that only the casts are timed.
constexpr float kDt = 1.0f / 60.0f;

struct Level {
    Scene scene{"bench"};
    // Refers to a system owned by the scene, so scene must stay declared before it.
    PhysicsWorld& world = scene.system<PhysicsWorld>();
    TerrainCollider* terrain = nullptr;
    std::vector<Object*> walkers;
    std::vector<Object*> balls;
    // One seeded stream serves all placement, so the order of the add calls decides where things
    // land. Adding or moving a draw shifts everything drawn after it.
    std::mt19937 rng{1234};

    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }

    // 64 x 64 units, one sample per unit, gently rolling.
    void addTerrain() {
        // 65 samples span 64 units, one more than the number of gaps. They are stored row by row
        // along x.
        const int res = 65;
        std::vector<float> h(size_t(res) * res);
        for (int z = 0; z < res; ++z)
            for (int x = 0; x < res; ++x)
                h[size_t(z) * res + x] =
                    0.6f * std::sin(float(x) * 0.21f) * std::cos(float(z) * 0.17f);
        Object& o = scene.createObject("Terrain");
        o.setLayer(Layers::Terrain);
        // Centres the terrain on the origin. groundAt() adds the same 32 back to turn world into
        // terrain coordinates, so the two must change together.
        o.setPosition(Vec3(-32, 0, -32));
        terrain = &o.addComponent<TerrainCollider>();
        terrain->setHeights(res, res, Vec2(64), std::move(h));
    }
    // Needs addTerrain() to have run, as terrain is null until then.
    float groundAt(float x, float z) const { return terrain->heightAt(x + 32, z + 32); }

    void addWalkers(int n) {
        for (int i = 0; i < n; ++i) {
            Object& o = scene.createObject("Snowman");
            o.setTag("Snowman");
            auto& c = o.addComponent<CapsuleCollider>();
            c.setRadius(0.4f);
            c.setHeight(1.8f);
            // Half the height of 1.8, so the capsule's foot is at the object's origin and a walker
            // placed at ground height stands on the ground.
            c.setCenter(Vec3(0, 0.9f, 0));
            walkers.push_back(&o);
        }
        moveWalkers(0);
    }
    // Agents circling the tree at walking speed, on the ground.
    void moveWalkers(uint64_t stepIndex) {
        float t = float(stepIndex) * kDt;
        for (size_t i = 0; i < walkers.size(); ++i) {
            // Ten circles with radii from 6 to 24, all inside the terrain's half width of 32.
            float r = 6.0f + float(i % 10) * 2.0f;
            // Dividing by r gives each circle the same speed of 1.5 units per second: 0.25 rad/s
            // at radius 6, 0.0625 at 24. The 0.7 offset separates walkers that share a circle;
            // numbers 0, 10 and 20 start at 0, 7 and 14 rad.
            float a = float(i) * 0.7f + t * 1.5f / r;
            float x = std::cos(a) * r, z = std::sin(a) * r;
            // The pose depends only on the step index, not on the previous pose, so it cannot
            // drift. Turning by -a points the z axis along the circle, in the walking direction.
            walkers[i]->setPositionAndRotation(Vec3(x, groundAt(x, z), z),
                                               angleAxis(-a * kRad2Deg, kUp));
        }
    }

    void addBalls(int n) {
        for (int i = 0; i < n; ++i) {
            Object& o = scene.createObject("Ball");
            o.addComponent<SphereCollider>().setRadius(0.1f);
            auto& rb = o.addComponent<Rigidbody>();
            rb.setMass(0.2f);
            balls.push_back(&o);
        }
        launchBalls();
    }
    // Snowball-like: thrown from about head height in random directions.
    void launchBalls() {
        for (Object* o : balls) launch(*o);
    }
    void launch(Object& ball) {
        {
            Object* o = &ball;
            float x = uniform(-25, 25), z = uniform(-25, 25);
            o->setPosition(Vec3(x, groundAt(x, z) + uniform(1.0f, 4.0f), z));
            auto* rb = o->getComponent<Rigidbody>();
            // The throw below is added to the current velocity, so a relaunched ball must first
            // lose the speed it had.
            rb->setVelocity(Vec3(0));
            // Drawn into named variables because C++ leaves the evaluation order of function
            // arguments open; this way the random sequence is the same with each compiler.
            float vz = uniform(-8, 8), vy = uniform(0, 4), vx = uniform(-8, 8);
            rb->addVelocityChange(Vec3(vx, vy, vz));
        }
    }
    // Balls that rolled off the level come back.
    void relaunchLost() {
        // The terrain never goes below -0.6, so a ball under -5 has left its edge and is falling
        // for good.
        for (Object* o : balls)
            if (o->position().y < -5.0f) launch(*o);
    }

    // Houses, fences, a tree and a few trigger volumes.
    void addProps() {
        for (int i = 0; i < 20; ++i) {
            Object& o = scene.createObject("House");
            float x = uniform(-28, 28), z = uniform(-28, 28);
            // Half the box height of 3, so the house's base is level with the ground at its
            // centre.
            o.setPosition(Vec3(x, groundAt(x, z) + 1.5f, z));
            o.setRotation(angleAxis(uniform(0, 360), kUp));
            float depth = uniform(2, 5), width = uniform(2, 5);
            o.addComponent<BoxCollider>().setSize(Vec3(width, 3, depth));
        }
        Object& tree = scene.createObject("Tree");
        tree.setTag("ChristmasTree");
        tree.addComponent<CapsuleCollider>().setRadius(1.2f);
        for (int i = 0; i < 6; ++i) {
            Object& o = scene.createObject("Fire");
            float x = uniform(-20, 20), z = uniform(-20, 20);
            o.setPosition(Vec3(x, groundAt(x, z), z));
            auto& s = o.addComponent<SphereCollider>();
            s.setRadius(4.0f);
            s.setTrigger(true);
        }
    }
};

// Read once after the timed loop, so the counters describe the world after the last step and are
// not averages.
void reportSteps(benchmark::State& state, Level& level) {
    auto s = level.world.stats();
    state.counters["dynamic"] = s.dynamicBodies;
    state.counters["sleeping"] = s.sleepingBodies;
    state.counters["kinematic"] = s.kinematicBodies;
    state.counters["manifolds"] = s.manifolds;
}

// Balls relaunched every second: always in flight, landing, rolling.
void BM_StepLevel_ActiveBalls(benchmark::State& state) {
    Time::reset();
    log::setMinimumLevel(LogLevel::Warning);
    Level level;
    level.addTerrain();
    level.addWalkers(30);
    level.addBalls(100);
    // Counts on from the warm-up into the timed loop, so the walkers carry on without a jump.
    uint64_t n = 0;
    for (int i = 0; i < 120; ++i) {
        level.moveWalkers(++n);
        level.world.step(kDt);
        level.relaunchLost();
    }
    for (auto _ : state) {
        // After 120 warm-up steps this is true on the first timed pass, then again at 180, 240 and
        // so on. The cost of the relaunch is part of the timing, spread over 60 steps.
        if (n % 60 == 0) level.launchBalls();
        level.moveWalkers(++n);
        level.world.step(kDt);
        level.relaunchLost();
    }
    reportSteps(state, level);
}
BENCHMARK(BM_StepLevel_ActiveBalls)->Unit(benchmark::kMicrosecond);

// Balls at rest on the ground (asleep after a few seconds).
void BM_StepLevel_RestingBalls(benchmark::State& state) {
    Time::reset();
    Level level;
    level.addTerrain();
    level.addWalkers(30);
    level.addBalls(100);
    uint64_t n = 0;
    // 900 steps are 15 s of simulated time, which lets the balls settle before timing. The
    // sleeping counter shows how many did.
    for (int i = 0; i < 900; ++i) {
        level.moveWalkers(++n);
        level.world.step(kDt);
        level.relaunchLost();
    }
    for (auto _ : state) {
        level.moveWalkers(++n);
        level.world.step(kDt);
        level.relaunchLost();
    }
    reportSteps(state, level);
}
BENCHMARK(BM_StepLevel_RestingBalls)->Unit(benchmark::kMicrosecond);

// The full level: also houses, the tree and six trigger areas the walkers pass.
void BM_StepLevel_WithPropsAndTriggers(benchmark::State& state) {
    Time::reset();
    Level level;
    level.addTerrain();
    // Props come before the balls and use up random numbers, so the balls start elsewhere than in
    // the benchmarks without props.
    level.addProps();
    level.addWalkers(30);
    level.addBalls(100);
    uint64_t n = 0;
    for (int i = 0; i < 120; ++i) {
        level.moveWalkers(++n);
        level.world.step(kDt);
        level.relaunchLost();
    }
    for (auto _ : state) {
        if (n % 60 == 0) level.launchBalls();
        level.moveWalkers(++n);
        level.world.step(kDt);
        level.relaunchLost();
    }
    reportSteps(state, level);
}
BENCHMARK(BM_StepLevel_WithPropsAndTriggers)->Unit(benchmark::kMicrosecond);

// 10 000 ray casts of 30 units (mask 257, ignoring triggers) per iteration.
void BM_RayCasts30(benchmark::State& state) {
    Time::reset();
    Level level;
    level.addTerrain();
    level.addProps();
    level.addWalkers(30);
    // Steps once with the walkers at their starting pose and once after moving them, so the rays
    // meet a world that has already been stepped with moving bodies.
    level.world.step(kDt);
    level.moveWalkers(1);
    level.world.step(kDt);
    struct Ray {
        Vec3 origin, direction;
    };
    std::vector<Ray> rays(10000);
    for (auto& r : rays) {
        float x = level.uniform(-25, 25), z = level.uniform(-25, 25);
        r.origin = Vec3(x, level.groundAt(x, z) + level.uniform(0.5f, 3.0f), z);
        // Mostly level with the ground, some down, as line of sight and picking do.
        float dz = level.uniform(-1, 1), dy = level.uniform(-0.4f, 0.1f), dx = level.uniform(-1, 1);
        // Unit length keeps the 30 passed to raycast a true distance in units.
        r.direction = normalized(Vec3(dx, dy, dz));
    }
    int hits = 0;
    for (auto _ : state) {
        for (auto& r : rays)
            hits +=
                level.world.raycast(r.origin, r.direction, 30.0f, Layers::SolidMask).has_value();
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(rays.size()));
    // Rays cast divided by time, then inverted, gives time per ray: 20 ms for the 10000 rays shows
    // as 2 us.
    state.counters["per_ray"] =
        benchmark::Counter(double(state.iterations()) * double(rays.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit_ratio"] = double(hits) / (double(state.iterations()) * double(rays.size()));
}
BENCHMARK(BM_RayCasts30)->Unit(benchmark::kMillisecond);

// Straight down, the ground probe of Santa and the animals.
void BM_RayCastsDown(benchmark::State& state) {
    Time::reset();
    Level level;
    level.addTerrain();
    level.addProps();
    level.addWalkers(30);
    level.world.step(kDt);
    std::vector<Vec3> origins(10000);
    for (auto& o : origins) {
        float x = level.uniform(-25, 25), z = level.uniform(-25, 25);
        // Starting 1 unit above the ground with a reach of 2, a ray extends 1 unit below it, so
        // the terrain is within range at each point.
        o = Vec3(x, level.groundAt(x, z) + 1.0f, z);
    }
    int hits = 0;
    for (auto _ : state)
        for (auto& o : origins)
            hits += level.world.raycast(o, Vec3(0, -1, 0), 2.0f, Layers::SolidMask).has_value();
    // Keeps the sum in use, so the compiler cannot drop the casts as dead work.
    benchmark::DoNotOptimize(hits);
    state.counters["per_ray"] =
        benchmark::Counter(double(state.iterations()) * double(origins.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RayCastsDown)->Unit(benchmark::kMillisecond);

}  // namespace
