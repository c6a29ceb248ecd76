// In every level Santa can walk onto its wood and its ice, and his footsteps
// know which he stands on.
#include "app/GameSession.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace frost;
using namespace VELKT;

// Walks Santa to the props tagged Wood or Ice in levels 0 to 3 and checks that he arrives and
// reports the matching ground type. One scene and one running game serve all the props of a level,
// so each walk starts where the last one ended. Spawns are cleared once the game has started,
// before the first walk.
class WalkableGround : public ::testing::TestWithParam<int> {};

TEST_P(WalkableGround, SantaWalksOntoEveryWoodAndIcePropAndHearsIt) {
    const int level = GetParam();
    auto dataDir =
        std::filesystem::temp_directory_path() / ("snowball-walkable-" + std::to_string(level));
    snowball::prepareFreshRun(1, dataDir);
    SceneLoader loader(std::filesystem::path(SNOWBALL_SOURCE_DIR) / "content");
    LoadError error;
    auto scene = loader.load("Level" + std::to_string(level), error);
    ASSERT_TRUE(scene) << error.message();
    FrameLoop loop;
    loop.frame(*scene, 1.0f / 60.0f);
    LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->StartGame());
    tree->snowmanSpawns.clear();  // no snowmen to get in the way
    SantaControlScript& santa = *tree->santa;
    // Counts props of both tags together. Without the check on it at the end, a level with no
    // tagged props would pass with nothing walked.
    int surfaces = 0;
    for (const char* tag : {"Wood", "Ice"}) {
        for (Object* o : scene->findAllWithTag(tag)) {
            SCOPED_TRACE(o->path());
            ++surfaces;
            EXPECT_EQ(o->layer(), 8) << "walkable ground";
            Vec3 target = o->position() + Vec3(0, 0.3f, 0);
            ASSERT_TRUE(santa.navMeshAgent->setDestination(target));
            // At most 2400 frames, which is 40 seconds at 1/60 s. Running out is not reported
            // here; the distance check below fails if he is still too far away.
            for (int i = 0; i < 60 * 40; ++i) {
                loop.frame(*scene, 1.0f / 60.0f);
                // The distance counts only once no path is pending, so a value read while the
                // route is still being worked out can't end the walk early.
                if (santa.navMeshAgent->remainingDistance() < 0.2f &&
                    !santa.navMeshAgent->pathPending())
                    break;
            }
            Vec3 at = santa.object().position();
            // Measured on x and z only, so the prop's height doesn't matter. The 0.6 limit leaves
            // room beyond the 0.2 at which the walk stops.
            EXPECT_LT(glm::length(Vec2(at.x - o->position().x, at.z - o->position().z)), 0.6f)
                << "got there";
            // Two more frames run after arrival, before the ground type is read.
            loop.frame(*scene, 1.0f / 60.0f);
            loop.frame(*scene, 1.0f / 60.0f);
            EXPECT_EQ(santa.Ground(),
                      std::string_view(tag) == "Wood" ? GroundType::Wood : GroundType::Ice);
        }
    }
    EXPECT_GE(surfaces, 2) << "each level has wood and ice";
    scene.reset();
    DataFolder::setOverride({});
    std::filesystem::remove_all(dataDir);
}

INSTANTIATE_TEST_SUITE_P(Levels, WalkableGround, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Level" + std::to_string(i.param);
                         });
