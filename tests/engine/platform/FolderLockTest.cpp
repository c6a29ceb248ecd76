/*
 * Checks two file helpers. A FolderLock must have one holder at a time, whether the rival is in
 * the same process or in a forked child, and must pass on after a release. BoundedFile must read a
 * file within its limit and report a fitting status for large, missing and special ones.
 */
#include "engine/platform/BoundedFile.h"
#include "engine/platform/FolderLock.h"

#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace frost {
namespace {

TEST(FolderLockTest, OneHolderAtATimeAcrossProcesses) {
    test::TempFolder folder;
    FolderLock first;
    ASSERT_EQ(first.acquire(folder.path()), FolderLock::Result::Held);
    EXPECT_TRUE(first.covers(folder.path()));

    FolderLock second;
    // The same process is refused too, which a lock owned by the process, such as a classic fcntl
    // record lock, would not do.
    EXPECT_EQ(second.acquire(folder.path()), FolderLock::Result::InUse);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock inChild;
        // Leaves without running destructors or the rest of the test, so the child does not touch
        // its copies of the parent's objects. The exit code carries the result.
        _exit(inChild.acquire(folder.path()) == FolderLock::Result::InUse ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    first.release();
    EXPECT_EQ(second.acquire(folder.path()), FolderLock::Result::Held);
    EXPECT_EQ(FolderLock().acquire(folder / "missing"), FolderLock::Result::Failed);

    // A folder removed and made anew under the same name is not the locked one.
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directory(folder.path());
    EXPECT_FALSE(second.covers(folder.path()));
}

TEST(BoundedFileTest, ReadsWholeSmallFilesAndRefusesTheRest) {
    test::TempFolder folder;
    std::ofstream(folder / "small", std::ios::binary) << "0123456789";
    // One byte over the limit of 10 used below, while the small file fits it exactly.
    std::ofstream(folder / "big", std::ios::binary) << std::string(11, 'x');
    std::filesystem::create_directory(folder / "folder");
    // Points at itself, so resolving it fails differently from the dangling link, and the two get
    // different statuses.
    std::filesystem::create_symlink("loop", folder / "loop");
    std::filesystem::create_symlink("nowhere", folder / "dangling");
    // A plain open for reading would wait here for a writer, so the read must give up without
    // blocking.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);

    struct Case {
        const char* name;
        BoundedFile::Status status;
    } cases[] = {
        {"small", BoundedFile::Status::Read},       {"big", BoundedFile::Status::TooLarge},
        {"missing", BoundedFile::Status::Missing},  {"folder", BoundedFile::Status::Missing},
        {"dangling", BoundedFile::Status::Missing}, {"loop", BoundedFile::Status::Unreadable},
        {"pipe", BoundedFile::Status::Unreadable}};
    for (const Case& c : cases) {
        std::string bytes, reason;
        EXPECT_EQ(BoundedFile::read(folder / c.name, 10, bytes, reason), c.status) << c.name;
        EXPECT_EQ(bytes, c.status == BoundedFile::Status::Read ? "0123456789" : "") << c.name;
    }
}

}  // namespace
}  // namespace frost
