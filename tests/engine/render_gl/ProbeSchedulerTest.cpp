/*
 * Tests which faces of which reflection probes are drawn in a frame, without any GL. Each
 * simulated frame passes the list of probes, the eye and a budget to plan(), then hands the
 * planned faces to drawn() as if they had been rendered. Requests finish and probes become ready
 * through that second call, so the pair must stay together and in this order. The tests follow
 * request ids, readiness and face counts over several frames.
 */
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/gl/ProbeScheduler.h"

#include <gtest/gtest.h>

namespace frost::gl {
namespace {

using Mode = ReflectionProbe::RefreshMode;
using Slicing = ReflectionProbe::TimeSlicing;

// Probes whose requests wait for the scheduler, as under a drawing backend.
class ProbeSchedulerTest : public ::testing::Test {
  protected:
    // The switch is global to all probes, so TearDown() has to put it back for tests that expect
    // requests to finish without a renderer.
    void SetUp() override { ReflectionProbe::setBackendRenders(true); }
    void TearDown() override { ReflectionProbe::setBackendRenders(false); }

    ReflectionProbe& probe(Vec3 position, Mode mode, Slicing slicing, int importance = 1) {
        Object& o = scene.createObject("probe");
        o.setPosition(position);
        auto& p = o.addComponent<ReflectionProbe>();
        p.refreshMode = mode;
        p.timeSlicing = slicing;
        p.importance = importance;
        p.size = Vec3(10.0f);
        // The scheduler sees this list and not the scene, so a test can take a probe away from it
        // by removing the pointer here.
        all.push_back(&p);
        return p;
    }
    // One frame: plan, "draw", and the faces drawn for each probe.
    std::vector<ProbeFace> frame(const ProbeBudget& budget, Vec3 eye = Vec3(0.0f)) {
        std::vector<ProbeFace> faces;
        scheduler.plan(all, eye, budget, faces);
        scheduler.drawn(faces);
        return faces;
    }
    static int facesOf(const std::vector<ProbeFace>& faces, const ReflectionProbe& p) {
        int n = 0;
        for (const ProbeFace& f : faces) n += f.probe == &p ? 1 : 0;
        return n;
    }

    Scene scene{"probes"};
    std::vector<ReflectionProbe*> all;
    ProbeScheduler scheduler;
    // Four probes, twelve faces a frame and faces of at most 128, which is enough here for two
    // whole cubes in one frame.
    const ProbeBudget roomy{4, 12, 128};
};

TEST_F(ProbeSchedulerTest, ARequestFinishesOnceAllSixFacesAreDrawnAsTheSlicingSpreadsThem) {
    struct Case {
        Slicing slicing;
        int facesPerFrame;
        int framesToFinish;
    };
    // Six faces one at a time take 6 frames even though 12 would be allowed. All at once takes 1
    // frame, but under a limit of 2 faces it is spread over 6 / 2 = 3.
    for (Case c : {Case{Slicing::IndividualFaces, 12, 6}, Case{Slicing::AllFacesAtOnce, 12, 1},
                   Case{Slicing::NoTimeSlicing, 12, 1}, Case{Slicing::AllFacesAtOnce, 2, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.slicing) * 100 + c.facesPerFrame);
        // Probes of earlier cases stay in the scene but leave the list, so the budget of one probe
        // goes to the new one.
        all.clear();
        ReflectionProbe& p = probe({0, 0, 0}, Mode::ViaScripting, c.slicing);
        ProbeBudget budget{1, c.facesPerFrame, 64};
        EXPECT_TRUE(frame(budget).empty()) << "nothing asked, nothing drawn";
        int id = p.renderProbe();
        std::vector<int> seen(6, 0);
        for (int i = 0; i < c.framesToFinish; ++i) {
            // Checked before each frame: neither the request nor the probe may count as done while
            // a face is missing.
            EXPECT_FALSE(p.isFinishedRendering(id));
            EXPECT_FALSE(scheduler.ready(&p));
            for (const ProbeFace& f : frame(budget)) ++seen[static_cast<size_t>(f.face)];
        }
        EXPECT_TRUE(p.isFinishedRendering(id));
        EXPECT_TRUE(scheduler.ready(&p));
        // Counted per face, so drawing one face twice and leaving out another would not pass as
        // six.
        EXPECT_EQ(seen, std::vector<int>(6, 1)) << "each face once";
        EXPECT_TRUE(frame(budget).empty()) << "done until asked again";
    }
}

TEST_F(ProbeSchedulerTest, ARequestMadeDuringARefreshGetsARefreshOfItsOwn) {
    ReflectionProbe& p = probe({0, 0, 0}, Mode::ViaScripting, Slicing::IndividualFaces);
    int first = p.renderProbe();
    for (int i = 0; i < 3; ++i) frame(roomy);
    int second = p.renderProbe();
    // Three faces before the second request and three after it complete the first round.
    for (int i = 0; i < 3; ++i) frame(roomy);
    EXPECT_TRUE(p.isFinishedRendering(first));
    EXPECT_FALSE(p.isFinishedRendering(second)) << "its faces were half drawn before it";
    // The second request needs a full round of its own: six more frames, one face each.
    for (int i = 0; i < 6; ++i) frame(roomy);
    EXPECT_TRUE(p.isFinishedRendering(second));
}

TEST_F(ProbeSchedulerTest, OnAwakeDrawsOnceAndEveryFrameKeepsDrawing) {
    ReflectionProbe& once = probe({0, 0, 0}, Mode::OnAwake, Slicing::AllFacesAtOnce);
    ReflectionProbe& always = probe({0, 0, 0}, Mode::EveryFrame, Slicing::IndividualFaces);
    auto first = frame(roomy);
    EXPECT_EQ(facesOf(first, once), 6);
    EXPECT_EQ(facesOf(first, always), 1);
    // One face now and twenty more make 21, three full rounds and half of a fourth. The probe
    // still counts as ready at the end, so a later round in progress does not take it out of use.
    for (int i = 0; i < 20; ++i) {
        auto faces = frame(roomy);
        EXPECT_EQ(facesOf(faces, once), 0);
        EXPECT_EQ(facesOf(faces, always), 1);
    }
    EXPECT_TRUE(scheduler.ready(&once));
    EXPECT_TRUE(scheduler.ready(&always));
}

TEST_F(ProbeSchedulerTest, TheBudgetKeepsTheMostImportantAndNearestProbesAndFreesTheRest) {
    ReflectionProbe& far = probe({100, 0, 0}, Mode::ViaScripting, Slicing::AllFacesAtOnce);
    ReflectionProbe& near = probe({0, 0, 0}, Mode::ViaScripting, Slicing::AllFacesAtOnce);
    ReflectionProbe& vital = probe({200, 0, 0}, Mode::ViaScripting, Slicing::AllFacesAtOnce, 5);
    int farId = far.renderProbe();
    near.renderProbe();
    vital.renderProbe();
    // Room for two probes and six faces a frame. The order is vital by importance, then near
    // before far by distance from the eye at the origin, so far is left out although it is closer
    // than vital.
    ProbeBudget two{2, 6, 32};
    auto faces = frame(two);
    EXPECT_EQ(facesOf(faces, vital), 6) << "importance first";
    EXPECT_EQ(facesOf(faces, near), 0) << "the frame's faces are used up";
    EXPECT_EQ(facesOf(faces, far), 0);
    EXPECT_TRUE(far.isFinishedRendering(farId)) << "out of the budget, nobody waits on it";
    // Vital used all six faces of the first frame and is now done, so near gets the second.
    EXPECT_EQ(facesOf(frame(two), near), 6);
    EXPECT_FALSE(scheduler.ready(&far));

    // Quality 0 keeps none; a probe's size is capped by the level's.
    EXPECT_EQ(probeBudget(0).probes, 0);
    int id = near.renderProbe();
    EXPECT_TRUE(frame(probeBudget(0)).empty());
    // Dropping a probe also ends its request, or a script waiting on the id would wait for ever.
    EXPECT_TRUE(near.isFinishedRendering(id));
    vital.resolution = 1024;
    vital.renderProbe();
    auto capped = frame(probeBudget(2));
    ASSERT_FALSE(capped.empty());
    // The probe asks for 1024 but gets the 32 that level 2 allows.
    for (const ProbeFace& f : capped) EXPECT_EQ(f.resolution, 32);
    // Compares each level from 1 to 4 with the next; equal values are allowed, only a drop is not.
    for (int level = 1; level < 5; ++level) {
        EXPECT_LE(probeBudget(level).facesPerFrame, probeBudget(level + 1).facesPerFrame);
        EXPECT_LE(probeBudget(level).resolution, probeBudget(level + 1).resolution);
    }
}

TEST_F(ProbeSchedulerTest, APointTakesTheReadyProbeAroundIt) {
    // Drawn by the first frame without being asked, while the small probe waits for a request.
    ReflectionProbe& big = probe({0, 0, 0}, Mode::OnAwake, Slicing::AllFacesAtOnce);
    big.size = Vec3(100.0f);
    ReflectionProbe& small = probe({5, 0, 0}, Mode::ViaScripting, Slicing::AllFacesAtOnce);
    frame(roomy);
    EXPECT_EQ(scheduler.probeAt(all, {5, 0, 0}), &big) << "the smaller one is not drawn yet";
    small.renderProbe();
    frame(roomy);
    EXPECT_EQ(scheduler.probeAt(all, {5, 0, 0}), &small);
    // This point is outside the small probe and inside the big one; the next is outside both and
    // gets none.
    EXPECT_EQ(scheduler.probeAt(all, {-30, 0, 0}), &big);
    EXPECT_EQ(scheduler.probeAt(all, {300, 0, 0}), nullptr);
    // A probe gone from the scene is forgotten.
    all.pop_back();
    frame(roomy);
    EXPECT_FALSE(scheduler.ready(&small));
}

}  // namespace
}  // namespace frost::gl
