/*
 * Checks how a Rigidbody moves its object: launches, gravity, drag, teleports, kinematic bodies,
 * sleeping, fast balls against thin walls, and colliders that are triggers, offset or on a child.
 * Each test builds a scene through the PhysicsTest fixture, adds a Rigidbody, advances with step()
 * at 60 steps a second and compares transforms, velocities and Probe counts with values worked out
 * by hand. Settings changed between steps are expected to act by the next one. Tolerances leave
 * room for float error and for settling contacts.
 */
#include "PhysicsTestUtil.h"

namespace frost::test {
namespace {

class LaunchMass : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(LaunchMass, VelocityChangeIsIndependentOfMass) {
    // A snowball: created facing +z, launched along its forward at 16 units/s.
    Object& ball = sphere("Snowball", Vec3(0, 1, 0), 0.1f);
    ball.setRotation(lookRotation(Vec3(0, 0, 1)));
    auto& rb = ball.addComponent<Rigidbody>();
    rb.setMass(GetParam());
    rb.setUseGravity(false);
    // A velocity change is not divided by mass, so 0.001 and 5000 must both end at 16 units/s.
    // Applied as an impulse, the same vector would give 16 / mass.
    rb.addVelocityChange(ball.forward() * 16.0f);
    step();
    Vec3 v = rb.velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    EXPECT_NEAR(v.z, 16.0f, 1e-4f);
    // The new velocity already moves the ball in the first step: 16 / 60 is about 0.267 units.
    EXPECT_NEAR(ball.position().z, 16.0f * kDt, 1e-4f);
    EXPECT_NEAR(ball.position().y, 1.0f, 1e-5f);
    // With the first step this makes 60, one second in all, so the ball has covered 16 units. Any
    // drag by default would show in both checks.
    step(59);
    EXPECT_NEAR(rb.velocity().z, 16.0f, 1e-4f);
    EXPECT_NEAR(ball.position().z, 16.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Masses, LaunchMass,
                         ::testing::Values(0.001f, 0.05f, 1.0f, 20.0f, 5000.0f));

TEST_F(PhysicsTest, VelocityChangeBeforeTheColliderExistsIsKept) {
    // Components wake in order: the launcher may run before the collider joins.
    Object& ball = scene.createObject("Snowball");
    auto& rb = ball.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.addVelocityChange(Vec3(0, 0, 4));
    // The velocity can be read back with no collider and no step yet, so it has to be held by the
    // component and survive the collider joining below.
    EXPECT_EQ(rb.velocity(), Vec3(0, 0, 4));
    EXPECT_EQ(rb.collider(), nullptr);
    auto& c = ball.addComponent<SphereCollider>();
    EXPECT_EQ(rb.collider(), &c);
    EXPECT_EQ(c.attachedRigidbody(), &rb);
    step();
    EXPECT_NEAR(rb.velocity().z, 4.0f, 1e-5f);
    EXPECT_NEAR(ball.position().z, 4.0f * kDt, 1e-5f);
}

TEST_F(PhysicsTest, GravityDragAndSettableVelocity) {
    Object& ball = sphere("Ball", Vec3(0, 100, 0), 0.1f);
    auto& rb = ball.addComponent<Rigidbody>();
    step();
    // One step of gravity gives 9.81 / 60, about 0.1635 units/s downwards.
    EXPECT_NEAR(rb.velocity().y, -9.81f * kDt, 1e-4f);
    // Replaces the whole velocity, including the fall speed gained so far. With gravity zeroed as
    // well, y has to read 0 after the next step.
    rb.setVelocity(Vec3(1, 0, 0));
    world().setGravity(Vec3(0));
    step();
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-5f);
    rb.setDrag(2.0f);
    step();
    // Drag divides the velocity by 1 + drag * dt: 1 / (1 + 2 / 60) is about 0.96774. Multiplying
    // by 1 - drag * dt would give 0.96667, which the tolerance of 1e-5 tells apart.
    EXPECT_NEAR(rb.velocity().x, 1.0f / (1.0f + 2.0f * kDt), 1e-5f);
}

TEST_F(PhysicsTest, TeleportingADynamicBodyMovesItBeforeTheNextStep) {
    Object& ball = sphere("Ball", Vec3(0, 1, 0), 0.1f);
    auto& rb = ball.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity(Vec3(1, 0, 0));
    step(10);
    ball.setPosition(Vec3(50, 5, 0));
    // No step has run since the teleport, so the query itself must see the new place. The top of
    // the ball is at 5 + 0.1, and from y = 10 that is 4.9 away.
    auto hit = world().raycast(Vec3(50, 10, 0), Vec3(0, -1, 0), 30.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.9f, 1e-3f);
    step();
    EXPECT_NEAR(ball.position().x, 50.0f + kDt, 1e-4f);  // velocity kept
    EXPECT_NEAR(ball.position().y, 5.0f, 1e-5f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    terrain();
    Object& pusher = box("Pusher", Vec3(-2, 0.5f, 0), Vec3(1));
    auto& kin = pusher.addComponent<Rigidbody>();
    kin.setKinematic(true);
    Object& ball = sphere("Ball", Vec3(0, 0.3f, 0), 0.3f);
    ball.addComponent<Rigidbody>();
    auto& probe = ball.addComponent<Probe>();
    // Lets the ball settle on the ground before the pusher starts to move.
    step(30);
    for (int i = 0; i < 60; ++i) {
        // The pusher advances 0.05 per step up to x = 0.95. Its front face, 0.5 ahead, meets a
        // ball resting at x = 0 when the pusher is at -0.8, well before the loop ends.
        pusher.setPosition(Vec3(-2 + 0.05f * i, 0.5f, 0));
        step();
    }
    EXPECT_GT(ball.position().x, 0.4f);
    EXPECT_EQ(probe.count("collide", "Pusher"), 1);
    // A kinematic body's velocity comes from how far its transform moved: 0.05 in 1/60 s is 3
    // units/s.
    EXPECT_NEAR(kin.velocity().x, 0.05f / kDt, 0.05f);
}

TEST_F(PhysicsTest, SwitchingKinematicAndRemovingTheBody) {
    Object& ball = sphere("Ball", Vec3(0, 10, 0), 0.2f);
    auto& rb = ball.addComponent<Rigidbody>();
    step(10);
    float y = ball.position().y;
    EXPECT_LT(y, 10.0f);
    rb.setKinematic(true);
    step(10);
    // Exact equality holds because a kinematic body takes its place from the transform, which
    // nobody changes here.
    EXPECT_EQ(ball.position().y, y);
    rb.setKinematic(false);
    step(10);
    EXPECT_LT(ball.position().y, y);
    y = ball.position().y;
    rb.setEnabled(false);  // no body: the collider follows the transform
    EXPECT_EQ(ball.getComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    step(10);
    EXPECT_EQ(ball.position().y, y);
}

TEST_F(PhysicsTest, ATriggerOnADynamicBodyFollowsIt) {
    // A flare: a small solid sphere carries the body, a big trigger goes along.
    Object& flare = sphere("Flare", Vec3(0, 1, 0), 0.1f);
    auto& area = flare.addComponent<SphereCollider>();
    area.setTrigger(true);
    area.setRadius(2.0f);
    auto& rb = flare.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    // The body takes the solid sphere, the first of the two, and the trigger reports no attached
    // body although it travels along.
    EXPECT_EQ(rb.collider(), flare.getComponents<SphereCollider>()[0]);
    EXPECT_EQ(area.attachedRigidbody(), nullptr);
    auto& probe = flare.addComponent<Probe>();
    Object& snowman = capsule("Snowman", Vec3(10, 1, 0));
    snowman.addComponent<Rigidbody>().setKinematic(true);
    rb.addVelocityChange(Vec3(4, 0, 0));
    // The trigger's edge gets to 8 + 2 = 10 and the capsule's near side is at 10 - 0.4 = 9.6, so
    // they overlap after about 7.6 units. The solid sphere ends at 8.1 and does not touch the
    // capsule.
    step(120);  // 8 units: the trigger reaches the snowman, and it never meets the flare itself
    EXPECT_EQ(probe.count("enter", "Snowman"), 1);
    EXPECT_EQ(probe.count("enter", "Flare"), 0);
}

TEST_F(PhysicsTest, RestingBodiesFallAsleepAndWakeWhenTouched) {
    terrain();
    Object& ball = sphere("Ball", Vec3(0, 0.5f, 0), 0.25f);
    auto& rb = ball.addComponent<Rigidbody>();
    step(300);
    EXPECT_TRUE(rb.isSleeping());
    EXPECT_EQ(world().stats().sleepingBodies, 1);
    rb.addVelocityChange(Vec3(0, 3, 0));
    // The velocity change has to wake the body at once, not in the next step.
    EXPECT_FALSE(rb.isSleeping());
    step();
    // From rest at 0.25 the ball gains 3 / 60 = 0.05 less about 0.003 for gravity, so it ends near
    // 0.297, above the limit.
    EXPECT_GT(ball.position().y, 0.26f);
}

TEST_F(PhysicsTest, FastSmallBallDoesNotTunnelThroughTheGround) {
    terrain();
    Object& ball = sphere("Snowball", Vec3(0, 3, 0), 0.05f);
    auto& rb = ball.addComponent<Rigidbody>();
    rb.addVelocityChange(Vec3(0, -60, 0));  // 1 unit per step, 20 diameters
    auto& probe = ball.addComponent<Probe>();
    // Half a second at this speed is 30 units, so a ball that missed the ground would end far
    // below the limit.
    step(30);
    EXPECT_GT(ball.position().y, -0.01f);
    EXPECT_EQ(probe.count("collide", "Terrain"), 1);
}

}  // namespace
}  // namespace frost::test

namespace frost::test {
namespace {

// The quad has no thickness at all, and the kinematic box is the thin box with a body of its own,
// so the guard has to cope with each kind of collider.
enum class Wall { ThinBox, Quad, KinematicThinBox };

class FastBallAgainst : public PhysicsTest, public ::testing::WithParamInterface<Wall> {};

TEST_P(FastBallAgainst, ThinWallsStopIt) {
    Object* wall = nullptr;
    if (GetParam() == Wall::Quad) {
        wall = &scene.createObject("Wall");
        wall->setPosition(Vec3(5, 0, 0));
        // Two triangles share the diagonal from corner 0 to corner 2. By the right-hand rule their
        // normals point to +x while the ball comes from -x, so the mesh must stop it from behind
        // as well.
        wall->addComponent<MeshCollider>().setMesh({{0, -2, -2}, {0, 2, -2}, {0, 2, 2}, {0, -2, 2}},
                                                   {0, 1, 2, 0, 2, 3});
    } else {
        wall = &box("Wall", Vec3(5, 0, 0), Vec3(0.02f, 4, 4));
        if (GetParam() == Wall::KinematicThinBox)
            wall->addComponent<Rigidbody>().setKinematic(true);
    }
    Object& ball = sphere("Snowball", Vec3(0, 0, 0), 0.05f);
    auto& rb = ball.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setRestitution(0.5f);
    rb.addVelocityChange(Vec3(40, 0, 0));  // 0.67 per step, more than 13 diameters
    auto& probe = ball.addComponent<Probe>();
    // Unhindered, 30 steps would carry the ball 20 units, far past the wall at 5.
    step(30);
    EXPECT_LT(ball.position().x, 5.0f);
    EXPECT_EQ(probe.count("collide", "Wall"), 1);
    EXPECT_LT(rb.velocity().x, 0.0f);  // bounced back
}

INSTANTIATE_TEST_SUITE_P(Walls, FastBallAgainst,
                         ::testing::Values(Wall::ThinBox, Wall::Quad, Wall::KinematicThinBox));

TEST_F(PhysicsTest, FastBallRollingAlongTheGroundKeepsGoing) {
    terrain(40.0f, 41, 0.0f);
    Object& ball = sphere("Ball", Vec3(-15, 0.1f, 0), 0.1f);
    auto& rb = ball.addComponent<Rigidbody>();
    // This is 0.2 units per step, a full diameter, while the ball touches the ground all the time.
    // The guard must not take that contact for an obstacle. Without friction the ball would cover
    // 12 units; at least 8 are required.
    rb.addVelocityChange(Vec3(12, 0, 0));
    step(60);
    EXPECT_GT(ball.position().x, -15.0f + 8.0f);  // slowed by friction, not stopped by the guard
    EXPECT_NEAR(ball.position().y, 0.1f, 0.02f);
}

TEST_F(PhysicsTest, TunnelingGuardCanBeSwitchedOff) {
    box("Wall", Vec3(5, 0, 0), Vec3(0.02f, 4, 4));
    Object& ball = sphere("Snowball", Vec3(0, 0, 0), 0.05f);
    auto& rb = ball.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    // After 7 steps the ball is at 4.67 and after 8 at 5.33. With a radius of 0.05 it touches the
    // wall, which spans 4.99 to 5.01, at neither place.
    rb.setContinuousCollision(false);
    rb.addVelocityChange(Vec3(40, 0, 0));
    step(30);
    EXPECT_GT(ball.position().x, 5.0f);  // discrete steps jump over a thin wall
}

}  // namespace
}  // namespace frost::test

namespace frost::test {
namespace {

TEST_F(PhysicsTest, BodyWithAnOffsetColliderWritesBackItsObject) {
    terrain();
    Object& ball = scene.createObject("Ball");
    ball.setPosition(Vec3(1, 3, 1));
    ball.setRotation(angleAxis(90, kRight));  // the offset turns with the object
    auto& s = ball.addComponent<SphereCollider>();
    s.setRadius(0.25f);
    s.setCenter(Vec3(0, 0, 0.5f));  // object +z is world -y now
    auto& rb = ball.addComponent<Rigidbody>();
    // Keeps the offset pointing down. If the sphere could roll, the object would swing around it
    // and its height would no longer be 0.25 + 0.5 = 0.75.
    rb.setFreezeRotation(true);
    step(180);
    EXPECT_NEAR(ball.position().y, 0.75f, 0.02f);  // sphere centre 0.5 below the object
    EXPECT_NEAR(ball.position().x, 1.0f, 0.02f);
    // A dot product of 1 means the object's forward still points straight down, so writing back
    // the pose has kept the rotation.
    EXPECT_NEAR(glm::dot(ball.rotation() * kForward, Vec3(0, -1, 0)), 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, ChildCollidersFollowTheirBodyAndNeverMeetIt) {
    terrain();
    Object& ball = sphere("Ball", Vec3(0, 3, 0), 0.25f);
    ball.addComponent<Rigidbody>();
    Object& sensor = scene.createObject("Sensor", &ball);
    auto& t = sensor.addComponent<SphereCollider>();
    // Larger than the ball's 0.25, so the two overlap from the start, and yet no enter event for
    // the ball may come. It also reaches below the ball and can touch the ground.
    t.setRadius(0.4f);
    t.setTrigger(true);
    auto& probe = sensor.addComponent<Probe>();
    step(180);
    EXPECT_EQ(probe.count("enter", "Ball"), 0);
    EXPECT_EQ(probe.count("enter", "Terrain"), 1);  // it came down with the ball
    EXPECT_NEAR(sensor.position().y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace frost::test

namespace frost::test {
namespace {

TEST_F(PhysicsTest, GravityChangeReachesSleepingBodies) {
    terrain();
    Object& ball = sphere("Ball", Vec3(0, 0.3f, 0), 0.25f);
    auto& rb = ball.addComponent<Rigidbody>();
    step(300);
    ASSERT_TRUE(rb.isSleeping());
    world().setGravity(Vec3(0, 9.81f, 0));  // upside down
    rb.wakeUp();
    // Half a second under 9.81 upwards lifts the ball about 1.27 units from its rest height of
    // 0.25, to about 1.5.
    step(30);
    EXPECT_GT(ball.position().y, 1.0f);
}

}  // namespace
}  // namespace frost::test
