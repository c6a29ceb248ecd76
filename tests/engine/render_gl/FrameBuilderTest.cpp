/*
 * Runs the frame builder on small scenes and checks the plain data it produces, with nothing
 * drawn. Each test places objects around the fixture's camera and sun, then calls build(), which
 * reads the scene and fills the shared frame with batches, instances, lights, particles, the frame
 * block and post settings. Many tests change the scene and build again to check that the frame
 * follows. The same builder and frame serve all builds of one test, so leftovers from an earlier
 * build would show up as failures.
 */
#include "TestMeshes.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/gl/FrameBuilder.h"

#include <gtest/gtest.h>

namespace frost::test {
namespace {

using gl::FrameData;

// A camera at the origin looking along +z and a sun straight down that casts shadows.
class FrameBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Quality settings, time and materials are reached through static calls and not held by
        // the fixture, so they are set up again before each test.
        QualitySettings::reset();
        Time::reset();
        defineTestMaterials();
        camera = &scene.createObject("camera").addComponent<Camera>();
        camera->farClip = 100;
        Object& s = scene.createObject("sun");
        // The light looks along -y, so kForward is given as the up direction; a vertical one would
        // be parallel to the view and leave the rotation undefined.
        s.setRotation(lookRotation({0, -1, 0}, kForward));
        sun = &s.addComponent<Light>();
        sun->type = Light::Type::Directional;
        sun->castShadows = true;
        sun->shadowStrength = 0.7f;
    }

    // Returns the renderer so that a test can go on to change it or, through object(), its layer
    // and active state. The mesh is set as a shared handle, so no library lookup by name is
    // involved.
    MeshRenderer& place(const MeshHandle& mesh, Vec3 position, const std::string& material = "") {
        Object& o = scene.createObject("r");
        o.setPosition(position);
        auto& r = o.addComponent<MeshRenderer>();
        r.sharedMesh = mesh;
        r.materialName = material;
        return r;
    }
    // The returned reference is to the one frame member, so the next call changes what an earlier
    // result shows. Check the values of one build before starting another.
    const FrameData& build(int width = 160, int height = 90) {
        builder.build(scene, width, height, options, frame);
        return frame;
    }

    Scene scene{"frame"};
    Camera* camera = nullptr;
    Light* sun = nullptr;
    gl::FrameBuilder builder;
    gl::BuildOptions options;
    FrameData frame;
};

TEST_F(FrameBuilderTest, RenderersGroupIntoBatchesPerMeshAndMaterialForEachPass) {
    // The two boxes have the same shape but are separate meshes. Batches go by mesh handle, so a
    // and b must not be merged.
    auto a = box(Vec3(1), Color::white()), b = box(Vec3(1), Color::white());
    for (int i = 0; i < 5; ++i) place(a, {static_cast<float>(i) - 2, 0, 10});
    for (int i = 0; i < 3; ++i) place(a, {static_cast<float>(i) - 1, 2, 10}, "Body");
    for (int i = 0; i < 2; ++i) place(b, {static_cast<float>(i), -2, 10}).castShadows = false;
    // Behind the camera but inside the shadow map: it only casts.
    place(a, {0, 0, -2});
    // Far behind: neither seen nor casting into the view.
    place(a, {0, 0, -80});
    // Not drawn at all: a layer the camera skips, a disabled renderer, an inactive object.
    place(a, {0, 0, 10}).object().setLayer(5);
    // Clears bit 5 and leaves every other layer visible, so only the object moved to layer 5 is
    // skipped.
    camera->cullingMask = ~(1u << 5);
    place(a, {1, 0, 10}).setEnabled(false);
    place(a, {2, 0, 10}).object().setActive(false);

    build();
    // Five plain a, three a with Body and two b are in view, which makes 10 instances in three
    // mesh and material pairs.
    EXPECT_EQ(frame.visibleRenderers, 10);
    ASSERT_EQ(frame.batches.size(), 3u);
    // Adds up the instances of one mesh with one animation. The animation stands in for the
    // material: Body uses Movement and the empty name uses None.
    auto count = [](const std::vector<gl::Batch>& batches, const MeshHandle& mesh,
                    VertexAnimation animation) {
        int n = 0;
        for (const auto& batch : batches)
            if (batch.mesh == mesh && batch.look.animation == animation) n += batch.count;
        return n;
    };
    EXPECT_EQ(count(frame.batches, a, VertexAnimation::None), 5);
    EXPECT_EQ(count(frame.batches, a, VertexAnimation::Movement), 3);
    EXPECT_EQ(count(frame.batches, b, VertexAnimation::None), 2);
    // The five visible boxes plus the one at z -2, which the camera misses but whose shadow can
    // reach the view. The skipped layer, the disabled renderer and the inactive object add nothing
    // here either.
    EXPECT_EQ(count(frame.shadowBatches, a, VertexAnimation::None), 6);
    EXPECT_EQ(count(frame.shadowBatches, a, VertexAnimation::Movement), 3);
    EXPECT_EQ(count(frame.shadowBatches, b, VertexAnimation::None), 0);
    // Each batch's instances sit together and carry their own transforms.
    for (const auto& batch : frame.batches)
        for (int i = batch.first; i < batch.first + batch.count; ++i)
            EXPECT_NEAR(frame.instances[static_cast<size_t>(i)].model[3].z, 10.0f, 1e-4f);

    camera->renderShadows = false;
    build();
    EXPECT_FALSE(frame.shadow.enabled);
    EXPECT_TRUE(frame.shadowBatches.empty());
    // counts.z is the index of the directional light that casts the shadow, and -1 means there is
    // none.
    EXPECT_EQ(frame.block.counts.z, -1.0f);
}

TEST_F(FrameBuilderTest, PropertiesAndTintReachTheInstanceData) {
    auto mesh = box(Vec3(1), Color::white());
    MeshRenderer& plain = place(mesh, {-1, 0, 5});
    MeshRenderer& dressed = place(mesh, {1, 0, 5});
    plain.color = Color(0.5f, 0.25f, 1.0f, 1.0f);
    dressed.properties.setVector("Movement", Vec4(0.5f, 0.75f, -0.3f, 0.5f));
    dressed.properties.setColor("AccentA", Color(0, 0, 1));
    dressed.properties.setColor("Emission", Color(0.2f, 0.4f, 0.6f));
    dressed.properties.setFloat("LoadLevel", 0.8f);
    dressed.properties.setColor("SkinColor", Color(0.9f, 0.7f, 0.6f));
    build();
    ASSERT_EQ(frame.instances.size(), 2u);
    const gl::InstanceData* p = &frame.instances[0];
    const gl::InstanceData* d = &frame.instances[1];
    // The order of instances within the frame is not promised, so the two are told apart by the x
    // of the translation column: plain stands at -1 and dressed at 1.
    if (p->model[3].x > 0) std::swap(p, d);
    EXPECT_EQ(p->tint, Vec4(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(p->movement, Vec4(0.0f));
    EXPECT_EQ(p->emission, Vec4(0.0f));
    // The w of skin says whether a skin colour was set: 0 here, and 1 for the dressed renderer
    // below.
    EXPECT_EQ(p->skin.w, 0.0f);
    EXPECT_EQ(p->accent2, d->accent2);  // unset festive colours fall back to the same default
    EXPECT_NE(p->accent1, p->accent2);
    EXPECT_EQ(d->movement, Vec4(0.5f, 0.75f, -0.3f, 0.5f));
    EXPECT_EQ(d->accent1, Vec4(0, 0, 1, 1));
    // Two properties share one vector: the Emission colour fills xyz and LoadLevel, 0.8, fills w.
    EXPECT_EQ(d->emission, Vec4(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(d->skin, Vec4(0.9f, 0.7f, 0.6f, 1.0f));
}

TEST_F(FrameBuilderTest, TheBrightestPointLightsNearTheViewAreKeptUpToTheLimit) {
    std::vector<Light*> lights;
    for (int i = 0; i < 40; ++i) {
        Object& o = scene.createObject("lamp");
        // Lamps stand at z 5, 7, 9 and so on up to 83, all within the far clip distance of 100.
        o.setPosition({0, 0, 5.0f + static_cast<float>(i) * 2.0f});
        auto& l = o.addComponent<Light>();
        l.range = 3;
        lights.push_back(&l);
    }
    Object& behind = scene.createObject("behind");
    behind.setPosition({0, 0, -30});
    behind.addComponent<Light>().intensity = 100;
    lights[39]->intensity = 50;  // far but bright enough to beat the near ones
    // The nearest lamp would surely be kept if it were on, so its absence shows that disabled
    // lights are left out before the ranking.
    lights[0]->setEnabled(false);
    build();
    ASSERT_EQ(frame.pointLights, gl::kMaxPointLights);
    // Compares positions exactly, which works because the builder passes the light's world
    // position on unchanged.
    auto kept = [&](Vec3 p) {
        for (int i = 0; i < frame.pointLights; ++i)
            if (Vec3(frame.block.pointPosition[static_cast<size_t>(i)]) == p) return true;
        return false;
    };
    EXPECT_FALSE(kept(lights[0]->object().position()));
    EXPECT_TRUE(kept(lights[1]->object().position()));
    EXPECT_TRUE(kept(lights[39]->object().position()));
    // Lamp 38 is two units closer than lamp 39 but has only the default intensity, so it loses its
    // place while the one behind it stays.
    EXPECT_FALSE(kept(lights[38]->object().position()));
    EXPECT_FALSE(kept({0, 0, -30}));
    EXPECT_EQ(frame.block.pointPosition[0].w, 3.0f);
}

TEST_F(FrameBuilderTest, DirectionalLightsTheStrongestCasterGetsTheShadow) {
    Object& m = scene.createObject("moon");
    m.setRotation(lookRotation({0, -1, 1}));
    auto& moon = m.addComponent<Light>();
    moon.type = Light::Type::Directional;
    moon.intensity = 0.4f;
    moon.castShadows = true;
    moon.shadowStrength = 1.0f;
    sun->intensity = 1.2f;
    build();
    // counts.x is the number of directional lights and counts.w the strength of the chosen light's
    // shadow, here the sun's 0.7.
    EXPECT_EQ(frame.block.counts.x, 2.0f);
    EXPECT_EQ(frame.block.counts.z, 0.0f);  // the sun, brightest, comes first
    EXPECT_FLOAT_EQ(frame.block.counts.w, 0.7f);
    EXPECT_NEAR(frame.block.dirDirection[0].y, 1.0f, 1e-5f);  // towards the light
    // At dusk the sun fades out; the moon takes the shadow over.
    sun->intensity = 0.1f;
    build();
    // The index is still 0 because the lights are sorted again by intensity: the moon at 0.4 now
    // comes before the sun at 0.1. The strength of 1 below shows that the light behind the index
    // has changed.
    EXPECT_EQ(frame.block.counts.z, 0.0f);
    EXPECT_FLOAT_EQ(frame.block.counts.w, 1.0f);
    // The moon shines along (0, -1, 1), which has length √2; the stored direction is normalized
    // and points back at the light, so z is -0.707.
    EXPECT_NEAR(Vec3(frame.block.dirDirection[0]).z, -std::sqrt(0.5f), 1e-5f);
    // The moon is left as the only directional light but casts no shadow, so it is counted while
    // the shadow pass stays off.
    sun->setEnabled(false);
    moon.castShadows = false;
    build();
    EXPECT_EQ(frame.block.counts.x, 1.0f);
    EXPECT_FALSE(frame.shadow.enabled);
}

TEST_F(FrameBuilderTest, ParticlesGoToTheWorldAndSortFarToNear) {
    Object& o = scene.createObject("emitter");
    o.setPosition({0, 0, 10});
    o.setRotation(angleAxis(90, kUp));  // local +z runs along world +x
    auto& ps = o.addComponent<ParticleSystem>();
    // Particles are kept in the emitter's turned and shifted space although emit takes world
    // positions. The builder has to convert them back, or the depths checked below would come out
    // wrong.
    ps.main.simulationSpace = SimulationSpace::Local;
    // Turns off the system's own emission, so the frame can hold only the particles emitted by
    // hand.
    ps.emission.enabled = false;
    ParticleSystem::EmitParams p;
    p.velocity = Vec3(0);
    for (float z : {12.0f, 20.0f, 15.0f}) {
        p.position = Vec3(0, 0, z);  // world positions
        ps.emit(p, 1);
    }
    p.position = Vec3(0, 0, -5);  // behind the camera: left out
    ps.emit(p, 1);
    build();
    ASSERT_EQ(frame.particles.size(), 3u);
    // Emitted at 12, 20 and 15 and expected at 20, 15 and 12: blended particles have to be drawn
    // from back to front.
    EXPECT_NEAR(frame.particles[0].positionSize.z, 20.0f, 1e-4f);
    EXPECT_NEAR(frame.particles[1].positionSize.z, 15.0f, 1e-4f);
    EXPECT_NEAR(frame.particles[2].positionSize.z, 12.0f, 1e-4f);
}

TEST_F(FrameBuilderTest, SceneSettingsFillTheFrameBlock) {
    auto& s = RenderSettings::of(scene);
    build();
    EXPECT_FALSE(frame.drawSky);
    EXPECT_EQ(frame.block.fogParams.x, 0.0f);
    EXPECT_NEAR(frame.block.time.x, static_cast<float>(Time::unscaledTime()), 1e-3f);
    // Without sky parameters the sky follows the sun itself.
    EXPECT_NEAR(frame.block.skySunDirection.y, 1.0f, 1e-5f);

    s.fog = true;
    s.fogMode = RenderSettings::FogMode::Exponential;
    s.fogDensity = 0.03f;
    s.ambientProbe.addDirectionalLight(kUp, Color::white(), 1.0f);
    s.ambientIntensity = 0.5f;
    s.skyParameters.setVector("SunDirection", Vec4(0, 0, 2, 0));
    s.skyParameters.setVector("StarsRotation", Vec4(0, 1, 0, 45));
    s.globalParameters.setFloat("AnimationTime", 12.5f);
    s.globalParameters.setVector("TwistWindDirection", Vec4(1, 0, 2, 0));
    s.globalParameters.setFloat("TwistWindScale", 4);
    build();
    EXPECT_TRUE(frame.drawSky);
    // x holds the fog mode, 2 for exponential and 0 when fog is off as in the first build, and y
    // the density. The other two are settings this test leaves alone.
    EXPECT_EQ(frame.block.fogParams, Vec4(2, 0.03f, 0, 300));
    EXPECT_EQ(Vec3(frame.block.sh[1]), s.ambientProbe.coefficients[1]);
    // The ambient intensity travels on its own in time.z; the probe coefficients checked above are
    // passed on unscaled.
    EXPECT_EQ(frame.block.time.z, 0.5f);
    // The sun direction is normalized, from (0, 0, 2) to (0, 0, 1), whereas the wind below keeps
    // its length and takes the scale of 4 as its w.
    EXPECT_EQ(frame.block.skySunDirection, Vec4(0, 0, 1, 0));
    EXPECT_EQ(frame.block.skyStars, Vec4(0, 1, 0, 45));
    // An AnimationTime parameter replaces the unscaled clock that filled this value in the first
    // build.
    EXPECT_EQ(frame.block.time.x, 12.5f);
    EXPECT_EQ(frame.block.wind, Vec4(1, 0, 2, 4));
}

TEST_F(FrameBuilderTest, MaterialNamesChooseTheLookTheGameDefined) {
    auto look = [](const char* name) { return MaterialLibrary::look(MaterialLibrary::find(name)); };
    EXPECT_EQ(look("Body").animation, VertexAnimation::Movement);
    EXPECT_EQ(look("Sway").animation, VertexAnimation::Wind);
    EXPECT_EQ(look("Standard").animation, VertexAnimation::None);
    EXPECT_GT(look("Shiny").gloss, look("Standard").gloss);
    // Unknown and empty names draw as the standard material.
    EXPECT_EQ(MaterialLibrary::find("NoSuchMaterial"), 0);
    EXPECT_EQ(MaterialLibrary::find(""), 0);
    // Redefining keeps the index and takes the new look.
    int body = MaterialLibrary::find("Body");
    // Getting the same index back matters because an index found earlier must go on naming the
    // same material.
    EXPECT_EQ(MaterialLibrary::define("Body", {VertexAnimation::None, 0.3f, 1.0f}), body);
    EXPECT_EQ(look("Body").animation, VertexAnimation::None);
    // Without a channel name the value stays at its default.
    MaterialChannels none;
    // The channels decide which property name feeds which instance value. With no names given, the
    // Movement vector set below is ignored and the accent colour falls back to its default.
    MaterialLibrary::setChannels(none);
    MeshRenderer& r = place(box(Vec3(1), Color::white()), {0, 0, 5});
    r.properties.setVector("Movement", Vec4(1, 2, 3, 4));
    build();
    ASSERT_EQ(frame.instances.size(), 1u);
    EXPECT_EQ(frame.instances[0].movement, Vec4(0.0f));
    EXPECT_EQ(frame.instances[0].accent1, none.accent1Default.vec());
}

TEST_F(FrameBuilderTest, WithoutACameraNothingIsBuilt) {
    place(box(Vec3(1), Color::white()), {0, 0, 5});
    // Takes the camera's whole object away, so the fixture's camera pointer must not be used after
    // this line.
    scene.destroyImmediate(camera->object());
    build();
    EXPECT_FALSE(frame.hasCamera);
    // The box stands where a camera would see it, so an empty list shows that building stops
    // without a camera.
    EXPECT_TRUE(frame.batches.empty());
}

TEST_F(FrameBuilderTest, FogVolumesInViewNearestFirstUpToTheBudgetTheirNoiseBlownByTheWind) {
    auto volume = [&](Vec3 position, float density) -> FogVolume& {
        Object& o = scene.createObject("fog");
        o.setPosition(position);
        o.setLocalScale(Vec3(4));
        auto& v = o.addComponent<FogVolume>();
        v.density = density;
        return v;
    };
    // Six ahead at growing distance, one behind the camera, one without density.
    for (int i = 5; i >= 0; --i)
        volume({0, 0, 10.0f + 10.0f * static_cast<float>(i)}, 0.1f * static_cast<float>(i + 1));
    volume({0, 0, -30}, 1);
    volume({0, 0, 5}, 0);
    // The loop's last volume, i = 0 at z 10, is the sixth one created and therefore at index 5.
    // Adding another volume before the loop would break this lookup.
    FogVolume& nearest = *scene.findComponents<FogVolume>()[5];
    nearest.wind = {2, 0, 0};
    nearest.noiseStrength = 1.4f;
    nearest.noiseScale = 0.5f;

    FrameLoop loop;
    // The frame loop moves the noise and building only reads it: a wind of 2 for 0.2 s drifts it
    // by 0.4, and the later 0.1 s brings it to 0.6.
    loop.frame(scene, 0.2f);
    const FrameData& f = build();
    ASSERT_EQ(f.block.effects.x, float(gl::kMaxFogVolumes));
    for (int i = 0; i < gl::kMaxFogVolumes; ++i) {
        // Density 0.1 at z 10, 0.2 at z 20 and so on: nearest first.
        EXPECT_NEAR(f.block.fogVolume[i].w, 0.1f * float(i + 1) * gl::kFogVolumeExtinction, 1e-6f)
            << i;
        Vec4 camera = f.block.fogVolumeCamera[i];
        // The camera position is expressed in the volume's own space: a volume at z 10 with scale
        // 4 sees the camera at (0 - 10) / 4 = -2.5.
        EXPECT_NEAR(camera.z, -(10.0f + 10.0f * float(i)) / 4.0f, 1e-4f)
            << "the camera in the volume's unit cube";
    }
    EXPECT_FLOAT_EQ(f.block.fogVolumeCamera[0].w, 1.4f);
    EXPECT_FLOAT_EQ(f.block.fogVolumeNoise[0].w, 1.0f / 3.0f);
    EXPECT_NEAR(f.block.fogVolumeNoise[0].x, 0.4f, 1e-5f) << "a fifth of a second of a wind of 2";
    loop.frame(scene, 0.1f);
    EXPECT_NEAR(build().block.fogVolumeNoise[0].x, 0.6f, 1e-5f)
        << "the drift adds up frame by frame";

    nearest.object().setActive(false);
    // With the volume at z 10 inactive, the one at z 20 with density 0.2 moves up to the first
    // slot.
    EXPECT_NEAR(build().block.fogVolume[0].w, 0.2f * gl::kFogVolumeExtinction, 1e-6f)
        << "the next one leads";
}

TEST_F(FrameBuilderTest, PostSettingsBlendTheVolumesAroundTheCameraByPriorityAndWeight) {
    auto volume = [&](float priority, float weight) -> PostProcessVolume& {
        auto& v = scene.createObject("post").addComponent<PostProcessVolume>();
        v.priority = priority;
        v.weight = weight;
        return v;
    };
    PostProcessVolume& slow = volume(1, 0.5f);  // listed first, blends last
    slow.chromaticAberration = {true, 1.0f};
    slow.vignette = {true, 0.6f};
    // Has the lower priority and so is applied first at full weight; the volume with priority 1
    // then blends over its result.
    PostProcessVolume& base = volume(0, 1);
    base.chromaticAberration = {true, 0.2f};
    base.bloom = {true, 0.8f, 1.1f, false};
    base.colorGrading.enabled = true;
    base.colorGrading.postExposure = 1;
    base.depthOfField.enabled = true;
    base.depthOfField.focusDistance = 7;
    PostProcessVolume& local = volume(2, 1);
    // A volume that is not global counts only while the camera is inside its box. At z 20 with
    // scale 4 the box runs from 18 to 22, far from the camera at the origin.
    local.isGlobal = false;
    local.vignette = {true, 1.0f};
    local.object().setPosition({0, 0, 20});
    local.object().setLocalScale(Vec3(4));

    EXPECT_FALSE(build().post.enabled) << "the camera's switch is off";
    camera->postProcessing = true;
    const gl::PostSettings& p = build().post;
    EXPECT_TRUE(p.enabled);
    EXPECT_NEAR(p.chromaticAberration, 0.6f, 1e-5f) << "0.2, then half way to 1";
    // No vignette comes from the base volume, so the blend starts at 0 and goes half way to 0.6.
    EXPECT_NEAR(p.vignette, 0.3f, 1e-5f)
        << "half of the slow volume's, none from the local one far away";
    EXPECT_NEAR(p.bloomIntensity, 0.8f, 1e-5f);
    // Exposure is given in stops and stored as a factor of 2 to that power, so 1 becomes 2.
    EXPECT_NEAR(p.exposure, 2.0f, 1e-5f) << "one stop";
    EXPECT_TRUE(p.depthOfField);
    EXPECT_FLOAT_EQ(p.focusDistance, 7);
    EXPECT_EQ(p.samples, 1);
    EXPECT_FALSE(p.fxaa);

    // Inside the local volume's box it counts.
    local.object().setPosition({0, 0, 1.5f});
    // The box now runs from z -0.5 to 3.5 and holds the camera. With the highest priority and full
    // weight, the local volume replaces the 0.3 completely.
    EXPECT_NEAR(build().post.vignette, 1.0f, 1e-5f);
    local.setEnabled(false);

    base.setEnabled(false);
    // A weight of 0 makes an enabled volume add nothing, so with the other two disabled all
    // effects must fall back to their neutral values instead of keeping those of the last build.
    slow.weight = 0;
    const gl::PostSettings& q = build().post;
    EXPECT_EQ(q.chromaticAberration, 0.0f);
    EXPECT_EQ(q.bloomIntensity, 0.0f);
    EXPECT_FALSE(q.depthOfField);

    camera->postProcessing = false;
    camera->antiAliasing = Camera::AntiAliasing::Smaa;
    const gl::PostSettings& aa = build().post;
    EXPECT_TRUE(aa.enabled) << "anti-aliasing alone still takes the post pass";
    // Choosing Smaa on the camera turns on both the fxaa pass and four samples; without it, the
    // earlier build had one sample and no fxaa.
    EXPECT_TRUE(aa.fxaa);
    EXPECT_EQ(aa.samples, 4);
    EXPECT_EQ(aa.vignette, 0.0f) << "but no effects";
}

}  // namespace
}  // namespace frost::test
