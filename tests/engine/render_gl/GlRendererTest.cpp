/*
 * Draws small scenes through a real GL renderer, reads the frame back and checks colours at the
 * pixels where known world points project. Most tests place meshes and lights through the
 * fixture's helpers, call draw(), change one setting, draw again and compare the two images.
 * Thresholds are loose, so they test which colour or side wins rather than exact shading. The
 * renderer outlives the single test, while the scene and its camera are new for each. The last
 * test needs no GL: it runs the null renderer on a scene of its own.
 */
#include "GlTestFixture.h"
#include "TestMeshes.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/NullRenderer.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

namespace frost::test {
namespace {

const Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1};

// Replaces whatever ambient light the scene had, so calls do not add up. The divisor is about
// 0.886, so an intensity of 0.3 stores about 0.339 in the first coefficient, and clear() has
// already emptied the others.
void whiteAmbient(Scene& scene, float intensity) {
    auto& settings = RenderSettings::of(scene);
    settings.ambientProbe.clear();
    // Light from everywhere: a uniform term only.
    settings.ambientProbe.coefficients[0] = Vec3(intensity / (0.282095f * kPi));
}

using GlRendererTest = GlTest;

// SNOWBALL_GLES asks for the phones' OpenGL ES 3.0; the suite runs once on each.
TEST_F(GlRendererTest, TheContextIsTheOneAskedFor) {
    // Unset, empty and "0" all mean desktop GL; any other value means ES.
    const char* es = std::getenv("SNOWBALL_GLES");
    if (es && *es && std::string(es) != "0") {
        EXPECT_FALSE(epoxy_is_desktop_gl());
        // epoxy gives the version as ten times the major number plus the minor, so 30 is 3.0 and
        // the 33 below is 3.3.
        EXPECT_GE(epoxy_gl_version(), 30);
    } else {
        EXPECT_TRUE(epoxy_is_desktop_gl());
        EXPECT_GE(epoxy_gl_version(), 33);
    }
}

TEST_F(GlRendererTest, WithoutACameraTheFrameIsCleared) {
    // This leaves the fixture's camera pointer dangling, so from here on the test may use pixel()
    // but not pixelAt(), rowOf() or columnOf(), which all go through the camera.
    scene.destroyImmediate(camera->object());
    PixelImage image = draw();
    ASSERT_EQ(image.width, W);
    ASSERT_EQ(image.height, H);
    Vec3 c = pixel(image, W / 2, H / 2);
    // The removed camera's background (0.1, 0.2, 0.3) has a brightness of 0.2, so a limit of 0.15
    // also proves that its colour is no longer used for clearing.
    EXPECT_LT(brightness(c), 0.15f);
    EXPECT_EQ(renderer().stats().drawCalls, 0);
}

TEST_F(GlRendererTest, TheCameraSeesTheFaceTurnedTowardsItWhereItProjects) {
    // One colour per face: seeing the wrong one means a flipped winding or cull.
    auto mesh = box(Vec3(1), {kGreen, kRed, kRed, kRed, kRed, kRed}, MeshPart::Glow);
    Vec3 left(-1.2f, 0.3f, 6);
    // Placed off centre in both x and y, so that a mirrored or upside-down image would miss the
    // box at the projected pixel.
    place(mesh, left);
    PixelImage image = draw();
    Vec3 c = pixelAt(image, left);
    EXPECT_GT(c.g, 0.6f);
    EXPECT_LT(c.r, 0.2f);
    // The other side of the screen shows the background, untouched by the sky.
    Vec3 right = pixelAt(image, Vec3(1.2f, 0.3f, 6));
    // These are the red and blue of the fixture's background colour, (0.1, 0.2, 0.3).
    EXPECT_NEAR(right.r, 0.1f, 0.02f);
    EXPECT_NEAR(right.b, 0.3f, 0.02f);
}

TEST_F(GlRendererTest, LightsAndAmbientBrightenTheFacesTheyReach) {
    place(box(Vec3(2), kWhite), {0, 0, 6});
    // The box is 2 wide around z 6, so this is the middle of its front face.
    Vec3 centre(0, 0, 5);
    float dark = brightness(pixelAt(draw(), centre));
    whiteAmbient(scene, 0.3f);
    float ambient = brightness(pixelAt(draw(), centre));
    // The ambient light stays on from here, so lit is compared with ambient and not with dark.
    Light& light = sun({0, 0, 1});  // from behind the camera onto the front face
    float lit = brightness(pixelAt(draw(), centre));
    // The same light is turned rather than a second one added, which is why the last check still
    // counts one light.
    light.object().setRotation(lookRotation({0, 0, -1}));  // from behind the box
    float backLit = brightness(pixelAt(draw(), centre));
    EXPECT_LT(dark, 0.05f);
    EXPECT_GT(ambient, dark + 0.2f);
    EXPECT_GT(lit, ambient + 0.2f);
    EXPECT_LT(backLit, lit - 0.2f);
    EXPECT_EQ(renderer().lastFrame().block.counts.x, 1.0f);
}

TEST_F(GlRendererTest, TheShadowMapDarkensTheGroundUnderACaster) {
    camera->object().setPosition({0, 6, -6});
    camera->object().setRotation(lookRotation(Vec3(0, -6, 8)));
    // The slab is 0.2 thick and centred at y -0.1, which puts its top, the ground, at y 0.
    place(box({12, 0.2f, 12}, kWhite), {0, -0.1f, 2});
    // The caster spans 0.75 to each side of x 0 and z 1.25 to 2.75. With the light straight down
    // its shadow has the same footprint, so the point at z 1.8 is inside it and the one at x 3 is
    // well outside.
    place(box(Vec3(1.5f), kWhite), {0, 2.5f, 2});
    Light& light = sun({0, -1, 0});
    light.castShadows = true;
    light.shadowStrength = 1.0f;
    whiteAmbient(scene, 0.15f);
    Vec3 under(0, 0, 1.8f), open(3, 0, 1.8f);  // the near part of the shadow shows below the caster
    PixelImage image = draw();
    EXPECT_TRUE(renderer().lastFrame().shadow.enabled);
    EXPECT_LT(brightness(pixelAt(image, under)), brightness(pixelAt(image, open)) - 0.25f);

    // At strength 0 the caster still stands there, but the two points must look alike again.
    light.shadowStrength = 0.0f;
    image = draw();
    EXPECT_NEAR(brightness(pixelAt(image, under)), brightness(pixelAt(image, open)), 0.03f);
    camera->renderShadows = false;
    // Full strength is restored so that the camera's own switch is the only reason left for the
    // shadow pass to be off.
    light.shadowStrength = 1.0f;
    draw();
    EXPECT_FALSE(renderer().lastFrame().shadow.enabled);
}

TEST_F(GlRendererTest, TwentyPointLightsEachLightTheirOwnTile) {
    camera->object().setPosition({0, 12, 0});
    // Looking straight down, the usual up vector would be of no use for the roll, so forward is
    // given as up and +z points to the top of the screen.
    camera->object().setRotation(lookRotation({0, -1, 0}, kForward));
    place(box({20, 0.2f, 20}, kWhite), {0, -0.1f, 0});
    // Five columns and four rows, 2.2 apart: tile 0 is at (-4.4, 0, -3.3) and tile 19 at (4.4, 0,
    // 3.3). Because a row has an odd number of tiles, the even indices form a chequerboard and
    // every lit tile has unlit neighbours beside it and in the next row.
    std::vector<Vec3> tiles;
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 5; ++x)
            tiles.push_back(
                {(static_cast<float>(x) - 2) * 2.2f, 0, (static_cast<float>(z) - 1.5f) * 2.2f});
    // Light only the even tiles, so neighbours show the lights do not bleed.
    for (size_t i = 0; i < tiles.size(); i += 2) {
        Object& o = scene.createObject("lamp");
        o.setPosition(tiles[i] + Vec3(0, 0.6f, 0));
        auto& l = o.addComponent<Light>();
        l.color = kWhite;
        l.intensity = 2;
        // From a height of 0.6 a range of 0.9 reaches about 0.67 along the ground (the root of
        // 0.81 - 0.36), far short of the next tile at 2.2.
        l.range = 0.9f;
    }
    // And ten more elsewhere in view, so the renderer must handle twenty.
    for (int i = 0; i < 10; ++i) {
        Object& o = scene.createObject("extra");
        o.setPosition({-6.5f + static_cast<float>(i) * 1.4f, 0.6f, 4.6f});
        auto& l = o.addComponent<Light>();
        l.intensity = 1;
        // The range is shorter than the height of 0.6, so these lamps add to the count without
        // touching the ground, and their row at z 4.6 is also 1.3 beyond the last tiles.
        l.range = 0.5f;
    }
    PixelImage image = draw();
    // Ten lamps over the even tiles and the ten extra ones.
    EXPECT_EQ(renderer().stats().pointLights, 20);
    for (size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        float b = brightness(pixelAt(image, tiles[i]));
        if (i % 2 == 0)
            EXPECT_GT(b, 0.3f);
        else
            EXPECT_LT(b, 0.05f);
    }
}

TEST_F(GlRendererTest, ALowerRenderScaleDrawsFewerPixelsAndStillFillsTheScreen) {
    auto mesh = box(Vec3(1), kRed, MeshPart::Glow);
    Vec3 at(0.8f, -0.4f, 6);
    place(mesh, at);
    QualitySettings::setRenderScale(0.5f);
    PixelImage image = draw();
    // Half of 128 by 96 is 64 by 48, while the image read back is still addressed by its own size
    // in pixelAt().
    EXPECT_EQ(renderer().renderWidth(), W / 2);
    EXPECT_EQ(renderer().renderHeight(), H / 2);
    // The box is found at its usual place and the opposite side stays empty, so the smaller frame
    // was stretched over the whole screen and not left in a corner.
    EXPECT_GT(pixelAt(image, at).r, 0.6f);
    EXPECT_LT(pixelAt(image, Vec3(-0.8f, 0.4f, 6)).r, 0.2f);

    // Dynamic resolution counts only for cameras that allow it.
    QualitySettings::setRenderScale(1.0f);
    // The fixed scale is back at 1, so any halving from here on comes from the resized buffers
    // alone.
    QualitySettings::resizeBuffers(0.5f, 0.5f);
    draw();
    EXPECT_EQ(renderer().renderWidth(), W);
    camera->allowDynamicResolution = true;
    draw();
    EXPECT_EQ(renderer().renderWidth(), W / 2);
}

TEST_F(GlRendererTest, SnowmanMovementLeansTheBodyAboveTheTiltHeight) {
    // Seen from the side (+x, so +z runs to the right): a tilt moves the
    // column's upper part along z about the tilt height.
    camera->object().setPosition({6, 1, 0});
    camera->object().setRotation(lookRotation({-1, 0, 0}));
    MeshRenderer& r = place(column(0.2f, 2, 8, kRed), {0, 0, 0}, "Body");
    // Both rows are taken with the side camera in place; they would be wrong after it moves.
    int high = rowOf({0, 1.5f, 0}), low = rowOf({0, 0.3f, 0});
    PixelImage upright = draw();
    float centre = columnOf({0, 0, 0});
    EXPECT_NEAR(spanCentre(upright, high, 0), centre, 1.5f);
    // Negative tilt tips the top forward (+z), as a hit from behind does.
    r.properties.setVector("Movement", Vec4(0, 0.75f, -0.6f, 0.5f));
    PixelImage leaned = draw();
    // The row at y 1.5 is 1.0 above the tilt height of 0.5, so the leaned axis crosses it at z =
    // tan(0.6), about 0.68.
    float expected = columnOf({0, 1.5f, std::tan(0.6f) * 1.0f});
    EXPECT_NEAR(spanCentre(leaned, high, 0), expected, 2.5f);
    EXPECT_NEAR(spanCentre(leaned, low, 0), centre, 1.5f);  // below the tilt height nothing moves
    r.properties.setVector("Movement", Vec4(0, 0.75f, 0.6f, 0.5f));
    EXPECT_LT(spanCentre(draw(), high, 0), centre - 5.0f);
    // Moving, the body above the movement height waddles from side to side.
    camera->object().setPosition({0, 1, -4});
    camera->object().setRotation(lookRotation(kForward));
    // The camera has moved to the front, so the centre column and both rows must be projected
    // anew.
    centre = columnOf({0, 0, 0});
    high = rowOf({0, 1.8f, 0});
    low = rowOf({0, 0.3f, 0});
    // Returns the widest sideways shift of the upper body, in pixels, over four moments. A single
    // moment might catch the waddle as it passes through the middle and report no movement.
    auto sway = [&](float amount) {
        r.properties.setVector("Movement", Vec4(amount, 0.75f, 0, 0.5f));
        float widest = 0;
        for (float t : {0.05f, 0.15f, 0.25f, 0.35f}) {
            RenderSettings::of(scene).globalParameters.setFloat("AnimationTime", t);
            PixelImage image = draw();
            widest = std::max(widest, std::fabs(spanCentre(image, high, 0) - centre));
            // The low row is at y 0.3, below the movement height of 0.75, so it must stay put at
            // each moment.
            EXPECT_NEAR(spanCentre(image, low, 0), centre, 1.5f);
        }
        return widest;
    };
    EXPECT_LT(sway(0.0f), 1.0f);
    EXPECT_GT(sway(1.0f), 2.5f);
}

TEST_F(GlRendererTest, WindBendsFoliageTipsAndLeavesTheFootInPlace) {
    camera->object().setPosition({0, 1.5f, -6});
    auto& globals = RenderSettings::of(scene).globalParameters;
    // The time is held at 0 for every frame here, so the wind vector is the only thing that
    // differs between them.
    globals.setFloat("AnimationTime", 0.0f);
    globals.setFloat("TwistWindScale", 4.0f);
    place(column(0.2f, 3, 10, kGreen), {0, 0, 0}, "Sway");
    // One row near the top of the column, which is 3 high, and one just above the ground.
    int tip = rowOf({0, 2.8f, 0}), foot = rowOf({0, 0.15f, 0});
    PixelImage calm = draw();
    float centre = columnOf({0, 0, 0});
    EXPECT_NEAR(spanCentre(calm, tip, 1), centre, 1.5f);
    globals.setVector("TwistWindDirection", Vec4(6, 0, 0, 0));
    PixelImage windy = draw();
    EXPECT_GT(spanCentre(windy, tip, 1), centre + 3.0f);
    EXPECT_NEAR(spanCentre(windy, foot, 1), centre, 1.5f);
    // With the wind reversed the tip must go to the other side, so a bend that ignored the
    // direction would fail.
    globals.setVector("TwistWindDirection", Vec4(-6, 0, 0, 0));
    EXPECT_LT(spanCentre(draw(), tip, 1), centre - 3.0f);
}

// One row of the table below: a mesh part, the property that colours it and the colour channel
// expected to win.
struct GlowCase {
    const char* name;
    MeshPart part;
    // Null leaves the property unset, to show what the part looks like by default.
    const char* property;
    // A vector for the colours; for LoadLevel only x is used, set as a float.
    Vec4 value;
    int channel;  // the one that must dominate: 0 red, 1 green, 2 blue; -1 dark
};

TEST_F(GlRendererTest, PerObjectPropertiesColourTheirParts) {
    const GlowCase cases[] = {
        {"festive one", MeshPart::Accent1, "AccentA", {0, 0, 1, 1}, 2},
        {"festive two", MeshPart::Accent2, "AccentB", {0, 1, 0, 1}, 1},
        {"festive default", MeshPart::Accent1, nullptr, {}, 0},
        {"emission", MeshPart::Emission, "Emission", {0, 1, 0, 1}, 1},
        {"emission unset", MeshPart::Emission, nullptr, {}, -1},
        {"skin", MeshPart::Skin, "SkinColor", {0, 0, 1, 1}, 2},
        {"gauge loaded", MeshPart::Gauge, "LoadLevel", {1, 0, 0, 0}, 0},
    };
    // Dim light on dark parts: what shows is the glow, and the skin's own colour.
    sun({0, 0, 1}, 0.6f);
    for (const GlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The skin starts red and must turn blue, which proves that its property replaces the mesh
        // colour. The gauge needs a bright colour of its own to show. The other parts are nearly
        // black, so that a strong colour can only come from the glow.
        Color base = c.part == MeshPart::Skin || c.part == MeshPart::Gauge
                         ? kRed
                         : Color(0.03f, 0.03f, 0.03f);
        MeshRenderer& r = place(box(Vec3(1), base, c.part), {0, 0, 5}, "Matte");
        if (c.property && std::string(c.property) == "LoadLevel")
            r.properties.setFloat(c.property, c.value.x);
        else if (c.property)
            r.properties.setVector(c.property, c.value);
        // The box is 1 wide around z 5, so its front face is at z 4.5.
        Vec3 colour = pixelAt(draw(), Vec3(0, 0, 4.5f));
        if (c.channel < 0) {
            EXPECT_LT(brightness(colour), 0.25f);
        } else {
            for (int k = 0; k < 3; ++k) {
                if (k == c.channel) continue;
                // The expected channel must beat each of the other two by 0.3, so white light or a
                // mixed colour does not pass.
                EXPECT_GT(colour[c.channel], colour[k] + 0.3f) << "channel " << k;
            }
        }
        // Each case uses the same spot, so the old box has to go before the next is drawn.
        scene.destroyImmediate(r.object());
    }
    // A gauge lights up to the load level along its weight.
    auto gauge = [&](float load, float weight) {
        MeshRenderer& r =
            place(box(Vec3(1), {kRed, kRed, kRed, kRed, kRed, kRed}, MeshPart::Gauge, weight),
                  {0, 0, 5}, "Matte");
        r.properties.setFloat("LoadLevel", load);
        float red = pixelAt(draw(), Vec3(0, 0, 4.5f)).r;
        scene.destroyImmediate(r.object());
        return red;
    };
    // At load 0.5 the weight 0.4 is below the level and lit, while 0.6 is above it and dark. The
    // next line keeps the weight and moves the load past it instead.
    EXPECT_GT(gauge(0.5f, 0.4f), gauge(0.5f, 0.6f) + 0.2f);
    EXPECT_GT(gauge(1.0f, 0.6f), gauge(0.0f, 0.6f) + 0.2f);
}

TEST_F(GlRendererTest, FogFadesDistantObjectsIntoTheFogColour) {
    place(box(Vec3(2), kRed, MeshPart::Glow), {-1.5f, 0, 8});
    place(box(Vec3(8), kRed, MeshPart::Glow), {6, 0, 60});
    auto& s = RenderSettings::of(scene);
    s.fog = true;
    s.fogMode = RenderSettings::FogMode::Linear;
    s.fogColor = Color(0, 0, 1);
    // Linear fog is clear up to 10 and complete from 40. The near box's front at z 7 therefore
    // keeps its red and the far one's at z 56 turns fully blue.
    s.fogStartDistance = 10;
    s.fogEndDistance = 40;
    PixelImage image = draw();
    Vec3 nearBox = pixelAt(image, {-1.5f, 0, 7}), farBox = pixelAt(image, {6, 0, 56});
    EXPECT_GT(nearBox.r, 0.6f);
    EXPECT_LT(nearBox.b, 0.1f);
    EXPECT_LT(farBox.r, 0.1f);
    EXPECT_GT(farBox.b, 0.6f);

    // A closed fog volume around the far box hides it; the near one stays clear.
    s.fog = false;
    Object& v = scene.createObject("fog");
    v.setPosition({6, 0, 60});
    v.setLocalScale(Vec3(60));
    auto& volume = v.addComponent<FogVolume>();
    volume.albedo = Color(0, 1, 0);
    volume.density = 1;
    // There is no sun in this scene, so the ambient term gives the volume light to show its green
    // albedo by.
    whiteAmbient(scene, 1.0f);
    image = draw();
    nearBox = pixelAt(image, {-1.5f, 0, 7});
    farBox = pixelAt(image, {6, 0, 56});
    EXPECT_GT(nearBox.r, 0.6f);
    EXPECT_LT(nearBox.g, 0.1f);
    EXPECT_GT(farBox.g, farBox.r + 0.25f);
    volume.density = 0.02f;  // thin: the far box shows through
    EXPECT_GT(pixelAt(draw(), {6, 0, 56}).r, 0.4f);
}

TEST_F(GlRendererTest, TheSkyFollowsTheSunAndTheClouds) {
    // Tilted upwards, so that the sampled pixel, four rows below the top edge, shows sky.
    camera->object().setRotation(lookRotation({0, 0.6f, 1}));
    auto& s = RenderSettings::of(scene);
    s.skyMaterial = "Sky";
    s.skyParameters.setVector("SunColor", Vec4(1, 1, 1, 1));
    s.skyParameters.setVector("CloudIntensity", Vec4(0, 1, 0, 0));
    s.skyParameters.setVector("SunDirection", Vec4(0, 1, 0, 0));
    Vec3 noon = pixel(draw(), W / 2, H - 4);
    // The same pixel with the sun straight below instead of overhead.
    s.skyParameters.setVector("SunDirection", Vec4(0, -1, 0, 0));
    Vec3 night = pixel(draw(), W / 2, H - 4);
    EXPECT_GT(noon.b, noon.r);
    EXPECT_GT(brightness(noon), brightness(night) + 0.3f);
    // Overcast: clouds cover the blue.
    s.skyParameters.setVector("SunDirection", Vec4(0, 1, 0, 0));
    s.skyParameters.setVector("CloudIntensity", Vec4(1.2f, 1, 0, 0));
    Vec3 overcast = pixel(draw(), W / 2, H - 4);
    // How much blue exceeds red is the measure of clear sky: if noon had an excess of 0.4,
    // overcast must stay under 0.2.
    EXPECT_LT(overcast.b - overcast.r, (noon.b - noon.r) * 0.5f);
}

TEST_F(GlRendererTest, ParticlesDrawWhereTheyAreAndBehindNearerGeometry) {
    whiteAmbient(scene, 1.0f);
    auto& ps = scene.createObject("sparks").addComponent<ParticleSystem>();
    ps.main.simulationSpace = SimulationSpace::World;
    // With emission off, the two particles emitted by hand are the only ones, and the count below
    // can be exact.
    ps.emission.enabled = false;
    ParticleSystem::EmitParams p;
    p.startColor = Color(1, 0.5f, 0);
    p.startSize = 1.0f;
    p.velocity = Vec3(0);
    for (Vec3 at : {Vec3(-1.2f, 0, 6), Vec3(1.2f, 0, 6)}) {
        p.position = at;
        ps.emit(p, 1);
    }
    // The view ray to the right particle meets this box's front, at z 3.4, with x 0.68, inside its
    // span of 0.6 to 1.8. The left particle has nothing in front of it.
    place(box(Vec3(1.2f), kGreen, MeshPart::Glow), {1.2f, 0, 4});  // hides the right one
    PixelImage image = draw();
    // The count includes the hidden particle: the depth test removes its pixels, not the particle.
    EXPECT_EQ(renderer().stats().particles, 2);
    Vec3 left = pixelAt(image, {-1.2f, 0, 6}), right = pixelAt(image, {1.2f, 0, 6});
    EXPECT_GT(left.r, 0.6f);
    EXPECT_GT(left.r, left.b + 0.4f);
    EXPECT_GT(right.g, 0.6f);
    EXPECT_LT(right.r, 0.2f);
}

TEST_F(GlRendererTest, AnOutlinedRendererShowsThroughWhatHidesItButNotThroughItself) {
    // A red glowing player half behind a grey glowing wall; a box inside the
    // player (as a model's inner parts are) must not outline through him.
    auto wall = box(Vec3(1.2f, 3, 0.2f), Color(0.04f, 0.04f, 0.04f), MeshPart::Glow);
    place(wall, {-0.6f, 0, 5});
    auto body = box(Vec3(2, 2, 2), kRed, MeshPart::Glow);
    MeshRenderer& player = place(body, {0, 0, 8});
    // It spans x 0 to 1 and z 7.5 to 8.5, wholly within the player and right behind the open point
    // sampled below, where a wrong outline would show.
    MeshRenderer& inner = place(box(Vec3(1), kGreen, MeshPart::Glow), {0.5f, 0, 8});
    PixelImage plain = draw();
    player.silhouette = inner.silhouette = true;
    PixelImage outlined = draw();
    // The wall covers x -1.2 to 0. The ray through the first point goes on to x -0.86 at z 7,
    // where the player's front is, so he is hidden there. The ray to the second passes the wall at
    // x 0.42 and sees him directly.
    Vec3 hidden(-0.6f, 0, 4.9f), open(0.6f, 0, 7);
    Vec3 before = pixelAt(plain, hidden), after = pixelAt(outlined, hidden);
    EXPECT_GT(after.b, before.b + 0.1f)
        << "the wall takes the outline's blue where the player hides behind it";
    // Higher on the wall: this ray is at y 1.71 by z 7, above the player's top at y 1, so nothing
    // is hidden behind it.
    Vec3 wallAlone = pixelAt(outlined, Vec3(-0.6f, 1.2f, 4.9f));
    EXPECT_NEAR(wallAlone.b, pixelAt(plain, Vec3(-0.6f, 1.2f, 4.9f)).b, 0.02f)
        << "only over the player";
    EXPECT_NEAR(pixelAt(outlined, open).r, pixelAt(plain, open).r, 0.02f)
        << "the visible player is drawn as he is";
    EXPECT_NEAR(pixelAt(outlined, open).b, pixelAt(plain, open).b, 0.02f);
}

TEST_F(GlRendererTest, PostProcessingBloomsAndAntiAliasesByTheCamerasSettings) {
    // A bright glowing bar on a dark background, seen straight on.
    MeshRenderer& bar = place(box(Vec3(0.6f, 2, 0.2f), Color(3, 3, 3), MeshPart::Glow), {0, 0, 6});
    bar.object().setRotation(angleAxis(20.0f, kForward));
    camera->backgroundColor = Color(0.02f, 0.02f, 0.02f);
    PixelImage plain = draw();
    auto& volume = scene.createObject("post").addComponent<PostProcessVolume>();
    volume.bloom.enabled = true;
    volume.bloom.intensity = 1.5f;
    volume.bloom.threshold = 0.9f;
    camera->postProcessing = true;
    PixelImage post = draw();
    // Bloom: the dark just beside the bar lights up; far away it stays dark.
    Vec3 beside(0.9f, 0, 6);
    EXPECT_GT(brightness(pixelAt(post, beside)), brightness(pixelAt(plain, beside)) + 0.05f);
    EXPECT_GT(brightness(pixelAt(post, {0, 0, 6})), 0.9f) << "the bar itself stays white";
    // Half the weight, half the glow.
    volume.weight = 0.5f;
    // Only a weaker glow is asked for, not exactly half.
    EXPECT_LT(brightness(pixelAt(draw(), beside)), brightness(pixelAt(post, beside)));

    // Anti-aliasing: fewer hard jumps along the bar's slanted edges.
    volume.setEnabled(false);
    camera->postProcessing = false;
    // Counts neighbours in a row whose brightness differs by more than 0.75. Going straight from
    // 0.02 to white is a step of 0.98 and counts; with one half-blended pixel between, it becomes
    // two steps of 0.49 and neither does.
    auto hardSteps = [](const PixelImage& image) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x + 1 < image.width; ++x)
                n += std::abs(brightness(pixel(image, x + 1, y)) - brightness(pixel(image, x, y))) >
                             0.75f
                         ? 1
                         : 0;
        return n;
    };
    int aliased = hardSteps(draw());
    camera->antiAliasing = Camera::AntiAliasing::Fxaa;
    int filtered = hardSteps(draw());
    camera->antiAliasing = Camera::AntiAliasing::Smaa;
    int sampled = hardSteps(draw());
    EXPECT_LT(filtered, aliased * 0.8f);
    EXPECT_LT(sampled, aliased * 0.8f);
    // Guards the two ratios above: they mean little unless the plain image has enough hard steps
    // to remove.
    EXPECT_GT(aliased, 20);
}

TEST_F(GlRendererTest, RenderersSharingAMeshDrawAsOneInstancedCall) {
    // The handle is passed to all thirty renderers, so they refer to one mesh; the green box below
    // is built separately and needs a call of its own.
    auto shared = box(Vec3(0.3f), kRed, MeshPart::Glow);
    for (int i = 0; i < 30; ++i)
        place(shared, {(static_cast<float>(i % 6) - 2.5f) * 0.5f,
                       (static_cast<float>(i / 6) - 2) * 0.5f, 8});
    place(box(Vec3(0.3f), kGreen, MeshPart::Glow), {2, 0, 8});
    PixelImage image = draw();
    EXPECT_EQ(renderer().stats().visibleRenderers, 31);
    EXPECT_EQ(renderer().stats().drawCalls, 2);
    // The first and last of the grid, i 0 at (-1.25, -1) and i 29 at (1.25, 1). Seeing both shows
    // that each instance got its own position.
    EXPECT_GT(pixelAt(image, {-1.25f, -1, 8}).r, 0.6f);
    EXPECT_GT(pixelAt(image, {1.25f, 1, 8}).r, 0.6f);
}

TEST_F(GlRendererTest, APhotoDrawsAnyCameraAtItsOwnSizeAndLeavesTheScreenAlone) {
    place(box(Vec3(1), kRed, MeshPart::Glow), {0, 0, 5});
    auto& s = RenderSettings::of(scene);
    s.skyMaterial = "Sky";
    // Taken before the photos, as the reference for the comparison at the end.
    PixelImage screen = draw();
    Camera& side = scene.createObject("side").addComponent<Camera>();
    side.object().setPosition({5, 0, 5});
    side.object().setRotation(lookRotation({-1, 0, 0}));
    side.backgroundColor = Color(0, 0, 1);
    QualitySettings::setRenderScale(0.5f);  // photos ignore it
    PixelImage photo;
    ASSERT_TRUE(renderer().renderCamera(scene, side, 200, 100, false, photo));
    EXPECT_EQ(photo.width, 200);
    EXPECT_EQ(photo.height, 100);
    // The render width is that of the photo, 200, and not the 100 that the scale of 0.5 would
    // give.
    EXPECT_EQ(renderer().renderWidth(), 200);
    EXPECT_GT(pixel(photo, 100, 50).r, 0.6f);  // the box, seen from its side
    PixelImage clear;
    ASSERT_TRUE(renderer().renderCamera(scene, side, 200, 100, true, clear));
    EXPECT_EQ(clear.rgba[3], 0);  // a corner: transparent, no sky
    // The alpha byte of the pixel at x 100, y 50, four bytes to a pixel: the box in the middle
    // stays opaque.
    EXPECT_EQ(clear.rgba[(50 * 200 + 100) * 4 + 3], 255);
    // The screen still holds the last frame drawn to it.
    PixelImage after;
    ASSERT_TRUE(renderer().readPixels(after));
    // Compares every byte, so a photo that drew over the screen's image anywhere would fail.
    EXPECT_EQ(after.rgba, screen.rgba);
    // A photo without width is refused by the return value.
    EXPECT_FALSE(renderer().renderCamera(scene, side, 0, 100, false, photo));
}

// It counts the frames it is given but makes no draw calls, and reading back reports failure with
// the image left empty.
TEST(NullRenderer, AcceptsFramesAndKeepsNoPixels) {
    NullRenderer r;
    Scene scene{"null"};
    r.render(scene, 64, 64);
    r.render(scene, 64, 64);
    PixelImage image;
    EXPECT_FALSE(r.readPixels(image));
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(r.framesRendered(), 2u);
    EXPECT_EQ(r.stats().drawCalls, 0);
}

}  // namespace
}  // namespace frost::test
