// The built-in player aims only at what the camera shows: over three minutes of
// level 0, every snowman it taps to shoot stands in the view, while carriers
// out of view were there to be chosen, and it walked after carriers it saw
// leave the view (the first such walk comes after two and a half minutes).
#include "app/GameSession.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/AutoplayPlayer.h"
#include "game/level/LevelManagementScript.h"
#include "game/snowmen/SnowmanScript.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace frost;
using VELKT::AutoplayPlayer;
using VELKT::LevelManagementScript;
using VELKT::SnowmanScript;

Vec3 AimPoint(const SnowmanScript& s) {
    return s.aimPosition ? s.aimPosition->position() : s.object().position();
}

TEST(AutoplayView, ItAimsOnlyAtSnowmenOnScreen) {
    snowball::prepareFreshRun(3, std::filesystem::temp_directory_path() / "snowball-autoplay-view");
    Device::setScreenSize({1280, 720});
    SceneLoader loader(std::filesystem::path(SNOWBALL_SOURCE_DIR) / "content");
    LoadError error;
    auto built = loader.build("Level0", error);
    ASSERT_TRUE(built) << error.message();
    built->wake();
    std::unique_ptr<Scene> scene = std::move(built->scene);
    FrameLoop loop;
    loop.frame(*scene, 1.0f / 60.0f);
    LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
    ASSERT_TRUE(tree && tree->santa);
    tree->StartGame();
    auto& player = scene->createObject("Autoplay").addComponent<AutoplayPlayer>();
    Camera* camera = Camera::main(*scene);
    ASSERT_TRUE(camera);
    const Viewport view{0, 0, 1280, 720};
    // Well outside: the camera moves a little between the plan and this look.
    auto farOutside = [&](Vec3 p) {
        Vec3 s = camera->worldToScreenPoint(p, view);
        return s.z <= 0 || s.x < -0.1f * view.width || s.y < -0.1f * view.height ||
               s.x > 1.1f * view.width || s.y > 1.1f * view.height;
    };

    int aims = 0, aimsOffScreen = 0, carriersOffScreen = 0, follows = 0;
    uint64_t lastAim = 0;
    int lastDecision = 0;
    while (tree->GameTime() < 180.0f && !tree->IsGameOver()) {
        loop.frame(*scene, 1.0f / 60.0f);
        if (player.Decisions() != lastDecision) {
            lastDecision = player.Decisions();
            follows += player.CurrentGoal() == AutoplayPlayer::Goal::FollowCarrier;
        }
        for (auto& ref : tree->Snowmans())
            if (ref && ref->HasPresent() && farOutside(AimPoint(*ref))) ++carriersOffScreen;
        const SnowmanScript* aimed = player.AimedAt();
        if (!aimed || player.AimStep() == lastAim) continue;
        lastAim = player.AimStep();
        ++aims;
        if (farOutside(AimPoint(*aimed))) ++aimsOffScreen;
    }
    EXPECT_GE(tree->GameTime(), 179.0f);
    EXPECT_GT(aims, 0) << "it chased carriers";
    EXPECT_GT(carriersOffScreen, 0) << "carriers out of view were there to be chosen";
    EXPECT_EQ(aimsOffScreen, 0);
    EXPECT_GT(follows, 0) << "it followed carriers that left the view";
}

}  // namespace
