// The new levels played by the built-in player: every present is accounted
// for after every physics step, the animals do their work and nothing stops
// the game before its time. LEVEL_RUN_SEEDS ("1-10") plays more seeds.
#include "app/GameSession.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/SceneLoader.h"
#include "game/animals/AnimalHideScript.h"
#include "game/animals/BearCircleMovementScript.h"
#include "game/animals/CatRooftopMovementScirpt.h"
#include "game/animals/DogScript.h"
#include "game/animals/WolfScript.h"
#include "game/level/AutoplayPlayer.h"
#include "game/level/LevelManagementScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace frost;
using namespace VELKT;
using namespace VELKT::Animals;

namespace {

// Plays levels 1, 2 and 3 for up to ten minutes of game time per seed, with an autoplayer in
// control and two counting components in the scene. One component checks the present totals at
// physics steps, the other adds up busy and hiding animals at frame updates. Both join the loaded
// scene before its first frame and only count, so a run goes on after a mismatch. The test reads
// their totals when the loop ends, while the scene that holds them still exists.
struct PresentLedger : Component {
    static constexpr int kExecutionOrder = 1000;
    int steps = 0, violations = 0;
    void fixedUpdate() override {
        LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
        if (!tree || !tree->IsGameStarted()) return;
        ++steps;
        if (tree->PresentCount() + tree->PresentsGone() != tree->PresentsAtStart()) ++violations;
    }
};

// Counts the frames some ally is busy scaring: chasing, barking, howling or roaring.
struct AllyWatch : Component {
    // Both are sums over animals, not plain frame counts: two howling wolves in one frame add 2.
    int busyFrames = 0, hidingFrames = 0;
    void update() override {
        // The || yields 0 or 1, so a dog that has a target and barks in the same frame adds 1, not
        // 2.
        for (auto* d : scene().findComponents<DogScript>())
            busyFrames += d->TargetSnowman() || d->IsBarking();
        for (auto* w : scene().findComponents<WolfScript>()) busyFrames += w->IsHowling();
        for (auto* b : scene().findComponents<BearCircleMovementScript>())
            busyFrames += b->IsRoaring();
        for (auto* h : scene().findComponents<AnimalHideScript>())
            hidingFrames += h->HidePosition() != nullptr;
    }
};

std::vector<int> Seeds() {
    const char* v = std::getenv("LEVEL_RUN_SEEDS");
    int first = 1, last = 1;
    // "2-5" fills both numbers and gives seeds 2, 3, 4, 5. A lone "7" fills only the first, so
    // last is set to 7 and one seed runs. With the variable unset, seed 1 runs.
    if (v && std::sscanf(v, "%d-%d", &first, &last) < 2) last = first;
    std::vector<int> seeds;
    for (int s = first; s <= last; ++s) seeds.push_back(s);
    return seeds;
}

class LevelRun : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(LevelRun, TenMinutesDefendedWithEveryPresentAccountedForAndTheAnimalsAtWork) {
    const int level = GetParam();
    for (int seed : Seeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The level number in the folder name keeps the three cases apart. Seeds of one level use
        // the same folder in turn, as it is deleted at the end of each pass.
        auto dataDir = std::filesystem::temp_directory_path() /
                       ("snowball-level-run-" + std::to_string(level));
        snowball::prepareFreshRun(static_cast<uint64_t>(seed), dataDir);
        SceneLoader loader(std::filesystem::path(SNOWBALL_SOURCE_DIR) / "content");
        LoadError error;
        auto scene = loader.load("Level" + std::to_string(level), error);
        ASSERT_TRUE(scene) << error.message();
        auto& ledger = scene->createObject("Ledger").addComponent<PresentLedger>();
        auto& allies = scene->createObject("Allies").addComponent<AllyWatch>();
        scene->createObject("Autoplay").addComponent<AutoplayPlayer>();
        FrameLoop loop;
        loop.frame(*scene, 1.0f / 60.0f);
        // Looked up again for each seed, after the first frame, because the previous seed's scene
        // has been destroyed.
        LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->levelID, level);
        // The ledger skips steps until the game has started, so its step count covers play only.
        ASSERT_TRUE(tree->StartGame());
        while (!tree->IsGameOver() && tree->GameTime() < 600) loop.frame(*scene, 1.0f / 60.0f);
        // The loop ends on game over or at 600 seconds, and this tells the two apart.
        EXPECT_FALSE(tree->IsGameOver()) << "the defended level holds for ten minutes";
        EXPECT_GT(tree->PresentCount(), 0);
        EXPECT_EQ(ledger.violations, 0) << "of " << ledger.steps << " steps";
        EXPECT_GT(tree->Statistics().defeatedSnowmans, 50u);
        EXPECT_GT(allies.busyFrames, 0) << "the level's ally scared snowmen off";
        if (level == 1) {
            EXPECT_GT(scene->findComponents<CatRooftopMovementScirpt>().size(), 0u);
        }
        if (level == 3) {
            EXPECT_GT(allies.hidingFrames, 0) << "wanderers hid from a wave";
        }
        // Ends the life of the components behind ledger and allies, so their counters must be read
        // above this line.
        scene.reset();
        DataFolder::setOverride({});
        std::filesystem::remove_all(dataDir);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRun, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Level" + std::to_string(i.param);
                         });
