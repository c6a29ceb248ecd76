/*
 * Loads a small scene from JSON, wakes it, runs one frame and checks what ProceduralModel leaves
 * in the MeshRenderer beside it. The fixture repeats this for each test, so changes to the scene
 * do not carry over. The tests follow a library mesh into new, existing and cloned renderers,
 * compare the terrain mesh with the collider on the same object, and count the log lines for an
 * unknown model name.
 */
#include "game/art/ProceduralModel.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneLoader.h"
#include "game/art/ArtComponents.h"
#include "game/art/ModelLibrary.h"

#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace VELKT {
namespace {

using frost::MeshRenderer;
using frost::Object;

// Snowman has no renderer of its own, while House brings one whose castShadows contradicts the
// model's, so the test can see which value wins. Ground's resolution of 11 means 11 points a side,
// hence 10 cells.
const char* kScene = R"({"objects": [
  {"name": "Snowman", "components": [
    {"type": "ProceduralModel", "fields": {"model": "Snowman", "color": [1, 0.5, 0.5]}}]},
  {"name": "House", "components": [
    {"type": "MeshRenderer", "fields": {"castShadows": true}},
    {"type": "ProceduralModel", "fields": {"model": "House", "size": [8, 5, 6], "variant": 2, "castShadows": false}}]},
  {"name": "Ground", "position": [-5, 0, -5], "components": [
    {"type": "ProceduralTerrain", "fields": {"size": [10, 10], "resolution": 11, "clearingRadius": 1}},
    {"type": "TerrainCollider"},
    {"type": "ProceduralModel", "fields": {"model": "Terrain"}}]}
]})";

class ProceduralModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registration comes before loading, because the scene text names its components by type.
        frost::registerPhysicsComponents();
        frost::registerRenderComponents();
        RegisterArtComponents();
        frost::Time::reset();
        frost::LoadError error;
        auto built = loader.buildFromText(kScene, "Models", "models.json", error);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a null scene.
        ASSERT_TRUE(built) << error.message();
        // Waking goes through the build result, so it must happen before the scene is moved out of
        // it.
        built->wake();
        scene = std::move(built->scene);
        frost::FrameLoop().frame(*scene, 1.0f / 60.0f);
    }

    frost::SceneLoader loader{"."};
    frost::log::Capture log;
    // Declared last, so it is destroyed first, while the log capture and the loader still exist.
    std::unique_ptr<frost::Scene> scene;
};

TEST_F(ProceduralModelTest, WakingFillsTheRendererWithTheSharedModel) {
    auto* snowman = scene->find("Snowman")->getComponent<MeshRenderer>();
    ASSERT_TRUE(snowman);
    EXPECT_EQ(snowman->sharedMesh, ModelLibrary::Get("Snowman"));
    EXPECT_EQ(snowman->materialName, "Snowman");
    // Exact comparison works because 1 and 0.5 have exact float values.
    EXPECT_EQ(snowman->color, frost::Color(1, 0.5f, 0.5f));

    // An existing renderer is filled, not doubled.
    Object* house = scene->find("House");
    ASSERT_EQ(house->getComponents<MeshRenderer>().size(), 1u);
    auto* r = house->getComponent<MeshRenderer>();
    EXPECT_EQ(r->sharedMesh, ModelLibrary::Get("House", {{8, 5, 6}, 2}));
    // The scene text gives the renderer true and the model false: the model's value wins.
    EXPECT_FALSE(r->castShadows);

    // A clone wakes with its own renderer over the same mesh.
    Object& copy = scene->instantiate(*scene->find("Snowman"));
    auto* cloned = copy.getComponent<MeshRenderer>();
    ASSERT_TRUE(cloned);
    EXPECT_NE(cloned, snowman);
    EXPECT_EQ(cloned->sharedMesh, snowman->sharedMesh);
}

TEST_F(ProceduralModelTest, TheTerrainModelFollowsTheColliderItStandsOn) {
    Object* ground = scene->find("Ground");
    auto* terrain = ground->getComponent<frost::TerrainCollider>();
    auto* r = ground->getComponent<MeshRenderer>();
    ASSERT_TRUE(r && r->sharedMesh);
    const frost::Mesh& mesh = *r->sharedMesh;
    // That is 200 triangles of ground and 800 of sea, 1000 in all.
    EXPECT_EQ(mesh.triangleCount(),
              10u * 10u * 2u + 20u * 20u * 2u);  // the grid, and the sea around it
    int onGround = 0;
    for (const frost::Vec3& p : mesh.positions) {
        if (p.y == -1.05f) continue;  // the sea
        EXPECT_NEAR(p.y, terrain->heightAt(p.x, p.z), 1e-4f);
        ++onGround;
    }
    EXPECT_EQ(onGround, 10 * 10 * 2 * 3);  // each face has its own colour: no corners shared

    // Shaded smooth: every copy of a grid corner has the same upward normal,
    // and the sea is marked as water.
    std::map<std::pair<int, int>, frost::Vec3> normalAt;
    int water = 0, tilted = 0;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const frost::Vec3& p = mesh.positions[i];
        if (p.y == -1.05f) {
            EXPECT_EQ(static_cast<int>(mesh.uvs[i].x), static_cast<int>(frost::MeshPart::Water));
            ++water;
            // Sea vertices must stay out of the map: its key ignores height, so one could be
            // compared with a ground corner at the same x and z.
            continue;
        }
        const frost::Vec3& n = mesh.normals[i];
        // A y above 0.3 allows slopes up to about 72 degrees; the 0.999 below counts a normal as
        // tilted from about 2.6 degrees.
        EXPECT_GT(n.y, 0.3f);
        tilted += n.y < 0.999f ? 1 : 0;
        auto key =
            std::make_pair(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z)));
        // Ten units over ten cells put corners one unit apart, so rounding gives each its own key
        // and absorbs float noise. The first copy's normal is stored and later copies are compared
        // with it.
        auto [it, added] = normalAt.try_emplace(key, n);
        if (!added) {
            EXPECT_LT(glm::distance(it->second, n), 1e-5f) << p.x << "," << p.z;
        }
    }
    EXPECT_GT(water, 0);
    EXPECT_GT(tilted, 0) << "the relief shows in the normals";
}

TEST_F(ProceduralModelTest, AnUnknownModelDrawsNothingAndSaysSoOnce) {
    auto add = [&] {
        Object& o = scene->createObject("Kettle");
        // Set before the component wakes: a live object wakes it on adding.
        Object& holder = scene->createObject("holder");
        holder.setActive(false);
        o.setParent(&holder);
        o.addComponent<ProceduralModel>().model = "Kettle";
        // Activating the parent wakes the component, which now has its model name.
        holder.setActive(true);
        return &o;
    };
    Object* first = add();
    EXPECT_EQ(first->getComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(log.count("no model named \"Kettle\""), 1u);
    add();
    // The count covers the whole capture, so still being 1 means the second object logged nothing.
    EXPECT_EQ(log.count("no model named \"Kettle\""), 1u);
}

}  // namespace
}  // namespace VELKT
