#include "LevelFixture.h"

#include "game/level/LevelChecker.h"

namespace level_test {

using Checker = LevelFixture;

TEST_F(Checker, ReportsSpawnsOffTheMeshCutOffOrWithoutAMarkerNearby) {
    tree->snowmanSpawns.clear();
    auto spawn = [&](const char* name, Vec3 at) {
        Object& s = scene->createObject(name, holder);
        s.setPosition(at);
        tree->snowmanSpawns.emplace_back(s);
    };
    spawn("Good", {0, 0, 20});
    spawn("OnIsland", {45, 0, 0});
    spawn("InTheSea", {0, 0, 80});
    Object& south = scene->createObject("South", holder);
    south.setPosition({0, 0, -20});
    tree->snowmanCoordinationDirections.emplace_back(south);
    wake();
    frame();
    LevelCheckResult r = CheckLevel(*scene);
    ASSERT_EQ(r.problems.size(), 3u);
    EXPECT_EQ(r.problems[0], "spawn OnIsland cannot reach the tree");
    EXPECT_EQ(r.problems[1], "spawn InTheSea is off the navigation mesh");
    EXPECT_EQ(r.problems[2], "marker South has no spawn point within 60 degrees");
}

}  // namespace level_test
