// Level 0 played by the built-in player in a gale: the camera's wander must
// never lose Santa, and it turns calmly.
#include "app/GameSession.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "game/camera/GameCameraScript.h"
#include "game/level/AutoplayPlayer.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace frost;
using VELKT::LevelManagementScript;

// Plays one whole game and takes two measurements on every frame: whether Santa is on screen, and
// how fast the view turns. The scene runs at a fixed 60 frames a second, so the turn rates do not
// depend on the speed of the machine.
TEST(WindyLevel0, TheCameraKeepsSantaInViewAndTurnsCalmly) {
    snowball::prepareFreshRun(5, std::filesystem::temp_directory_path() / "snowball-windy-camera");
    Device::setScreenSize({1280, 720});
    SceneLoader loader(std::filesystem::path(SNOWBALL_SOURCE_DIR) / "content");
    LoadError error;
    auto built = loader.build("Level0", error);
    ASSERT_TRUE(built) << error.message();
    // The wind is set on the built but still sleeping scene, so it applies from the first frame
    // on.
    for (Object* root : built->roots)
        if (auto* t = root->getComponent<LevelManagementScript>())
            t->baseWindStrength = 5;  // a gale all game
    built->wake();
    std::unique_ptr<Scene> scene = std::move(built->scene);
    FrameLoop loop;
    const float dt = 1.0f / 60.0f;
    loop.frame(*scene, dt);
    // The shared pointer to the tree is read only after waking and one frame, and checked before
    // use.
    LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
    ASSERT_TRUE(tree && tree->santa);
    tree->StartGame();
    scene->createObject("Autoplay").addComponent<VELKT::AutoplayPlayer>();

    Camera* camera = Camera::main(*scene);
    ASSERT_TRUE(camera);
    Viewport view{0, 0, 1280, 720};
    // Once the camera has turned from the start view to Santa.
    for (int i = 0; i < 60 * 5; ++i) loop.frame(*scene, dt);

    std::vector<float> turnRates;
    float windiest = 0;
    int outOfView = 0;
    Vec3 forward = camera->object().forward();
    // Ends at 300 seconds of game time or when the game is lost. An early loss would leave few
    // samples, so the check for 290 seconds below catches it.
    while (tree->GameTime() < 300.0f && !tree->IsGameOver()) {
        loop.frame(*scene, dt);
        Vec3 now = camera->object().forward();
        // Angle between two successive view directions, per second: a tenth of a degree in one
        // frame is 6 degrees per second. Rounding can push the dot product just past 1, where acos
        // gives NaN, hence the clamp.
        turnRates.push_back(std::acos(std::clamp(glm::dot(forward, now), -1.0f, 1.0f)) * kRad2Deg /
                            dt);
        forward = now;
        windiest = std::max(windiest, tree->WindStrength());
        // Two points, near Santa's feet and near the head, so that a half-hidden Santa counts as
        // out of view too.
        for (float height : {0.2f, 1.7f}) {
            Vec3 s = camera->worldToScreenPoint(
                tree->santa->object().position() + Vec3(0, height, 0), view);
            // A point behind the camera can still project to coordinates inside the screen, so
            // depth is tested first.
            bool inside = s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < view.width && s.y < view.height;
            // Every miss is counted, but only the first three are reported, to keep a bad run
            // readable.
            if (!inside && ++outOfView <= 3)
                ADD_FAILURE() << "Santa out of view at " << tree->GameTime() << " s: " << s.x << ","
                              << s.y;
        }
    }
    EXPECT_GE(tree->GameTime(), 290.0f);
    EXPECT_GT(windiest, 4.9f) << "the wind blew at full strength";
    EXPECT_EQ(outOfView, 0);
    ASSERT_FALSE(turnRates.empty());
    // Puts the middle value in its place without sorting everything. The samples lose their order
    // in time, so this has to follow any use of that order. The median ignores short quick turns,
    // which a mean would not.
    std::nth_element(turnRates.begin(), turnRates.begin() + turnRates.size() / 2, turnRates.end());
    float median = turnRates[turnRates.size() / 2];
    EXPECT_LT(median, 8.0f) << "degrees per second";
    RecordProperty("medianTurnRate", std::to_string(median));
    std::printf("median camera turn rate %.2f deg/s\n", median);
}

}  // namespace
