#include "GlTestFixture.h"
#include "TestMeshes.h"

namespace frost::test {
namespace {

// A mirror-like wall ahead of the camera and, behind the camera where it
// cannot see them, a red light to its right and a green one above.
class ReflectionProbeGlTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        MaterialLibrary::define("Mirror", {VertexAnimation::None, 0.9f, 0.5f, 0.0f, 0.8f});
        auto& settings = RenderSettings::of(scene);
        settings.ambientProbe.clear();
        settings.ambientProbe.coefficients[0] = Vec3(0.3f / (0.282095f * kPi));
        settings.skyMaterial = "Sky";
        settings.skyParameters.setVector("SunDirection", Vec4(0, 1, 0, 0));
        settings.skyParameters.setVector("CloudIntensity", Vec4(0, 1, 0, 0));
        place(box(Vec3(8, 8, 0.2f), Color(0.2f, 0.2f, 0.2f)), {0, 0, 5}, "Mirror");
        place(box(Vec3(1.2f), Color(3, 0, 0), MeshPart::Glow), {1.2f, 0, -4});
        place(box(Vec3(1.2f), Color(0, 3, 0), MeshPart::Glow), {0, 1.2f, -4});
        probe = &scene.createObject("probe").addComponent<ReflectionProbe>();
        probe->size = Vec3(100.0f);
        probe->farClip = 50.0f;
        probe->refreshMode = ReflectionProbe::RefreshMode::OnAwake;
        probe->timeSlicing = ReflectionProbe::TimeSlicing::AllFacesAtOnce;
    }
    ReflectionProbe* probe = nullptr;
};

TEST_F(ReflectionProbeGlTest, TheProbeShowsWhatLiesBehindTheCameraInTheMirrorTheRightWayRound) {
    probe->setEnabled(false);
    PixelImage without = draw();
    EXPECT_EQ(renderer().sampledProbe(), nullptr);
    probe->setEnabled(true);
    PixelImage with;
    for (int i = 0; i < 4; ++i) with = draw();  // the level's face budget may spread the cube
    EXPECT_EQ(renderer().sampledProbe(), probe);
    // The light to the right shows on the right of the mirror, the one above
    // at its top: where the reflected view ray leaves the probe's centre.
    Vec3 right = pixelAt(with, {1.5f, 0, 4.9f}), left = pixelAt(with, {-1.5f, 0, 4.9f});
    Vec3 top = pixelAt(with, {0, 1.5f, 4.9f}), bottom = pixelAt(with, {0, -1.5f, 4.9f});
    EXPECT_GT(right.r, left.r + 0.25f);
    EXPECT_GT(top.g, bottom.g + 0.25f);
    EXPECT_GT(right.r, pixelAt(without, {1.5f, 0, 4.9f}).r + 0.25f);
    // Elsewhere the noon sky's blue, where without a probe the wall is grey.
    Vec3 sky = pixelAt(with, {-1.5f, -1.5f, 4.9f}), plain = pixelAt(without, {-1.5f, -1.5f, 4.9f});
    EXPECT_GT(sky.b, sky.r + 0.05f);
    EXPECT_NEAR(plain.b, plain.r, 0.03f);
}

TEST_F(ReflectionProbeGlTest, ASkyProbeDrawsOnRequestOneFacePerFrameAndThenFinishes) {
    probe->refreshMode = ReflectionProbe::RefreshMode::ViaScripting;
    probe->timeSlicing = ReflectionProbe::TimeSlicing::IndividualFaces;
    probe->cullingMask = 0;  // the sky only, as the level's sky probe
    probe->farClip = 1.0f;
    draw();
    EXPECT_EQ(renderer().stats().probeFaces, 0);
    EXPECT_EQ(renderer().sampledProbe(), nullptr) << "never drawn, never sampled";
    int id = probe->renderProbe();
    for (int face = 0; face < 6; ++face) {
        EXPECT_FALSE(probe->isFinishedRendering(id));
        draw();
        EXPECT_EQ(renderer().stats().probeFaces, 1);
    }
    EXPECT_TRUE(probe->isFinishedRendering(id));
    PixelImage sky = draw();
    EXPECT_EQ(renderer().stats().probeFaces, 0);
    // The sky alone: no red light in the mirror's right, the same blue as its left.
    Vec3 right = pixelAt(sky, {1.5f, 0, 4.9f}), left = pixelAt(sky, {-1.5f, 0, 4.9f});
    EXPECT_NEAR(right.r, left.r, 0.04f);
    EXPECT_GT(right.b, right.r + 0.05f);
}

}  // namespace
}  // namespace frost::test
