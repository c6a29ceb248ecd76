// The sky over level 0 through the day: looking up over the horizon towards
// where the sun stands (or lies below the horizon), the night is dark with
// stars and no sun disc or sunset glow, the day is blue.
#include "tests/game/art/Level0Shot.h"

#include "engine/render/RenderSettings.h"

namespace {

using namespace level0_shot;

struct SkyCase {
    float timeOfDay;
    bool night;
};

// Points the camera over the horizon at the azimuth of the sun.
void lookTowardsTheSun(frost::Scene& scene, frost::Camera& camera) {
    Vec3 sun = Vec3(frost::RenderSettings::of(scene).skyParameters.getVector("SunDirection"));
    Vec3 flat = frost::normalized(Vec3(sun.x, 0, sun.z));
    camera.object().setPosition({0, 30, 0});
    camera.object().setRotation(frost::lookRotation(frost::normalized(flat + Vec3(0, 0.45f, 0))));
}

// Pixels far brighter than the sky around them: stars.
int brightSpecks(const Picture& p, float y0) {
    int n = 0;
    for (int y = int(y0 * p.image.height) + 2; y < p.image.height - 2; ++y)
        for (int x = 2; x < p.image.width - 2; ++x) {
            float c = Picture::luminance(p.at(x, y));
            float around =
                (Picture::luminance(p.at(x - 2, y)) + Picture::luminance(p.at(x + 2, y)) +
                 Picture::luminance(p.at(x, y - 2)) + Picture::luminance(p.at(x, y + 2))) /
                4;
            n += c > around + 0.12f ? 1 : 0;
        }
    return n;
}

class Level0Sky : public testing::TestWithParam<SkyCase> {};

TEST_P(Level0Sky, FollowsTheTimeOfDay) {
    const SkyCase& c = GetParam();
    Options o;
    o.timeOfDay = c.timeOfDay;
    o.width = 320;
    o.height = 180;
    o.frames = 5;
    Vec3 sunDirection;
    o.beforeShot = [&](frost::Scene& scene, frost::Camera& camera) {
        sunDirection =
            Vec3(frost::RenderSettings::of(scene).skyParameters.getVector("SunDirection"));
        lookTowardsTheSun(scene, camera);
    };
    Picture p = shoot(o, "sky-" + std::to_string(c.timeOfDay).substr(0, 4));
    ASSERT_FALSE(p.image.empty());
    Vec3 upper = p.mean(0, 0.55f, 1, 1);
    if (c.night) {
        EXPECT_LT(sunDirection.y, -0.2f) << "the sun stays under the horizon at night";
        EXPECT_LT(Picture::luminance(upper), 0.2f)
            << "a dark sky, without a sunset towards the sun";
        EXPECT_GT(upper.b, upper.r) << "night blue, not an orange glow";
        EXPECT_GE(brightSpecks(p, 0.55f), 5) << "stars";
    } else {
        EXPECT_GT(sunDirection.y, 0.3f);
        EXPECT_GT(Picture::luminance(upper), 0.35f);
        EXPECT_GT(upper.b, upper.r);
        EXPECT_EQ(brightSpecks(p, 0.55f), 0) << "no stars by day";
    }
}

INSTANTIATE_TEST_SUITE_P(Times, Level0Sky,
                         testing::Values(SkyCase{0.9f, true}, SkyCase{0.0f, true},
                                         SkyCase{0.1f, true}, SkyCase{0.5f, false}),
                         [](const testing::TestParamInfo<SkyCase>& info) {
                             return "Day" +
                                    std::to_string(static_cast<int>(info.param.timeOfDay * 100));
                         });

}  // namespace

namespace {

using namespace level0_shot;

// A tall phone screen: the short lens the portrait rule gives must still show
// the tree and Santa in front of it, not mostly sky and snow.
TEST(Level0Portrait, ShowsTheTreeAndSanta) {
    Options o;
    o.width = 270;
    o.height = 585;
    o.frames = 240;  // the game has started and the camera follows Santa
    float focal = 0, angle = 0;
    o.beforeShot = [&](frost::Scene&, frost::Camera& camera) {
        focal = camera.focalLength;
        angle = camera.viewAngle();
    };
    Picture p = shoot(o, "portrait");
    ASSERT_FALSE(p.image.empty());
    EXPECT_LT(focal, 8.0f) << "the portrait lens is short";
    EXPECT_LE(angle, 90.0f) << "but the view angle is capped";
    Vec3 hat = p.santa + Vec3(0, 1.7f, 0), crown = p.tree + Vec3(0, 2.4f, 0);
    ASSERT_TRUE(p.inView(hat));
    ASSERT_TRUE(p.inView(crown));
    auto count = [&](Vec3 world, auto pass) {
        Vec3 s = p.project(world);
        int n = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) n += pass(p.at(int(s.x) + dx, int(s.y) + dy)) ? 1 : 0;
        return n;
    };
    EXPECT_GE(count(hat, Red), 8) << "Santa's red shows";
    EXPECT_GE(count(crown, Green), 12) << "the tree shows";
    // Santa nearer the middle than the edges, where a player looks.
    Vec3 s = p.project(p.santa);
    EXPECT_GT(s.y, 0.2f * float(o.height));
    EXPECT_LT(s.y, 0.8f * float(o.height));
}

}  // namespace
