/*
 * Runs the level checker on small levels with known mistakes and compares the problems it reports.
 * The fixture supplies a sound level, and each test adds its objects under the inactive holder,
 * wakes them together and runs one frame before calling CheckLevel. Sound objects stand among the
 * faulty ones, so a report too many fails as well as one too few.
 */
#include "LevelFixture.h"

#include "game/art/ModelLibrary.h"
#include "game/level/LevelChecker.h"

#include <algorithm>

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
    // The tree stands at the origin, so this marker points the opposite way from Good and
    // InTheSea, 180 degrees off, and OnIsland lies 90 degrees off. None is within 60. The
    // fixture's North marker has Good straight along it and draws no report.
    south.setPosition({0, 0, -20});
    tree->snowmanCoordinationDirections.emplace_back(south);
    wake();
    frame();
    LevelCheckResult r = CheckLevel(*scene);
    // The exact count shows that Good and North pass. The order is part of the check too: spawns
    // as listed, then markers, then ground.
    ASSERT_EQ(r.problems.size(), 4u);
    EXPECT_EQ(r.problems[0], "spawn OnIsland cannot reach the tree");
    EXPECT_EQ(r.problems[1], "spawn InTheSea is off the navigation mesh");
    EXPECT_EQ(r.problems[2], "marker South has no spawn point within 60 degrees");
    EXPECT_EQ(r.problems[3], "walkable Island cannot reach the tree")
        << "the island is ground no one can reach";
}

TEST_F(Checker, ReportsPropsInThePileOnSpawnsFloatingOrSunkAndPickupsNobodyReaches) {
    // The fixture's eight spawns give way to a single one, so a prop can stand on this one alone.
    tree->snowmanSpawns.clear();
    Object& spawn = scene->createObject("Spawn", holder);
    spawn.setPosition({0, 0, 20});
    tree->snowmanSpawns.emplace_back(spawn);
    tree->snowmanCoordinationDirections.clear();
    struct Prop {
        const char* name;
        Vec3 at;
        const char* problem;  // null: a sound prop
    };
    // InThePile is about 1.8 units from the tree and OnTheSpawn about 0.7 from the spawn at (0, 0,
    // 20). The last two are a full unit too high or too low, against 0.2 for HalfIn.
    const Prop props[] = {
        {"Standing", {10, 0, -10}, nullptr},
        {"HalfIn", {-10, -0.2f, 10}, nullptr},  // within the tolerance
        {"InThePile", {1.5f, 0, 1}, "prop InThePile stands in the present pile"},
        {"OnTheSpawn", {0.5f, 0, 20.5f}, "prop OnTheSpawn stands on spawn Spawn"},
        {"Floating", {12, 1, 12}, "prop Floating floats"},
        {"Sunk", {-12, -1, -12}, "prop Sunk is sunk"},
    };
    for (const Prop& p : props) {
        Object& o = scene->createObject(p.name, holder);
        o.setPosition(p.at);
        // The props share one mesh, so their positions alone make the difference.
        o.addComponent<MeshRenderer>().sharedMesh = ModelLibrary::Get("Rock");
    }
    auto pickup = [&](const char* name, Vec3 at) {
        Object& o = scene->createObject(name, holder);
        o.setPosition(at);
        tree->pickupSpawns.emplace_back(o);
    };
    pickup("GoodPickup", {-15, 0, 0});
    pickup("IslandPickup", {45, 0, 0});
    pickup("SeaPickup", {0, 0, -80});
    wake();
    frame();
    LevelCheckResult r = CheckLevel(*scene);
    // Counts the problems that begin with the given text, as rfind from position 0 can match
    // nowhere else. Whatever follows the text is ignored.
    auto reported = [&](const std::string& start) {
        return std::count_if(r.problems.begin(), r.problems.end(),
                             [&](const std::string& p) { return p.rfind(start, 0) == 0; });
    };
    for (const Prop& p : props) {
        // A faulty prop must be reported once with its own problem. A sound one must not be named
        // at the start of any prop problem.
        if (p.problem)
            EXPECT_EQ(reported(p.problem), 1) << p.name;
        else
            EXPECT_EQ(reported(std::string("prop ") + p.name), 0) << p.name;
    }
    EXPECT_EQ(reported("pickup spawn IslandPickup cannot reach the tree"), 1);
    EXPECT_EQ(reported("pickup spawn SeaPickup is off the navigation mesh"), 1);
    EXPECT_EQ(reported("pickup spawn GoodPickup"), 0);
    // The totals include what passed as well as what failed: three pickup points and six props.
    EXPECT_EQ(r.pickupSpawns, 3);
    EXPECT_EQ(r.props, 6);
}

}  // namespace level_test
