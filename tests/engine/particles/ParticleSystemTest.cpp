/*
 * Checks particle systems by running a real scene frame by frame and reading back the live
 * particles. The fixture makes systems with a fixed seed and a long lifetime, so counts and random
 * draws repeat from run to run; a test then sets the modules it needs, emits by hand or by rate,
 * and advances the frame loop. Global time is reset around each test because one of them pauses
 * the game. The tests cover emission, lifetime, colour, random streams, shapes, simulation space
 * and forces, and finally loading from JSON.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace frost;

namespace {

// Expected values in the tests are counted in these steps: 60 frames make one second.
constexpr float kDt = 1.0f / 60.0f;

// Holds one scene and the loop that drives it. Systems made in the same test share the scene and
// advance together, so a test that needs one alone destroys the previous one first.
class Particles : public ::testing::Test {
  protected:
    void SetUp() override { Time::reset(); }
    void TearDown() override { Time::reset(); }

    // A seeded system that keeps its particles for the whole test.
    ParticleSystem& make(const char* name = "fx", bool playOnAwake = true) {
        Object& o = scene.createObject(name);
        // The component is added while the object is inactive, so the seed, lifetime and
        // playOnAwake are in place before activation can start it. Activated first, it could begin
        // with default settings.
        o.setActive(false);
        auto& ps = o.addComponent<ParticleSystem>();
        ps.autoRandomSeed = false;
        ps.randomSeed = 7;
        ps.main.startLifetime = 100.0f;
        ps.main.playOnAwake = playOnAwake;
        o.setActive(true);
        return ps;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) loop.frame(scene, kDt);
    }

    Scene scene{"test"};
    FrameLoop loop;
};

}  // namespace

TEST_F(Particles, RateOverTimeEmitsRateTimesSeconds) {
    struct Case {
        float rate;
        int frames;
    };
    // The expected counts are 20, 30, 68.25 and about 0.82. The fractional ones show that a
    // partial particle is neither rounded up nor emitted early.
    for (Case c : {Case{10, 120}, Case{30, 60}, Case{45.5f, 90}, Case{7, 7}}) {
        ParticleSystem& ps = make();
        ps.emission.rateOverTime = c.rate;
        frames(c.frames);
        float expected = c.rate * static_cast<float>(c.frames) * kDt;
        // Whole particles only; the fraction waits for the next frame.
        EXPECT_LE(ps.particleCount(), static_cast<int>(std::floor(expected + 1e-3f))) << c.rate;
        // Summing fractions of a particle over many frames can fall just short of a whole one, so
        // one fewer is accepted. The upper bound needs only a small slack, for a product such as
        // 19.9999 that should be 20.
        EXPECT_GE(ps.particleCount(), static_cast<int>(std::floor(expected)) - 1) << c.rate;
        // Removed at once, so that the next case starts without this system in the scene.
        scene.destroyImmediate(ps.object());
    }
}

TEST_F(Particles, NonLoopingSystemEmitsForItsDurationThenStopsWhenEmpty) {
    ParticleSystem& ps = make();
    ps.main.looping = false;
    ps.main.duration = 1.0f;
    ps.main.startLifetime = 0.5f;
    ps.emission.rateOverTime = 20.0f;
    // 65 frames are about 1.08 s, just past the 1 s duration. Emission has ended, but particles
    // born in the last half second still live, so the system counts as playing though no longer
    // emitting.
    frames(60 + 5);
    EXPECT_FALSE(ps.isEmitting());
    int emitted = ps.particleCount();
    EXPECT_GT(emitted, 0);
    EXPECT_TRUE(ps.isPlaying());
    // This brings the total to 95 frames, about 1.58 s, beyond the latest possible death at 1 +
    // 0.5 s.
    frames(30);  // the last ones die out
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(Particles, EmitAddsUpToMaxParticlesPlayingOrNot) {
    ParticleSystem& ps = make("fx", false);
    ps.main.maxParticles = 10;
    ps.emission.rateOverTime = 0.0f;
    EXPECT_FALSE(ps.isPlaying());
    ps.emit(4);
    EXPECT_EQ(ps.particleCount(), 4);
    // 4 + 10 would be 14, so the request is cut to the six places left rather than refused.
    ps.emit(10);
    EXPECT_EQ(ps.particleCount(), 10);

    // The rate respects the cap too.
    ps.play();
    ps.emission.rateOverTime = 1000.0f;
    // Uncapped, 1000 per second over 10 frames would add about 166 particles. The long lifetime
    // means none dies to make room.
    frames(10);
    EXPECT_EQ(ps.particleCount(), 10);

    // Stopping keeps the live ones; stop-and-clear drops them.
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 10);
    ps.stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, EveryParticleLivesExactlyItsDrawnLifetime) {
    ParticleSystem& ps = make("fx", false);
    ps.main.startLifetime = MinMaxFloat::between(0.5f, 1.5f);
    ps.emit(50);
    for (const Particle& p : ps.particles()) {
        EXPECT_GE(p.startLifetime, 0.5f);
        EXPECT_LE(p.startLifetime, 1.5f);
    }
    int previous = ps.particleCount();
    // 95 frames are about 1.58 s, longer than the largest lifetime of 1.5 s, so the list must be
    // empty at the end.
    for (int frame = 1; frame <= 95; ++frame) {
        frames(1);
        float elapsed = frame * kDt;
        for (const Particle& p : ps.particles()) {
            // A particle still listed must have drawn a lifetime longer than the time gone by; one
            // that outlived its draw would fail here. The tolerance absorbs rounding from adding
            // up the steps.
            EXPECT_GT(p.startLifetime, elapsed - 1e-4f);
            EXPECT_NEAR(p.remainingLifetime, p.startLifetime - elapsed, 1e-4f);
        }
        // Nothing emits after the first burst, so the count may only hold or fall.
        EXPECT_LE(ps.particleCount(), previous);
        previous = ps.particleCount();
    }
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, RandomBetweenTwoColoursStaysOnTheLineBetweenThem) {
    ParticleSystem& ps = make("fx", false);
    const Color a(1.0f, 0.0f, 0.2f, 1.0f), b(0.0f, 0.5f, 1.0f, 0.5f);
    ps.main.startColor = MinMaxColor::between(a, b);
    ps.emit(300);
    float lowest = 1, highest = 0;
    for (const Particle& p : ps.particles()) {
        // Red recovers the blend factor, and the other channels must agree with it. Red 0.25 gives
        // t = 0.75, which calls for green 0.375, blue 0.8 and alpha 0.625. A separate draw per
        // channel would leave the line.
        float t = (p.color.r - a.r) / (b.r - a.r);
        ASSERT_GE(t, 0.0f);
        ASSERT_LE(t, 1.0f);
        EXPECT_NEAR(p.color.g, a.g + (b.g - a.g) * t, 1e-5f);
        EXPECT_NEAR(p.color.b, a.b + (b.b - a.b) * t, 1e-5f);
        EXPECT_NEAR(p.color.a, a.a + (b.a - a.a) * t, 1e-5f);
        lowest = std::min(lowest, t);
        highest = std::max(highest, t);
    }
    // With 300 draws both ends of the range should be approached. This catches a blend that stays
    // on the line but clusters in the middle, and the fixed seed keeps the result repeatable.
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.95f);
}

TEST_F(Particles, UnscaledSystemRunsWhileTheGameIsPausedAndScaledWaits) {
    ParticleSystem& scaled = make("scaled");
    ParticleSystem& unscaled = make("unscaled");
    unscaled.main.useUnscaledTime = true;
    for (ParticleSystem* ps : {&scaled, &unscaled}) {
        ps->emission.rateOverTime = 20.0f;
        ps->main.startLifetime = 10.0f;
        ps->emit(1);
    }
    // From here the loop still passes real frame time while scaled time stands still, which is the
    // only difference between the two systems.
    Time::setTimeScale(0.0f);
    frames(30);
    EXPECT_EQ(scaled.particleCount(), 1);
    EXPECT_FLOAT_EQ(scaled.particles()[0].remainingLifetime, 10.0f);
    // Half a second at 20 per second adds 10 particles; 9 are enough, to allow for a fraction
    // still waiting. The hand-emitted one stays at index 0 and has aged by 0.5 s.
    EXPECT_GE(unscaled.particleCount(), 1 + 9);
    EXPECT_NEAR(unscaled.particles()[0].remainingLifetime, 10.0f - 0.5f, 1e-4f);

    Time::setTimeScale(1.0f);
    frames(30);
    EXPECT_GE(scaled.particleCount(), 1 + 9);
}

TEST_F(Particles, OwnRandomStreamNeverDisturbsTheGameAndRepeatsItsSeed) {
    Random::seed(42);
    float a0 = Random::value(), a1 = Random::value();
    // Seeding again rewinds the global stream. If creating, playing or emitting drew from it even
    // once, the two values read afterwards would no longer match a0 and a1.
    Random::seed(42);
    ParticleSystem& first = make("first", false);
    ParticleSystem& auto1 = make("auto", false);
    // Set before play(), since the automatic seed is chosen when a play starts.
    auto1.autoRandomSeed = true;
    first.emit(20);
    auto1.play();
    auto1.emit(20);
    EXPECT_EQ(Random::value(), a0);
    EXPECT_EQ(Random::value(), a1);

    // The same seed replays the same particles, play after play.
    ParticleSystem& second = make("second", false);
    second.emit(20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(first.particles()[i].velocity, second.particles()[i].velocity);
        EXPECT_EQ(first.particles()[i].randomSeed, second.particles()[i].randomSeed);
    }
    second.clear();
    // After 20 draws the stream has moved on. Matching the very first particle again shows that
    // play() goes back to the seed instead of continuing with the 21st.
    second.play();
    second.emit(1);
    EXPECT_EQ(second.particles()[0].randomSeed, first.particles()[0].randomSeed);

    // Automatic seeds differ from play to play.
    uint32_t seedA = auto1.particles()[0].randomSeed;
    auto1.stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    auto1.play();
    auto1.emit(1);
    EXPECT_NE(auto1.particles()[0].randomSeed, seedA);
}

TEST_F(Particles, ShapesKeepParticlesInsideThemAndAimThemOutwards) {
    struct Case {
        ShapeModule::Type type;
        const char* name;
    };
    for (Case c :
         {Case{ShapeModule::Type::Point, "point"}, Case{ShapeModule::Type::Sphere, "sphere"},
          Case{ShapeModule::Type::Cone, "cone"}, Case{ShapeModule::Type::Box, "box"}}) {
        ParticleSystem& ps = make(c.name, false);
        ps.shape.type = c.type;
        ps.shape.radius = 2.0f;
        ps.shape.angle = 30.0f;
        // The box has half extents 2, 1 and 0, the limits checked below. The others keep unit
        // scale so that the radius of 2 applies as it is.
        ps.shape.scale = c.type == ShapeModule::Type::Box ? Vec3(4, 2, 0) : Vec3(1.0f);
        ps.main.startSpeed = 3.0f;
        ps.emit(200);
        for (const Particle& p : ps.particles()) {
            // Start speed is 3, so dividing by it must leave a unit vector. This also checks the
            // speed itself.
            Vec3 dir = p.velocity / 3.0f;
            ASSERT_NEAR(glm::length(dir), 1.0f, 1e-4f) << c.name;
            switch (c.type) {
                case ShapeModule::Type::Point:
                    EXPECT_EQ(p.position, Vec3(0.0f));
                    EXPECT_NEAR(glm::distance(dir, kForward), 0.0f, 1e-6f);
                    break;
                case ShapeModule::Type::Sphere:
                    EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
                    // Close to the centre the outward direction is poorly defined, so those
                    // particles are left out.
                    if (glm::length(p.position) > 0.1f) {
                        EXPECT_NEAR(glm::dot(dir, glm::normalize(p.position)), 1.0f, 1e-4f);
                    }
                    break;
                case ShapeModule::Type::Cone:
                    // Cone particles start on a flat disc at z = 0 and tilt from forward by at
                    // most the angle, in degrees.
                    EXPECT_EQ(p.position.z, 0.0f);
                    EXPECT_LE(glm::length(Vec2(p.position)), 2.0f + 1e-4f);
                    EXPECT_LE(angle(dir, kForward), 30.0f + 1e-3f);
                    break;
                case ShapeModule::Type::Box:
                    // Only positions are checked for the box; the loading test below looks at its
                    // direction.
                    EXPECT_LE(std::fabs(p.position.x), 2.0f);
                    EXPECT_LE(std::fabs(p.position.y), 1.0f);
                    EXPECT_EQ(p.position.z, 0.0f);
                    break;
            }
        }
    }
}

TEST_F(Particles, LocalParticlesTravelWithTheEmitterAndWorldOnesStay) {
    ParticleSystem& local = make("local", false);
    ParticleSystem& world = make("world", false);
    world.main.simulationSpace = SimulationSpace::World;
    // Without speed or shape a particle is born exactly at the emitter. Each is emitted at x = 1
    // and its emitter then moved to x = 5, so the two spaces give different answers.
    for (ParticleSystem* ps : {&local, &world}) {
        ps->main.startSpeed = 0.0f;
        ps->shape.enabled = false;
        ps->object().setPosition({1, 0, 0});
        ps->emit(1);
        ps->object().setPosition({5, 0, 0});
    }
    EXPECT_EQ(local.toWorld(local.particles()[0].position), Vec3(5, 0, 0));
    EXPECT_EQ(world.toWorld(world.particles()[0].position), Vec3(1, 0, 0));

    // An emit position is a world point in either space.
    ParticleSystem::EmitParams at;
    at.position = Vec3(2, 3, 4);
    // The turn and the earlier move to x = 5 make the emitter's frame differ from the world, so a
    // point stored without conversion would come back in the wrong place.
    local.object().setEulerAngles({0, 90, 0});
    local.emit(at, 1);
    EXPECT_NEAR(glm::distance(local.toWorld(local.particles()[1].position), Vec3(2, 3, 4)), 0.0f,
                1e-5f);
}

TEST_F(Particles, RateOverDistanceFollowsTheEmittersPath) {
    ParticleSystem& ps = make();
    ps.emission.rateOverTime = 0.0f;
    ps.emission.rateOverDistance = 2.0f;
    ps.main.simulationSpace = SimulationSpace::World;
    // Run before the emitter moves, so the path is measured from the origin. The steps then add 60
    // × 0.25 = 15 units.
    frames(1);
    for (int i = 1; i <= 60; ++i) {
        ps.object().setPosition({i * 0.25f, 0, 0});
        frames(1);
    }
    EXPECT_NEAR(ps.particleCount(), 30, 1);  // 15 units at 2 per unit
}

TEST_F(Particles, GravityAndForceFieldsAccelerateParticles) {
    ParticleSystem& ps = make("fx", false);
    ps.main.startSpeed = 0.0f;
    ps.main.gravityModifier = 0.5f;
    ps.externalForces.enabled = true;
    Object& fieldObject = scene.createObject("wind");
    auto& field = fieldObject.addComponent<ParticleForceField>();
    // An acceleration of 2 for about 0.75 s gives a sideways speed near 1.5, hence the window of
    // 1.3 to 1.7. A field that ignored its range would reach 2 after the full second.
    field.direction = {2, 0, 0};
    field.range = 1.5f;
    ps.emit(1);
    frames(60);
    Vec3 v = ps.particles()[0].velocity;
    EXPECT_NEAR(v.y, -0.5f * ParticleSystem::kGravity, 1e-3f);
    // The particle falls out of the field's reach after about 0.75 s.
    EXPECT_GT(v.x, 1.3f);
    EXPECT_LT(v.x, 1.7f);

    // Another scene's fields never reach in.
    Scene other{"other"};
    // This pushes along z, where neither gravity nor the wind acts, so even a slight leak between
    // scenes would break the exact zero.
    other.createObject("far wind").addComponent<ParticleForceField>().direction = {0, 0, 100};
    frames(1);
    EXPECT_EQ(ps.particles()[0].velocity.z, 0.0f);
}

TEST_F(Particles, LoadsFromSceneFilesWithItsModules) {
    // Needed before loading, as both component types are looked up by name.
    registerParticleComponents();
    SceneLoader loader(".");
    LoadError error;
    auto built = loader.buildFromText(R"({"objects": [{"name": "Snow", "components": [
        {"type": "ParticleForceField", "fields": {"direction": [1, 0, 0]}},
        {"type": "ParticleSystem", "fields": {
            "main": {"looping": false, "useUnscaledTime": true, "maxParticles": 64,
                     "startLifetime": {"mode": 1, "min": 18, "max": 21},
                     "startColor": {"mode": 1, "colorMin": "#FF0000", "colorMax": "#0000FF"}},
            "emission": {"rateOverTime": 128},
            "shape": {"type": 3, "scale": [52, 52, 0], "rotation": [90, 0, 0]},
            "externalForces": {"enabled": true, "influences": ["Snow"]},
            "randomSeed": 3, "autoRandomSeed": false}}]}]})",
                                      "Test", "scenes/Test.json", error);
    ASSERT_TRUE(built) << error.message();
    // Play on awake takes effect here, so the playing check has to come after it.
    built->wake();
    auto* ps = built->scene->findComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->main.useUnscaledTime);
    EXPECT_EQ(ps->main.maxParticles, 64);
    // The file stores enums as numbers: mode 1 loads as this mode, and shape type 3 as the box.
    EXPECT_EQ(ps->main.startLifetime.mode, MinMaxFloat::Mode::RandomBetweenTwoConstants);
    EXPECT_EQ(ps->main.startLifetime.max, 21.0f);
    EXPECT_EQ(ps->main.startColor.colorMax, Color(0, 0, 1));
    EXPECT_EQ(ps->shape.type, ShapeModule::Type::Box);
    ASSERT_EQ(ps->externalForces.influences.size(), 1u);
    // The influence is written as an object name and resolves to the force field on that object,
    // here the one beside the system itself.
    EXPECT_EQ(ps->externalForces.influences[0].get(), ps->getComponent<ParticleForceField>());

    // Rotated 90° about x, the flat box sprays straight down.
    ps->emit(1);
    // Normalised because the file sets no start speed, so only the direction is compared.
    EXPECT_NEAR(glm::distance(glm::normalize(ps->particles()[0].velocity), -kUp), 0.0f, 1e-5f);
}
