/*
 * Drives bodies through the world step by step and checks which contact callbacks their components
 * hear. Probe components on both partners record the events as "collide", "enter" and "exit", and
 * the tests compare counts, partners and normals. The rule behind most cases is that a contact
 * gives one enter however long it lasts, and that a trigger contact ends with one exit, also when
 * a collider is disabled or destroyed rather than moved away. Destruction is queued by
 * scene.destroy and carried out by scene.endFrame, so some tests look at the time in between.
 */
#include "PhysicsTestUtil.h"

#include "engine/core/FrameLoop.h"

namespace frost::test {
namespace {

// --- collision enter ------------------------------------------------------------

enum class Ground { Terrain, Box, Mesh };

// Runs the same landing on three kinds of ground, so that each shape has to report the same
// contact.
class FallingBall : public PhysicsTest, public ::testing::WithParamInterface<Ground> {};

TEST_P(FallingBall, ReportsOneCollisionEnterWithUpwardNormal) {
    Object* ground = nullptr;
    switch (GetParam()) {
        case Ground::Terrain:
            ground = &terrain(20.0f, 21, 0.0f);
            break;
        case Ground::Box:
            // The box and the mesh are also named "Terrain", so the checks below hold for each
            // ground. The centre at -0.5 with height 1 puts the top at y = 0.
            ground = &box("Terrain", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
            break;
        case Ground::Mesh: {
            ground = &scene.createObject("Terrain");
            // Two triangles form a 20 x 20 square at y = 0. Their winding makes the normals point
            // up: for the first, the edges (0, 0, 20) and (20, 0, 20) have the cross product (0,
            // 400, 0).
            ground->addComponent<MeshCollider>().setMesh(
                {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}}, {0, 1, 2, 0, 2, 3});
            break;
        }
    }
    ground->setLayer(Layers::Terrain);
    auto& groundProbe = ground->addComponent<Probe>();

    Object& ball = sphere("Ball", Vec3(0.3f, 3.0f, -0.2f), 0.25f);
    ball.addComponent<Rigidbody>();
    auto& ballProbe = ball.addComponent<Probe>();

    step(180);  // 3 s: falls, lands, settles

    // The ball falls 2.75 units in about 0.75 s and then lies on the ground for the rest of the 3
    // s, so a contact reported again in each step would show up here.
    ASSERT_EQ(ballProbe.count("collide"), 1);
    const Probe::Entry& hit = *ballProbe.first("collide");
    EXPECT_EQ(hit.other, "Terrain");
    EXPECT_NEAR(hit.normal.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    ASSERT_EQ(groundProbe.count("collide"), 1);
    // Each side gets the normal that points from the other object towards itself, so the ground
    // sees the ball's normal reversed.
    EXPECT_NEAR(groundProbe.first("collide")->normal.y, -1.0f, 1e-3f);
    // Two solids must report a collision and no trigger events.
    EXPECT_EQ(ballProbe.count("enter") + ballProbe.count("exit"), 0);
    // The dynamic body wrote its pose back: it rests on the ground.
    EXPECT_NEAR(ball.position().y, 0.25f, 0.02f);
    // ...where it landed: no sideways kick from the triangles around the contact.
    EXPECT_NEAR(ball.position().x, 0.3f, 0.05f);
    EXPECT_NEAR(ball.position().z, -0.2f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, FallingBall,
                         ::testing::Values(Ground::Terrain, Ground::Box, Ground::Mesh));

TEST_F(PhysicsTest, BouncingBallEntersAgainAfterLeavingTheGround) {
    terrain();
    Object& ball = sphere("Ball", Vec3(0, 2, 0), 0.2f);
    auto& rb = ball.addComponent<Rigidbody>();
    rb.setRestitution(0.9f);
    auto& probe = ball.addComponent<Probe>();
    step(120);
    // A lower bound is enough, since the number of bounces within 2 s depends on the details of
    // the simulation.
    EXPECT_GE(probe.count("collide"), 2);  // one enter per touch, several bounces
}

// --- triggers -------------------------------------------------------------------

struct Walk {
    bool kinematicBody;  // a kinematic Rigidbody, or none (moved by its transform)
    float stepLength;    // units per fixed step
};

class WalkThroughTrigger : public PhysicsTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(WalkThroughTrigger, ExactlyOneEnterAndOneExitOnBothSides) {
    terrain();
    Object& area = sphere("Area", Vec3(0, 1, 0), 1.5f, true);
    auto& areaProbe = area.addComponent<Probe>();
    Object& walker = capsule("Snowman", Vec3(-4, 1, 0.3f));
    if (GetParam().kinematicBody) walker.addComponent<Rigidbody>().setKinematic(true);
    auto& walkerProbe = walker.addComponent<Probe>();

    // The trigger spans x from -1.5 to 1.5 along its middle. Even the longest step of 0.5 puts the
    // walker inside several times, so no case can jump over it. Rounding may drop the last
    // position near x = 4, which does not matter because the walker is outside well before that.
    for (float x = -4; x <= 4; x += GetParam().stepLength) {
        walker.setPosition(Vec3(x, 1, 0.3f));
        step();
    }
    // Further steps give a late or repeated event the chance to appear before the counts are read.
    step(5);

    EXPECT_EQ(areaProbe.count("enter", "Snowman"), 1);
    EXPECT_EQ(areaProbe.count("exit", "Snowman"), 1);
    EXPECT_EQ(walkerProbe.count("enter", "Area"), 1);
    EXPECT_EQ(walkerProbe.count("exit", "Area"), 1);
    // The area reaches down to y = -0.5 and so cuts into the terrain, yet its only two events are
    // the walker's: a static trigger and static ground do not pair.
    ASSERT_EQ(areaProbe.events.size(), 2u);
    EXPECT_EQ(areaProbe.events[0].what, "enter");
    EXPECT_FALSE(areaProbe.events[0].otherIsTrigger);
    EXPECT_TRUE(walkerProbe.first("enter")->otherIsTrigger);
    // Kinematic against static solid (walker and terrain) reports nothing.
    EXPECT_EQ(walkerProbe.count("collide"), 0);
}

INSTANTIATE_TEST_SUITE_P(Walks, WalkThroughTrigger,
                         ::testing::Values(Walk{false, 0.05f}, Walk{true, 0.05f},
                                           Walk{false, 0.011f}, Walk{true, 0.2f},
                                           Walk{false, 0.5f}));

TEST_F(PhysicsTest, TriggerOnAMovingObjectSeesStaticColliders) {
    // Santa's foot detector: a small trigger that moves with him touches the terrain.
    terrain();
    Object& foot = sphere("Foot", Vec3(0, 0.5f, 0), 0.1f, true);
    auto& probe = foot.addComponent<Probe>();
    for (int i = 0; i < 30; ++i) {
        // The radius is 0.1, so contact begins once the centre is below y = 0.1, around i = 20. At
        // the lowest point, -0.08, the top of the sphere is still at 0.02, so it never sinks
        // completely below the surface and the contact is not lost on the way down.
        foot.setPosition(
            Vec3(0.01f * i, 0.5f - 0.02f * i, 0));  // down to 0.08 below the ground's top
        step();
    }
    EXPECT_EQ(probe.count("enter", "Terrain"), 1);
    for (int i = 0; i < 30; ++i) {
        foot.setPosition(Vec3(0.3f, -0.08f + 0.02f * i, 0));
        step();
    }
    EXPECT_EQ(probe.count("exit", "Terrain"), 1);
}

enum class Removal {
    DisableCollider,
    DeactivateObject,
    DestroyObject,
    DisableTrigger,
    DestroyTrigger
};

class RemovedInsideTrigger : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovedInsideTrigger, ProducesTheExits) {
    Object& area = sphere("Area", Vec3(0, 0, 0), 2.0f, true);
    auto& areaProbe = area.addComponent<Probe>();
    Object& walker = capsule("Snowman", Vec3(5, 0, 0));
    auto& walkerProbe = walker.addComponent<Probe>();
    // Half units are exact in binary, so the loop really ends at x = 0, with the walker in the
    // middle of the trigger.
    for (float x = 5; x >= 0; x -= 0.5f) {
        walker.setPosition(Vec3(x, 0, 0));
        step();
    }
    ASSERT_EQ(areaProbe.count("enter"), 1);
    ASSERT_EQ(walkerProbe.count("enter"), 1);

    // A probe dies with its object, so these flags keep the checks below from using a reference to
    // a destroyed component.
    bool walkerGone = false, areaGone = false;
    switch (GetParam()) {
        case Removal::DisableCollider:
            // No step follows before the first checks: the exit has to be delivered by the removal
            // itself.
            walker.getComponent<CapsuleCollider>()->setEnabled(false);
            break;
        case Removal::DeactivateObject:
            walker.setActive(false);
            break;
        case Removal::DestroyObject:
            scene.destroy(walker);
            // destroy() only queues the object. Its collider leaves the world, and the exit is
            // sent, when the frame ends.
            scene.endFrame();
            walkerGone = true;
            break;
        case Removal::DisableTrigger:
            area.getComponent<SphereCollider>()->setEnabled(false);
            break;
        case Removal::DestroyTrigger:
            scene.destroy(area);
            scene.endFrame();
            areaGone = true;
            break;
    }
    if (!areaGone) {
        EXPECT_EQ(areaProbe.count("exit", "Snowman"), 1);
    }
    if (!walkerGone) {
        // The probe is enabled; a deactivated object's components are not.
        int expected = GetParam() == Removal::DeactivateObject ? 0 : 1;
        EXPECT_EQ(walkerProbe.count("exit", "Area"), expected);
    }
    // The next steps must neither repeat the exit nor find the removed pair again.
    step(5);
    if (!areaGone) {
        EXPECT_EQ(areaProbe.count("exit"), 1);
        EXPECT_EQ(areaProbe.count("enter"), 1);
    }
    if (!walkerGone) {
        EXPECT_LE(walkerProbe.count("exit"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Removals, RemovedInsideTrigger,
                         ::testing::Values(Removal::DisableCollider, Removal::DeactivateObject,
                                           Removal::DestroyObject, Removal::DisableTrigger,
                                           Removal::DestroyTrigger));

TEST_F(PhysicsTest, ReEnabledColliderInsideTriggerEntersAgain) {
    Object& area = sphere("Area", Vec3(0, 0, 0), 2.0f, true);
    auto& areaProbe = area.addComponent<Probe>();
    Object& walker = capsule("Snowman", Vec3(3, 0, 0));
    walker.addComponent<Rigidbody>().setKinematic(true);
    step();
    walker.setPosition(Vec3(0.5f, 0, 0));
    step();
    ASSERT_EQ(areaProbe.count("enter"), 1);
    auto* collider = walker.getComponent<CapsuleCollider>();
    collider->setEnabled(false);
    // The exit comes from within setEnabled(false), before the next step.
    EXPECT_EQ(areaProbe.count("exit"), 1);
    step();
    collider->setEnabled(true);
    step();
    // Enabling the collider where it stands counts as a new contact although nothing has moved.
    // The exit count stays at 1, so the pair is open again.
    EXPECT_EQ(areaProbe.count("enter"), 2);
    EXPECT_EQ(areaProbe.count("exit"), 1);
}

TEST_F(PhysicsTest, SphereRadiusChangedAtRunTimeStartsAndStopsOverlapping) {
    Object& area = sphere("Area", Vec3(0, 0, 0), 0.5f, true);
    auto& areaProbe = area.addComponent<Probe>();
    auto& trigger = *area.getComponent<SphereCollider>();
    // The box is 0.5 wide and centred at x = 2, so its near face is at 1.75 and the trigger
    // touches it once the radius exceeds that.
    Object& snowman = box("Snowman", Vec3(2, 0, 0), Vec3(0.5f));
    snowman.addComponent<Rigidbody>().setKinematic(true);
    step(3);
    EXPECT_EQ(areaProbe.count("enter"), 0);

    // Crossing 1.75 is what counts: 1.5 to 1.8 gives the first enter, 1.9 to 1.0 the exit and 0.5
    // to 3.0 the second enter. Repeated and changing radii on the same side of 1.75 must give no
    // event, so replacing the shape may not reset the contact.
    const float radii[] = {1.0f, 1.5f, 1.8f, 1.8f, 2.5f, 2.5f, 1.9f, 1.0f, 0.5f, 0.5f, 3.0f};
    const int enters[] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2};
    const int exits[] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    for (size_t i = 0; i < std::size(radii); ++i) {
        trigger.setRadius(radii[i]);  // set every frame, as melting areas do
        step();
        EXPECT_EQ(areaProbe.count("enter"), enters[i]) << "radius " << radii[i];
        EXPECT_EQ(areaProbe.count("exit"), exits[i]) << "radius " << radii[i];
    }
}

TEST_F(PhysicsTest, CollidersOfOneObjectNeverMeetEachOther) {
    // Santa: a solid capsule and a detection trigger on the same object.
    Object& santa = capsule("Santa", Vec3(0, 1, 0));
    // The trigger of radius 3 encloses the capsule of its own object from the start, so without
    // the rule about a common owner Santa would enter himself.
    auto& detect = santa.addComponent<SphereCollider>();
    detect.setRadius(3.0f);
    detect.setTrigger(true);
    auto& probe = santa.addComponent<Probe>();
    Object& snowman = capsule("Snowman", Vec3(2, 1, 0));
    // The snowman starts 2 away, already inside the radius of 3, and the two move closer, so
    // exactly one enter is due.
    for (int i = 0; i < 10; ++i) {
        santa.setPosition(Vec3(0.01f * i, 1, 0));
        snowman.setPosition(Vec3(2 - 0.01f * i, 1, 0));
        step();
    }
    EXPECT_EQ(probe.count("enter", "Santa"), 0);
    EXPECT_EQ(probe.count("enter", "Snowman"), 1);
}

TEST_F(PhysicsTest, LayerMatrixSilencesPairs) {
    world().setLayerCollision(3, 4, false);
    // Set as (3, 4) and asked as (4, 3): the setting holds in both directions.
    EXPECT_FALSE(world().layersCollide(4, 3));
    EXPECT_TRUE(world().layersCollide(3, 3));
    Object& area = sphere("Area", Vec3(0, 0, 0), 2.0f, true);
    area.setLayer(3);
    auto& probe = area.addComponent<Probe>();
    Object& walker = capsule("Snowman", Vec3(3, 0, 0));
    walker.setLayer(4);
    for (float x = 3; x >= 0; x -= 0.25f) {
        walker.setPosition(Vec3(x, 0, 0));
        step();
    }
    EXPECT_EQ(probe.count("enter"), 0);
    walker.setLayer(Layers::Default);  // picked up at the next sync
    // The walker stands still in this step, so the enter comes from the change of layer alone.
    step();
    EXPECT_EQ(probe.count("enter"), 1);
}

TEST_F(PhysicsTest, KinematicBodiesCollideWithEachOther) {
    // Wolves and bears bump into snowmen; both are moved by navigation.
    Object& wolf = capsule("Wolf", Vec3(-3, 1, 0));
    auto& wolfProbe = wolf.addComponent<Probe>();
    Object& snowman = capsule("Snowman", Vec3(3, 1, 0));
    snowman.setTag("Snowman");
    auto& snowmanProbe = snowman.addComponent<Probe>();
    // The two walk from 6 units apart to 0.4, where the capsules overlap. Nothing pushes them
    // apart, and the growing overlap must still count as one collision.
    for (int i = 0; i <= 60; ++i) {
        float t = float(i) / 60.0f;
        wolf.setPosition(Vec3(-3 + 2.8f * t, 1, 0));
        snowman.setPosition(Vec3(3 - 2.8f * t, 1, 0));
        step();
    }
    ASSERT_EQ(wolfProbe.count("collide", "Snowman"), 1);
    EXPECT_NEAR(wolfProbe.first("collide")->normal.x, -1.0f,
                1e-2f);  // pointing from the snowman to the wolf
    EXPECT_EQ(snowmanProbe.count("collide", "Wolf"), 1);
}

// --- destruction inside events -------------------------------------------------------

// Destroys its object on its first contact, like a snowball does; counts
// what it hears in counters that outlive it.
struct SelfDestroy : Component {
    // Both pointers must be set before the first event, because the handlers increment through
    // them without a check.
    int* collisions = nullptr;
    int* triggers = nullptr;
    void onCollisionEnter(const CollisionEvent&) override {
        ++*collisions;
        // The object is only queued here and stays in the scene until the frame ends, so
        // components after this one still exist while the event is being delivered.
        scene().destroy(object());
    }
    void onTriggerEnter(const TriggerEvent&) override { ++*triggers; }
    void onTriggerExit(const TriggerEvent&) override { ++*triggers; }
};

TEST_F(PhysicsTest, BodyDestroyedDuringItsOwnCollisionEventCausesNoFurtherEvents) {
    Object& ground = terrain();
    auto& groundProbe = ground.addComponent<Probe>();
    int collisions = 0, triggers = 0;
    Object& ball = sphere("Ball", Vec3(0, 1, 0), 0.2f);
    ball.addComponent<Rigidbody>();
    auto& destroyer = ball.addComponent<SelfDestroy>();
    destroyer.collisions = &collisions;
    destroyer.triggers = &triggers;
    // Components hear an event in the order in which they were added, so this probe would be next
    // in line after the destroyer.
    Ref<Probe> laterProbe(ball.addComponent<Probe>());  // after the destroyer on the same object
    Ref<Object> ballRef(ball);

    // Step without ending the frame: the ball stays, queued for destruction.
    for (int i = 0; i < 120 && collisions == 0; ++i) step();
    ASSERT_EQ(collisions, 1);
    EXPECT_TRUE(laterProbe->events.empty()) << "the same event went on to a destroyed object";
    // A trigger appears around it: the trigger hears the ball, the ball hears nothing.
    Object& area = sphere("Area", ball.position(), 1.0f, true);
    auto& areaProbe = area.addComponent<Probe>();
    step(10);
    // The queued ball keeps its collider until the frame ends, so others can still meet it, while
    // its own components must hear nothing more.
    EXPECT_EQ(areaProbe.count("enter", "Ball"), 1);
    EXPECT_EQ(triggers, 0);
    EXPECT_TRUE(laterProbe->events.empty());
    EXPECT_EQ(collisions, 1);

    scene.endFrame();
    // A Ref turns false once its object is gone, which makes it possible to test for destruction
    // without touching freed memory.
    EXPECT_FALSE(ballRef);
    EXPECT_EQ(areaProbe.count("exit", "Ball"), 1);  // its collider left the world
    EXPECT_EQ(groundProbe.count("collide", "Ball"), 1);
    step(10);
    // The terrain and the area are left.
    EXPECT_EQ(world().stats().colliders, 2);
    EXPECT_EQ(world().stats().touchingPairs, 0);  // static trigger and static terrain never pair
}

TEST_F(PhysicsTest, BodyDestroyedInItsCollisionUnderTheFrameLoop) {
    Object& ground = terrain();
    auto& groundProbe = ground.addComponent<Probe>();
    int collisions = 0, triggers = 0;
    // Many balls landing in the same step, each destroying itself.
    std::vector<Ref<Object>> balls;
    for (int i = 0; i < 10; ++i) {
        // Centres 0.5 apart with a radius of 0.2 leave gaps of 0.1, so the balls touch only the
        // ground and each counts one collision. Equal heights make them land in the same step.
        Object& ball = sphere("Ball", Vec3(float(i) * 0.5f - 2.5f, 1, 0), 0.2f);
        ball.addComponent<Rigidbody>();
        auto& d = ball.addComponent<SelfDestroy>();
        d.collisions = &collisions;
        d.triggers = &triggers;
        balls.emplace_back(ball);
    }
    FrameLoop loop;
    // frame() runs the fixed steps and also ends the frame, so the queued balls are really
    // destroyed during the loop.
    for (int i = 0; i < 120; ++i) loop.frame(scene, kDt);
    for (auto& b : balls) EXPECT_FALSE(b);
    EXPECT_EQ(collisions, 10);
    // The ground hears each ball although the ball destroys itself during the same collision.
    EXPECT_EQ(groundProbe.count("collide", "Ball"), 10);
    EXPECT_EQ(world().stats().colliders, 1);
}

// A callback that disables the other collider while the step's events are dispatched.
struct DisableOther : Component {
    void onTriggerEnter(const TriggerEvent& e) override { e.other->setEnabled(false); }
};

TEST_F(PhysicsTest, DisablingTheOtherColliderInsideEnterKeepsEventsPaired) {
    Object& area = sphere("Area", Vec3(0, 0, 0), 2.0f, true);
    // Added before the probe, so the walker's collider is already disabled when the probe's turn
    // comes. The probe must still end up with one enter and one exit.
    area.addComponent<DisableOther>();
    auto& areaProbe = area.addComponent<Probe>();
    Object& walker = capsule("Snowman", Vec3(3, 0, 0));
    auto& walkerProbe = walker.addComponent<Probe>();
    // The walk goes on out of the other side, which must add nothing, because the disabled
    // collider has already had its exit.
    for (float x = 3; x >= -3; x -= 0.25f) {
        walker.setPosition(Vec3(x, 0, 0));
        step();
    }
    EXPECT_EQ(areaProbe.count("enter"), 1);
    EXPECT_EQ(areaProbe.count("exit"), 1);
    // The walker was disabled before it heard its enter: it hears neither.
    EXPECT_EQ(walkerProbe.count("enter"), walkerProbe.count("exit"));
}

// --- the frame loop ---------------------------------------------------------------------

TEST_F(PhysicsTest, TheSceneStepsItsWorldInTheFixedStep) {
    terrain();
    Object& ball = sphere("Ball", Vec3(0, 10, 0), 0.2f);
    ball.addComponent<Rigidbody>();
    FrameLoop loop;
    // 1/30 s holds two fixed steps of 1/60 s, so 30 frames make the 60 steps checked below.
    for (int i = 0; i < 30; ++i) loop.frame(scene, 1.0f / 30.0f);  // two fixed steps a frame
    EXPECT_EQ(world().stats().steps, 60u);
    // Free fall for 1 s from 10: y = 10 - g/2 (a little less with discrete steps).
    EXPECT_NEAR(ball.position().y, 10.0f - 0.5f * 9.81f, 0.1f);
}

}  // namespace
}  // namespace frost::test
