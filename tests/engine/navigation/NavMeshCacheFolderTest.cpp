// The mesh cache keeps the most recently used builds and nothing else of ours
// piles up; files that are not cached meshes are never touched.
#include "engine/navigation/NavMeshCacheFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>

using namespace frost;
namespace fs = std::filesystem;

namespace {

class NavMeshCacheFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("snowball-navmesh-folder-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // A mesh file for `key`, last used `hoursAgo`.
    fs::path meshFile(uint64_t key, int hoursAgo) {
        fs::path p = NavMeshCacheFolder(root).fileFor(key);
        write(p, hoursAgo);
        return p;
    }
    void write(const fs::path& p, int hoursAgo) {
        std::ofstream(p) << "mesh";
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    }
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(root)) out.insert(e.path().filename().string());
        return out;
    }

    fs::path root;
};

TEST_F(NavMeshCacheFolderTest, KeepsTheMostRecentlyUsedAndTheOneInUse) {
    const NavMeshCacheFolder cache(root);
    EXPECT_EQ(cache.fileFor(0xabcull).filename(), "navmesh-0000000000000abc.bin");
    // Ten stale builds, key i used i hours ago; the one in use is the oldest of all.
    for (uint64_t key = 1; key <= 10; ++key) meshFile(key, int(key));
    const fs::path inUse = meshFile(99, 1000);
    cache.touchAndPrune(inUse, 4);
    EXPECT_EQ(names(),
              (std::set<std::string>{cache.fileFor(99).filename(), cache.fileFor(1).filename(),
                                     cache.fileFor(2).filename(), cache.fileFor(3).filename()}));
    // Its use counts: a later prune of another build keeps it over older ones.
    const fs::path next = meshFile(100, 0);
    cache.touchAndPrune(next, 2);
    EXPECT_EQ(names(),
              (std::set<std::string>{cache.fileFor(100).filename(), cache.fileFor(99).filename()}));
}

TEST_F(NavMeshCacheFolderTest, LeavesOtherFilesAndFoldersAlone) {
    const NavMeshCacheFolder cache(root);
    const char* others[] = {"notes.txt", "navmesh-old.bin", "navmesh-0000000000000001.bin.tmp",
                            "navmesh-000000000000000z1.bin", "navmesh-000000000000000z.bin"};
    for (const char* name : others) write(root / name, 500);
    fs::create_directories(cache.fileFor(7));  // a folder with a mesh file's name
    for (uint64_t key = 1; key <= 3; ++key) meshFile(key, int(key));
    cache.touchAndPrune(cache.fileFor(1), 1);
    std::set<std::string> expected(std::begin(others), std::end(others));
    expected.insert(cache.fileFor(7).filename());
    expected.insert(cache.fileFor(1).filename());
    EXPECT_EQ(names(), expected);
}

TEST_F(NavMeshCacheFolderTest, WithinTheLimitOrWithoutAFolderNothingGoes) {
    const NavMeshCacheFolder cache(root);
    for (uint64_t key = 1; key <= NavMeshCacheFolder::kKeep; ++key) meshFile(key, int(key));
    cache.touchAndPrune(cache.fileFor(NavMeshCacheFolder::kKeep));
    EXPECT_EQ(names().size(), NavMeshCacheFolder::kKeep);
    const NavMeshCacheFolder missing(root / "none");
    missing.touchAndPrune(missing.fileFor(1));  // no folder: nothing to do, no throw
    EXPECT_FALSE(fs::exists(root / "none"));
}

}  // namespace
