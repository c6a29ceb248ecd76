// Level 0 at every quality level from one fixed view at dusk: each level's
// switches must show in the picture's statistics (fog and resolution, the
// graded and vignetted post-processing, smoother edges from the
// anti-aliasing) and in the post settings the renderer drew with.
#include "tests/game/art/Level0Shot.h"

namespace {

using namespace level0_shot;

struct Stats {
    float mean = 0;       // luminance
    float corners = 0;    // mean luminance of the four corner patches over the centre's
    float hardSteps = 0;  // share of neighbour pairs that jump by more than a quarter
    Picture picture;
};

Stats measure(int quality) {
    Options o;
    o.timeOfDay = 0.78f;
    o.quality = quality;
    o.frames = 30;
    o.beforeShot = [](frost::Scene&, frost::Camera& camera) {
        camera.object().setPosition({4, 6, -13});
        camera.object().setRotation(
            frost::lookRotation(frost::normalized(Vec3(0, 2.5f, 0) - Vec3(4, 6, -13))));
    };
    Stats s;
    s.picture = shoot(o, "quality-" + std::to_string(quality));
    const Picture& p = s.picture;
    if (p.image.empty()) return s;
    double sum = 0;
    int steps = 0, pairs = 0;
    for (int y = 0; y < p.image.height; ++y)
        for (int x = 0; x < p.image.width; ++x) {
            float l = Picture::luminance(p.at(x, y));
            sum += l;
            if (x + 1 < p.image.width) {
                steps += std::abs(Picture::luminance(p.at(x + 1, y)) - l) > 0.25f ? 1 : 0;
                ++pairs;
            }
        }
    s.mean = static_cast<float>(sum / (p.image.width * p.image.height));
    s.hardSteps = static_cast<float>(steps) / static_cast<float>(pairs);
    float corner = 0;
    for (auto [x0, y0] : {std::pair{0.0f, 0.0f}, {0.9f, 0.0f}, {0.0f, 0.9f}, {0.9f, 0.9f}})
        corner += Picture::luminance(p.mean(x0, y0, x0 + 0.1f, y0 + 0.1f)) / 4;
    s.corners = corner / std::max(Picture::luminance(p.mean(0.4f, 0.4f, 0.6f, 0.6f)), 1e-3f);
    return s;
}

float meanPixelDifference(const Picture& a, const Picture& b) {
    double sum = 0;
    for (size_t i = 0; i < a.image.rgba.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int(a.image.rgba[i]) - int(b.image.rgba[i]));
    return static_cast<float>(sum / (static_cast<double>(a.image.rgba.size()) * 0.75 * 255.0));
}

TEST(Level0Quality, EachLevelsSwitchesShowInThePicture) {
    std::vector<Stats> q;
    for (int level = 0; level <= 5; ++level) {
        q.push_back(measure(level));
        ASSERT_FALSE(q.back().picture.image.empty()) << level;
        std::printf("quality %d: mean %.3f corners %.3f hard steps %.4f draw calls %d\n", level,
                    q.back().mean, q.back().corners, q.back().hardSteps,
                    q.back().picture.drawCalls);
    }
    for (int level = 1; level <= 5; ++level)
        EXPECT_GT(meanPixelDifference(q[level].picture, q[level - 1].picture), 0.0015f)
            << level << " against " << level - 1;
    EXPECT_LT(q[2].corners, q[1].corners - 0.04f) << "the vignette darkens the corners from 2";
    EXPECT_FALSE(q[1].picture.post.enabled) << "no post-processing below 2";
    EXPECT_TRUE(q[3].picture.post.depthOfField && q[3].picture.post.chromaticAberration > 0)
        << "from 3";
    EXPECT_EQ(q[3].picture.post.bloomIntensity, 0.0f);
    EXPECT_GT(q[4].picture.post.bloomIntensity, 0.0f) << "bloom from 4";
    EXPECT_LT(q[4].hardSteps, q[3].hardSteps * 0.9f) << "the edge filter softens stair steps at 4";
    EXPECT_LT(q[5].hardSteps, q[3].hardSteps * 0.5f) << "and four samples per pixel with it at 5";
    EXPECT_EQ(q[5].picture.post.samples, 4);
    for (const Stats& s : q) EXPECT_LE(s.picture.drawCalls, 100);
}

}  // namespace
