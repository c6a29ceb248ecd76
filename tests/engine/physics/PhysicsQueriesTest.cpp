/*
 * Asks the world questions with rays and spheres and compares the answers with positions worked
 * out by hand, with the terrain's own heights, or with Bullet's result for the same triangles.
 * Most tests place a few named shapes and query them without stepping, since a query must see the
 * current transforms, layers and shapes. Queries take a layer mask and skip triggers unless told
 * otherwise; raycast returns the nearest hit, while raycastAll returns one hit per collider,
 * sorted by distance.
 */
#include "PhysicsTestUtil.h"

#include <random>

namespace frost::test {
namespace {

TEST_F(PhysicsTest, RayCastIgnoresTriggersWhenAsked) {
    box("Trigger", Vec3(0, 0, 3), Vec3(1), true);
    box("Wall", Vec3(0, 0, 6), Vec3(1));
    auto solid = world().raycast(Vec3(0), Vec3(0, 0, 1), 30.0f);  // ignores triggers by default
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->object->name(), "Wall");
    EXPECT_NEAR(solid->distance, 5.5f, 1e-3f);
    EXPECT_NEAR(solid->point.z, 5.5f, 1e-3f);
    EXPECT_NEAR(solid->normal.z, -1.0f, 1e-3f);

    // The last argument turns off the skipping of triggers. The trigger's front face is at 3 - 0.5
    // = 2.5, before the wall's at 5.5.
    auto any = world().raycast(Vec3(0), Vec3(0, 0, 1), 30.0f, Layers::AllMask, false);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->object->name(), "Trigger");
    EXPECT_NEAR(any->distance, 2.5f, 1e-3f);
    EXPECT_TRUE(any->collider->isTrigger());
}

struct MaskCase {
    uint32_t mask;
    const char* expected;  // nearest object's name, or "" for no hit
};

class RayMask : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayMask, SeesOnlyTheLayersInItsMask) {
    terrain();
    box("Crate", Vec3(0, 1, 0), Vec3(1));  // default layer, between the origin and the ground
    auto hit = world().raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 30.0f, GetParam().mask);
    // No hit is expected, so the test must return before it dereferences the empty result.
    if (std::string(GetParam().expected).empty()) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), GetParam().expected);
    // From y = 5 the ground at 0 is 5 away, and the crate, centred at 1 with height 1, has its top
    // at 1.5, which is 3.5 away. When the mask holds both layers, the nearer crate wins.
    EXPECT_NEAR(hit->distance, std::string(GetParam().expected) == "Terrain" ? 5.0f : 3.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Masks, RayMask,
                         ::testing::Values(MaskCase{Layers::TerrainMask, "Terrain"},
                                           MaskCase{Layers::DefaultMask, "Crate"},
                                           MaskCase{Layers::SolidMask, "Crate"},
                                           MaskCase{Layers::AllMask, "Crate"}, MaskCase{0u, ""},
                                           MaskCase{1u << 5, ""}));

TEST_F(PhysicsTest, RayCastRespectsMaxDistanceAndDirectionLength) {
    box("Wall", Vec3(0, 0, 10), Vec3(1));
    // The wall's front is at 9.5, so 9.0 falls short and 9.6 below just reaches it.
    EXPECT_FALSE(world().raycast(Vec3(0), Vec3(0, 0, 1), 9.0f));
    // The direction is normalised before use: distances stay in world units, so the hit is at 9.5
    // and not at 9.5 / 7.
    auto hit = world().raycast(Vec3(0), Vec3(0, 0, 7), 9.6f);  // not unit length
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    // A zero direction cannot be normalised; it has to give no hit.
    EXPECT_FALSE(world().raycast(Vec3(0), Vec3(0), 100.0f));
    EXPECT_TRUE(world().raycast(Vec3(0), Vec3(0, 0, 1)));  // infinite
}

TEST_F(PhysicsTest, RayStartingInsideAColliderDoesNotHitIt) {
    // Santa's line of sight starts inside his own capsule.
    capsule("Santa", Vec3(0, 1, 0));
    capsule("Snowman", Vec3(0, 1, 8));
    auto hit = world().raycast(Vec3(0, 1.2f, 0), Vec3(0, 0, 1), 30.0f, Layers::SolidMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Snowman");
    // The same origin now also lies inside a sphere and a box. Their far sides, at z of about 2
    // and 1.5, come before the snowman and must not be reported either.
    sphere("Ball", Vec3(0, 1, 0), 2.0f);
    box("Crate", Vec3(0, 1, 0), Vec3(3));
    hit = world().raycast(Vec3(0, 1.2f, 0), Vec3(0, 0, 1), 30.0f, Layers::SolidMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Snowman");
}

TEST_F(PhysicsTest, RayCastRightAfterMovingAnObjectSeesTheNewPosition) {
    Object& wall = box("Wall", Vec3(0, 0, 10), Vec3(1));
    // Lets the world take in the old position first, so that the move below has something outdated
    // to replace.
    step();
    ASSERT_TRUE(world().raycast(Vec3(0), Vec3(0, 0, 1), 30.0f));
    wall.setPosition(Vec3(5, 0, 10));  // outside a step
    EXPECT_FALSE(world().raycast(Vec3(0), Vec3(0, 0, 1), 30.0f));
    auto hit = world().raycast(Vec3(5, 0, 0), Vec3(0, 0, 1), 30.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    // Rotation and scale follow too.
    wall.setLocalScale(Vec3(1, 1, 4));
    // Four times as deep, the wall reaches 2 units to each side of z = 10, so its front is at 8.
    hit = world().raycast(Vec3(5, 0, 0), Vec3(0, 0, 1), 30.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);
    wall.setRotation(angleAxis(90, kUp));
    // The quarter turn lays the long side along x, and the depth along the ray is 1 again, which
    // puts the front back at 9.5.
    hit = world().raycast(Vec3(5, 0, 0), Vec3(0, 0, 1), 30.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsTest, ColliderCenterOffsetAndParentTransform) {
    Object& parent = scene.createObject("Parent");
    parent.setPosition(Vec3(0, 0, 10));
    parent.setRotation(angleAxis(90, kUp));  // local +x points to world -z
    Object& child = scene.createObject("Child", &parent);
    child.setLocalPosition(Vec3(0));
    auto& b = child.addComponent<BoxCollider>();
    // With the parent's turn, +2 along local x becomes -2 along world z. The box is centred at 10
    // - 2 = 8 and its front is at 7.5; with -2 the centre is at 12 and the front at 11.5.
    b.setCenter(Vec3(2, 0, 0));
    auto hit = world().raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 30.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    b.setCenter(Vec3(-2, 0, 0));
    hit = world().raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 30.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 11.5f, 1e-3f);
}

TEST_F(PhysicsTest, RayCastAllReturnsEachColliderOnceNearestFirst) {
    box("C", Vec3(0, 0, 9), Vec3(1));
    box("A", Vec3(0, 0, 3), Vec3(1));
    box("T", Vec3(0, 0, 5), Vec3(1), true);
    Object& mesh = scene.createObject("M");
    mesh.setPosition(Vec3(0, 0, 7));
    Collider& boxShape = mesh.addComponent<BoxCollider>();
    std::vector<Vec3> v;
    std::vector<int32_t> idx;
    // Object space leaves out the object's own position, which the mesh collider applies again.
    // World-space vertices would put the mesh at z = 14 instead of 7.
    boxShape.appendTriangles(v, idx, Collider::Space::Object);
    // The box only supplied the triangles. Left enabled, it would be hit as a second collider at
    // the same place.
    boxShape.setEnabled(false);
    mesh.addComponent<MeshCollider>().setMesh(v, idx);  // a closed mesh: the ray crosses two faces

    auto hits = world().raycastAll(Vec3(0), Vec3(0, 0, 1), 30.0f);
    // The front faces are at 2.5, 6.5 and 8.5, although C was created first, so the order comes
    // from the distance and not from creation.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->name(), "A");
    EXPECT_EQ(hits[1].object->name(), "M");
    EXPECT_NEAR(hits[1].distance, 6.5f, 1e-3f);
    EXPECT_EQ(hits[2].object->name(), "C");
    hits = world().raycastAll(Vec3(0), Vec3(0, 0, 1), 30.0f, Layers::AllMask, false);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[1].object->name(), "T");
}

TEST_F(PhysicsTest, OverlapSphereFindsCollidersWithinRadius) {
    terrain();
    Object& a = capsule("A", Vec3(1, 1, 0));
    capsule("B", Vec3(3.5f, 1, 0));
    capsule("Far", Vec3(9, 1, 0));
    box("Trigger", Vec3(-1, 1, 0), Vec3(1), true);
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->object().name());
        // Sorting the names makes the comparison independent of the order in which the world
        // returns the colliders.
        std::sort(out.begin(), out.end());
        return out;
    };
    // The axis of B stands 3.5 away, farther than the radius of 3.2, so it is the capsule's
    // surface that counts and not its centre.
    EXPECT_EQ(names(world().overlapSphere(Vec3(0, 1, 0), 3.2f, Layers::DefaultMask)),
              (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(world().overlapSphere(Vec3(0, 1, 0), 3.2f, Layers::DefaultMask, false)),
              (std::vector<std::string>{"A", "B", "Trigger"}));
    EXPECT_EQ(names(world().overlapSphere(Vec3(0, 1, 0), 3.2f, Layers::SolidMask)),
              (std::vector<std::string>{"A", "B", "Terrain"}));
    EXPECT_EQ(names(world().overlapSphere(Vec3(0, 1, 0), 2.0f, Layers::DefaultMask)),
              (std::vector<std::string>{"A"}));
    a.setPosition(Vec3(0, 1, 8));  // seen without a step
    EXPECT_EQ(names(world().overlapSphere(Vec3(0, 1, 0), 2.0f, Layers::DefaultMask)),
              std::vector<std::string>{});
}

TEST_F(PhysicsTest, TerrainRayHitsMatchHeightAtAndTheTriangles) {
    Object& t = terrain(20.0f, 21, 1.5f);  // bumpy: both cell triangles differ
    auto& field = *t.getComponent<TerrainCollider>();
    std::vector<Vec3> v;
    std::vector<int32_t> idx;
    field.appendTriangles(v, idx);
    // 21 samples a side give 20 x 20 cells, each with two triangles of three indices.
    ASSERT_EQ(idx.size(), 20u * 20u * 6u);
    for (size_t i = 0; i < idx.size(); i += 3) {
        Vec3 n = glm::cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
        ASSERT_GT(n.y, 0.0f) << "triangle " << i / 3 << " faces down";
    }
    // The points are spread over the field: (9.9, -9.9) lies just inside a corner, and (-2.5, 2.5)
    // is the middle of a cell, which is on the edge between its two triangles.
    const Vec2 probes[] = {{0.1f, 0.1f},   {0.9f, 0.8f},  {3.3f, -4.7f},
                           {-7.25f, 6.6f}, {9.9f, -9.9f}, {-2.5f, 2.5f}};
    for (Vec2 p : probes) {
        auto hit = world().raycast(Vec3(p.x, 10, p.y), Vec3(0, -1, 0), 30.0f, Layers::TerrainMask);
        ASSERT_TRUE(hit) << p.x << "," << p.y;
        // heightAt counts from the field's corner, which is at world (-10, -10) here, hence the
        // shift by half the size.
        float expected = field.heightAt(p.x + 10.0f, p.y + 10.0f);
        EXPECT_NEAR(hit->point.y, expected, 1e-3f) << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace frost::test

namespace frost::test {
namespace {

// The height field's own ray walk against Bullet's ray test of the same
// triangles as a mesh, on a scaled and turned terrain, for many random rays.
TEST_F(PhysicsTest, TerrainRayWalkAgreesWithBulletOnTheSameTriangles) {
    Object& t = terrain(16.0f, 17, 2.0f);
    t.setPosition(Vec3(-7, -1, -9));
    t.setRotation(angleAxis(30, kUp));
    t.setLocalScale(Vec3(1.3f, 0.8f, 0.9f));
    std::vector<Vec3> v;
    std::vector<int32_t> idx;
    // Taken in object space so that the mesh can be given the terrain's position, rotation and
    // scale below. Both colliders then describe the same surface in the world.
    t.getComponent<TerrainCollider>()->appendTriangles(v, idx, Collider::Space::Object);
    Object& m = scene.createObject("Mesh");
    // A layer of its own lets the mask choose which of the two coincident surfaces a ray tests.
    m.setLayer(9);
    m.setPosition(t.position());
    m.setRotation(t.rotation());
    m.setLocalScale(t.localScale());
    m.addComponent<MeshCollider>().setMesh(v, idx);

    // The fixed seed repeats the same rays in each run, so a reported ray number can be looked up
    // again.
    std::mt19937 rng(7);
    auto uniform = [&](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(rng);
    };
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        // One draw per statement, so every architecture casts the same rays.
        Vec3 origin, dir;
        // Inside one constructor call the order of the three draws would be up to the compiler.
        origin.z = uniform(-15, 15);
        origin.y = uniform(-3, 6);
        origin.x = uniform(-15, 15);
        dir.z = uniform(-1, 1);
        dir.y = uniform(-1, 0.5f);
        dir.x = uniform(-1, 1);
        // Every fourth ray points straight down, the case in which the walk has no horizontal
        // direction to follow through the cells. The random numbers are drawn before this, so the
        // other rays do not depend on it.
        if (i % 4 == 0) dir = Vec3(0, -1, 0);
        auto a = world().raycast(origin, dir, 30.0f, Layers::TerrainMask);
        auto b = world().raycast(origin, dir, 30.0f, 1u << 9);
        // Misses must agree too. Once this has passed, b holds a hit whenever a does, so the code
        // below may dereference both.
        ASSERT_EQ(a.has_value(), b.has_value()) << "ray " << i;
        if (!a) continue;
        ++hits;
        EXPECT_NEAR(a->distance, b->distance, 2e-3f) << "ray " << i;
        // For unit normals, 0.999 allows an angle of about 2.6 degrees.
        EXPECT_GT(glm::dot(a->normal, b->normal), 0.999f) << "ray " << i;
        auto all = world().raycastAll(origin, dir, 30.0f, Layers::TerrainMask);
        // A ray may cross the bumpy surface more than once, but the terrain is one collider and so
        // gives one hit, the nearest.
        ASSERT_EQ(all.size(), 1u);
        EXPECT_NEAR(all[0].distance, a->distance, 1e-5f);
    }
    // If both sides missed all the time, the comparison would pass without showing anything, so a
    // minimum number of real hits is required.
    EXPECT_GT(hits, 300);
}

}  // namespace
}  // namespace frost::test
