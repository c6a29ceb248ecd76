// Level 0 as the window shows it, by day and at night: the game run drawn by
// the GL renderer in an offscreen window, its screenshot written and read back.
// The tree, Santa and three snowmen must be where the scene puts them.
#include "app/GameSession.h"
#include "engine/app/WindowHost.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/snowmen/SnowmanScript.h"
#include "tests/game/art/Level0Shot.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

using frost::Vec3;
using level0_shot::Green;
using level0_shot::Red;

// Renders level 0 at noon and at midnight, then compares pixels of the saved screenshots with the
// places where the scene has its objects. RunLevel0 drives the frames, and on the last one its
// render callback projects the tree, Santa's hat and the snowmen to pixel positions. The PNG is
// then loaded into the same Shot, so positions and colours describe one frame.
// ExpectTheSceneInPlace samples around those positions, and the test itself compares the
// brightness of the two pictures.
constexpr int W = 640, H = 360;
// Frames are indexed from 0, so the picture is taken at index 19.
constexpr int kFrames = 20;

// An empty rgb means that the run failed or the picture had the wrong size; check for that before
// calling at().
struct Shot {
    std::vector<uint8_t> rgb;  // from the PNG, top row first
    Vec3 tree, santa;          // where to look, in pixels (x, y from the top)
    std::vector<Vec3> snowmanHats, snowmanBodies;

    // Clamping makes a point outside the picture read the nearest border pixel. For p = (100.7,
    // 50.2) and dx = 1 it reads x 101, y 50, which starts at byte (50 * 640 + 101) * 3 = 96303.
    Vec3 at(Vec3 p, int dx = 0, int dy = 0) const {
        int x = std::clamp(static_cast<int>(p.x) + dx, 0, W - 1),
            y = std::clamp(static_cast<int>(p.y) + dy, 0, H - 1);
        const uint8_t* c = &rgb[(static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 3];
        return Vec3(c[0], c[1], c[2]) / 255.0f;
    }
    // How many of the 3 × 3 pixels around p pass.
    template <class F>
    int around(Vec3 p, F pass) const {
        // The result runs from 0 to 9, and the thresholds of the callers are out of 9.
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) n += pass(at(p, dx, dy)) ? 1 : 0;
        return n;
    }
    float meanLuminance() const {
        double sum = 0;
        for (size_t i = 0; i < rgb.size(); i += 3)
            sum += luminance(Vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f);
        return static_cast<float>(sum / static_cast<double>(rgb.size() / 3));
    }
    // Standard deviation of the luminance: 0 for a picture of one flat colour, 0.3 if half the
    // pixels are at 0.2 and half at 0.8.
    float luminanceSpread() const {
        double mean = meanLuminance(), sum = 0;
        for (size_t i = 0; i < rgb.size(); i += 3) {
            double d = luminance(Vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f) - mean;
            sum += d * d;
        }
        return static_cast<float>(std::sqrt(sum / static_cast<double>(rgb.size() / 3)));
    }
    // The weights add up to 1, so white gives 1 and black 0.
    static float luminance(Vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
};

// Runs level 0 for kFrames frames of 1/60 s at a day fraction and takes the
// screenshot the way --screenshot does; snowmen join in front of the tree.
Shot RunLevel0(float timeOfDay, const std::filesystem::path& png) {
    // The last argument 0 leaves a driver already set in the environment in place.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    snowball::GameOptions cl;
    cl.level = "0";
    cl.seed = 11;
    cl.timeOfDay = timeOfDay;
    cl.width = W;
    cl.height = H;
    cl.frames = kFrames;
    cl.screenshot = png.string();
    cl.dataDir = (std::filesystem::temp_directory_path() /
                  ("snowball-art-look-" + std::to_string(::getpid())))
                     .string();
    // A picture left by an earlier run must not be loaded below as if this run had written it.
    std::filesystem::remove(png);

    std::string error;
    auto host = frost::WindowHost::create({"level 0", W, H, false}, error);
    EXPECT_TRUE(host) << error;
    // GoogleTest's ASSERT macros need a function that returns void, so failures here are recorded
    // with EXPECT and an empty Shot goes back. The caller stops on its empty rgb.
    if (!host) return {};
    auto renderer = frost::gl::GlRenderer::create(error);
    EXPECT_TRUE(renderer) << error;
    if (!renderer) return {};
    renderer->setPacing(false);
    snowball::GameSession session(cl);
    if (!session.open(error)) {
        ADD_FAILURE() << error;
        return {};
    }

    Shot shot;
    // Declared outside the loop because the render callback captures it by reference to know which
    // frame it is drawing.
    uint64_t frame = 0;
    std::vector<frost::Ref<frost::Object>> snowmen;
    host->onRender = [&](int width, int height) {
        frost::Scene& scene = *session.scenes().current();
        renderer->render(scene, width, height);
        // Frames 0 to 18 are only drawn. At 19 the sum is 20, and the code below records the
        // positions.
        if (frame + 1 < static_cast<uint64_t>(kFrames)) return;
        // Where the camera of this very frame puts what we look for.
        frost::Camera* camera = frost::Camera::main(scene);
        frost::Viewport view{0, 0, static_cast<float>(width), static_cast<float>(height)};
        // Screen points count y from the bottom and the PNG's rows from the top, so y is flipped:
        // at height 360, y 0 becomes row 359.
        auto project = [&](Vec3 world) {
            Vec3 s = camera->worldToScreenPoint(world, view);
            return Vec3(s.x, static_cast<float>(height - 1) - s.y, s.z);
        };
        // A point on the side of a part that faces the camera, so nothing nearer covers it.
        Vec3 eye = camera->object().position();
        // Moves the point from the centre towards the eye by the radius before projecting. The
        // centre itself lies inside the part, and its depth would not match the surface seen.
        auto facing = [&](Vec3 centre, float radius) {
            return project(centre + frost::normalized(eye - centre) * radius);
        };
        auto* tree = VELKT::LevelManagementScript::christmasTree.get();
        shot.tree = facing(tree->object().position() + Vec3(0, 2.4f, 0), 1.2f);
        shot.santa =
            facing(tree->santa->object().position() + Vec3(0, 1.78f, 0), 0.12f);  // his hat
        for (auto& s : snowmen) {
            // Heights and radii are for a snowman of scale 1. At scale 0.5 the hat is looked for
            // 1.085 above its base, moved 0.08 towards the camera.
            float scale = s->localScale().y;
            shot.snowmanHats.push_back(
                facing(s->position() + Vec3(0, 2.17f, 0) * scale, 0.16f * scale));
            shot.snowmanBodies.push_back(
                facing(s->position() + Vec3(0, 1.1f, 0) * scale, 0.3f * scale));
        }
        // Takes a count from 1, so this call passes 20, the same as cl.frames.
        session.frameRendered(*renderer, frame + 1);
    };
    for (frame = 0; frame < static_cast<uint64_t>(kFrames); ++frame) {
        frost::Scene& scene = *session.scenes().current();
        // Two frames have run by now, so the tree and its snowman template can be used. The
        // snowmen then get 18 frames, this one included, up to the picture.
        if (frame == 2) {
            auto* tree = VELKT::LevelManagementScript::christmasTree.get();
            for (Vec3 at : {Vec3(-3.5f, 0, -3), Vec3(3.5f, 0, -2.5f), Vec3(1.8f, 0, -8)}) {
                frost::Object& o =
                    scene.instantiate(*tree->snowmanTemplate, at, frost::Quat(1, 0, 0, 0));
                o.getComponent<VELKT::SnowmanScript>()->Initialize();
                snowmen.emplace_back(&o);
            }
        }
        host->loop().frame(scene, 1.0f / 60.0f);
        if (!session.afterFrame(frame + 1)) break;
        session.scenes().step();
    }
    // The callback refers to locals that are destroyed before host, which was created first. It is
    // cleared before the renderer goes, and the renderer is released while its window still
    // exists.
    host->onRender = nullptr;
    renderer.reset();

    int w = 0, h = 0, channels = 0;
    // The final 3 asks for RGB whatever the file stores, which fits the three bytes per pixel that
    // Shot indexes.
    uint8_t* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
    EXPECT_TRUE(pixels) << "no screenshot at " << png;
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
    // Only a picture of the expected size is copied, because at() computes its offsets from W and
    // H.
    if (pixels && w == W && h == H)
        shot.rgb.assign(pixels, pixels + static_cast<size_t>(W) * H * 3);
    stbi_image_free(pixels);
    // FROST_TEST_IMAGES=folder keeps a copy with the sampled pixels marked.
    if (const char* folder = std::getenv("FROST_TEST_IMAGES"); folder && !shot.rgb.empty()) {
        // Filled with 255 so that alpha stays opaque, since the loop copies only three channels.
        // Rows are reversed for writePng: the PNG's row 0 goes to row 359.
        frost::PixelImage marked{W, H, std::vector<uint8_t>(static_cast<size_t>(W) * H * 4, 255)};
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int k = 0; k < 3; ++k)
                    marked.rgba[(static_cast<size_t>(H - 1 - y) * W + static_cast<size_t>(x)) * 4 +
                                static_cast<size_t>(k)] =
                        shot.rgb[(static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 3 +
                                 static_cast<size_t>(k)];
        std::vector<Vec3> points = shot.snowmanHats;
        points.insert(points.end(), shot.snowmanBodies.begin(), shot.snowmanBodies.end());
        points.push_back(shot.tree);
        points.push_back(shot.santa);
        for (Vec3 p : points) {
            // Same clamping as in Shot::at, so a point outside the picture is marked on the border
            // pixel that was sampled.
            int x = std::clamp(static_cast<int>(p.x), 0, W - 1),
                y = std::clamp(static_cast<int>(p.y), 0, H - 1);
            uint8_t* c =
                &marked.rgba[(static_cast<size_t>(H - 1 - y) * W + static_cast<size_t>(x)) * 4];
            c[0] = 255, c[1] = 0, c[2] = 255;
        }
        std::string error;
        frost::writePng(std::string(folder) + "/" + png.filename().string(), marked, error);
    }
    return shot;
}

void ExpectTheSceneInPlace(const Shot& shot, bool day) {
    // At least 6 of the 9 pixels must be green, which leaves room for a few that show a gap or an
    // edge.
    EXPECT_GE(shot.around(shot.tree, Green), 6) << "tree at " << shot.tree.x << "," << shot.tree.y;
    EXPECT_GE(shot.around(shot.santa, Red), 5)
        << "Santa's hat at " << shot.santa.x << "," << shot.santa.y;
    // Stops here on a wrong count, as the loop below indexes both lists up to 2.
    ASSERT_EQ(shot.snowmanHats.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "snowman " << i << " at " << shot.snowmanBodies[i].x
                                        << "," << shot.snowmanBodies[i].y);
        float hat = Shot::luminance(shot.at(shot.snowmanHats[i]));
        float body = Shot::luminance(shot.at(shot.snowmanBodies[i]));
        // A difference holds in either light, where a fixed level would not: a hat at 0.05 needs a
        // body above 0.30. The fixed minimum below applies by day only.
        EXPECT_GT(body, hat + 0.25f);  // a white body under a coal-black hat
        if (day) {
            EXPECT_GT(body, 0.6f);
        }
    }
}

TEST(Level0Look, ByDayAndAtNightTheTreeSantaAndSnowmenShowWhereTheSceneHasThem) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("snowball-art-look-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Shot day = RunLevel0(0.5f, dir / "day.png");
    Shot night = RunLevel0(0.0f, dir / "night.png");
    // Stops before the sampling, which would index into an empty vector.
    ASSERT_FALSE(day.rgb.empty());
    ASSERT_FALSE(night.rgb.empty());
    {
        SCOPED_TRACE("day");
        ExpectTheSceneInPlace(day, true);
    }
    {
        SCOPED_TRACE("night");
        ExpectTheSceneInPlace(night, false);
    }
    // Two different pictures, each with detail in it, the night the darker.
    EXPECT_GT(day.luminanceSpread(), 0.04f);
    // Guards against a night picture that is simply black: it would be darker than the day but
    // have no spread.
    EXPECT_GT(night.luminanceSpread(), 0.04f);
    // The gap must be clear: a night mean of 0.15 needs a day mean above 0.35.
    EXPECT_GT(day.meanLuminance(), night.meanLuminance() + 0.2f);
}

}  // namespace
