/*
 * Checks that decorations follow the level controller rather than keep settings of their own. Each
 * test adds objects to the fixture's scene, wires their references before wake(), then changes the
 * controller or the quality level and compares the decoration with its source. Glow colours, fog
 * wind and fog light are compared after frames have run, while quality changes are checked
 * directly after ApplyGraphicsSettings().
 */
#include "tests/game/daynight/DayNightFixture.h"

#include "engine/render/MeshRenderer.h"
#include "game/environment/FogManagementScript.h"
#include "game/environment/GraphicsMaterialChangerScript.h"
#include "game/environment/XMASEmissionMultiMeshScript.h"
#include "game/environment/XMASEmissionScript.h"

namespace environment_test {

using namespace daynight_test;

using Decorations = DayNightFixture;

TEST_F(Decorations, FestiveGlowCopiesTheCurrentPairEveryFrame) {
    tree->regularXmasBlinkingTypes = {XMASBlinkingType::BlinkChangeFast};
    Object& star = scene->createObject("Star", holder);
    auto& starMesh = star.addComponent<MeshRenderer>();
    star.addComponent<XMASEmissionScript>().xmasMesh = starMesh;
    Object& garland = scene->createObject("Garland", holder);
    auto& a = scene->createObject("A", &garland).addComponent<MeshRenderer>();
    auto& b = scene->createObject("B", &garland).addComponent<MeshRenderer>();
    // The empty third reference checks that an unassigned mesh is skipped and does not stop the
    // others from being coloured.
    garland.addComponent<XMASEmissionMultiMeshScript>().xmasMeshes = {
        Ref<MeshRenderer>(a), Ref<MeshRenderer>(b), Ref<MeshRenderer>()};
    wake();
    int swaps = 0;
    // Black as the starting value makes the first frame count as a change too, unless its colour
    // is black.
    Color last = Color::black();
    for (int i = 0; i < 60; ++i) {
        frame();
        const XMASColors& now = tree->CurrentXMASColors();
        for (MeshRenderer* mesh : {&starMesh, &a, &b}) {
            ASSERT_EQ(mesh->properties.getColor("XMASColor1"), now.colorA);
            ASSERT_EQ(mesh->properties.getColor("XMASColor2"), now.colorB);
        }
        if (now.colorA != last) ++swaps;
        last = now.colorA;
    }
    EXPECT_GE(swaps, 4) << "blink-change swaps the pair twice a second";
}

TEST_F(Decorations, SecondaryFogCopiesTheMainFogAndScalesItsQuality) {
    Object& porch = scene->createObject("PorchFog", holder);
    auto& porchFog = porch.addComponent<FogVolume>();
    auto& manager =
        scene->createObject("PorchFogManager", holder).addComponent<FogManagementScript>();
    // The manager sits on an object of its own, so it stays active when the volume it controls is
    // switched off and can switch it on again.
    manager.fogVolume = porchFog;
    struct Case {
        int level;
        bool active;
        int raymarchQuality;
        float minStep;
    };
    // raymarchQuality 0.5 times the main fog's (= the level); minimum step 4 times the main's, at
    // most 8.
    const Case cases[] = {{0, false, 0, 0},
                          {1, true, 1, 5.0f},   // round(0.5) = 0, held at 1; 4 * 1.25
                          {3, true, 2, 3.0f},   // round(1.5) = 2
                          {5, true, 2, 1.0f}};  // round(2.5) = 2, halves to even
    wake();
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelManagementScript::ApplyGraphicsSettings(c.level);
        EXPECT_EQ(porch.activeSelf(), c.active);
        // At level 0 only the inactive state matters; the other two numbers of that row are not
        // compared.
        if (!c.active) continue;
        EXPECT_EQ(porchFog.raymarchQuality, c.raymarchQuality);
        EXPECT_FLOAT_EQ(porchFog.raymarchMinStep, c.minStep);
        EXPECT_EQ(porchFog.receiveShadows, c.level > 2);
    }
    // A stronger base wind and 3 s to build up give the porch fog a clearly moving value to copy.
    // Level 5 from the last case is still applied, so both volumes are active.
    tree->baseWindStrength = 3;
    runSeconds(3.0);
    EXPECT_LT(glm::distance(porchFog.wind, fog->wind * manager.windSpeed), 1e-5f);
    // Two zero vectors would also pass the distance check above, so the wind must be shown to
    // blow.
    EXPECT_GT(glm::length(porchFog.wind), 0.0f);
    EXPECT_FLOAT_EQ(porchFog.density, manager.density * tree->baseFogDensity);
    EXPECT_EQ(porchFog.albedo, tree->DayLightColor());
    EXPECT_FLOAT_EQ(porchFog.jittering, fog->jittering);
}

// The material changes between levels 1 and 2. Level 1 is set before wake() to test the choice
// made at start; the later calls test changes in both directions, with no frame needed in between.
TEST_F(Decorations, MaterialFollowsTheQualityLevel) {
    QualitySettings::setLevel(1);
    Object& house = scene->createObject("House", holder);
    auto& renderer = house.addComponent<MeshRenderer>();
    auto& changer = house.addComponent<GraphicsMaterialChangerScript>();
    changer.meshRenderer = renderer;
    changer.lowQualityMaterial = "WoodFlat";
    changer.highQualityMaterial = "WoodDetailed";
    wake();
    frame();
    EXPECT_EQ(renderer.materialName, "WoodFlat");
    LevelManagementScript::ApplyGraphicsSettings(2);
    EXPECT_EQ(renderer.materialName, "WoodDetailed");
    LevelManagementScript::ApplyGraphicsSettings(0);
    EXPECT_EQ(renderer.materialName, "WoodFlat");
}

}  // namespace environment_test
