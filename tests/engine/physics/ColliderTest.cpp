/*
 * Checks colliders and Rigidbody as components: they register by name, declare their fields, clone
 * from a template scene, scale with their object, refuse bad geometry and hand out triangles.
 * Physical results are read back through world().raycast, whose hit distance shows where a surface
 * really lies, or through an object's position after step(). Several rays are cast with no step in
 * between, so the world has to pick up new and changed components by itself. The expected
 * distances follow from the sizes, scales and positions set in each test.
 */
#include "PhysicsTestUtil.h"

#include "engine/core/ComponentType.h"

namespace frost::test {
namespace {

TEST(PhysicsRegistration, ComponentsAreRegisteredByName) {
    registerPhysicsComponents();
    registerPhysicsComponents();  // twice is harmless
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider",
                             "TerrainCollider", "Rigidbody"}) {
        const ComponentType* t = ComponentType::find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_NE(t->create, nullptr) << name;
    }
}

// Lists the fields a component declares.
struct FieldNames final : Fields {
    // Filled in the order in which reflect() visits the fields, whichever overload a field's type
    // selects.
    std::vector<std::string> names;
    void visit(const char* n, bool&) override { names.push_back(n); }
    void visit(const char* n, int32_t&) override { names.push_back(n); }
    void visit(const char* n, float&) override { names.push_back(n); }
    void visit(const char* n, Vec2&) override { names.push_back(n); }
    void visit(const char* n, Vec3&) override { names.push_back(n); }
    void visit(const char* n, ListAccess&) override { names.push_back(n); }
};

TEST(PhysicsRegistration, FieldsAreDeclared) {
    // A component that belongs to no object can still be reflected. The rvalue reference lets each
    // call pass a temporary, which lives until the call is over.
    auto names = [](Component&& c) {
        FieldNames f;
        c.reflect(f);
        return f.names;
    };
    using V = std::vector<std::string>;
    // Comparing vectors makes the order count too: the three fields that the colliders share come
    // first, then those of the shape. Adding, renaming or moving a field needs the same change
    // here.
    EXPECT_EQ(names(SphereCollider()), (V{"center", "isTrigger", "collisionGroup", "radius"}));
    EXPECT_EQ(names(BoxCollider()), (V{"center", "isTrigger", "collisionGroup", "size"}));
    EXPECT_EQ(names(CapsuleCollider()),
              (V{"center", "isTrigger", "collisionGroup", "radius", "height", "direction"}));
    EXPECT_EQ(names(MeshCollider()),
              (V{"center", "isTrigger", "collisionGroup", "vertices", "indices", "convex"}));
    EXPECT_EQ(names(TerrainCollider()), (V{"center", "isTrigger", "collisionGroup", "resolutionX",
                                           "resolutionZ", "size", "heights"}));
    EXPECT_EQ(names(Rigidbody()),
              (V{"mass", "drag", "angularDrag", "restitution", "friction", "rollingFriction",
                 "useGravity", "isKinematic", "freezeRotation", "continuousCollision", "velocity",
                 "angularVelocity"}));
}

TEST_F(PhysicsTest, TemplatesCloneIntoTheWorldWithTheirSettings) {
    Scene templates("Templates", Scene::Mode::Dormant);
    Object& snowball = templates.createObject("Snowball");
    auto& s = snowball.addComponent<SphereCollider>();
    s.setRadius(0.15f);
    auto& rb = snowball.addComponent<Rigidbody>();
    rb.setMass(0.2f);
    rb.setUseGravity(false);
    EXPECT_FALSE(s.inWorld());  // dormant scenes have no physics

    // Quat takes w first, so (1, 0, 0, 0) means no rotation.
    Object& a = scene.instantiate(snowball, Vec3(0, 1, 0), Quat(1, 0, 0, 0));
    Object& b = scene.instantiate(snowball, Vec3(0, 1, 5), Quat(1, 0, 0, 0));
    auto* sa = a.getComponent<SphereCollider>();
    ASSERT_TRUE(sa->inWorld());
    EXPECT_EQ(sa->radius(), 0.15f);
    EXPECT_EQ(a.getComponent<Rigidbody>()->mass(), 0.2f);
    EXPECT_EQ(sa->attachedRigidbody(), a.getComponent<Rigidbody>());
    // Counts the two clones but not the template, which has a Rigidbody as well.
    EXPECT_EQ(world().stats().dynamicBodies, 2);
    // The ray runs from z = 10 towards -z, so it meets b at z = 5 before a at z = 0. With a radius
    // of 0.15 the surface of b is at 5.15, and 10 - 5.15 = 4.85.
    auto hit = world().raycast(Vec3(0, 1, 10), Vec3(0, 0, -1), 30.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &b);
    EXPECT_NEAR(hit->distance, 4.85f, 1e-3f);
}

TEST_F(PhysicsTest, CollidersScaleWithTheirObject) {
    Object& s = sphere("S", Vec3(0, 0, 10), 0.5f);
    s.setLocalScale(Vec3(1, 4, 2));  // spheres take the largest axis
    // The radius becomes 0.5 * 4 = 2, so the near side is at 10 - 2 = 8.
    auto hit = world().raycast(Vec3(0), Vec3(0, 0, 1), 30.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);
    s.setLocalScale(Vec3(1));
    Object& c = capsule("C", Vec3(0, 0, 0), 0.5f, 2.0f);
    c.setPosition(Vec3(5, 0, 0));
    c.setLocalScale(Vec3(1, 2, 1));  // along its axis: height doubles
    // A height of 2 becomes 4 and includes the round ends, so the top is at y = 2 and a ray from y
    // = 10 travels 8.
    hit = world().raycast(Vec3(5, 10, 0), Vec3(0, -1, 0), 30.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);
    Object& t = terrain(10.0f, 11, 0.0f);
    t.setPosition(Vec3(-5, -3, -5));
    t.setLocalScale(Vec3(2, 1, 2));  // now 20 x 20
    // The field extends from its object's position towards +x and +z. From -5 it reaches 15 when
    // doubled but just 5 unscaled, so a hit at 14 depends on the scale.
    hit = world().raycast(Vec3(14, 10, 14), Vec3(0, -1, 0), 30.0f, Layers::TerrainMask);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, -3.0f, 1e-3f);
}

TEST_F(PhysicsTest, CapsuleDirectionsAndMeshConvexHull) {
    Object& o = capsule("X", Vec3(0, 0, 10), 0.5f, 4.0f);
    o.getComponent<CapsuleCollider>()->setDirection(CapsuleCollider::Axis::X);
    // Lying along x, a capsule of height 4 ends at x = -2, which is 8 from the ray's origin.
    // Upright, its side would be met at x = -0.5, after 9.5.
    auto hit = world().raycast(Vec3(-10, 0, 10), Vec3(1, 0, 0), 30.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);

    // A convex mesh may be dynamic; it falls and lands on a box.
    box("Floor", Vec3(20, -0.5f, 0), Vec3(10, 1, 10));
    Object& rock = scene.createObject("Rock");
    rock.setPosition(Vec3(20, 2, 0));
    std::vector<Vec3> v;
    std::vector<int32_t> idx;
    // The three low bits of i pick the signs of x, y and z, giving the corners of a unit cube: i =
    // 5 gives (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        v.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    auto& mesh = rock.addComponent<MeshCollider>();
    // No indices are passed: a convex hull follows from the points alone.
    mesh.setMesh(v, {});
    mesh.setConvex(true);
    rock.addComponent<Rigidbody>();
    step(120);
    // Half the cube's edge above the floor, whose top is at y = 0.
    EXPECT_NEAR(rock.position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, BadShapesAreRefusedWithALogLine) {
    log::Capture capture;
    Object& t = scene.createObject("T");
    auto& field = t.addComponent<TerrainCollider>();
    // A grid of 3 x 3 samples needs nine heights but gets three.
    EXPECT_FALSE(field.setHeights(3, 3, Vec2(1), {1, 2, 3}));
    // Here the count of three fits, but a single row of samples encloses no cell.
    EXPECT_FALSE(field.setHeights(1, 3, Vec2(1), {1, 2, 3}));
    EXPECT_TRUE(capture.contains("refused height field"));
    Object& m = scene.createObject("M");
    // Index 7 points past the two vertices.
    m.addComponent<MeshCollider>().setMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});
    step();
    EXPECT_TRUE(capture.contains("MeshCollider on M"));
    EXPECT_FALSE(world().raycast(Vec3(0.5f, 1, 0.1f), Vec3(0, -1, 0), 10.0f));
    // A non-convex mesh cannot be dynamic: it stays kinematic.
    Object& d = scene.createObject("D");
    d.addComponent<MeshCollider>().setMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});
    d.addComponent<Rigidbody>();
    step();
    EXPECT_TRUE(capture.contains("dynamic body needs a convex shape"));
    // The comparison is exact because one step of gravity would move a dynamic body by only a few
    // millimetres, which a tolerance could hide.
    EXPECT_EQ(d.position(), Vec3(0));
}

TEST_F(PhysicsTest, GeometryForTheNavigationBuild) {
    Object& b = box("B", Vec3(1, 2, 3), Vec3(2, 4, 6));
    std::vector<Vec3> v;
    std::vector<int32_t> idx;
    b.getComponent<BoxCollider>()->appendTriangles(v, idx);
    ASSERT_EQ(v.size(), 8u);
    ASSERT_EQ(idx.size(), 36u);
    Vec3 lo(1e9f), hi(-1e9f);
    for (Vec3 p : v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Without a space argument the vertices come in world space: the centre (1, 2, 3) minus and
    // plus half the size, which is (1, 2, 3) as well.
    EXPECT_EQ(lo, Vec3(0, 0, 0));
    EXPECT_EQ(hi, Vec3(2, 4, 6));
    for (size_t i = 0; i < idx.size(); i += 3) {
        // The winding decides which way the cross product points. A positive dot product with the
        // line from the box centre to the triangle's middle means that the triangle faces outward.
        Vec3 n = glm::cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
        Vec3 mid = (v[idx[i]] + v[idx[i + 1]] + v[idx[i + 2]]) / 3.0f;
        EXPECT_GT(glm::dot(n, mid - Vec3(1, 2, 3)), 0.0f) << "inward triangle " << i / 3;
    }
    // Appending keeps earlier indices valid.
    size_t before = v.size();
    Object& s = sphere("S", Vec3(0), 1.0f);
    s.getComponent<SphereCollider>()->appendTriangles(v, idx, Collider::Space::World, 8);
    // New indices must be shifted by the eight vertices already in v. Unshifted ones would start
    // at 0 and refer to the box corners.
    for (size_t i = 36; i < idx.size(); ++i) EXPECT_GE(idx[i], int32_t(before));
    for (size_t i = before; i < v.size(); ++i) EXPECT_NEAR(glm::length(v[i]), 1.0f, 1e-5f);
    for (size_t i = 36; i < idx.size(); i += 3) {
        // The sphere is centred on the origin, so the sum of the three corners already points
        // outward. Only the sign matters, so there is no division by three.
        Vec3 n = glm::cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
        EXPECT_GT(glm::dot(n, v[idx[i]] + v[idx[i + 1]] + v[idx[i + 2]]), 0.0f);
    }
}

}  // namespace
}  // namespace frost::test
