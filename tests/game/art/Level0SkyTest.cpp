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
            float around = (Picture::luminance(p.at(x - 2, y)) + Picture::luminance(p.at(x + 2, y)) +
                            Picture::luminance(p.at(x, y - 2)) + Picture::luminance(p.at(x, y + 2))) / 4;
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
        sunDirection = Vec3(frost::RenderSettings::of(scene).skyParameters.getVector("SunDirection"));
        lookTowardsTheSun(scene, camera);
    };
    Picture p = shoot(o, "sky-" + std::to_string(c.timeOfDay).substr(0, 4));
    ASSERT_FALSE(p.image.empty());
    Vec3 upper = p.mean(0, 0.55f, 1, 1);
    if (c.night) {
        EXPECT_LT(sunDirection.y, -0.2f) << "the sun stays under the horizon at night";
        EXPECT_LT(Picture::luminance(upper), 0.2f) << "a dark sky, without a sunset towards the sun";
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
                         testing::Values(SkyCase{0.9f, true}, SkyCase{0.0f, true}, SkyCase{0.1f, true},
                                         SkyCase{0.5f, false}),
                         [](const testing::TestParamInfo<SkyCase>& info) {
                             return "Day" + std::to_string(static_cast<int>(info.param.timeOfDay * 100));
                         });

}  // namespace
