/*
 * Checks the screenshot tool's file names, the PNG files it writes and its log lines, without a
 * real renderer. The static hooks `captureScreen` and `renderCamera` are replaced by lambdas that
 * hand back a known checker image, and `desktopOverride` sends the output to a temporary folder.
 * Tests then take a picture and read the file back through ReadOnlyPng() to compare size, channels
 * and pixels. As the hooks are static, TearDown() has to reset them after every test.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/environment/ScreenshotCamera.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

namespace environment_test {

using namespace frost;
using namespace VELKT;

class Screenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so different tests do not share a folder.
        desktop = std::filesystem::temp_directory_path() /
                  ("snowball-desktop-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left. The folder is not created here, so a test can
        // also check that nothing was written.
        std::filesystem::remove_all(desktop);
        ScreenshotCamera::desktopOverride = desktop;
        Object& o = scene.createObject("GameCamera");
        camera = &o.addComponent<Camera>();
        tool = &o.addComponent<ScreenshotCamera>();
    }
    void TearDown() override {
        // These statics outlive the fixture, and the photo test's hook refers to that test's local
        // variables. Left in place, it would be called with dangling references.
        ScreenshotCamera::desktopOverride.clear();
        ScreenshotCamera::captureScreen = nullptr;
        ScreenshotCamera::renderCamera = nullptr;
        ScreenshotCamera::linearColorSpace = true;
        std::filesystem::remove_all(desktop);
    }
    // The one PNG written, read back.
    std::vector<uint8_t> ReadOnlyPng(int& w, int& h, int& channels) {
        std::vector<std::filesystem::path> files;
        // Searches subfolders too, since pictures land in one such as Screenshots. A missing
        // `desktop` makes the iterator throw, which fails the test.
        for (auto& e : std::filesystem::recursive_directory_iterator(desktop))
            if (e.is_regular_file()) files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u);
        if (files.empty()) return {};
        // The final 0 asks stb for the file's own channel count, so `channels` tells a 3 channel
        // PNG from one with alpha.
        unsigned char* data = stbi_load(files[0].string().c_str(), &w, &h, &channels, 0);
        EXPECT_NE(data, nullptr);
        if (!data) return {};
        // Copied out so the buffer can go back to stb before returning.
        std::vector<uint8_t> pixels(data, data + w * h * channels);
        stbi_image_free(data);
        return pixels;
    }

    // Red alternates between 0 and 255, and green grows by 10 a row, so a picture written upside
    // down does not match. Blue 64 and alpha 128 are constant: the first pixel is 0, 0, 64, 128.
    static ScreenshotCamera::Image Checker(int w, int h) {
        ScreenshotCamera::Image image{w, h, {}};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t v = static_cast<uint8_t>((x + y) % 2 ? 255 : 0);
                image.rgba.insert(image.rgba.end(), {v, static_cast<uint8_t>(y * 10), 64, 128});
            }
        return image;
    }

    std::filesystem::path desktop;
    Scene scene{"screenshots"};
    Camera* camera = nullptr;
    ScreenshotCamera* tool = nullptr;
};

TEST_F(Screenshots, FileNamesAreCleanedAndStamped) {
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so 126 and 11 come out as 26 and 12 in the
    // stamp.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 24;
    when.tm_hour = 18;
    when.tm_min = 5;
    when.tm_sec = 9;
    struct Case {
        std::string folder, prefix, relative;
    };
    // Trailing slashes vanish and a slash inside the folder still separates folders, but in the
    // prefix it becomes an underscore. Every forbidden character gives its own underscore: the
    // quote ending the last prefix, plus the separator, makes two in a row.
    const Case cases[] = {
        {"Screenshots", "screenshot", "Screenshots/screenshot_261224_180509.png"},
        {"Screenshots/", "shot", "Screenshots/shot_261224_180509.png"},
        {"Shots/Winter//", "a:b*c?d", "Shots/Winter/a_b_c_d_261224_180509.png"},
        {"Odd<name>|", "x/y\\z\"", "Odd_name__/x_y_z__261224_180509.png"},
    };
    for (const Case& c : cases) {
        tool->folder = c.folder;
        tool->filenamePrefix = c.prefix;
        EXPECT_EQ(tool->FilePath(when), (desktop / c.relative).lexically_normal()) << c.folder;
    }
}

TEST_F(Screenshots, ScreenshotIsWrittenAsPngAndLogged) {
    ScreenshotCamera::captureScreen = [](ScreenshotCamera::Image& image) {
        image = Checker(4, 3);
        return true;
    };
    log::Capture capture;
    ASSERT_TRUE(tool->TakeScreenshot());
    int w = 0, h = 0, channels = 0;
    std::vector<uint8_t> pixels = ReadOnlyPng(w, h, channels);
    ASSERT_EQ(w, 4);
    ASSERT_EQ(h, 3);
    ASSERT_EQ(channels, 4);
    // PNG is lossless and both sides hold four channels, so the bytes can be compared directly.
    EXPECT_EQ(pixels, Checker(4, 3).rgba) << "top row first, exactly as captured";
    ASSERT_EQ(capture.count("Screenshot saved to:\n"), 1u);
    EXPECT_NE(capture.lines().back().find((desktop / "Screenshots").string()), std::string::npos);
}

TEST_F(Screenshots, PhotoRendersTwiceAtItsSizeWithOptionalTransparencyAndGamma) {
    int renders = 0;
    bool askedTransparent = false;
    // Counts the calls and notes the last transparency flag; both renders of a photo get the same
    // image.
    ScreenshotCamera::renderCamera = [&](const Camera& c, int w, int h, bool transparent,
                                         ScreenshotCamera::Image& out) {
        EXPECT_EQ(&c, camera);
        ++renders;
        askedTransparent = transparent;
        out = Checker(w, h);
        return true;
    };
    tool->width = 8;
    tool->height = 2;
    log::Capture capture;
    ASSERT_TRUE(tool->TakePhoto());
    EXPECT_EQ(renders, 2);
    EXPECT_FALSE(askedTransparent);
    int w = 0, h = 0, channels = 0;
    std::vector<uint8_t> rgb = ReadOnlyPng(w, h, channels);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(channels, 3) << "no alpha without a transparent background";
    EXPECT_EQ(capture.count("Photo saved to:\n"), 1u);

    // The first photo has to go, because ReadOnlyPng() expects exactly one file.
    std::filesystem::remove_all(desktop);
    tool->ensureTransparentBackground = true;
    tool->gammaCorrection = true;
    ASSERT_TRUE(tool->TakePhoto());
    EXPECT_TRUE(askedTransparent);
    std::vector<uint8_t> rgba = ReadOnlyPng(w, h, channels);
    ASSERT_EQ(channels, 4);
    // Bytes 2 and 3 are blue and alpha of the first pixel, 64 and 128 in the checker image.
    EXPECT_EQ(rgba[2], ScreenshotCamera::LinearToGamma(64)) << "colour channels go to gamma space";
    EXPECT_EQ(rgba[3], 128) << "alpha stays";
    EXPECT_EQ(ScreenshotCamera::LinearToGamma(0), 0);
    EXPECT_EQ(ScreenshotCamera::LinearToGamma(255), 255);
    // 64/255 is about 0.251, which the sRGB curve takes to about 0.538, and 0.538 × 255 is 137. A
    // plain power of 1/2.2 would give 136.
    EXPECT_EQ(ScreenshotCamera::LinearToGamma(64), 137);
}

TEST_F(Screenshots, WithoutARendererNothingIsWrittenAndTheFailureIsLogged) {
    log::Capture capture;
    // No hook is set at this point, so both calls have nothing to draw with.
    EXPECT_FALSE(tool->TakeScreenshot());
    EXPECT_FALSE(tool->TakePhoto());
    EXPECT_EQ(capture.count("Screenshot failed: "), 1u);
    EXPECT_EQ(capture.count("Photo failed: "), 1u);
    EXPECT_FALSE(std::filesystem::exists(desktop));
    // Reports success and a size of 2 by 2, which needs 16 bytes, but leaves `rgba` empty.
    ScreenshotCamera::captureScreen = [](ScreenshotCamera::Image& image) {
        image.width = 2;  // and no pixels
        image.height = 2;
        return true;
    };
    EXPECT_FALSE(tool->TakeScreenshot());
    // The capture still holds the first failure as well, so a count of 1 shows that the two causes
    // are worded differently.
    EXPECT_EQ(capture.count("Screenshot failed: the renderer gave no pixels"), 1u);
}

}  // namespace environment_test
