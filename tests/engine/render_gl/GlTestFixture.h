// One offscreen window and GL renderer for a whole suite (Mesa's EGL, no
// display needed), and a fresh scene with a camera at the origin looking
// along +z for each test.
#pragma once

#include "engine/app/WindowHost.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/engine/render_gl/TestMeshes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace frost::test {

class GlTest : public ::testing::Test {
  protected:
    // Tests give their tolerances in pixels of this size, so changing it means going through those
    // numbers again.
    static constexpr int W = 128, H = 96;

    // Runs once before the suite's first test. A failure is only recorded here; SetUp() then
    // reports it in each test.
    static void SetUpTestSuite() {
        // Must come before the window is created. The final 0 keeps a driver already chosen in the
        // environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        host_ = WindowHost::create({"renderer test", W, H, false}, error);
        if (!host_) {
            setupError_ = error;
            return;
        }
        renderer_ = gl::GlRenderer::create(error);
        if (!renderer_)
            setupError_ = error;
        else
            renderer_->setPacing(false);
    }
    static void TearDownTestSuite() {
        renderer_.reset();  // before its context
        host_.reset();
    }

    void SetUp() override {
        // If creation failed, this stops SetUp() before the camera exists, and gtest skips the
        // test body. A derived SetUp() has to check for the fatal failure itself before it goes
        // on.
        ASSERT_TRUE(renderer_) << setupError_;
        // Quality, time and materials are global, so a render scale set by one test would
        // otherwise carry over to the next.
        QualitySettings::reset();
        Time::reset();
        defineTestMaterials();
        // The scene owns the camera; this pointer is only valid until its object is destroyed.
        camera = &scene.createObject("camera").addComponent<Camera>();
        camera->backgroundColor = Color(0.1f, 0.2f, 0.3f);
        camera->focalLength = 30.0f;
    }
    void TearDown() override {
        QualitySettings::reset();
        MaterialLibrary::reset();
    }

    gl::GlRenderer& renderer() { return *renderer_; }

    // Renders the scene as it is now and reads the frame back. Nothing advances the scene or its
    // time, so two calls without a change in between show the same moment.
    PixelImage draw() {
        renderer_->render(scene, W, H);
        PixelImage image;
        EXPECT_TRUE(renderer_->readPixels(image));
        // FROST_TEST_IMAGES=folder keeps every frame a test draws, to look at.
        if (const char* folder = std::getenv("FROST_TEST_IMAGES")) {
            // The counter belongs to the fixture object, which is new for each test, so the files
            // are numbered from 1 under the test's name.
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string error;
            writePng(
                std::string(folder) + "/" + info->name() + "." + std::to_string(++frame_) + ".png",
                image, error);
        }
        return image;
    }

    // Pass a copy of one handle to several calls to make them share a mesh. The reference returned
    // stays owned by the scene.
    MeshRenderer& place(MeshHandle mesh, Vec3 position, const std::string& material = "") {
        Object& o = scene.createObject("thing");
        o.setPosition(position);
        auto& r = o.addComponent<MeshRenderer>();
        r.sharedMesh = std::move(mesh);
        r.materialName = material;
        return r;
    }

    Light& sun(Vec3 forward, float intensity = 1.0f) {
        Object& o = scene.createObject("sun");
        // A light pointing straight up or down is parallel to the usual up vector, which would
        // leave the rotation undefined, so forward takes its place.
        o.setRotation(lookRotation(forward, std::fabs(forward.y) > 0.99f ? kForward : kUp));
        auto& l = o.addComponent<Light>();
        l.type = Light::Type::Directional;
        l.intensity = intensity;
        return l;
    }

    // Colour at a pixel, origin bottom-left as GL and screen points have it.
    static Vec3 pixel(const PixelImage& image, int x, int y) {
        // Points projected outside the image read the nearest edge pixel, so a test should sample
        // points that are in view.
        x = std::clamp(x, 0, image.width - 1);
        y = std::clamp(y, 0, image.height - 1);
        // Rows follow one another from the bottom with four bytes per pixel: (64, 92) in an image
        // 128 wide starts at byte (92 * 128 + 64) * 4 = 47360.
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                                        static_cast<size_t>(x)) *
                                       4];
        return Vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // Projects with the fixture's camera over the size of the given image. Images taken by another
    // camera need pixel() instead.
    Vec3 pixelAt(const PixelImage& image, Vec3 world) const {
        Vec3 s = camera->worldToScreenPoint(world, Viewport{0, 0, static_cast<float>(image.width),
                                                            static_cast<float>(image.height)});
        return pixel(image, static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static float brightness(Vec3 c) { return (c.r + c.g + c.b) / 3.0f; }
    // Mean x of the pixels in a row whose channel is above half; -1 when none.
    static float spanCentre(const PixelImage& image, int row, int channel) {
        float sum = 0;
        int count = 0;
        for (int x = 0; x < image.width; ++x)
            if (pixel(image, x, row)[channel] > 0.5f) sum += static_cast<float>(x), ++count;
        // For example, lit pixels from 60 to 67 give 63.5, so the mean can fall between two
        // pixels.
        return count ? sum / static_cast<float>(count) : -1.0f;
    }
    // Depends on where the camera is now; call it again after moving the camera.
    int rowOf(Vec3 world) const {
        return static_cast<int>(
            camera->worldToScreenPoint(world, Viewport{0, 0, float(W), float(H)}).y);
    }
    // Keeps the fraction, as it is compared with the mean from spanCentre().
    float columnOf(Vec3 world) const {
        return camera->worldToScreenPoint(world, Viewport{0, 0, float(W), float(H)}).x;
    }

    Scene scene{"render test"};
    Camera* camera = nullptr;
    int frame_ = 0;

  private:
    // Shared by all tests of a suite, since creating a window and context for each would be slow;
    // only the scene is per test.
    static inline std::unique_ptr<WindowHost> host_;
    static inline std::unique_ptr<gl::GlRenderer> renderer_;
    static inline std::string setupError_;
};

}  // namespace frost::test
