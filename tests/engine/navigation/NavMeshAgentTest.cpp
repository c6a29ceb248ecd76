/*
 * Walks agents over the shared level and checks how they plan, steer, brake, avoid each other and
 * react to being stopped, moved or paused. The fixture resets the clock and builds the mesh; a
 * test then spawns agents, gives them destinations and turns the frame loop through runUntil.
 * Planning shows at once, while movement, placing on the mesh and removal are read after further
 * frames. Most limits allow a small tolerance, since steering works in steps and the mesh is built
 * from voxels.
 */
#include "FixtureLevel.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace frost;

namespace {

// A fixed step makes frame counts and distances repeatable: 60 frames are one second.
constexpr float kDt = 1.0f / 60.0f;

// Each test gets its own scene, mesh and loop, so agents of one test never meet those of another.
struct Agents : ::testing::Test {
    void SetUp() override {
        // Time is static and outlives a test, so each one starts from a reset clock.
        Time::reset();
        ASSERT_TRUE(nav.build(fixture::level(), NavMeshBuildSettings{}));
    }
    // The position is set before the component is added, so the agent begins where the test wants
    // it. The scene owns the object; the reference must not be used after the object is destroyed.
    NavMeshAgent& spawn(Vec3 at, const char* name = "agent") {
        Object& o = scene.createObject(name);
        o.setPosition(at);
        return o.addComponent<NavMeshAgent>();
    }
    // Frames until `done` holds (checked after each), at most `seconds`; false on time-out.
    bool runUntil(
        float seconds, const std::function<bool()>& done = [] { return false; },
        const std::function<void()>& eachFrame = {}) {
        // The cast drops a part frame, so rounding can make the run one frame short of the stated
        // time.
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            loop.frame(scene, kDt);
            // The measurement comes before the end check, so the frame that ends the run is
            // measured too.
            if (eachFrame) eachFrame();
            if (done()) return true;
        }
        return false;
    }
    // Height is left out, so only the walking speed counts.
    float horizontalSpeed(const NavMeshAgent& a) {
        return glm::length(Vec2(a.velocity().x, a.velocity().z));
    }

    Scene scene{"agents"};
    // Refers to a system inside scene, so it must be declared after scene: members are initialised
    // in order of declaration.
    Navigation& nav = scene.system<Navigation>();
    FrameLoop loop;
};

// Heading about the y axis in degrees. With x as the first argument of atan2, +z is 0 and +x is
// 90.
float yawOf(const Object& o) {
    return std::atan2(o.forward().x, o.forward().z) * kRad2Deg;
}

}  // namespace

TEST_F(Agents, ArrivesWithinItsStoppingDistanceAndKeepsItsPath) {
    for (float stopping : {0.0f, 0.8f}) {
        SCOPED_TRACE(stopping);
        NavMeshAgent& a = spawn({-6, 0, -1});
        a.stoppingDistance = stopping;
        const Vec3 goal{6, 0, 1};  // straight through the box, so it must go round
        ASSERT_TRUE(a.setDestination(goal));
        EXPECT_TRUE(a.hasPath());
        EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
        // A straight path has two corners, so three mean at least one bend. The direct distance is
        // sqrt(12 * 12 + 2 * 2), about 12.17, hence the limit of 12 for the remaining distance.
        EXPECT_GE(a.corners().size(), 3u);
        EXPECT_GT(a.remainingDistance(), 12.0f);

        // Arrival needs both conditions: a low speed alone also holds before the agent sets off,
        // and a short distance alone holds while it is still braking.
        const bool arrived = runUntil(15, [&] {
            return glm::length(a.velocity()) < 0.01f && a.remainingDistance() <= stopping + 0.05f;
        });
        ASSERT_TRUE(arrived) << "left " << a.remainingDistance();
        const Vec3 at = a.object().position();
        EXPECT_LE(glm::length(Vec2(at.x - goal.x, at.z - goal.z)), stopping + 0.05f);
        EXPECT_LE(a.remainingDistance(), 1.0f);
        EXPECT_GE(a.remainingDistance(), stopping - 0.1f) << "brakes before the end, not at it";
        EXPECT_TRUE(a.hasPath()) << "arriving keeps the path";
        EXPECT_FALSE(a.pathPending());
        EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
        EXPECT_GT(at.x, 0.0f);
        // The next round spawns at the same spot, so this agent must be gone first; the frame lets
        // the removal take effect.
        scene.destroy(a.object());
        loop.frame(scene, kDt);
    }
}

TEST_F(Agents, NeverEntersTheBoxOnTheWay) {
    // Start and goal lie on opposite sides of z = 0, so the straight line runs through the middle
    // of the box.
    NavMeshAgent& a = spawn({-6, 0, 0.2f});
    a.speed = 6;
    a.setDestination({6, 0, -0.2f});
    float closest = INFINITY;
    const bool arrived = runUntil(
        10, [&] { return a.remainingDistance() < 0.1f; },
        [&] {
            // The larger of |x| and |z| less half the box, 2, tells how far the centre is outside
            // the footprint: (2.6, 1) gives 0.6. Off a corner this is less than the true distance,
            // so the check errs on the strict side.
            const Vec3 p = a.object().position();
            closest =
                std::min(closest, std::max(std::abs(p.x), std::abs(p.z)) - fixture::kBoxSize.x / 2);
        });
    EXPECT_TRUE(arrived);
    EXPECT_GE(closest, a.radius - 0.05f) << "its centre keeps a radius from the box";
}

TEST_F(Agents, SpeedChangesTakeEffectMidWalk) {
    // The lane at z = -7 is well clear of the box, whose side is at z = -2, so no bend disturbs
    // the speed.
    NavMeshAgent& a = spawn({-8, 0, -7});
    a.speed = 2;
    a.setDestination({8, 0, -7});
    // The timed stretches add up to roughly 10 of the 16 units, which keeps braking for the goal
    // out of the readings.
    runUntil(1.5f);
    EXPECT_NEAR(horizontalSpeed(a), 2.0f, 0.05f);
    a.speed = 5;
    runUntil(1.0f);
    EXPECT_NEAR(horizontalSpeed(a), 5.0f, 0.05f);
    a.speed = 1;
    runUntil(1.0f);
    EXPECT_NEAR(horizontalSpeed(a), 1.0f, 0.05f);

    // Acceleration bounds how fast the speed changes: 2 per second from 1 to 5.
    a.acceleration = 2;
    a.speed = 5;
    // Half a second at 2 per second adds 1 to the speed of 1, so the agent is at 2 and still far
    // from the 5 it wants.
    runUntil(0.5f);
    EXPECT_NEAR(horizontalSpeed(a), 2.0f, 0.1f);
}

TEST_F(Agents, AStoppedAgentHoldsStillAndGoesOnWhenReleased) {
    NavMeshAgent& a = spawn({-8, 0, -7});
    a.setDestination({8, 0, -7});
    runUntil(1.0f);
    ASSERT_GT(horizontalSpeed(a), 1.0f);
    a.isStopped = true;
    // One frame lets the stop take effect before the resting place is noted.
    loop.frame(scene, kDt);
    const Vec3 held = a.object().position();
    // The end condition never holds, so the full half second runs. The comparisons inside are
    // exact: a held agent may not creep at all.
    runUntil(
        0.5f, [] { return false; },
        [&] {
            EXPECT_EQ(a.object().position(), held);
            EXPECT_EQ(a.velocity(), Vec3(0.0f));
        });
    EXPECT_TRUE(a.hasPath());
    // The rest of the path is a straight line along x, so its length is the goal's 8 less the
    // current x.
    EXPECT_NEAR(a.remainingDistance(), 8 - held.x, 0.05f);

    // A new errand while held is planned at once but waits for the release.
    ASSERT_TRUE(a.setDestination({-8, 0, -7}));
    EXPECT_FALSE(a.pathPending());
    // The way back from held.x to -8 is held.x + 8 long, which shows that the new path has already
    // replaced the old one.
    EXPECT_NEAR(a.remainingDistance(), held.x + 8, 0.05f);
    runUntil(0.5f);
    EXPECT_EQ(a.object().position(), held);

    a.isStopped = false;
    EXPECT_TRUE(runUntil(10, [&] { return a.remainingDistance() < 0.1f; }));
    EXPECT_NEAR(a.object().position().x, -8.0f, 0.1f);
}

TEST_F(Agents, ResetPathBrakesToAHalt) {
    NavMeshAgent& a = spawn({-8, 0, -7});
    a.setDestination({8, 0, -7});
    runUntil(1.0f);
    a.resetPath();
    // The path is gone at once, before another frame runs; only the speed needs time to run down.
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Invalid);
    EXPECT_TRUE(a.corners().empty());
    EXPECT_TRUE(runUntil(1.0f, [&] { return glm::length(a.velocity()) < 1e-3f; }));
    // A second look half a second later tells a real halt from a slow drift.
    const float x = a.object().position().x;
    runUntil(0.5f);
    EXPECT_NEAR(a.object().position().x, x, 1e-3f);
}

TEST_F(Agents, CrossingAgentsNeverOverlap) {
    // Both walk the same line in opposite directions, so without avoidance they would meet head on
    // near x = 0.
    NavMeshAgent& left = spawn({-8, 0, 6}, "left");
    NavMeshAgent& right = spawn({8, 0, 6}, "right");
    left.setDestination({8, 0, 6});
    right.setDestination({-8, 0, 6});
    float closest = INFINITY;
    const bool passed = runUntil(
        15, [&] { return left.remainingDistance() < 0.2f && right.remainingDistance() < 0.2f; },
        [&] {
            closest =
                std::min(closest, distance(left.object().position(), right.object().position()));
        });
    EXPECT_TRUE(passed) << "they get round each other";
    // Centres a sum of radii apart mean that the two circles just touch.
    EXPECT_GE(closest, left.radius + right.radius - 0.05f);
}

// Six agents sent across a circle meet in its middle, each with several
// neighbours: the crowd's throng sampling still keeps them apart.
TEST_F(Agents, AThrongCrossingInTheMiddleNeverOverlaps) {
    // The box corner at (-2, 2) is about 4.24 away, so a circle of radius 3.5 clears the box, and
    // at x = -8.5 it is still on the plane.
    const Vec3 middle{-5, 0, 5};
    std::vector<NavMeshAgent*> throng;
    std::vector<Vec3> ends;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 60 * kDeg2Rad;
        const Vec3 out = 3.5f * Vec3(std::cos(a), 0, std::sin(a));
        throng.push_back(&spawn(middle + out));
        // The opposite point of the circle, so each path leads through the middle and all are
        // equally long.
        ends.push_back(middle - out);
    }
    for (size_t i = 0; i < throng.size(); ++i) throng[i]->setDestination(ends[i]);
    float closest = INFINITY;
    const bool passed = runUntil(
        20,
        [&] {
            return std::all_of(throng.begin(), throng.end(),
                               [](NavMeshAgent* a) { return a->remainingDistance() < 0.3f; });
        },
        [&] {
            // Starting j at i + 1 takes each pair once and never an agent with itself: 15 pairs
            // for six agents.
            for (size_t i = 0; i < throng.size(); ++i)
                for (size_t j = i + 1; j < throng.size(); ++j)
                    closest = std::min(closest, distance(throng[i]->object().position(),
                                                         throng[j]->object().position()));
        });
    EXPECT_TRUE(passed) << "they get through each other";
    EXPECT_GE(closest, 2 * throng[0]->radius - 0.1f);
}

TEST_F(Agents, AngularSpeedLimitsTurning) {
    NavMeshAgent& a = spawn({-6, 0, 6});
    a.angularSpeed = 90;
    // Facing +z, sent towards -z: a half turn at 90 degrees per second.
    a.setDestination({-6, 0, -6});
    float previous = yawOf(a.object());
    int frames = 0;
    runUntil(
        4, [&] { return false; },
        [&] {
            const float yaw = yawOf(a.object());
            // The limit is 1.5 degrees a frame. Yaw jumps from 180 to -180, so the step is taken
            // with deltaAngle instead of a plain subtraction.
            EXPECT_LE(std::abs(deltaAngle(previous, yaw)), 90 * kDt + 1e-3f);
            previous = yaw;
            ++frames;
            if (frames == 60) {
                // A half turn may go either way round, so the sign is dropped.
                EXPECT_NEAR(std::abs(deltaAngle(0, yaw)), 90.0f, 2.0f)
                    << "a quarter turn after 1 s";
            }
        });
    // Avoidance picks from sampled velocities, a degree or two off the line.
    EXPECT_NEAR(std::abs(deltaAngle(yawOf(a.object()), 180)), 0.0f, 3.0f) << "faces where it walks";
}

TEST_F(Agents, UnreachableOrOffMeshDestinationsGivePartialPaths) {
    struct Case {
        const char* what;
        Vec3 goal;
        Vec3 expectedEnd;  // roughly, where it stops
    };
    // The expected ends are an edge or wall set back by the agent's radius of 0.5: 10 - 0.5 = 9.5
    // facing the island, and -2 - 0.5 = -2.5 at the box.
    const Case cases[] = {
        {"on the island", {16, 0, 0}, {9.5f, 0, 0}},
        {"inside the box", {0, 0, -1}, {0, 0, -2.5f}},
        {"beside the plane", {0, 0, -12}, {0, 0, -9.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent& a = spawn({-4, 0, -6});
        // A partial path still counts as planned, so the call succeeds and only the status tells
        // the difference.
        ASSERT_TRUE(a.setDestination(c.goal));
        EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Partial);
        EXPECT_TRUE(runUntil(15, [&] { return a.remainingDistance() < 0.1f; }));
        EXPECT_LT(distance(a.object().position(), c.expectedEnd), 0.6f)
            << a.object().position().x << " " << a.object().position().z;
        // The remaining distance runs to the path's own end, not to the goal asked for, so it can
        // reach zero here.
        EXPECT_LT(distance(a.pathEndPosition(), a.object().position()), 0.15f);
        EXPECT_TRUE(a.hasPath());
        scene.destroy(a.object());
        loop.frame(scene, kDt);
    }
}

TEST_F(Agents, OffTheMeshAnAgentCannotPlanUntilWarpedOn) {
    // Capturing starts before the agent exists, so the message is caught whichever step logs it.
    log::Capture capture;
    NavMeshAgent& a = spawn({0, 0, 40});
    loop.frame(scene, kDt);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_TRUE(capture.contains("no navigation mesh near it"));
    EXPECT_FALSE(a.setDestination({5, 0, 5}));
    EXPECT_FALSE(a.hasPath());

    // A warp needs mesh near its target: z = 60 is 50 beyond the plane's edge and is refused,
    // while half a unit above the plane is near enough.
    EXPECT_FALSE(a.warp({0, 0, 60}));
    EXPECT_FALSE(a.isOnNavMesh());
    ASSERT_TRUE(a.warp({5, 0.5f, 5}));
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_NEAR(a.object().position().y, 0.0f, 0.15f) << "put down on the mesh";
    EXPECT_TRUE(a.setDestination({5, 0, -5}));
    EXPECT_TRUE(a.warp({-5, 0, -5}));
    EXPECT_FALSE(a.hasPath()) << "a warp drops the path";
    // With the path dropped, half a second of frames must leave the agent where the warp put it.
    runUntil(0.5f);
    EXPECT_NEAR(a.object().position().x, -5.0f, 1e-3f);
}

TEST_F(Agents, MovingTheObjectCarriesTheAgentAndKeepsItsErrand) {
    NavMeshAgent& a = spawn({-8, 0, -7});
    a.setDestination({8, 0, -7});
    runUntil(0.5f);
    // The object is moved directly, not by warp: a warp drops the path, this keeps the
    // destination.
    a.object().setPosition({-8, 0, 7});
    loop.frame(scene, kDt);
    // The goal is at z = -7, so one frame from the new place brings z just below 7.
    EXPECT_LT(a.object().position().z, 7.0f);
    EXPECT_GT(a.object().position().z, 6.5f)
        << "moved from where it was put, not from its old place";
    EXPECT_TRUE(a.hasPath());
    EXPECT_TRUE(runUntil(15, [&] { return a.remainingDistance() < 0.1f; }));
    EXPECT_NEAR(a.object().position().z, -7.0f, 0.1f);

    // Put off the mesh it stays put, off the mesh, until brought back.
    a.object().setPosition({0, 0, 40});
    runUntil(0.2f);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_EQ(a.object().position(), Vec3(0, 0, 40));
    // Setting the object back over the mesh is enough; the agent rejoins within a frame, without a
    // warp.
    a.object().setPosition({3, 0, 6});
    loop.frame(scene, kDt);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(a.setDestination({3, 0, 8}));
}

TEST_F(Agents, PausedTimeFreezesAgents) {
    NavMeshAgent& a = spawn({-8, 0, -7});
    a.setDestination({8, 0, -7});
    runUntil(0.5f);
    // Frames go on running but no scaled time passes, so the position must match exactly.
    Time::setTimeScale(0);
    const Vec3 held = a.object().position();
    runUntil(0.5f);
    EXPECT_EQ(a.object().position(), held);
    Time::setTimeScale(1);
    runUntil(0.5f);
    EXPECT_GT(a.object().position().x, held.x + 0.5f);
}

TEST_F(Agents, AgentsPresentBeforeTheBuildArePlacedOnTheNewMesh) {
    // This scene has its own navigation system, which has no mesh yet, unlike the fixture's.
    Scene other("late");
    Navigation& late = other.system<Navigation>();
    Object& o = other.createObject("agent");
    o.setPosition({3, 1, 3});
    NavMeshAgent& a = o.addComponent<NavMeshAgent>();
    loop.frame(other, kDt);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.setDestination({-3, 0, -3}));
    ASSERT_TRUE(late.build(fixture::level(), NavMeshBuildSettings{}));
    // One frame after the build the waiting agent is on the mesh; it need not be added again.
    loop.frame(other, kDt);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(a.setDestination({-3, 0, 3}));
}

TEST_F(Agents, AFullCrowdLeavesTheExtraAgentOffTheMesh) {
    // The settings are read, changed and set as a whole, so the other values stay. This comes
    // before the first spawn, so the limit already holds when agents ask for a place.
    Navigation::QuerySettings q = nav.querySettings();
    q.maxAgents = 1;
    nav.setQuerySettings(q);
    log::Capture capture;
    NavMeshAgent& first = spawn({-5, 0, -5});
    NavMeshAgent& second = spawn({5, 0, 5});
    runUntil(0.1f);
    EXPECT_TRUE(first.isOnNavMesh());
    EXPECT_FALSE(second.isOnNavMesh());
    EXPECT_EQ(capture.count("the crowd is full"), 1u) << "said once, not every frame";
    scene.destroy(first.object());
    // The second agent was never told of the free place; within these two frames it must find it
    // by itself.
    loop.frame(scene, kDt);
    loop.frame(scene, kDt);
    EXPECT_TRUE(second.isOnNavMesh()) << "takes the freed place";
}
