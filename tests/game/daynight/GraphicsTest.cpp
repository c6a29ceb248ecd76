/*
 * Drives the level controller through simulated frames and checks how frame rate, display rate,
 * quality level and command line switches decide resolution scale, target rate and physics step.
 * Inputs are static: device queries, parsed arguments and QualitySettings are set first, then
 * wake() and frame() let the controller act on them, and results are read back from
 * LevelManagementScript, QualitySettings and the scene's snow and fog. Because this state outlives
 * a scene, cases that need a fresh start call ResetGraphicsState() and build() before waking
 * again. The two DefaultGraphics tests have no fixture and restore the static state themselves.
 */
#include "DayNightFixture.h"

#include "engine/core/Log.h"
#include "game/shared/CommandLineGraphics.h"
#include "game/shared/QualityLevels.h"

#include <stdexcept>

namespace daynight_test {

// Adds one helper to the shared day and night fixture: it runs frames at a chosen rate and records
// how the controller reacts, so a test can check both the number and the size of the scale
// changes.
class Graphics : public DayNightFixture {
  protected:
    // The scale after every change while frames run at `fps` for `seconds`.
    std::vector<float> ScaleSteps(float fps, double seconds) {
        std::vector<float> steps;
        // Starts from the current scale, so only changes made during this call are recorded and an
        // empty result means the scale held still.
        float last = LevelManagementScript::ResolutionScale();
        // Unscaled time keeps the duration independent of any game time scale. The end is tested
        // before each frame, so the last one may run past it by up to 1 / fps.
        double end = Time::unscaledTime() + seconds;
        while (Time::unscaledTime() < end) {
            frame(1.0f / fps);
            if (LevelManagementScript::ResolutionScale() != last) {
                last = LevelManagementScript::ResolutionScale();
                steps.push_back(last);
            }
        }
        return steps;
    }
};

// Follows one full descent and the first step back up. The limit is 54 frames/s (0.9 * 60), so 53
// is just slow enough to lower the scale.
TEST_F(Graphics, SlowFramesLowerTheScaleAStepPerCheckDownToThreeTenthsAndFastOnesRaiseItSlowly) {
    DeviceQueries::graphicsInterface = [] { return GraphicsInterface::Vulkan; };
    wake();
    frame();
    ASSERT_EQ(LevelManagementScript::TargetFramerateOption(), TargetFramerateOptions::Display);
    ASSERT_EQ(LevelManagementScript::TargetFramerate(), 60);
    // 53 frames/s misses 90 % of 60: one step of 0.05 every half-second check.
    std::vector<float> steps = ScaleSteps(53, 8.0);
    // From 1 down to 0.3 in steps of 0.05 makes 14 steps, or about 7 s of half-second checks. The
    // eighth second shows that the scale stays on the floor.
    ASSERT_EQ(steps.size(), 14u);
    // Entry 0 is the scale after the first drop, 0.95; entry 13 is 0.95 - 0.65 = 0.3. The
    // tolerance absorbs the rounding of repeated float steps.
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i], 0.95f - 0.05f * static_cast<float>(i), 1e-4f);
    EXPECT_FLOAT_EQ(steps.back(), 0.3f);
    EXPECT_EQ(tree->FPS(), 53);
    EXPECT_EQ(QualitySettings::bufferScale(), Vec2(0.3f));

    // At the target again: up one step only after 11 checks in a row (about 5.5 s).
    std::vector<float> up = ScaleSteps(60, 5.0);
    // 5 s hold at most 10 checks, one short of the 11 needed. The next 1.5 s continue the same run
    // to 6.5 s in total, enough for one step but far from a second, which would need another 11
    // checks.
    EXPECT_TRUE(up.empty());
    up = ScaleSteps(60, 1.5);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_NEAR(up[0], 0.35f, 1e-4f);
}

TEST_F(Graphics, FrameRateTargetFollowsTheOptionAndTheDisplay) {
    struct Case {
        TargetFramerateOptions option;
        int refreshRate, target, platformTarget, vSync;
    };
    // Half divides the display rate and doubles the vSync count, while Maximum asks for 300
    // whatever the display does. The 20 and 21 Hz rows sit on either side of the limit below which
    // the platform gets -1, although TargetFramerate() still reports 20.
    const Case cases[] = {
        {TargetFramerateOptions::Display, 60, 60, 60, 1},
        {TargetFramerateOptions::Half, 60, 30, 30, 2},
        {TargetFramerateOptions::Half, 59, 30, 30, 2},  // round(29.5): halves go to the even 30
        {TargetFramerateOptions::Half, 61, 30, 30, 2},  // round(30.5) = 30 too
        {TargetFramerateOptions::Half, 120, 60, 60, 2},
        {TargetFramerateOptions::Maximum, 60, 300, 300, 1},
        {TargetFramerateOptions::Display, 20, 20, -1,
         1},  // not believed: the platform paces frames
        {TargetFramerateOptions::Display, 21, 21, 21, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.option) << " at " << c.refreshRate << " Hz");
        // The rate has to be in place before the option is set: no frame runs in this loop, so the
        // setter alone must read the display and update all three values.
        refreshRate = c.refreshRate;
        LevelManagementScript::SetTargetFramerateOption(c.option);
        EXPECT_EQ(LevelManagementScript::TargetFramerate(), c.target);
        EXPECT_EQ(QualitySettings::targetFrameRate(), c.platformTarget);
        EXPECT_EQ(QualitySettings::vSyncCount(), c.vSync);
    }
    // A display that changes its rate is noticed at the next measurement.
    refreshRate = 60;
    wake();
    frame();
    LevelManagementScript::SetTargetFramerateOption(TargetFramerateOptions::Display);
    // Changed after the option was applied, so only the periodic measurement can pick it up. Half
    // a second is enough for one to close.
    refreshRate = 90;
    runSeconds(0.5);
    EXPECT_EQ(QualitySettings::targetFrameRate(), 90);
}

// Three separate reasons to keep the scale at 1, each tried at 10 frames/s, which is far below 90
// % of even the 20 Hz target (18).
TEST_F(Graphics, NoDynamicResolutionOnSlowDisplaysWithMaximumOrWithForceNative) {
    struct Case {
        const char* name;
        int refreshRate;
        TargetFramerateOptions option;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"20 Hz", 20, TargetFramerateOptions::Display, {}},
        {"Maximum", 60, TargetFramerateOptions::Maximum, {}},
        {"--force-native", 60, TargetFramerateOptions::Display, {"--force-native"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switches are read once per process, so the state is reset and the new arguments are
        // stored before wake(). Without the reset, the --force-native row would run with the
        // arguments of the first case.
        LevelManagementScript::ResetGraphicsState();
        VELKT::CommandLineGraphics::given = VELKT::CommandLineGraphics::From(c.arguments);
        refreshRate = c.refreshRate;
        build();
        wake();
        frame();
        LevelManagementScript::SetTargetFramerateOption(c.option);
        EXPECT_TRUE(ScaleSteps(10, 3.0).empty()) << "10 frames/s never lowers the scale";
        EXPECT_FLOAT_EQ(LevelManagementScript::ResolutionScale(), 1);
        EXPECT_EQ(QualitySettings::bufferScale(), Vec2(1));
    }
    // Relies on --force-native being the last row, as its state is still in force after the loop.
    EXPECT_FLOAT_EQ(LevelManagementScript::MinResolutionScale(), 1)
        << "--force-native keeps the floor at 1";
}

// The scale value and the buffer size are separate: on these interfaces the controller goes on
// lowering the scale, but the buffers do not follow it.
TEST_F(Graphics, FixedPipelinesKeepFullSizeBuffersWhileTheScaleDrops) {
    for (GraphicsInterface api :
         {GraphicsInterface::OpenGLCore, GraphicsInterface::OpenGLES3, GraphicsInterface::Null}) {
        SCOPED_TRACE(std::string(Device::graphicsInterfaceName(api)));
        // Captures api by value because the query is stored in a static and outlives this pass of
        // the loop.
        DeviceQueries::graphicsInterface = [api] { return api; };
        LevelManagementScript::ResetGraphicsState();
        build();
        wake();
        frame();
        // 1.6 s hold three half-second checks; asking for only two steps leaves room for where the
        // first check falls.
        EXPECT_GE(ScaleSteps(53, 1.6).size(), 2u);
        EXPECT_EQ(QualitySettings::bufferScale(), Vec2(1))
            << "an OpenGL pipeline renders at full size";
        EXPECT_FALSE(tree->DynamicPipeline());
    }
}

// Switching to Maximum in the middle of a game must restore the buffers without discarding the
// scale already reached.
TEST_F(Graphics, MaximumRendersFullSizeButKeepsTheScaleForTheFog) {
    DeviceQueries::graphicsInterface = [] { return GraphicsInterface::Vulkan; };
    QualitySettings::setLevel(3);
    wake();
    frame();
    ScaleSteps(53, 1.6);
    float scale = LevelManagementScript::ResolutionScale();
    // Guards the checks below: if the scale had never dropped, full-size buffers and an unchanged
    // scale would prove nothing.
    ASSERT_LT(scale, 1.0f);
    LevelManagementScript::SetTargetFramerateOption(TargetFramerateOptions::Maximum);
    EXPECT_EQ(QualitySettings::bufferScale(), Vec2(1));
    EXPECT_FLOAT_EQ(LevelManagementScript::ResolutionScale(), scale);
    // The buffers change within the option call, but the fog is given the scale as its jittering
    // during a frame, so one has to run before it is read.
    frame();
    EXPECT_FLOAT_EQ(fog->jittering, scale);
}

// Counts measurements through the controller's own slow-time sum instead of assuming an exact
// switching moment, since float sums and the half-second checks can shift it by a step or two.
TEST_F(Graphics, PhysicsHalvesAtLowQualityAfterAboutThirtyOneSlowMeasurementsAndComesBack) {
    QualitySettings::setLevel(0);
    wake();
    frame();
    ASSERT_TRUE(tree->CanChangeFixedDeltaTime());
    // At 30 frames/s a measurement closes every 9 frames (0.3 s); each adds one
    // 1/30 s frame to the slow time, and the next half-second check after it
    // passes 1 s switches.
    float slowTime = 0;
    double start = Time::unscaledTime();
    // The 20 s bound ends the loop if the switch never comes, and the expectations below then
    // report it.
    while (Time::fixedDeltaTime() == LevelManagementScript::FIXED_DELTA_60 &&
           Time::unscaledTime() - start < 20) {
        // Read before the frame, because the switch clears the sum and its last value would be
        // lost.
        slowTime = tree->LowFPSTime();
        frame(1.0f / 30.0f);
    }
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), LevelManagementScript::FIXED_DELTA_30);
    EXPECT_FALSE(tree->IsFixedDeltaTime60());
    // Each measurement adds 1/30 s, so the sum times 30 is their number, plus one for a
    // measurement that closes in the switching frame itself. A last sum of 1.0 gives 30 + 1 = 31,
    // and 31 * 0.3 s puts the switch near 9.3 s.
    int measurements = frost::roundToInt(slowTime * 30) + 1;
    EXPECT_GE(measurements, 30) << "30 frames of 1/30 s add up to a hair over 1 s in floats";
    EXPECT_LE(measurements, 32);
    EXPECT_NEAR(Time::unscaledTime() - start, measurements * 0.3, 0.6);
    EXPECT_EQ(tree->LowFPSTime(), 0) << "both sums restart";

    // Fast frames bring 60 steps back once the fast time passes 2 s (over 120 measurements).
    start = Time::unscaledTime();
    // At 60 frames/s each measurement lasts 0.25 s and adds only 1/60 s, so passing 2 s takes more
    // than 120 of them, about 30 s. The 60 s bound leaves ample room.
    while (Time::fixedDeltaTime() == LevelManagementScript::FIXED_DELTA_30 &&
           Time::unscaledTime() - start < 60)
        frame();
    EXPECT_TRUE(tree->IsFixedDeltaTime60());
    EXPECT_GT(Time::unscaledTime() - start, 120 * 0.25);

    // Applying the quality level always returns to 60 steps.
    Time::setFixedDeltaTime(LevelManagementScript::FIXED_DELTA_30);
    LevelManagementScript::ApplyGraphicsSettings(2);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), LevelManagementScript::FIXED_DELTA_60);
    EXPECT_FALSE(tree->CanChangeFixedDeltaTime()) << "from level 2 the physics rate stays";
}

// Applies the levels one after another to a living scene, with no frame between the call and the
// checks, so the change must reach snow, fog and buffers within ApplyGraphicsSettings().
TEST_F(Graphics, QualityLevelReachesSnowfallFogAndResolution) {
    struct Case {
        int level;
        bool noise, world, volumetric;
        float defaultScale;
    };
    const Case cases[] = {{0, false, false, false, 0.66f},
                          {1, true, false, true, 0.8f},
                          {2, true, true, true, 1.0f},
                          {5, true, true, true, 1.0f}};
    DeviceQueries::graphicsInterface = [] { return GraphicsInterface::Vulkan; };
    wake();
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelManagementScript::ApplyGraphicsSettings(c.level);
        EXPECT_EQ(QualitySettings::level(), c.level);
        EXPECT_EQ(snow->noise.enabled, c.noise);
        EXPECT_EQ(snow->collision.mode == CollisionModule::Mode::World, c.world);
        EXPECT_EQ(fog->object().activeSelf(), c.volumetric);
        // A change from the menu starts the resolution at the level's default, buffers included.
        EXPECT_FLOAT_EQ(LevelManagementScript::ResolutionScale(), c.defaultScale);
        EXPECT_EQ(QualitySettings::bufferScale(), Vec2(c.defaultScale));
        // The static render scale comes from the level table and is independent of the dynamic
        // scale checked above.
        EXPECT_FLOAT_EQ(tree->StaticRenderScale(), QualityLevels::Get(c.level).renderScale);
        EXPECT_TRUE(tree->DynamicPipeline()) << "Vulkan scales resolution";
    }
}

// ResetGraphicsState() is left out on purpose here: the second scene itself has to bring the
// static scale and buffer size back to 1.
TEST_F(Graphics, ANewSceneStartsAtFullResolution) {
    DeviceQueries::graphicsInterface = [] { return GraphicsInterface::Vulkan; };
    wake();
    frame();
    ScaleSteps(40, 3.0);
    // 40 frames/s is below the 54 limit, so 3 s of it lower the buffers; without that drop the
    // final checks would pass trivially.
    ASSERT_LT(QualitySettings::bufferScale().x, 1.0f);
    build();
    wake();
    frame();
    EXPECT_FLOAT_EQ(LevelManagementScript::ResolutionScale(), 1);
    EXPECT_EQ(QualitySettings::bufferScale(), Vec2(1))
        << "the buffers do not keep the last scene's scale";
}

TEST_F(Graphics, CommandLineSwitchesAreReadOncePerProcess) {
    struct Case {
        std::vector<std::string> arguments;
        bool noShadows, noFog, noPost, noReflection, forceReflection, native;
    };
    // Of two opposite reflection switches the later one wins, as the swapped pair shows. The last
    // row proves that names must match exactly: other capitals, missing dashes or an added value
    // switch nothing on.
    const Case cases[] = {
        {{}, false, false, false, false, false, false},
        {{"--no-shadows", "--no-postprocess"}, true, false, true, false, false, false},
        {{"--no-volumetricfog", "--force-native"}, false, true, false, false, false, true},
        {{"--force-realtimereflection", "--no-realtimereflection"},
         false,
         false,
         false,
         true,
         false,
         false},
        {{"--no-realtimereflection", "--force-realtimereflection"},
         false,
         false,
         false,
         false,
         true,
         false},
        {{"--No-Shadows", "no-shadows", "--no-shadows=1"},
         false,
         false,
         false,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // Allows the next wake() to read the arguments again; otherwise each row after the first
        // would see the first row's result.
        LevelManagementScript::ResetGraphicsState();
        VELKT::CommandLineGraphics::given = VELKT::CommandLineGraphics::From(c.arguments);
        build();
        wake();
        EXPECT_EQ(LevelManagementScript::GraphicsOverrideNoShadows(), c.noShadows);
        EXPECT_EQ(LevelManagementScript::GraphicsOverrideNoVolumetricFog(), c.noFog);
        EXPECT_EQ(LevelManagementScript::GraphicsOverrideNoPostProcess(), c.noPost);
        EXPECT_EQ(LevelManagementScript::GraphicsOverrideNoRealTimeReflections(), c.noReflection);
        EXPECT_EQ(LevelManagementScript::GraphicsOverrideForceRealTimeReflections(),
                  c.forceReflection);
        EXPECT_EQ(LevelManagementScript::GraphicsOverrideForceNative(), c.native);
    }
    // Later levels of the process do not read it again.
    VELKT::CommandLineGraphics::given = VELKT::CommandLineGraphics::From({"--no-shadows"});
    build();
    wake();
    EXPECT_FALSE(LevelManagementScript::GraphicsOverrideNoShadows());
}

// The default level is 1, lowered to 0 for an old Android and raised to 2 only with Vulkan and
// enough memory: 4096 MB stays at 1, 5120 MB reaches 2.
TEST(DefaultGraphics, LevelFromTheDevice) {
    struct Case {
        const char* name;
        std::optional<int> sdk;
        GraphicsInterface api;
        int memoryMB;
        int level;
    };
    const Case cases[] = {
        {"desktop: not Android", std::nullopt, GraphicsInterface::OpenGLCore, 16000, 1},
        {"Android 5", 22, GraphicsInterface::Vulkan, 8192, 0},
        {"OpenGL ES", 30, GraphicsInterface::OpenGLES3, 8192, 1},
        {"Vulkan 4 GB", 30, GraphicsInterface::Vulkan, 4096, 1},
        {"Vulkan 5 GB", 30, GraphicsInterface::Vulkan, 5120, 2},
        {"Vulkan 6 GB", 30, GraphicsInterface::Vulkan, 6144, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These queries capture c by reference and are valid only during their own pass. Each pass
        // replaces them, and Reset() after the loop drops the last ones before anything calls
        // them.
        DeviceQueries::androidSdkLevel = [&] { return c.sdk; };
        DeviceQueries::graphicsInterface = [&] { return c.api; };
        DeviceQueries::systemMemoryMB = [&] { return c.memoryMB; };
        EXPECT_EQ(LevelManagementScript::DefaultQualityLevel(), c.level);
    }
    DeviceQueries::Reset();
}

// An exception from a device query must be logged once and leave a usable setup: level 1 and the
// half rate, 60 / 2 = 30.
TEST(DefaultGraphics, AppliesHalfRateAndSurvivesAFailingQuery) {
    DeviceQueries::refreshRate = [] { return 60; };
    DeviceQueries::androidSdkLevel = [] { return std::optional<int>(30); };
    DeviceQueries::graphicsInterface = [] { return GraphicsInterface::Vulkan; };
    // The explicit return type is needed because a body that only throws would be deduced as void.
    DeviceQueries::systemMemoryMB = []() -> int { throw std::runtime_error("no memory service"); };
    log::Capture capture;
    LevelManagementScript::SetDefaultGraphics();
    EXPECT_EQ(capture.count("Failed to set default graphics: no memory service"), 1u);
    EXPECT_EQ(QualitySettings::level(), 1);
    EXPECT_EQ(LevelManagementScript::TargetFramerateOption(), TargetFramerateOptions::Half);
    EXPECT_EQ(QualitySettings::targetFrameRate(), 30);
    // No fixture cleans up here, so the queries, controller state and quality settings are put
    // back for the tests that follow in this process.
    DeviceQueries::Reset();
    LevelManagementScript::ResetGraphicsState();
    QualitySettings::reset();
}

}  // namespace daynight_test
