// The fog pooled in level 0's hollow shows beside the level's own fog
// volume: at night the hollow looks hazier with it than without it.
#include "tests/game/art/Level0Shot.h"

namespace {

using namespace level0_shot;

void lookIntoTheHollow(frost::Scene& scene, frost::Camera& camera, bool withFog) {
    frost::Object* hollow = scene.find("HollowFog");
    ASSERT_TRUE(hollow);
    hollow->setActive(withFog);
    camera.object().setPosition({-30, 9, -47});
    camera.object().setRotation(
        frost::lookRotation(frost::normalized(Vec3(-30, 0, -26) - Vec3(-30, 9, -47))));
}

// Over the middle of the picture, where the hollow lies.
float hollowDifference(const Picture& a, const Picture& b) {
    Vec3 d = a.mean(0.3f, 0.2f, 0.7f, 0.6f) - b.mean(0.3f, 0.2f, 0.7f, 0.6f);
    return std::abs(d.r) + std::abs(d.g) + std::abs(d.b);
}

TEST(Level0Fog, TheHollowFogShows) {
    Options o;
    o.timeOfDay = 0.0f;
    o.quality = 3;
    o.frames = 120;  // the loading curtain has opened
    o.beforeShot = [](frost::Scene& scene, frost::Camera& camera) {
        lookIntoTheHollow(scene, camera, true);
    };
    Picture with = shoot(o, "hollow-fog");
    o.beforeShot = [](frost::Scene& scene, frost::Camera& camera) {
        lookIntoTheHollow(scene, camera, false);
    };
    Picture without = shoot(o, "hollow-clear");
    ASSERT_FALSE(with.image.empty());
    ASSERT_EQ(with.image.rgba.size(), without.image.rgba.size());
    EXPECT_EQ(with.fogVolumes, without.fogVolumes + 1) << "drawn beside the level's own volume";
    EXPECT_GT(hollowDifference(with, without), 0.03f) << "the hollow's fog changes the picture";
}

}  // namespace
