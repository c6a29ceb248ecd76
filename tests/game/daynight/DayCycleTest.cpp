/*
 * Checks the day and night cycle on two levels. First the pure light formulas are compared with a
 * table over the day fraction, where 0 is midnight and 0.5 noon. Then a small scene shows the
 * results arriving in its lights, sky, fog and ambient probe. Setting the clock takes effect with
 * the next frame, so the scene tests set the time, run a frame and then read. The day moves by
 * itself only while a game runs.
 */
#include "DayNightFixture.h"

#include "game/level/DayCycle.h"

namespace daynight_test {

// Sun and moon by day fraction, with a gradient of intensity 2 and shadows 0.8.
TEST(DayCycle, SunAndMoonThroughTheDay) {
    // The sun's angle is (t - 0.5) * 300, so 0.225 gives -82.5. The moon's is t * 360 in the
    // morning and (t - 1) * 360 in the evening, so 0.775 gives -81. Between 0.2 and 0.25 the
    // lights cross-fade: at 0.225 each has half of the intensity 2. The moon's shadow fades before
    // that, from 0.15 to 0.2, and is 0.4 half way.
    struct Case {
        float t;
        bool sunOn;
        float sunIntensity, sunAngle;
        bool moonOn;
        float moonIntensity, moonShadow, moonAngle;
    };
    const Case cases[] = {
        {0.0f, false, 0, 0, true, 2, 0.8f, 0},
        {0.15f, false, 0, 0, true, 2, 0.8f, 54},
        {0.175f, false, 0, 0, true, 2, 0.4f, 63},
        {0.2f, false, 0, 0, true, 2, 0, 72},        // the sun is still off at 0.2 exactly
        {0.225f, true, 1, -82.5f, true, 1, 0, 81},  // cross-fade at half way
        {0.25f, true, 2, -75, false, 0, 0, 0},
        {0.5f, true, 2, 0, false, 0, 0, 0},
        {0.75f, true, 2, 75, false, 0, 0, 0},
        {0.775f, true, 1, 82.5f, true, 1, 0, -81},
        {0.8f, false, 0, 0, true, 2, 0, -72},
        {0.825f, false, 0, 0, true, 2, 0.4f, -63},
        {0.9f, false, 0, 0, true, 2, 0.8f, -36},
    };
    const Color gradient(1, 0.9f, 0.8f, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        DayCycle::LightState s = DayCycle::Sun(c.t, gradient, 0.8f);
        DayCycle::LightState m = DayCycle::Moon(c.t, gradient, 0.8f);
        EXPECT_EQ(s.on, c.sunOn);
        EXPECT_EQ(m.on, c.moonOn);
        EXPECT_EQ(s.color, Color(1, 0.9f, 0.8f, 1))
            << "the gradient's alpha is the intensity, not the colour's";
        // The sun's intensity and angle are compared only while it is on. The moon's shadow and
        // angle are compared in every case, and must be zero while it is off.
        if (c.sunOn) {
            EXPECT_NEAR(s.intensity, c.sunIntensity, 1e-4f);
            EXPECT_NEAR(s.angle, c.sunAngle, 1e-3f);
        }
        if (c.moonOn) {
            EXPECT_NEAR(m.intensity, c.moonIntensity, 1e-4f);
        }
        EXPECT_NEAR(m.shadowStrength, c.moonShadow, 1e-4f);
        EXPECT_NEAR(m.angle, c.moonAngle, 1e-3f);
    }
}

using DayNight = DayNightFixture;

// Degrees between a light's rotation now and at scene start.
float TurnedBy(const Light& light, Quat start) {
    return angle(start, light.object().rotation());
}

TEST_F(DayNight, LightsInTheSceneFollowTheDayFraction) {
    // One colour key and one alpha key make a gradient that is constant over the day; the alpha,
    // 1.5 here, is the light's intensity.
    tree->sunColor = Gradient({{0, Color(1, 1, 1)}}, {{0, 1.5f}});
    tree->moonColor = Gradient({{0, Color(0.4f, 0.5f, 1)}}, {{0, 0.5f}});
    // Taken before waking, since the first frame already turns the lights.
    Quat sunStart = sun->object().rotation(), moonStart = moon->object().rotation();
    wake();
    frame();
    struct Case {
        float t;
        bool sunOn, moonOn;
        float sunTurn, moonTurn;  // degrees from the start rotation
    };
    // A turn of -1 marks a light that is off and whose rotation is not checked. At 0.21 the sun is
    // at (0.21 - 0.5) * 300 = -87 and the moon at 0.21 * 360 = 75.6.
    const Case cases[] = {{0.2f, false, true, -1, 72},  {0.21f, true, true, 87, 75.6f},
                          {0.25f, true, false, 75, -1}, {0.5f, true, false, 0, -1},
                          {0.75f, true, false, 75, -1}, {0.79f, true, true, 87, 75.6f},
                          {0.8f, false, true, -1, 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        tree->SetTimeOfDay(c.t);
        EXPECT_FLOAT_EQ(tree->TimeOfDay(), c.t);
        frame();
        EXPECT_EQ(sun->enabled(), c.sunOn);
        EXPECT_EQ(moon->enabled(), c.moonOn);
        if (c.sunTurn >= 0) {
            EXPECT_NEAR(TurnedBy(*sun, sunStart), c.sunTurn, 0.05f);
        }
        if (c.moonTurn >= 0) {
            EXPECT_NEAR(TurnedBy(*moon, moonStart), c.moonTurn, 0.05f);
        }
    }
    // Night leaves the moon shining down and the sky's stars turned with it.
    tree->SetTimeOfDay(0.0f);
    frame();
    EXPECT_FLOAT_EQ(moon->intensity, 0.5f);
    // At midnight the moon's angle is 0, so it keeps its start rotation, which points straight
    // down.
    EXPECT_NEAR(moon->object().forward().y, -1.0f, 1e-4f);
    Vec4 stars = RenderSettings::of(*scene).skyParameters.getVector("StarsRotation");
    EXPECT_EQ(Vec3(stars), Vec3(0, 1, 0));
    EXPECT_NEAR(stars.w, 0.0f, 1e-4f);
    Vec4 sunColor = RenderSettings::of(*scene).globalParameters.getVector("_SunColor");
    EXPECT_EQ(sunColor, Vec4(0.4f, 0.5f, 1, 0.5f))
        << "at night the shader's sun colour is the moon's";
}

TEST_F(DayNight, FirstLevelStartsAtThreeTenthsAndTheDayRunsOnlyWithTheGame) {
    tree->dayDuration = 24;  // a short day keeps the test quick; fractions are the same
    wake();
    frame();
    EXPECT_FLOAT_EQ(tree->TimeOfDay(), 0.3f);
    EXPECT_FALSE(LevelManagementScript::_firstPlay);
    EXPECT_TRUE(sun->enabled()) << "morning light";
    EXPECT_FALSE(moon->enabled());
    // Ten seconds would be more than a third of this 24 second day, so a clock that ran before the
    // game could not go unnoticed.
    frames(600);
    EXPECT_FLOAT_EQ(tree->TimeOfDay(), 0.3f) << "the day stands still before the game";
    ASSERT_TRUE(tree->StartGame());
    // Six of 24 seconds are a quarter of the day: 0.3 + 0.25 = 0.55.
    runSeconds(6.0);
    EXPECT_NEAR(tree->TimeOfDay(), 0.55f, 0.002f) << "a quarter of the day";
    tree->GameOverAndSaveLevelEnd(true);
    float over = tree->TimeOfDay();
    frames(120);
    EXPECT_FLOAT_EQ(tree->TimeOfDay(), over) << "and stands still once it is over";
}

TEST_F(DayNight, LaterLevelsStartAtAnyTimeOfDay) {
    // Set before waking, because the start time is chosen as the level comes up. It stays false
    // for the levels built below.
    LevelManagementScript::_firstPlay = false;
    wake();
    frame();
    float first = tree->TimeOfDay();
    float others[3];
    for (float& t : others) {
        // The random generator is seeded once per test and not per build, so each new level draws
        // further numbers and does not repeat the first.
        build();
        wake();
        frame();
        t = tree->TimeOfDay();
    }
    // Any two neighbours may agree by chance; the test asks only that the four values are not all
    // the same.
    EXPECT_TRUE(first != others[0] || others[0] != others[1] || others[1] != others[2]);
    for (float t : others) {
        EXPECT_GE(t, 0.0f);
        EXPECT_LE(t, 1.0f);
    }
}

TEST_F(DayNight, DaylightFollowsTheLeadingLightAndTheAmbientProbeIsLit) {
    tree->sunColor = Gradient({{0, Color(1, 0.9f, 0.7f)}}, {{0, 1.0f}});
    tree->moonColor = Gradient({{0, Color(0.2f, 0.3f, 0.6f)}}, {{0, 0.3f}});
    wake();
    frame();
    EXPECT_EQ(tree->DayLightColor(), Color(1, 0.9f, 0.7f, 1))
        << "scene start takes the light that is on";
    tree->SetTimeOfDay(0.95f);
    // No game has started, so the clock stays at 0.95 while the colours settle.
    runSeconds(8.0);
    Color c = tree->DayLightColor();
    EXPECT_NEAR(c.b, 0.6f, 0.01f) << "it glides to the moon's colour by the frame delta";
    EXPECT_NEAR(tree->DayLightIntensity(), 0.3f, 0.01f);
    EXPECT_EQ(fog->albedo, tree->DayLightColor());
    const RenderSettings& rs = RenderSettings::of(*scene);
    // The probe returns red, green and blue as x, y and z, so z compares the blue of the moonlight
    // from above and from below.
    Vec3 up = rs.ambientProbe.evaluate(kUp), down = rs.ambientProbe.evaluate(-kUp);
    EXPECT_GT(up.z, 0.0f);
    EXPECT_GT(up.z, down.z) << "the moon shines from above";
    EXPECT_NEAR(rs.fogDensity, (0.2f + 0.2f) * 0.075f, 1e-6f) << "night thickens the engine fog";
}

// A level that opens at night, or a clock that jumps, shows the night's fog at
// once; only a change during play eases in by the frame delta.
TEST_F(DayNight, FogAndAmbientTakeTheirTargetAtOnceWhenTheClockIsSet) {
    // The sun's alpha rises from 0 at midnight to 1 at noon, so at 0.3 it is 0.6. The fog colour
    // must carry this alpha along with the colour.
    tree->sunColor = Gradient({{0, Color(1, 0.6f, 0.5f)}}, {{0, 0}, {0.5f, 1}, {1, 0}});
    tree->moonColor = Gradient({{0, Color(0.2f, 0.3f, 0.6f)}}, {{0, 0.3f}});
    wake();
    frame();
    const RenderSettings& rs = RenderSettings::of(*scene);
    EXPECT_EQ(rs.fogColor, tree->sunColor.evaluate(0.3f)) << "the first frame of the level";

    tree->SetTimeOfDay(0.95f);
    frame();
    EXPECT_EQ(rs.fogColor, Color(0.2f, 0.3f, 0.6f, 0.3f)) << "the moon leads the fog";
    EXPECT_NEAR(rs.fogDensity, (0.2f + 0.2f) * 0.075f, 1e-6f) << "night fog, not halfway there";
    EXPECT_NEAR(tree->DayLightColor().b, 0.6f, 1e-5f);
    EXPECT_NEAR(tree->DayLightIntensity(), 0.3f, 1e-5f);
    Vec3 sky = rs.ambientProbe.evaluate(kUp);
    // The sun's colour is mostly red, so a remainder of it in the probe would lift red above blue.
    EXPECT_GT(sky.z, sky.x) << "a blue night sky, no warm band left";

    // The clock is left alone here; only the target colour changes. Red goes from 0.2 towards 0.6,
    // and staying below 0.25 after one frame means less than an eighth of the way.
    tree->moonColor = Gradient({{0, Color(0.6f, 0.3f, 0.2f)}}, {{0, 0.3f}});
    frame();
    EXPECT_GT(rs.fogColor.r, 0.2f);
    EXPECT_LT(rs.fogColor.r, 0.25f) << "a change of colour by itself eases in";
}

}  // namespace daynight_test
