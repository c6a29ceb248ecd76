/*
 * Puts the built mesh to the test through its queries: nearest point, path, raycast and
 * statistics, and then building with other input or settings and saving to disk. The fixture
 * builds the shared level for each query test; the build and cache tests make their own input.
 * Because the mesh stops an agent's radius short of walls and drops, most expected values are a
 * known edge of the level less that radius, with room for the voxel grid. Paths and hits are
 * output arguments that calls fill in and may be used again.
 */
#include "FixtureLevel.h"

#include "engine/core/Scene.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace frost;

namespace {

constexpr float kRadius = 0.5f;  // the build settings' default agent
// Voxels put edges between the radius and two cells beyond it from walls and drops.
constexpr float kSlack = 2.0f / 6.0f;
// 10 - 0.5 = 9.5; the real edge may lie up to kSlack further in, at about 9.17.
constexpr float kEdge = fixture::kPlaneHalf - kRadius;  // the plane's edge at its outermost

// An edge `clearance` in from a wall or drop is where the agent's radius puts it.
void expectEdgeClearance(float clearance) {
    // With these constants a clearance from 0.48 to about 0.85 passes.
    EXPECT_GE(clearance, kRadius - 0.02f);
    EXPECT_LE(clearance, kRadius + kSlack + 0.02f);
}

// The mesh is built anew for each test. nav refers into scene and so has to stay declared after
// it.
struct NavMeshQueries : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(nav.build(fixture::level(), NavMeshBuildSettings{})); }
    Scene scene{"queries"};
    Navigation& nav = scene.system<Navigation>();
};

// Distance in the xz plane. The mesh may lie a little above or below the ground, so height is
// checked apart, with its own tolerance.
float horizontal(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// How far a point stands outside the box's footprint (0 inside).
float outsideBox(Vec3 p) {
    // A negative value means the point is within the box's span on this axis and counts as 0, so
    // beside a wall only the other axis matters. Off a corner both count: (3, 0, 3) gives sqrt(1 +
    // 1), about 1.41.
    const float dx = std::max(std::abs(p.x) - fixture::kBoxSize.x / 2, 0.0f);
    const float dz = std::max(std::abs(p.z) - fixture::kBoxSize.z / 2, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

TEST_F(NavMeshQueries, SamplePositionFindsTheNearestPointWithinTheRadiusOnly) {
    struct Case {
        const char* what;
        Vec3 point;
        float maxDistance;
        bool found;
    };
    // Distances run to the mesh's edge, not the plane's: from z = 13 it is 3.5 to 3.83 to the
    // edge, within 4, but from 14.6 at least 5.1. From the middle of the box the mesh begins 2.5
    // away at the nearest, out of reach for a radius of 2.
    const Case cases[] = {
        {"3.5 beyond the plane's edge", {0, 0, 13}, 4, true},
        {"5 beyond the plane's edge", {0, 0, 14.6f}, 4, false},
        {"3 above the plane", {5, 3, 5}, 4, true},
        {"5 above the plane", {5, 5, 5}, 4, false},
        {"inside the box, its ground carved", {0, 1, 0}, 4, true},
        {"inside the box, radius short of its sides", {0, 0, 0}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        ASSERT_EQ(nav.samplePosition(c.point, c.maxDistance, hit), c.found);
        EXPECT_EQ(hit.hit, c.found);
        // A miss has no position to check.
        if (!c.found) continue;
        EXPECT_LE(hit.distance, c.maxDistance);
        // The reported distance includes height; it is not measured in the xz plane.
        EXPECT_NEAR(hit.distance, distance(c.point, hit.position), 1e-4f);
        EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
        EXPECT_GE(outsideBox(hit.position), kRadius - 0.02f);
    }
    NavMeshHit inBox;
    // Seen from inside the box the nearest mesh point is on the rim of the hole, so it shows how
    // far the carving reaches.
    ASSERT_TRUE(nav.samplePosition({0, 1, 0}, 4, inBox));
    expectEdgeClearance(outsideBox(inBox.position));
    NavMeshHit hit;
    ASSERT_TRUE(nav.samplePosition({5, 3, 5}, 4, hit));
    EXPECT_LT(horizontal(hit.position, {5, 0, 5}), 0.01f) << "straight below is nearest";
    ASSERT_TRUE(nav.samplePosition({0, 0, 13}, 4, hit));
    expectEdgeClearance(fixture::kPlaneHalf - hit.position.z);
}

TEST_F(NavMeshQueries, PathAroundTheBoxIsCompleteAndKeepsClearOfIt) {
    const Vec3 from{-6, 0, 0}, to{6, 0, 0};
    NavMeshPath path;
    ASSERT_TRUE(nav.calculatePath(from, to, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would go through the box";
    EXPECT_LT(horizontal(path.corners.front(), from), 0.01f);
    EXPECT_LT(horizontal(path.corners.back(), to), 0.01f);
    for (size_t i = 0; i < path.corners.size(); ++i) {
        SCOPED_TRACE(i);
        // Clear corners are not enough, since a leg between two of them could still cut through
        // the box; that is why each leg is tested as well.
        EXPECT_GE(outsideBox(path.corners[i]), kRadius - 0.02f);
        if (i > 0) {
            EXPECT_FALSE(
                fixture::crossesBox(path.corners[i - 1], path.corners[i], kRadius - 0.15f));
        }
    }
    // The direct distance is 12. Round the near side it is about 4.3 + 5 + 4.3 = 13.6 by way of
    // corners at 2.5, and about 14.2 if the mesh keeps the full slack.
    EXPECT_GT(path.length(), 12.0f);
    EXPECT_LT(path.length(), 15.0f) << "goes round the near side, not the far edges";
}

TEST_F(NavMeshQueries, PathStatusTellsWhereThePathEnds) {
    struct Case {
        const char* what;
        Vec3 from, to;
        NavMeshPathStatus status;
        float endX;  // where the last corner lies at most (less by up to kSlack at an edge)
    };
    // 9.9 is still on the plane but nearer to its drop than the radius allows, so it is off the
    // mesh. The island case adds kSlack to its 17 because the lower check takes it off again,
    // which leaves 16.98 as the least x.
    const Case cases[] = {
        {"to the island: ends at the facing edge",
         {-6, 0, 0},
         {16, 0, 0},
         NavMeshPathStatus::Partial,
         kEdge},
        {"within the island", {15, 0, 0}, {17, 0, 1}, NavMeshPathStatus::Complete, 17 + kSlack},
        {"to just beyond the edge: ends on the edge",
         {0, 0, -6},
         {9.9f, 0, -6},
         NavMeshPathStatus::Partial,
         kEdge},
        {"to far off the mesh", {-6, 0, 0}, {0, 0, 40}, NavMeshPathStatus::Invalid, 0},
        {"from far off the mesh", {0, 0, 40}, {-6, 0, 0}, NavMeshPathStatus::Invalid, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshPath path;
        // A partial path counts as success. Only Invalid returns false, and it leaves no corners,
        // so back() is read in the other branch alone.
        EXPECT_EQ(nav.calculatePath(c.from, c.to, path), c.status != NavMeshPathStatus::Invalid);
        EXPECT_EQ(path.status, c.status);
        if (c.status == NavMeshPathStatus::Invalid) {
            EXPECT_TRUE(path.corners.empty());
        } else {
            ASSERT_FALSE(path.corners.empty());
            EXPECT_LE(path.corners.back().x, c.endX + 0.02f);
            // For an end at kEdge the two limits allow x from about 9.15 to 9.52.
            EXPECT_GE(path.corners.back().x, c.endX - kSlack - 0.02f);
        }
    }
}

// A target a hair beside the mesh's edge (where rounding puts an anchor on another
// build or architecture) is reached; a few millimetres beside it is not.
TEST_F(NavMeshQueries, APathEndWithinAMillimetreOfTheTargetReachesIt) {
    // Where exactly the edge falls depends on the voxels, so it is found by aiming past it; the
    // targets below are then set out from that point.
    NavMeshPath toEdge;
    ASSERT_TRUE(nav.calculatePath({0, 0, -6}, {9.9f, 0, -6}, toEdge));
    const Vec3 edge = toEdge.corners.back();
    struct Case {
        float beyond;  // metres past the edge point, outwards
        NavMeshPathStatus status;
    } cases[] = {
        {0.0f, NavMeshPathStatus::Complete},
        {0.0009f, NavMeshPathStatus::Complete},
        {0.004f, NavMeshPathStatus::Partial},
        {0.05f, NavMeshPathStatus::Partial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beyond);
        NavMeshPath path;
        ASSERT_TRUE(nav.calculatePath({0, 0, -6}, edge + Vec3(c.beyond, 0, 0), path));
        EXPECT_EQ(path.status, c.status);
        // Whatever the status, the path ends on the same edge point.
        EXPECT_LT(horizontal(path.corners.back(), edge), 0.001f);
    }
}

TEST_F(NavMeshQueries, AReusedPathIsRefilled) {
    NavMeshPath reused, fresh;
    // The first path bends round the box and has more corners than the second, so any left over
    // would show against the fresh path.
    ASSERT_TRUE(nav.calculatePath({-6, 0, 0}, {6, 0, 0}, reused));
    ASSERT_TRUE(nav.calculatePath({-6, 0, -6}, {-4, 0, -6}, reused));
    ASSERT_TRUE(nav.calculatePath({-6, 0, -6}, {-4, 0, -6}, fresh));
    EXPECT_EQ(reused.status, fresh.status);
    EXPECT_EQ(reused.corners, fresh.corners);
    EXPECT_EQ(reused.corners.size(), 2u);

    // A failed call must empty the path too, or the caller would go on with the old corners.
    EXPECT_FALSE(nav.calculatePath({0, 0, 40}, {6, 0, 0}, reused));
    EXPECT_EQ(reused.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(reused.corners.empty());
}

TEST_F(NavMeshQueries, RaycastStopsAtTheCarvedEdgeAroundTheBox) {
    NavMeshHit hit;
    // True means that the line is blocked.
    ASSERT_TRUE(nav.raycast({-6, 0, 0}, {6, 0, 0}, hit));
    // The box's near side is at x = -2, so a hit at -2.6 has a clearance of 0.6. The ray starts at
    // x = -6, which makes the distance x + 6, here 3.4. The normal points back towards the start,
    // along -x.
    expectEdgeClearance(-fixture::kBoxSize.x / 2 - hit.position.x);
    EXPECT_NEAR(hit.distance, hit.position.x + 6, 0.01f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.01f);

    // The same hit is passed again, so a clear line has to reset its flag.
    EXPECT_FALSE(nav.raycast({-6, 0, -6}, {6, 0, -6}, hit)) << "clear line beside the box";
    EXPECT_FALSE(hit.hit);
    EXPECT_TRUE(nav.raycast({0, 0, 40}, {0, 0, 0}, hit))
        << "a start off the mesh is blocked at once";
    EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(NavMeshQueries, StatsDescribeTheMesh) {
    const NavMeshStats s = nav.navMesh()->stats();
    EXPECT_GT(s.polygons, 4);  // plane around a hole, plus the island
    // Each polygon is made of at least one detail triangle.
    EXPECT_GE(s.detailTriangles, s.polygons);
    // The bounds span plane and island together: the low x side and both z sides come from the
    // plane, the high x side from the island, which ends at 18.
    expectEdgeClearance(s.boundsMin.x + fixture::kPlaneHalf);
    expectEdgeClearance(fixture::kIslandMaxX - s.boundsMax.x);
    expectEdgeClearance(s.boundsMin.z + fixture::kPlaneHalf);
    expectEdgeClearance(fixture::kPlaneHalf - s.boundsMax.z);
    EXPECT_NEAR(s.boundsMin.y, 0.0f, 0.15f);
    const std::string line = nav.navMesh()->describe();
    EXPECT_NE(line.find(std::to_string(s.polygons) + " polygons"), std::string::npos) << line;
}

TEST(NavMeshBuild, RefusesInputWithoutGroundAndBuildsAnEmptyMeshWhenAllIsCarved) {
    std::string error;
    // Without any walkable surface there is nothing to build on: the result is null and error
    // holds the reason.
    NavMeshInput onlyObstacles;
    onlyObstacles.addBox(Mat4(1.0f), {0, 1, 0}, {2, 2, 2}, NavMeshInput::Surface::Obstacle);
    EXPECT_EQ(NavMesh::build(onlyObstacles, NavMeshBuildSettings{}, &error), nullptr);
    EXPECT_NE(error.find("no walkable ground"), std::string::npos) << error;

    // The 6 x 6 obstacle hides the whole 4 x 4 ground. Ground was given, so the build succeeds
    // with no polygons, and the queries below must fail cleanly on the empty mesh.
    NavMeshInput covered;
    fixture::addQuad(covered, -2, 2, -2, 2);
    covered.addBox(Mat4(1.0f), {0, 1, 0}, {6, 2, 6}, NavMeshInput::Surface::Obstacle);
    Scene scene;
    Navigation& nav = scene.system<Navigation>();
    ASSERT_TRUE(nav.build(covered, NavMeshBuildSettings{}));
    EXPECT_EQ(nav.navMesh()->stats().polygons, 0);
    NavMeshHit hit;
    EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 10, hit));
    NavMeshPath path;
    EXPECT_FALSE(nav.calculatePath({0, 0, 0}, {1, 0, 1}, path));
}

TEST(NavMeshBuild, AgentSettingsShapeTheMesh) {
    // A 1.6 wide gap between two boxes: open to a thin agent, closed to a wide one.
    NavMeshInput input;
    fixture::addQuad(input, -10, 10, -10, 10);
    // The boxes span x from -10.8 to -0.8 and from 0.8 to 10.8. They reach past the plane's edges
    // at 10, so the gap is the only way through.
    input.addBox(Mat4(1.0f), {-5.8f, 1, 0}, {10, 2, 2}, NavMeshInput::Surface::Obstacle);
    input.addBox(Mat4(1.0f), {5.8f, 1, 0}, {10, 2, 2}, NavMeshInput::Surface::Obstacle);
    // A low bar the agent walks over only when it can climb it.
    input.addBox(Mat4(1.0f), {0, 0.15f, 6}, {20, 0.3f, 0.5f}, NavMeshInput::Surface::Walkable);
    struct Case {
        float radius, climb;
        bool throughGap, overBar;
    };
    // A radius of 0.4 needs 0.8 of the 1.6 gap, a radius of 1 needs 2 and does not fit. The bar's
    // top is at 0.3: a climb of 0.4 gets over it, 0.2 does not.
    for (const Case c : {Case{0.4f, 0.4f, true, true}, Case{1.0f, 0.4f, false, true},
                         Case{0.4f, 0.2f, true, false}}) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " climb " << c.climb);
        NavMeshBuildSettings settings;
        settings.agentRadius = c.radius;
        settings.agentMaxClimb = c.climb;
        Scene scene;
        Navigation& nav = scene.system<Navigation>();
        ASSERT_TRUE(nav.build(input, settings));
        NavMeshPath path;
        // The result of the call is not used, because a partial path returns true as well; only
        // the status tells whether the far side was reached.
        nav.calculatePath({0, 0, -4}, {0, 0, 3}, path);
        EXPECT_EQ(path.status == NavMeshPathStatus::Complete, c.throughGap);
        // This path starts beyond the boxes, so the bar is tested apart from the gap. The bar runs
        // across the whole plane and cannot be walked round.
        nav.calculatePath({0, 0, 3}, {0, 0, 8}, path);
        EXPECT_EQ(path.status == NavMeshPathStatus::Complete, c.overBar);
    }
}

TEST(NavMeshCache, SavedMeshLoadsBackOnlyWithItsKey) {
    const NavMeshInput input = fixture::level();
    const NavMeshBuildSettings settings;
    auto built = NavMesh::build(input, settings);
    ASSERT_NE(built, nullptr);
    // The process id keeps test programs that run at the same time out of each other's files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("frost-navcache-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "level.bin";
    const uint64_t key = NavMesh::cacheKey(input, settings);
    ASSERT_TRUE(built->save(file, key));

    auto loaded = NavMesh::load(file, key, settings);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->stats().polygons, built->stats().polygons);
    EXPECT_EQ(loaded->describe(), built->describe());
    // The file is intact here, so the wrong key alone must cause the refusal.
    EXPECT_EQ(NavMesh::load(file, key + 1, settings), nullptr);

    NavMeshBuildSettings wider = settings;
    // A change to the settings, here the radius from 0.5 to 0.6, or to the geometry must give
    // another key, or an outdated mesh would be loaded.
    wider.agentRadius = 0.6f;
    EXPECT_NE(NavMesh::cacheKey(input, wider), key);
    NavMeshInput moved = fixture::level();
    moved.addBox(Mat4(1.0f), {6, 1, 6}, {1, 2, 1}, NavMeshInput::Surface::Obstacle);
    EXPECT_NE(NavMesh::cacheKey(moved, settings), key);

    {  // a damaged body is refused
        // Opening for both reading and writing keeps the old content, so only one byte changes.
        // The stream closes at the end of this block, before the file is loaded again.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(200);
        f.put('\x5a');
    }
    // The key still matches, so it is the content that gets the file refused.
    EXPECT_EQ(NavMesh::load(file, key, settings), nullptr);
    std::filesystem::remove_all(folder);
}

// The nearest mesh point to a spot inside an obstacle lies on the mesh's rim;
// a path there reaches it, wherever on the rim it falls.
TEST_F(NavMeshQueries, PathsToSampledRimPointsAreComplete) {
    NavMeshPath path;
    int rimPoints = 0;
    // The grid stays inside the box, 1.9 against its half size of 2, and is uneven so that the
    // nearest points spread along the rim.
    for (float x = -1.9f; x <= 1.9f; x += 0.1f)
        for (float z = -1.9f; z <= 1.9f; z += 0.3f) {
            NavMeshHit rim;
            ASSERT_TRUE(nav.samplePosition({x, 0, z}, 4, rim));
            ++rimPoints;
            // The point is used just as it was sampled, without a nudge inwards, so the target
            // lies right on the edge.
            ASSERT_TRUE(nav.calculatePath({-8, 0, -8}, rim.position, path));
            ASSERT_EQ(path.status, NavMeshPathStatus::Complete)
                << "rim point of " << x << ", " << z;
        }
    // Makes sure that the loops really ran, since without a point no check above would fail.
    EXPECT_GT(rimPoints, 100);
}
