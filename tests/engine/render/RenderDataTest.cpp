/*
 * Checks the data side of rendering without drawing anything: ambient light fits, reflection probe
 * requests, quality settings, mesh checks and the loading of render components from scene text.
 * The tests are independent, but QualitySettings, MeshLibrary and the probe's backend switch are
 * reached through static calls and outlive a test's scene. Tests that change them therefore put
 * them back or clear them at the end.
 */
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

using namespace frost;

TEST(SphericalHarmonics, DirectionalLightsOnTheFacesTheyReach) {
    SphericalHarmonics sh;
    sh.addDirectionalLight(kUp, Color(1.0f, 0.5f, 0.25f), 2.0f);
    // For a unit light the second-order fit gives 1.0625 facing it, about 0.094 sideways and
    // 0.0625 facing away. The unlit side is thus not exactly zero but about 6% of the top, which
    // is why the limit below is a tenth.
    Vec3 top = sh.evaluate(kUp), bottom = sh.evaluate(-kUp), side = sh.evaluate(kRight);
    // The second-order fit of max(0, cos) is about 1.06 facing the light.
    EXPECT_NEAR(top.x, 2.0f, 0.15f);
    EXPECT_NEAR(top.y / top.x, 0.5f, 1e-5f);
    EXPECT_LT(std::fabs(bottom.x), 0.1f * top.x);
    EXPECT_GT(side.x, bottom.x);
    EXPECT_LT(side.x, top.x);

    sh.clear();
    EXPECT_EQ(sh.evaluate(kForward), Vec3(0.0f));
}

TEST(ReflectionProbe, RequestsFinishAtOnceHeadlessAndWhenTheBackendSaysSo) {
    Scene scene{"test"};
    ReflectionProbe& probe = scene.createObject("probe").addComponent<ReflectionProbe>();
    int first = probe.renderProbe();
    // With no backend rendering, a request counts as finished as soon as it is made, so code
    // waiting on a probe does not hang when run headless.
    EXPECT_TRUE(probe.isFinishedRendering(first));
    EXPECT_EQ(probe.pendingRequest(), 0);

    ReflectionProbe::setBackendRenders(true);
    int second = probe.renderProbe();
    int third = probe.renderProbe();
    EXPECT_EQ(probe.renderRequests(), 3);
    EXPECT_FALSE(probe.isFinishedRendering(second));
    // pendingRequest gives the newest unfinished request, or 0 when there is none. Finishing the
    // second request below leaves the third one waiting.
    EXPECT_EQ(probe.pendingRequest(), third);
    probe.finishRender(second);
    EXPECT_TRUE(probe.isFinishedRendering(second));
    EXPECT_FALSE(probe.isFinishedRendering(third));
    probe.finishRender(99);  // never ahead of what was asked
    EXPECT_TRUE(probe.isFinishedRendering(third));
    EXPECT_FALSE(probe.isFinishedRendering(4));
    // The switch is static and shared by all probes; left on, it would keep requests in later
    // tests pending.
    ReflectionProbe::setBackendRenders(false);
}

TEST(QualitySettings, ClampsLevelsAndScalesAndCountsChanges) {
    QualitySettings::reset();
    EXPECT_EQ(QualitySettings::names().size(), size_t(QualitySettings::kLevelCount));
    uint64_t v = QualitySettings::version();
    QualitySettings::setLevel(9);
    EXPECT_EQ(QualitySettings::level(), 5);
    QualitySettings::setLevel(-1);
    EXPECT_EQ(QualitySettings::level(), 0);
    // Each axis is limited on its own: 0.66 is kept while 2.0 comes down to 1.
    QualitySettings::resizeBuffers(0.66f, 2.0f);
    EXPECT_EQ(QualitySettings::bufferScale(), Vec2(0.66f, 1.0f));
    QualitySettings::setTargetFrameRate(0);
    // A target of 0 is stored as -1.
    EXPECT_EQ(QualitySettings::targetFrameRate(), -1);
    EXPECT_GT(QualitySettings::version(), v);
    QualitySettings::reset();
    EXPECT_EQ(QualitySettings::bufferScale(), Vec2(1.0f));
}

TEST(Mesh, NormalsBoundsAndValidity) {
    auto quad = std::make_shared<Mesh>();
    quad->positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 2}, {0, 0, 2}};
    // For the first triangle, b - a is (1, 0, 2) and c - a is (1, 0, 0), whose cross product is
    // (0, 2, 0). Swapping two indices would turn the normals down.
    quad->indices = {0, 2, 1, 0, 3, 2};  // cross(b - a, c - a) points up
    ASSERT_TRUE(quad->valid());
    uint64_t version = quad->version();
    quad->recalculateNormals();
    EXPECT_GT(quad->version(), version);
    for (Vec3 n : quad->normals) EXPECT_NEAR(glm::distance(n, kUp), 0.0f, 1e-6f);
    EXPECT_EQ(quad->bounds().size(), Vec3(1, 0, 2));

    // Four positions allow indices 0 to 3, so 4 is out of range. Three uvs for four positions fail
    // too, although having no uvs at all passed above.
    quad->indices.push_back(4);
    EXPECT_FALSE(quad->valid());
    quad->indices.pop_back();
    quad->uvs.resize(3);
    EXPECT_FALSE(quad->valid());

    // Renderers find a library mesh by name; a shared handle wins over the name.
    Scene scene{"test"};
    MeshRenderer& r = scene.createObject("r").addComponent<MeshRenderer>();
    r.meshName = "Quad";
    EXPECT_EQ(r.mesh(), nullptr);
    MeshLibrary::add("Quad", quad);
    EXPECT_EQ(r.mesh(), quad);
    auto other = std::make_shared<Mesh>();
    // The handle wins even though this mesh is empty: mesh() does not look at its contents before
    // choosing it.
    r.sharedMesh = other;
    EXPECT_EQ(r.mesh(), other);
    MeshLibrary::clear();
}

TEST(RenderComponents, LoadFromSceneFilesUnderTheirNames) {
    // Registers the component types that the scene text below refers to by name, so it comes
    // before the build.
    registerRenderComponents();
    SceneLoader loader(".");
    LoadError error;
    auto built = loader.buildFromText(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [
            {"type": "Camera", "fields": {"focalLength": 17, "antiAliasing": 2, "renderShadows": false}},
            {"type": "PostProcessVolume", "fields": {"weight": 0.5,
                "depthOfField": {"enabled": true, "focusDistance": 7}}}]},
        {"name": "Sun", "components": [
            {"type": "Light", "fields": {"type": 0, "color": "#FF8000", "shadowStrength": 0.25}}]},
        {"name": "Tree", "components": [
            {"type": "MeshRenderer", "fields": {"meshName": "Tree", "materialName": "Bark"}},
            {"type": "FogVolume", "fields": {"density": 0.4, "wind": [1, 0, 2]}},
            {"type": "FogLight"},
            {"type": "ReflectionProbe", "fields": {"resolution": 16, "size": [4, 4, 4]}}]}
    ]})",
                                      "Test", "scenes/Test.json", error);
    ASSERT_TRUE(built) << error.message();
    built->wake();
    Scene& scene = *built->scene;

    Camera* camera = Camera::main(scene);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->focalLength, 17.0f);
    // Enum fields are written as numbers in the text, 2 for Smaa here and 0 for a directional
    // light below.
    EXPECT_EQ(camera->antiAliasing, Camera::AntiAliasing::Smaa);
    EXPECT_FALSE(camera->renderShadows);
    auto* volume = camera->getComponent<PostProcessVolume>();
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->weight, 0.5f);
    EXPECT_TRUE(volume->depthOfField.enabled);
    EXPECT_EQ(volume->depthOfField.focusDistance, 7.0f);

    auto* sun = scene.findComponent<Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->type, Light::Type::Directional);
    // Hex 80 is 128, so green is 128 / 255, about 0.502, with no gamma conversion on loading.
    EXPECT_EQ(sun->color, Color(1.0f, 128.0f / 255.0f, 0.0f));
    EXPECT_EQ(sun->shadowStrength, 0.25f);

    auto* fog = scene.findComponent<FogVolume>();
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->wind, Vec3(1, 0, 2));
    EXPECT_EQ(scene.findComponent<MeshRenderer>()->materialName, "Bark");
    // An entry without a fields block still creates its component.
    EXPECT_NE(scene.findComponent<FogLight>(), nullptr);
    EXPECT_EQ(scene.findComponent<ReflectionProbe>()->resolution, 16);
}
