// The built-in player knows only what the camera shows. Over two minutes of
// level 0 every snowman it taps to shoot stands in the view, while carriers
// out of view were there to be chosen; and a carrier it was chasing that
// leaves the view is followed for a while, then given up.
#include "app/GameSession.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/AutoplayPlayer.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/snowmen/SnowmanScript.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace frost;
using VELKT::AutoplayPlayer;
using VELKT::LevelManagementScript;
using VELKT::SnowmanScript;
using Goal = AutoplayPlayer::Goal;

Vec3 AimPoint(const SnowmanScript& s) {
    return s.aimPosition ? s.aimPosition->position() : s.object().position();
}

float flatDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// Level 0 started, with the player and the game camera's look at the screen.
struct AutoplayView : ::testing::Test {
    void SetUp() override {
        snowball::prepareFreshRun(
            3, std::filesystem::temp_directory_path() / "snowball-autoplay-view");
        Device::setScreenSize({1280, 720});
        LoadError error;
        auto built = loader.build("Level0", error);
        ASSERT_TRUE(built) << error.message();
        built->wake();
        scene = std::move(built->scene);
        frame();
        tree = LevelManagementScript::christmasTree.get();
        ASSERT_TRUE(tree && tree->santa);
        tree->StartGame();
        player = &scene->createObject("Autoplay").addComponent<AutoplayPlayer>();
        camera = Camera::main(*scene);
        ASSERT_TRUE(camera);
    }
    void frame() { loop.frame(*scene, 1.0f / 60.0f); }
    // Well outside: the camera moves a little between the plan and this look.
    bool farOutside(Vec3 p) const {
        Vec3 s = camera->worldToScreenPoint(p, view);
        return s.z <= 0 || s.x < -0.1f * view.width || s.y < -0.1f * view.height ||
               s.x > 1.1f * view.width || s.y > 1.1f * view.height;
    }
    // Frames until the next plan is made.
    void nextPlan() {
        for (int made = player->Decisions(); player->Decisions() == made;) frame();
    }

    SceneLoader loader{std::filesystem::path(SNOWBALL_SOURCE_DIR) /
                       "content"};  // its templates spawn
    std::unique_ptr<Scene> scene;
    FrameLoop loop;
    LevelManagementScript* tree = nullptr;
    AutoplayPlayer* player = nullptr;
    Camera* camera = nullptr;
    const Viewport view{0, 0, 1280, 720};
};

TEST_F(AutoplayView, ItAimsOnlyAtSnowmenOnScreen) {
    int aims = 0, aimsOffScreen = 0, carriersOffScreen = 0;
    uint64_t lastAim = 0;
    while (tree->GameTime() < 120.0f && !tree->IsGameOver()) {
        frame();
        for (auto& ref : tree->Snowmans())
            if (ref && ref->HasPresent() && farOutside(AimPoint(*ref))) ++carriersOffScreen;
        const SnowmanScript* aimed = player->AimedAt();
        if (!aimed || player->AimStep() == lastAim) continue;
        lastAim = player->AimStep();
        ++aims;
        if (farOutside(AimPoint(*aimed))) ++aimsOffScreen;
    }
    EXPECT_GE(tree->GameTime(), 119.0f);
    EXPECT_GT(aims, 0) << "it chased carriers";
    EXPECT_GT(carriersOffScreen, 0) << "carriers out of view were there to be chosen";
    EXPECT_EQ(aimsOffScreen, 0);
}

// The first carrier it chases is carried off to a spawn point out of view:
// it walks on toward where it saw the carrier go, and gives up in time.
TEST_F(AutoplayView, ItFollowsACarrierThatLeftTheViewForAWhile) {
    while (tree->GameTime() < 120.0f && player->CurrentGoal() != Goal::ChaseCarrier) frame();
    ASSERT_EQ(player->CurrentGoal(), Goal::ChaseCarrier);
    SnowmanScript* carrier = const_cast<SnowmanScript*>(player->AimedAt());
    ASSERT_TRUE(carrier && carrier->HasPresent());
    Object* away = nullptr;
    for (auto& spawn : tree->snowmanSpawns)
        if (spawn && farOutside(spawn->position()) &&
            (!away || flatDistance(spawn->position(), carrier->object().position()) >
                          flatDistance(away->position(), carrier->object().position())))
            away = spawn.get();
    ASSERT_TRUE(away) << "a spawn point out of view";

    const Vec3 seen = carrier->object().position();
    const Vec3 santa = tree->santa->object().position();
    carrier->object().setPosition(away->position());
    nextPlan();
    ASSERT_TRUE(carrier->HasPresent());
    EXPECT_EQ(player->CurrentGoal(), Goal::FollowCarrier);
    EXPECT_EQ(player->AimedAt(), carrier) << "no new aim at a snowman out of view";

    // Santa heads for where it was seen; the follow ends within its memory.
    float closest = flatDistance(santa, seen);
    double start = Time::time();
    while (player->CurrentGoal() == Goal::FollowCarrier &&
           Time::time() - start < player->carrierMemory + 1) {
        nextPlan();
        closest = std::min(closest, flatDistance(tree->santa->object().position(), seen));
    }
    EXPECT_LT(closest, flatDistance(santa, seen) - 1.0f) << "it walked toward the carrier";
    EXPECT_NE(player->CurrentGoal(), Goal::FollowCarrier) << "and gave up";
}

}  // namespace
