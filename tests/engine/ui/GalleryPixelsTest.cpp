// The gallery drawn by the GL backend in an offscreen window, read back and
// checked against the layout: control colours inside the rectangles the
// UiSystem reports, text ink inside the text boxes and none just outside the
// panel, in landscape and portrait. FROST_TEST_IMAGES=folder keeps the frames.
#include "engine/app/WindowHost.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace frost::test {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb hex(const char* h) {
    Color c;
    Color::parseHex(h, c);
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

class GalleryPixels : public ::testing::TestWithParam<std::pair<int, int>> {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        host_ = WindowHost::create({"ui test", 64, 64, false}, error);
        if (host_) renderer_ = gl::GlRenderer::create(error);
        if (!renderer_)
            setupError_ = error;
        else
            renderer_->setPacing(false);
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        host_.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(renderer_) << setupError_;
        registerUiComponents();
        Time::reset();
        SceneLoader loader(std::string(SNOWBALL_SOURCE_DIR) + "/content");
        LoadError error;
        scene = loader.load("UiGallery", error);
        ASSERT_TRUE(scene) << error.message();
    }

    // Draws a frame of the gallery into an offscreen target of the screen's size.
    PixelImage draw(int width, int height) {
        GLuint fb = 0, color = 0;
        glGenFramebuffers(1, &fb);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        FrameLoop loop;
        loop.onRender = [&] { renderer_->render(*scene, width, height); };
        loop.frame(*scene, 1.0f / 60.0f);
        loop.frame(*scene, 1.0f / 60.0f);
        PixelImage image;
        EXPECT_TRUE(renderer_->readPixels(image));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fb);
        glDeleteRenderbuffers(1, &color);
        if (const char* folder = std::getenv("FROST_TEST_IMAGES")) {
            std::string e;
            writePng(std::string(folder) + "/gallery-" + std::to_string(width) + "x" +
                         std::to_string(height) + ".png",
                     image, e);
        }
        return image;
    }

    // Pixel at a screen point (origin bottom-left, as the layout has it).
    static Rgb at(const PixelImage& image, Vec2 p) {
        int x = std::clamp(static_cast<int>(p.x), 0, image.width - 1),
            y = std::clamp(static_cast<int>(p.y), 0, image.height - 1);
        const uint8_t* px = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                                         static_cast<size_t>(x)) *
                                        4];
        return {px[0], px[1], px[2]};
    }
    static bool near(Rgb a, Rgb b, int tolerance = 12) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // Pixels inside a rectangle brighter than `level` in every channel: text ink.
    static int ink(const PixelImage& image, Vec2 lo, Vec2 hi, int level = 200) {
        int count = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
                Rgb c = at(image, {static_cast<float>(x), static_cast<float>(y)});
                if (c.r > level && c.g > level && c.b > level) ++count;
            }
        return count;
    }
    std::pair<Vec2, Vec2> rectOf(const char* path) {
        Object* o = scene->find(path);
        Vec2 lo(0), hi(0);
        EXPECT_TRUE(o && UiSystem::of(*scene).screenRect(*o, lo, hi)) << path;
        return {lo, hi};
    }

    std::unique_ptr<Scene> scene;
    static inline std::unique_ptr<WindowHost> host_;
    static inline std::unique_ptr<gl::GlRenderer> renderer_;
    static inline std::string setupError_;
};

TEST_P(GalleryPixels, ControlsAndTextDrawWhereTheLayoutPutsThem) {
    auto [width, height] = GetParam();
    PixelImage image = draw(width, height);
    ASSERT_EQ(image.width, width);
    const std::string P = "Gallery/Panel/";

    // Plain colours at the centres of their rectangles.
    auto [playLo, playHi] = rectOf((P + "Buttons/Play").c_str());
    EXPECT_TRUE(near(at(image, {playLo.x + 4, 0.5f * (playLo.y + playHi.y)}), hex("#2E7D5B")))
        << "button face";
    auto [fillLo, fillHi] = rectOf((P + "SliderRow/Slider/Fill").c_str());
    EXPECT_TRUE(
        near(at(image, {fillLo.x + 0.3f * (fillHi.x - fillLo.x), 0.5f * (fillLo.y + fillHi.y)}),
             hex("#7FD1AE")))
        << "slider fill";
    auto [meterLo, meterHi] = rectOf((P + "Meters/Meter").c_str());
    float meterY = 0.5f * (meterLo.y + meterHi.y);
    EXPECT_TRUE(
        near(at(image, {meterLo.x + 0.3f * (meterHi.x - meterLo.x), meterY}), hex("#F2B33D")))
        << "meter, filled part";
    EXPECT_FALSE(
        near(at(image, {meterLo.x + 0.9f * (meterHi.x - meterLo.x), meterY}), hex("#F2B33D"), 40))
        << "meter past its fill amount";
    // The radial countdown at 0.7: right of centre is filled, a little left of twelve o'clock is
    // not.
    auto [dialLo, dialHi] = rectOf((P + "Meters/Countdown").c_str());
    Vec2 c = 0.5f * (dialLo + dialHi), r = 0.5f * (dialHi - dialLo);
    EXPECT_TRUE(near(at(image, c + Vec2(0.6f * r.x, 0)), hex("#E5533D"), 20))
        << "dial at three o'clock";
    EXPECT_FALSE(near(at(image, c + Vec2(-0.3f * r.x, 0.6f * r.y)), hex("#E5533D"), 40))
        << "dial near eleven o'clock";
    // Outside the panel and its shadow: the background, beside it or above it.
    auto [panelLo, panelHi] = rectOf("Gallery/Panel");
    Vec2 outside = width > height ? Vec2(0.5f * panelLo.x, 0.5f * static_cast<float>(height))
                                  : Vec2(0.5f * static_cast<float>(width),
                                         0.5f * (panelHi.y + static_cast<float>(height)));
    EXPECT_TRUE(near(at(image, outside), hex("#6E8FB8"), 16)) << "background outside the panel";

    // Text: ink inside the text boxes, in both languages.
    for (const char* text :
         {"Texts/English", "Texts/Polish", "Buttons/Play/Label", "SliderRow/Label"}) {
        auto [lo, hi] = rectOf((P + text).c_str());
        EXPECT_GT(ink(image, lo, hi), 100) << text;
    }
    // None in the empty strip between the panel's edge and the text column.
    auto [textLo, textHi] = rectOf((P + "Texts/English").c_str());
    EXPECT_EQ(ink(image, {panelLo.x + 6, textLo.y}, {textLo.x - 2, textHi.y}), 0);
    EXPECT_EQ(UiSystem::of(*scene).stats().batches, 1) << "the whole gallery in one draw call";
}

INSTANTIATE_TEST_SUITE_P(Orientations, GalleryPixels,
                         ::testing::Values(std::pair{1280, 720}, std::pair{720, 1280}),
                         [](const auto& info) {
                             return info.param.first > info.param.second ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace frost::test
