/*
 * Checks when reflection probes render over a game day and which of them are live under the
 * quality level and command line switches. Probes are added under `holder` before wake(), and the
 * first frame then gives a live probe its first render. RendersDuring() steps the game on from
 * there and collects the day fraction of the renders that follow, which the tests compare with the
 * expected times, shifted by an offset where one is set.
 */
#include "tests/game/daynight/DayNightFixture.h"

#include "engine/render/ReflectionProbe.h"
#include "game/environment/ReflectionProbeManager.h"
#include "game/shared/CommandLineGraphics.h"

namespace environment_test {

using namespace daynight_test;

class Probes : public DayNightFixture {
  protected:
    ReflectionProbeManager& addProbe(const char* name, bool important, float offset = 0) {
        Object& o = scene->createObject(name, holder);
        auto& p = o.addComponent<ReflectionProbe>();
        // A size of its own, so a test can tell a probe that the manager left alone from one it
        // resized to 1024.
        p.size = {30, 10, 30};
        auto& manager = o.addComponent<ReflectionProbeManager>();
        manager.probe = p;
        manager.important = important;
        manager.timeOfDayOffset = offset;
        return manager;
    }
    // Day fractions at which the probe rendered while the game ran `seconds`.
    std::vector<float> RendersDuring(ReflectionProbeManager& manager, double seconds) {
        std::vector<float> at;
        ReflectionProbe& p = *manager.probe;
        // Renders requested before the call are not reported; counting starts from here.
        int seen = p.renderRequests();
        double end = Time::time() + seconds;
        // Measured on the game clock in whole frames, so the run may pass `end` by part of a
        // frame.
        while (Time::time() < end) {
            frame();
            // The counter is compared once a frame: two requests within one frame would give a
            // single entry.
            if (p.renderRequests() != seen) {
                seen = p.renderRequests();
                at.push_back(manager.LastRenderedTimeOfDay());
            }
        }
        return at;
    }
};

TEST_F(Probes, ImportantProbeRendersAtTheTwentyThreeTimesAndOnceAcrossMidnight) {
    // A short day: the render times are day fractions, whatever the day's length.
    tree->dayDuration = 24;
    ReflectionProbeManager& manager = addProbe("Sky", true);
    int finished = 0;
    manager.renderFinished = [&] { ++finished; };
    wake();
    frame();
    ASSERT_EQ(manager.probe->renderRequests(), 1) << "the first frame renders once";
    EXPECT_FLOAT_EQ(manager.LastRenderedTimeOfDay(), 0.3f);
    ASSERT_TRUE(tree->StartGame());
    // The extra half second is about 0.02 of a 24 second day. It carries the clock just past 0.3
    // again, so a render due at the end of the lap is not missed.
    std::vector<float> renders = RendersDuring(manager, tree->dayDuration + 0.5);

    // From 0.3 through midnight back to 0.3: the 14 times after 0.3, the wrap,
    // and the 9 times up to 0.3 again.
    std::vector<float> expected;
    // The two conditions are complementary, so each listed time is expected exactly once. With the
    // wrap at 0 that makes 23 + 1 = 24 renders.
    for (float x : ReflectionProbeManager::IMPORTANT_TIME_OF_DAYS)
        if (x > 0.3f) expected.push_back(x);
    expected.push_back(0.0f);
    for (float x : ReflectionProbeManager::IMPORTANT_TIME_OF_DAYS)
        if (x <= 0.3f) expected.push_back(x);
    // Must stop the test on a mismatch, since the loop below indexes `expected` by the size of
    // `renders`.
    ASSERT_EQ(renders.size(), expected.size());
    EXPECT_EQ(renders.size(), 23u + 1u);
    for (size_t i = 0; i < renders.size(); ++i) EXPECT_NEAR(renders[i], expected[i], 0.001f) << i;
    // One more frame lets the last render report that it finished. The count is then 24 plus the
    // first frame's render, which RendersDuring() did not see: 25.
    frame();
    EXPECT_EQ(finished, static_cast<int>(renders.size()) + 1)
        << "each finished render is reported once";
}

TEST_F(Probes, OnlyImportantProbesAreLiveUnlessForcedAndNoneWithTheOffSwitch) {
    struct Case {
        std::vector<std::string> arguments;
        int quality;
        bool importantLive, otherLive;
        int resolution;
    };
    // Quality 0 leaves both probes off, and from 1 on the important one is live. Forcing makes
    // both live even at 0, and the off switch wins even at quality 5, where the resolution stays
    // 16 too.
    const Case cases[] = {
        {{}, 0, false, false, 16},
        {{}, 1, true, false, 16},
        {{}, 3, true, false, 32},
        {{"--force-realtimereflection"}, 0, true, true, 16},
        {{"--force-realtimereflection"}, 4, true, true, 32},
        {{"--no-realtimereflection"}, 5, false, false, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "quality " << c.quality << " " << testing::PrintToString(c.arguments));
        LevelManagementScript::ResetGraphicsState();
        // Arguments and quality are set before the probes are added and woken, so the managers
        // start under this case's settings.
        VELKT::CommandLineGraphics::given = VELKT::CommandLineGraphics::From(c.arguments);
        QualitySettings::setLevel(c.quality);
        build();
        ReflectionProbeManager& important = addProbe("Sky", true);
        ReflectionProbeManager& other = addProbe("Porch", false);
        wake();
        frame();
        for (auto [manager, live] :
             {std::pair{&important, c.importantLive}, std::pair{&other, c.otherLive}}) {
            ReflectionProbe& p = *manager->probe;
            EXPECT_TRUE(manager->IsInitialized());
            EXPECT_EQ(p.object().activeSelf(), live);
            EXPECT_EQ(p.enabled(), live);
            // A probe that is not live keeps the size addProbe() gave it, although its resolution,
            // culling mask and far clip are set all the same.
            EXPECT_EQ(p.size, live ? Vec3(1024) : Vec3(30, 10, 30));
            EXPECT_EQ(p.resolution, c.resolution);
            EXPECT_EQ(p.cullingMask, 0u) << "the sky only";
            EXPECT_FLOAT_EQ(p.farClip, 1);
            EXPECT_EQ(p.renderRequests(), live ? 1 : 0);
        }
    }
}

TEST_F(Probes, OffsetShiftsTheRenderTimes) {
    ReflectionProbeManager& manager = addProbe("Sky", true, 0.52f);
    wake();
    frame();
    EXPECT_NEAR(manager.LastRenderedTimeOfDay(), 0.82f, 1e-5f) << "0.3 + 0.52";
    ASSERT_TRUE(tree->StartGame());
    // A hundredth of a day moves the shifted time from 0.82 to about 0.83, which crosses the
    // single render time 0.825.
    std::vector<float> renders = RendersDuring(manager, 0.01 * tree->dayDuration);
    ASSERT_EQ(renders.size(), 1u);
    EXPECT_NEAR(renders[0], 0.825f, 0.001f);
}

}  // namespace environment_test
