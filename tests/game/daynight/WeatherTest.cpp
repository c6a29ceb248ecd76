/*
 * Checks how wind, snowfall, clouds and fog respond to the time of day, player input and quality
 * level. The controller computes a target and moves towards it frame by frame, so the tests set an
 * input, run some seconds and compare the value with rate times time. The results are read where
 * they are used: in shader parameters, the snow emitter and the fog volume.
 */
#include "DayNightFixture.h"
#include "game/shared/CommandLineGraphics.h"

namespace daynight_test {

using Weather = DayNightFixture;

TEST_F(Weather, WindTargetGrowsWithSnowmenPickupsAndNightAndIsCappedAtFive) {
    wake();
    frame();
    tree->SetTimeOfDay(0.5f);
    // Gives 7.5, above the cap of 5: the limit applies to the strength as it climbs, not to this
    // target.
    EXPECT_FLOAT_EQ(tree->WindStrengthTarget(10, 3), 1 + 5 + 1.5f);
    tree->SetTimeOfDay(0.9f);
    EXPECT_FLOAT_EQ(tree->WindStrengthTarget(10, 3), 1 + 1 + 5 + 1.5f) << "night adds its term";
    EXPECT_FLOAT_EQ(tree->WindStrengthTarget(0, 0), 2);

    // A target above the cap: the strength climbs one unit per second and stops at 5.
    tree->baseWindStrength = 7;
    runSeconds(2.0);
    // Starts at 1 and gains 1 per second, so 2 s give 3. Four more would lead to 7, but the cap
    // holds it at 5.
    EXPECT_NEAR(tree->WindStrength(), 3.0f, 0.05f);
    runSeconds(4.0);
    EXPECT_FLOAT_EQ(tree->WindStrength(), LevelManagementScript::MAX_WIND_STRENGTH);
    // The shaders see 0.75 of it along the blowing direction (0, 1).
    Vec4 twist = RenderSettings::of(*scene).globalParameters.getVector("TwistWindDirection");
    EXPECT_NEAR(twist.z, 5 * 0.75f, 1e-5f);
    EXPECT_NEAR(snowField->direction.y, -0.25f * 5, 1e-5f);
    EXPECT_NEAR(fog->wind.z, 5 * 0.75f * tree->fogWindSpeed, 1e-5f);
}

TEST_F(Weather, TiltPushesTheWindWhichDecaysBackAndTurnsSlowly) {
    wake();
    frame();
    runSeconds(1.0);
    EXPECT_EQ(tree->WindDirection(), Vec2(0, 1)) << "a level device leaves the wind as it is";

    // Held to (1, 0) and added to the wind (0, 1), the push points along (0.707, 0.707). At 0.25
    // per second, x is about 0.125 after half a second, between the two bounds below.
    tree->WindDirectionControl({3, 0});  // a hard tilt counts as one unit
    runSeconds(0.5);
    Vec2 blowing = tree->WindDirection();
    EXPECT_GT(blowing.x, 0.05f) << "the wind turns towards the push";
    EXPECT_LT(blowing.x, 0.15f) << "at a quarter unit per second";
    runSeconds(2.0);
    Vec2 later = tree->WindDirection();
    // The push decayed back to unit length at once, so the blowing direction
    // keeps turning towards (0.707, 0.707) only.
    EXPECT_NEAR(glm::length(later), 1.0f, 0.1f);
    EXPECT_LT(later.x, 0.75f);
    EXPECT_GT(later.x, blowing.x);

    // A push that cancels the wind out leaves it blowing on.
    build();
    wake();
    frame();
    // (0, 1) plus (0, -1) is the zero vector, which has no direction to normalise. The length
    // check would also fail if NaN got into the direction.
    tree->WindDirectionControl({0, -1});
    runSeconds(1.0);
    EXPECT_NEAR(glm::length(tree->WindDirection()), 1.0f, 1e-4f);
}

TEST_F(Weather, SnowfallAndCloudsThickenAtNight) {
    wake();
    frame();
    EXPECT_EQ(snow->object().position(), Vec3(0, tree->boundsSize.y, 0));
    EXPECT_EQ(snow->shape.scale, Vec3(52, 52, 0));
    EXPECT_FLOAT_EQ(snow->emission.rateOverTime, 128);
    // 0.1 lies on the early side of midnight and counts as night just as 0.9 does.
    tree->SetTimeOfDay(0.1f);
    runSeconds(1.0);
    EXPECT_FLOAT_EQ(snow->emission.rateOverTime, 128 + 64);
    Vec4 clouds = RenderSettings::of(*scene).skyParameters.getVector("CloudIntensity");
    EXPECT_NEAR(clouds.x, 0.5f, 1e-5f) << "0.25 base + 0.25 at night, reached within a second";
    EXPECT_FLOAT_EQ(clouds.y, 2);
    Vec4 offset = RenderSettings::of(*scene).skyParameters.getVector("CloudOffset");
    EXPECT_GT(offset.y, 0.0f) << "clouds drift with the wind every frame";
}

// One start of a scene: the inputs and whether volumetric fog is expected from them. The name
// becomes part of the test's name.
struct FogCase {
    const char* name;
    int quality;
    std::vector<std::string> arguments;
    bool volumetric;
};

class LoadingFog : public DayNightFixture, public ::testing::WithParamInterface<FogCase> {};

TEST_P(LoadingFog, ProgressIsZeroFromTheFirstFrameWithVolumetricFogAndOneWithout) {
    const FogCase& c = GetParam();
    // Level and arguments must be set before wake(), since the scene chooses its kind of fog as it
    // starts.
    QualitySettings::setLevel(c.quality);
    VELKT::CommandLineGraphics::given = VELKT::CommandLineGraphics::From(c.arguments);
    wake();
    for (int i = 0; i < 120; ++i) {
        frame();
        ASSERT_FLOAT_EQ(tree->FogLoadingAnimationProgress(), c.volumetric ? 0.0f : 1.0f)
            << "frame " << i;
    }
    EXPECT_EQ(fog->object().activeSelf(), c.volumetric);
    EXPECT_EQ(RenderSettings::of(*scene).fog, !c.volumetric)
        << "the engine's distance fog stands in";
    if (c.volumetric) {
        EXPECT_TRUE(tree->LoadingFogDisappeared());
        EXPECT_FLOAT_EQ(fog->density, tree->baseFogDensity);
        EXPECT_EQ(fog->raymarchQuality, c.quality);
        // The step shrinks as quality rises: 5 * 0.25 = 1.25 at level 1, 3 * 0.25 = 0.75 at level
        // 3.
        EXPECT_FLOAT_EQ(fog->raymarchMinStep, (6 - c.quality) * 0.25f);
        EXPECT_EQ(fog->receiveShadows, c.quality > 2);
    } else {
        EXPECT_FLOAT_EQ(fog->density, 1) << "the volume keeps the closed values of scene start";
        EXPECT_FLOAT_EQ(fog->noiseStrength, 0);
    }
}

// The last entry repeats level 3 with the switch, showing that it overrides a level that would
// have volumetric fog. GoogleTest accepts only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(
    Quality, LoadingFog,
    ::testing::Values(FogCase{"VeryLow", 0, {}, false}, FogCase{"Low", 1, {}, true},
                      FogCase{"High", 3, {}, true},
                      FogCase{"HighWithoutVolumetricFog", 3, {"--no-volumetricfog"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Weather, OpenFogThickensAtNightOnlyOnceTheGameGoes) {
    QualitySettings::setLevel(2);
    wake();
    frame();
    tree->SetTimeOfDay(0.9f);
    ASSERT_TRUE(tree->StartGame());
    runSeconds(2.0);
    // Towards 0.2 base + 0.2 night at 0.05 per second.
    EXPECT_NEAR(fog->density, 0.2f + 2 * 0.05f, 0.005f);
    EXPECT_FLOAT_EQ(fog->noiseStrength, LevelManagementScript::FOG_NOISE_STRENGTH);
    EXPECT_FLOAT_EQ(tree->FogLoadingAnimationProgress(), 0);
}

}  // namespace daynight_test
