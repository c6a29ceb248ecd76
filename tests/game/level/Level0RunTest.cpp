/*
 * Plays Level0 with nobody defending it, until the presents run out or 15 minutes of game time
 * have passed. A ledger component inside the scene checks the controller's counts on the fixed
 * steps, and the test reads its totals afterwards. The seed is fixed and the data goes to a
 * temporary folder, which must stay in force until the scene is gone.
 */
#include "app/GameSession.h"
#include "engine/core/ContentReader.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/SceneLoader.h"
#include "game/level/LevelManagementScript.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace frost;
using namespace VELKT;

namespace {

// Checks the present bookkeeping after the controller's step, every step.
struct PresentLedger : Component {
    static constexpr int kExecutionOrder = 1000;
    int steps = 0, violations = 0, endedEarly = 0;
    bool wasOver = false;
    // Steps before the game starts are not counted. The end is examined once, on the first step
    // that sees the game over, because wasOver then stays true.
    void fixedUpdate() override {
        LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
        if (!tree || !tree->IsGameStarted()) return;
        ++steps;
        // With 70 presents at the start and 5 gone, the count must read 65. A present lost or
        // counted twice on the way shows here.
        if (tree->PresentCount() + tree->PresentsGone() != tree->PresentsAtStart()) ++violations;
        if (tree->IsGameOver() && !wasOver) {
            wasOver = true;
            if (tree->PresentCount() != 0 || tree->SnowmanCount() != 0) ++endedEarly;
        }
    }
};

}  // namespace

TEST(Level0, LongSeededGameKeepsEveryPresentAccountedForAndEndsOnlyWhenAllAreGone) {
    auto dataDir = std::filesystem::temp_directory_path() / "snowball-level0-run";
    snowball::prepareFreshRun(20261223, dataDir);

    SceneLoader loader(frost::ContentReader::root());
    LoadError error;
    auto scene = loader.load("Level0", error);
    ASSERT_TRUE(scene) << error.message();
    auto& ledger = scene->createObject("Ledger").addComponent<PresentLedger>();
    FrameLoop loop;
    loop.frame(*scene, 1.0f / 60.0f);
    LevelManagementScript* tree = LevelManagementScript::christmasTree.get();
    ASSERT_NE(tree, nullptr);
    ASSERT_GT(tree->PresentsAtStart(), 60);
    ASSERT_TRUE(tree->StartGame());
    // The cap is 54000 frames of a sixtieth of a second, so a game that does not end fails the
    // test instead of hanging it.
    for (int i = 0; i < 60 * 900 && !tree->IsGameOver(); ++i) loop.frame(*scene, 1.0f / 60.0f);

    EXPECT_TRUE(tree->IsGameOver()) << "without a defender the snowmen take everything";
    // Zero violations would mean nothing if the ledger had hardly run, so its number of steps is
    // checked too.
    EXPECT_GT(ledger.steps, 1000);
    EXPECT_EQ(ledger.violations, 0);
    EXPECT_EQ(ledger.endedEarly, 0);
    EXPECT_EQ(tree->PresentsGone(), tree->PresentsAtStart());
    EXPECT_TRUE(std::filesystem::exists(dataDir / "records"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "upgrades"));
    scene.reset();
    DataFolder::setOverride({});
    std::filesystem::remove_all(dataDir);
}
