/*
 * Builds navigation meshes from scene contents and checks them by sampling points. The fixture
 * lays out ground and objects that differ in one respect each (layer, trigger flag, rigid body,
 * active state, agent), so a sampled point tells whether that shape was carved. Agent queries and
 * walking need a successful buildFromScene first, and later tests change the layer masks, move an
 * obstacle or reuse a cache folder before building again. The last tests load agent fields from
 * JSON and feed the build from a callback instead of colliders.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneGeometry.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

using namespace frost;

namespace {

// A level made of colliders: terrain ground and a raised terrain patch, plus
// things that must and must not be carved out of it.
struct SceneLevel : ::testing::Test {
    // The ground box is centred at y = -0.5 and is 1 high, so its top lies at y = 0 and spans -15
    // to 15 in x and z. The 3 high boxes are centred at y = 1.5 and therefore stand exactly on it.
    void SetUp() override {
        Time::reset();
        Object& ground = object("Ground", {0, -0.5f, 0}, Layers::Terrain);
        ground.addComponent<BoxCollider>().setSize({30, 1, 30});
        Object& patch = object("Patch", {20, 0, -3}, Layers::Terrain);
        patch.addComponent<TerrainCollider>().setHeights(3, 3, {6, 6}, std::vector<float>(9, 0.5f));

        object("Rock", {0, 1.5f, 0}).addComponent<BoxCollider>().setSize({4, 3, 4});
        object("Ball", {8, 1, -8}).addComponent<SphereCollider>().setRadius(1.5f);
        BoxCollider& zone = object("Zone", {8, 1.5f, 8}).addComponent<BoxCollider>();
        zone.setSize({4, 3, 4});
        zone.setTrigger(true);
        object("Decor", {-8, 1.5f, 8}, 5).addComponent<BoxCollider>().setSize({4, 3, 4});
        Object& crate = object("Crate", {-8, 1.5f, -8});
        crate.addComponent<BoxCollider>().setSize({4, 3, 4});
        // The rigid body is what sets this box apart from Rock: same size and layer, but it can
        // move, so the build must leave the ground under it whole.
        crate.addComponent<Rigidbody>().setUseGravity(false);
        Object& hidden = object("Hidden", {8, 1.5f, 0});
        hidden.addComponent<BoxCollider>().setSize({4, 3, 4});
        hidden.setActive(false);
        Object& walker = object("Walker", {-8, 0, 0});
        walker.addComponent<CapsuleCollider>();
        walker.addComponent<NavMeshAgent>();
    }
    Object& object(const char* name, Vec3 at, int layer = Layers::Default) {
        Object& o = scene.createObject(name);
        o.setPosition(at);
        o.setLayer(layer);
        return o;
    }
    // The reach has to stay small: a larger one would let a point inside a carved hole find the
    // mesh at the hole's edge.
    bool onMesh(Vec3 p, float within = 0.3f) {
        NavMeshHit hit;
        return nav.samplePosition(p, within, hit);
    }

    Scene scene{"scene-level"};
    // Bound from scene during construction, so it must stay declared after it.
    Navigation& nav = scene.system<Navigation>();
};

}  // namespace

TEST_F(SceneLevel, GroundComesFromTerrainLayersAndSolidStaticCollidersAreCarved) {
    ASSERT_TRUE(nav.buildFromScene(NavMeshBuildSettings{}));
    struct Case {
        const char* what;
        Vec3 point;
        bool walkable;
    };
    // Rock covers x from -2 to 2. The point at 2.05 is outside it, yet a reach of 0.3 must find
    // nothing, so the mesh has to begin beyond x = 2.35. The point at z = 16 is 1 past the
    // ground's edge, also out of reach.
    const Case cases[] = {
        {"open ground", {5, 0, 5}, true},
        {"under the box", {0, 0, 0}, false},
        {"beside the box, within the radius", {2.05f, 0, 0}, false},
        {"under the sphere", {8, 0, -8}, false},
        {"under the trigger", {8, 0, 8}, true},
        {"under a box on another layer", {-8, 0, 8}, true},
        {"under a moving body", {-8, 0, -8}, true},
        {"under an inactive box", {8, 0, 0}, true},
        {"under the agent's own capsule", {-8, 0, 0}, true},
        {"on the raised terrain patch", {23, 0.5f, 0}, true},
        {"beside the ground", {0, 0, 16}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(onMesh(c.point), c.walkable) << c.what;
    NavMeshHit hit;
    // The query starts 1.5 above the patch. The ground ends at x = 15, 8 units away, so with a
    // reach of 3 only the patch can answer, and the hit must carry the surface height rather than
    // the height asked for.
    ASSERT_TRUE(nav.samplePosition({23, 2, 0}, 3, hit));
    EXPECT_NEAR(hit.position.y, 0.5f, 0.15f);
}

TEST_F(SceneLevel, LayerSettingsChooseGroundAndObstacles) {
    NavMeshBuildSettings settings;
    settings.obstacleLayers = Layers::maskOf(5);  // the decor blocks, the rock does not
    ASSERT_TRUE(nav.buildFromScene(settings));
    EXPECT_TRUE(onMesh({0, 0, 0}));
    EXPECT_FALSE(onMesh({-8, 0, 8}));
    // No object of the fixture is put on layer 3, so the build has nothing to stand on and must
    // report failure.
    settings.walkableLayers = Layers::maskOf(3);
    EXPECT_FALSE(nav.buildFromScene(settings)) << "no ground on layer 3";
}

TEST_F(SceneLevel, CachedBuildsAreKeyedByTheGeometry) {
    // The process id keeps test processes running side by side out of each other's folder. It is
    // emptied first because the file counts below assume it starts with nothing.
    const auto folder =
        std::filesystem::temp_directory_path() / ("frost-navscene-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const NavMeshBuildSettings settings;
    ASSERT_TRUE(nav.buildFromScene(settings, folder));
    // Kept as a copy, since the following builds are compared with this first one.
    const std::string fresh = nav.navMesh()->describe();
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    const auto file = std::filesystem::directory_iterator(folder)->path();

    ASSERT_TRUE(nav.buildFromScene(settings, folder));
    EXPECT_EQ(nav.navMesh()->describe(), fresh);

    // A damaged file is rebuilt and replaced.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    // Half a file must not pass for a cached mesh: the build still has to succeed and give the
    // same description as the first.
    ASSERT_TRUE(nav.buildFromScene(settings, folder));
    EXPECT_EQ(nav.navMesh()->describe(), fresh);
    EXPECT_GT(std::filesystem::file_size(file), 100u);

    // Rock now covers 1 to 5 in x and z, so the origin is free again. The old cache file stays
    // beside the new one, which makes two.
    scene.find("Rock")->setPosition({3, 1.5f, 3});
    ASSERT_TRUE(nav.buildFromScene(settings, folder));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2)
        << "moved rock, new key";
    EXPECT_TRUE(onMesh({0, 0, 0}));
    std::filesystem::remove_all(folder);
}

TEST_F(SceneLevel, TheAgentWalksTheGatheredMesh) {
    ASSERT_TRUE(nav.buildFromScene(NavMeshBuildSettings{}));
    FrameLoop loop;
    NavMeshAgent& a = *scene.find("Walker")->getComponent<NavMeshAgent>();
    // One frame runs before the agent is asked whether it stands on the mesh.
    loop.frame(scene, 1.0f / 60);
    ASSERT_TRUE(a.isOnNavMesh());
    // The straight line from (-8, 0) to (8, 4) reaches z = 1.5 at x = -2, inside Rock, so a
    // complete path has to bend around it.
    ASSERT_TRUE(a.setDestination({8, 0, 4}));
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
    // The cap of 600 frames is 10 seconds of game time, so an agent that gets stuck fails the
    // distance check instead of hanging the test.
    for (int i = 0; i < 600 && a.remainingDistance() > 0.1f; ++i) loop.frame(scene, 1.0f / 60);
    EXPECT_LT(distance(a.object().position(), {8, 0, 4}), 0.15f);
}

TEST(NavigationComponents, AgentFieldsLoadFromSceneFiles) {
    // The loader finds component types by name, so they are registered before the text is read.
    registerNavigationComponents();
    SceneLoader loader(std::filesystem::temp_directory_path());
    LoadError error;
    auto built = loader.buildFromText(R"({ "objects": [ { "name": "Snowman", "components": [
        { "type": "NavMeshAgent", "fields": { "speed": 5, "acceleration": 12, "angularSpeed": 240,
          "stoppingDistance": 1, "radius": 0.7, "height": 1.5, "updateRotation": false } } ] } ] })",
                                      "Agents", "scenes/Agents.json", error);
    ASSERT_TRUE(built) << error.message();
    const NavMeshAgent* a = built->roots.at(0)->getComponent<NavMeshAgent>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->speed, 5.0f);
    EXPECT_EQ(a->acceleration, 12.0f);
    EXPECT_EQ(a->angularSpeed, 240.0f);
    EXPECT_EQ(a->stoppingDistance, 1.0f);
    EXPECT_FLOAT_EQ(a->radius, 0.7f);
    EXPECT_EQ(a->height, 1.5f);
    EXPECT_FALSE(a->updateRotation);
}

namespace {

// A source that is not physics: one walkable square on the terrain layer and a
// solid box on the default layer, both on objects of the scene.
void squareAndBox(const Scene& scene, const SceneGeometry::Filter& wants,
                  const SceneGeometry::Visitor& visit) {
    const Object* ground = scene.find("Plain");
    const Object* block = scene.find("Block");
    GeometryPiece p;
    // The filter is asked before a piece is built, and a refused object yields no visit at all.
    // The index order makes both triangles face up: corners 0, 2, 1 give a normal along +y.
    if (ground && wants(*ground, Layers::Terrain)) {
        p = {ground,
             Layers::Terrain,
             false,
             {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
             {0, 2, 1, 0, 3, 2}};
        visit(p);
    }
    if (block && wants(*block, Layers::Default)) {
        std::vector<Vec3> v;
        // The bits of i pick the corner: bit 0 chooses x, bit 1 y and bit 2 z, so i = 5 is (1, 0,
        // 1). The index rows below then pair the faces across z, y and x.
        for (int i = 0; i < 8; ++i)
            v.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 2.0f : 0.0f, i & 4 ? 1.0f : -1.0f});
        p = {block, Layers::Default, true, v, {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5,
                                               0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6,
                                               0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3}};
        visit(p);
    }
}

}  // namespace

TEST(NavMeshSceneGeometry, AnySourceOfTheScenesGeometryFeedsTheBuild) {
    Scene scene{"no-physics"};
    scene.createObject("Plain");
    Object& block = scene.createObject("Block");
    Navigation& nav = scene.system<Navigation>();
    EXPECT_FALSE(nav.buildFromScene(NavMeshBuildSettings{})) << "no geometry, no ground";

    scene.system<SceneGeometry>().addSource(&squareAndBox);
    scene.system<SceneGeometry>().addSource(&squareAndBox);  // kept once
    ASSERT_TRUE(nav.buildFromScene(NavMeshBuildSettings{}));
    NavMeshHit hit;
    EXPECT_TRUE(nav.samplePosition({6, 0, 6}, 0.3f, hit)) << "the square is ground";
    EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 0.3f, hit)) << "the box is carved";

    // An object under an agent is not asked for.
    block.addComponent<NavMeshAgent>();
    // The refusal comes from the filter handed to the source, so the callback needs no knowledge
    // of agents. The origin, carved a moment ago, is ground again.
    ASSERT_TRUE(nav.buildFromScene(NavMeshBuildSettings{}));
    EXPECT_TRUE(nav.samplePosition({0, 0, 0}, 0.3f, hit)) << "a walker's own shape is not carved";
}
