/*
 * Checks that AtomicFile replaces a file completely or leaves it as it was. A save goes to a
 * staging file beside the target, is flushed and is then renamed over the target. These steps go
 * through an AtomicFile::Io set of functions, which the tests swap for slow or failing ones. The
 * fixture supplies a temporary folder and a target path in it, and ReadAll and WriteAll handle raw
 * bytes, so contents can be compared exactly.
 */
#include "engine/platform/AtomicFile.h"

#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace frost {
namespace {

// A file that cannot be opened reads as an empty string, so comparing with non-empty content also
// proves that the file exists.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file when
    // this returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The length is given because a plain C string would end at the zero byte: 11 characters, the zero
// and 16 more make 28.
const std::string kOld("old content\0with a zero byte", 28);
const std::string kNew(5000, 'n');  // several writes' worth when the writer is slow

class AtomicFileTest : public ::testing::Test {
  protected:
    test::TempFolder folder;
    // Initialised from folder, so it must stay declared after it.
    std::filesystem::path target = folder / "records";
};

TEST_F(AtomicFileTest, CreatesAndReplacesWithoutLeavingTheTemporaryFile) {
    ASSERT_TRUE(AtomicFile().replace(target, kOld));
    EXPECT_EQ(ReadAll(target), kOld);
    ASSERT_TRUE(AtomicFile().replace(target, kNew));
    EXPECT_EQ(ReadAll(target), kNew);
    EXPECT_TRUE(AtomicFile::temporariesOf(target).empty());
}

TEST_F(AtomicFileTest, StagingFilesAreUniqueAndStaleOnesAreCleanedUp) {
    // A staging file of another save in progress is neither used nor disturbed.
    const std::filesystem::path other = folder / "records.tmp-abcdef";
    WriteAll(other, "another process's half-written save");
    // What older versions left behind: their fixed name, as a folder and as a link.
    std::filesystem::create_directory(folder / "records.tmp");
    // Succeeds although a folder occupies the fixed name, because the staging file gets a name of
    // its own.
    ASSERT_TRUE(AtomicFile().replace(target, kNew));
    EXPECT_EQ(ReadAll(target), kNew);
    EXPECT_EQ(ReadAll(other), "another process's half-written save");

    std::filesystem::remove(folder / "records.tmp");
    // The link leads nowhere, so a check that follows links would not see it. It must still be
    // listed and removed.
    std::filesystem::create_symlink("/nonexistent/elsewhere", folder / "records.tmp");
    WriteAll(folder / "upgrades.tmp-abcdef", "not ours");
    ASSERT_TRUE(AtomicFile().replace(target, kOld));
    // The two are the link and records.tmp-abcdef. The upgrades file belongs to another target and
    // does not count.
    EXPECT_EQ(AtomicFile::temporariesOf(target).size(), 2u);
    AtomicFile::removeStaleTemporaries(target);
    EXPECT_TRUE(AtomicFile::temporariesOf(target).empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "upgrades.tmp-abcdef"));
    EXPECT_EQ(ReadAll(target), kOld);

    std::filesystem::create_directory(folder / "records.tmp");  // a folder is never removed
    AtomicFile::removeStaleTemporaries(target);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "records.tmp"));
}

TEST_F(AtomicFileTest, RetriesInterruptedAndShortWrites) {
    AtomicFile::Io io = AtomicFile::Io::system();
    int calls = 0;
    io.write = [&](int fd, const void* data, size_t size) -> ssize_t {
        // Odd calls are interrupted and even ones take at most 7 bytes. The 5000 bytes therefore
        // need at least 715 successful writes, each after an interruption, and the writer must go
        // on from where the last one stopped.
        if (++calls % 2 == 1) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, std::min<size_t>(size, 7));
    };
    ASSERT_TRUE(AtomicFile(io).replace(target, kNew));
    EXPECT_EQ(ReadAll(target), kNew);
}

struct FailingStep {
    const char* name;
    const char* step;  // expected at the start of the error
    // Changes one function of a working Io, so the steps before the broken one really happen.
    std::function<void(AtomicFile::Io&)> breakIt;
};

class AtomicFileFailureTest : public AtomicFileTest,
                              public ::testing::WithParamInterface<FailingStep> {};

TEST_P(AtomicFileFailureTest, LeavesTheOldFileByteForByte) {
    // There must be an old file, or the test could not tell whether a failed save had touched it.
    WriteAll(target, kOld);
    AtomicFile::Io io = AtomicFile::Io::system();
    GetParam().breakIt(io);
    std::string error;
    EXPECT_FALSE(AtomicFile(io).replace(target, kNew, &error));
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind(GetParam().step, 0), 0u) << error;
    EXPECT_EQ(ReadAll(target), kOld);
    EXPECT_TRUE(AtomicFile::temporariesOf(target).empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, AtomicFileFailureTest,
    ::testing::Values(FailingStep{"DiskFullAtOnce", "write",
                                  [](AtomicFile::Io& io) {
                                      io.write = [](int, const void*, size_t) -> ssize_t {
                                          errno = ENOSPC;
                                          return -1;
                                      };
                                  }},
                      FailingStep{"DiskFullHalfWay", "write",
                                  [](AtomicFile::Io& io) {
                                      // The count lives in the lambda and must last from one call
                                      // to the next, hence mutable. The first call writes up to
                                      // 1000 bytes for real and later ones fail once 1000 are
                                      // reached, so a partial staging file is left to clean up.
                                      io.write = [written = size_t{0}](
                                                     int fd, const void* data,
                                                     size_t size) mutable -> ssize_t {
                                          if (written >= 1000) {
                                              errno = ENOSPC;
                                              return -1;
                                          }
                                          ssize_t n =
                                              ::write(fd, data, std::min<size_t>(size, 1000));
                                          written += static_cast<size_t>(n);
                                          return n;
                                      };
                                  }},
                      FailingStep{"WriterMakesNoProgress", "write",
                                  [](AtomicFile::Io& io) {
                                      // Zero bytes without an error must count as a failure. A
                                      // writer that simply tried again would loop for ever.
                                      io.write = [](int, const void*, size_t) -> ssize_t {
                                          return 0;
                                      };
                                  }},
                      FailingStep{"FlushFails", "flush",
                                  [](AtomicFile::Io& io) {
                                      // All bytes are written by now, but without a successful
                                      // flush the rename must not happen.
                                      io.fsync = [](int) {
                                          errno = EIO;
                                          return -1;
                                      };
                                  }},
                      FailingStep{"RenameFails", "rename",
                                  [](AtomicFile::Io& io) {
                                      // The staging file is complete and flushed here, so this
                                      // case shows that it is removed even when only the last step
                                      // fails.
                                      io.rename = [](const char*, const char*) {
                                          errno = EXDEV;
                                          return -1;
                                      };
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFileTest, MissingFolderFails) {
    // The staging file has nowhere to go, since replace() does not create the folder.
    EXPECT_FALSE(AtomicFile().replace(folder / "no-such-folder" / "records", kNew));
}

TEST_F(AtomicFileTest, DoesNotWriteThroughALinkAtAStagingName) {
    // A planted link must not let a save truncate some other file.
    std::filesystem::path victim = folder / "victim";
    WriteAll(victim, kOld);
    std::filesystem::create_symlink(victim, folder / "records.tmp");
    ASSERT_TRUE(AtomicFile().replace(target, kNew));
    EXPECT_EQ(ReadAll(victim), kOld);
    EXPECT_EQ(ReadAll(target), kNew);
}

}  // namespace
}  // namespace frost
