// A shipped level's navigation mesh is cached in the data folder: the second
// load reads it back, and what it reads equals the fresh build, so a game
// walks the same with a cold or a warm cache.
#include "app/GameSession.h"
#include "engine/core/FrameLoop.h"
#include "engine/navigation/NavMeshCacheFolder.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

using namespace frost;

namespace {

// What a load ended with: where the mesh came from and what it holds.
struct Loaded {
    bool built = false, fromCache = false;
    NavMeshStats stats;
    uint64_t tileHash = 0;
    std::vector<std::vector<Vec3>> paths;  // corners, for fixed ends
};

// One level at a time: a second controller alive would stand aside.
Loaded loadLevel0(const std::filesystem::path& dataDir,
                  const std::filesystem::path& cacheFrom = {}) {
    snowball::prepareFreshRun(5, dataDir);
    if (!cacheFrom.empty()) {
        std::filesystem::create_directories(dataDir);
        std::filesystem::copy(cacheFrom, dataDir / "navmesh",
                              std::filesystem::copy_options::recursive);
        // A copy is new; the cache keeps builds by when they were last used.
        for (const auto& e : std::filesystem::recursive_directory_iterator(cacheFrom))
            std::filesystem::last_write_time(
                dataDir / "navmesh" / std::filesystem::relative(e.path(), cacheFrom),
                e.last_write_time());
    }
    SceneLoader loader(std::filesystem::path(SNOWBALL_SOURCE_DIR) / "content");
    LoadError error;
    Loaded out;
    auto scene = loader.load("Level0", error);
    EXPECT_TRUE(scene) << error.message();
    if (!scene) return out;
    FrameLoop loop;
    loop.frame(*scene, 1.0f / 60.0f);  // the level builds its mesh as it starts
    const Navigation& nav = scene->system<Navigation>();
    if (!nav.navMesh()) return out;
    out.built = true;
    out.fromCache = nav.navMeshFromCache();
    out.stats = nav.navMesh()->stats();
    out.tileHash = nav.navMesh()->tileHash();
    const Vec3 ends[][2] = {
        {{-30, 0, -30}, {30, 0, 30}}, {{25, 0, -20}, {-15, 0, 25}}, {{0, 0, 40}, {0, 0, -40}}};
    for (const auto& end : ends) {
        NavMeshHit from, to;
        NavMeshPath path;
        if (nav.samplePosition(end[0], 10, from) && nav.samplePosition(end[1], 10, to))
            nav.calculatePath(from.position, to.position, path);
        out.paths.push_back(path.corners);
    }
    return out;
}

}  // namespace

TEST(NavMeshCache, Level0FromTheCacheEqualsAFreshBuild) {
    const auto root = std::filesystem::temp_directory_path() / "snowball-navmesh-cache-test";
    std::filesystem::remove_all(root);
    const Loaded cold = loadLevel0(root / "cold");
    ASSERT_TRUE(cold.built);
    EXPECT_FALSE(cold.fromCache);
    ASSERT_TRUE(std::filesystem::exists(root / "cold" / "navmesh"));
    std::filesystem::copy(root / "cold" / "navmesh", root / "kept",
                          std::filesystem::copy_options::recursive);

    const Loaded warm = loadLevel0(root / "warm", root / "kept");
    ASSERT_TRUE(warm.built);
    EXPECT_TRUE(warm.fromCache);
    EXPECT_GT(cold.stats.polygons, 100);
    EXPECT_EQ(cold.stats.polygons, warm.stats.polygons);
    EXPECT_EQ(cold.stats.detailTriangles, warm.stats.detailTriangles);
    EXPECT_EQ(cold.tileHash, warm.tileHash);
    // Same polygons under the same references: the same paths, corner by corner.
    size_t walked = 0;
    for (size_t i = 0; i < cold.paths.size(); ++i) {
        EXPECT_EQ(cold.paths[i], warm.paths[i]) << "path " << i;
        walked += cold.paths[i].size() >= 2;
    }
    EXPECT_GT(walked, 0u);

    // A damaged cache file is refused and the level builds afresh.
    for (const auto& file : std::filesystem::directory_iterator(root / "kept"))
        std::filesystem::resize_file(file.path(), std::filesystem::file_size(file.path()) / 2);
    const Loaded rebuilt = loadLevel0(root / "again", root / "kept");
    ASSERT_TRUE(rebuilt.built);
    EXPECT_FALSE(rebuilt.fromCache);
    EXPECT_EQ(rebuilt.tileHash, cold.tileHash);
    std::filesystem::remove_all(root);
}

// Builds of levels as they once were do not pile up: a load keeps the folder
// to the most recently used few, its own among them.
TEST(NavMeshCache, StaleBuildsAreDroppedAndTheLevelsOwnKept) {
    const auto root = std::filesystem::temp_directory_path() / "snowball-navmesh-stale-test";
    std::filesystem::remove_all(root);
    const NavMeshCacheFolder stale(root / "stale");
    std::filesystem::create_directories(stale.folder());
    const size_t staleCount = NavMeshCacheFolder::kKeep + 4;
    for (uint64_t key = 1; key <= staleCount; ++key) {
        std::ofstream(stale.fileFor(key)) << "an old build";
        std::filesystem::last_write_time(
            stale.fileFor(key),
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(key));
    }
    const Loaded loaded = loadLevel0(root / "data", stale.folder());
    ASSERT_TRUE(loaded.built);
    EXPECT_FALSE(loaded.fromCache);
    const NavMeshCacheFolder kept(root / "data" / "navmesh");
    size_t meshes = 0;
    for (const auto& e : std::filesystem::directory_iterator(kept.folder())) {
        (void)e;
        ++meshes;
    }
    EXPECT_EQ(meshes, NavMeshCacheFolder::kKeep);
    // The newest stale builds stay, the oldest go.
    EXPECT_TRUE(std::filesystem::exists(kept.fileFor(1)));
    EXPECT_FALSE(std::filesystem::exists(kept.fileFor(staleCount)));
    // The level's own is there: the next load reads it.
    const Loaded warm = loadLevel0(root / "warm", kept.folder());
    EXPECT_TRUE(warm.fromCache);
    EXPECT_EQ(warm.tileHash, loaded.tileHash);
    std::filesystem::remove_all(root);
}
