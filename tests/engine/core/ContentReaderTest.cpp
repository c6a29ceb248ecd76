// The one content reader: where content is found, and every way a read fails
// with a reason instead of a crash or a silent empty file.
#include "engine/core/ContentReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace frost {
namespace {

// Gives a test its own scratch folder, and afterwards undoes the environment variables and root
// overrides, which belong to the whole process.
class ContentReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        // Leftovers under the same id are removed before the folder is used.
        dir = fs::temp_directory_path() / ("frost-content-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
    }
    void TearDown() override {
        ::chmod((dir / "locked.json").c_str(), 0644);
        fs::remove_all(dir);
        ::unsetenv("SNOWBALL_CONTENT_DIR");
        ::unsetenv("SNOWBALL_GENERATED_DIR");
        // An empty path drops the override, so the root is worked out again. The variables are
        // already unset by then, which keeps this test's folder from leaking into the next.
        ContentReader::setRoot({});
        ContentReader::setGeneratedRoot({});
    }
    // Binary mode writes the bytes unchanged. An existing file is replaced, which lets a test
    // write the same name twice.
    void write(const fs::path& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    fs::path dir;
};

TEST_F(ContentReaderTest, ReadsWholeFilesByteForByte) {
    // The length is given because the text holds a zero byte: 7 characters of JSON, the zero, one
    // 0xff byte and 5 more make 14. Without it the string would end after the first 7.
    std::string bytes("{\"a\":1}\0\xff tail", 14);
    write("file.json", bytes);
    write("empty.json", "");
    std::string out, reason;
    ASSERT_TRUE(ContentReader::read(dir / "file.json", out, reason)) << reason;
    EXPECT_EQ(out, bytes);
    // An empty file is a successful read, told apart from a failure by the return value and not by
    // the content.
    ASSERT_TRUE(ContentReader::read(dir / "empty.json", out, reason)) << reason;
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(ContentReader::exists(dir / "empty.json"));
}

TEST_F(ContentReaderTest, FailuresSayWhy) {
    write("locked.json", "{}");
    ::chmod((dir / "locked.json").c_str(), 0);
    // File permissions do not stop root, so the locked case gets no expected reason and the loop
    // skips it.
    bool root = ::geteuid() == 0;  // root reads anything
    struct Case {
        fs::path file;
        const char* reason;
    } cases[] = {
        {dir / "missing.json", "no such file"},
        {dir / "scenes", "is a folder"},
        {dir / "missing-folder" / "x.json", "no such file"},
        {dir / "locked.json", root ? nullptr : "permission denied"},
    };
    for (const Case& c : cases) {
        if (!c.reason) continue;
        // The old content must be gone after a failure, so a caller that overlooks the result does
        // not carry on with the previous file's bytes.
        std::string out = "stale", reason;
        EXPECT_FALSE(ContentReader::read(c.file, out, reason)) << c.file;
        EXPECT_EQ(reason, c.reason) << c.file;
        EXPECT_TRUE(out.empty()) << c.file;
        // This asks whether the content can be read, not whether the name is there: a folder and a
        // locked file both answer no.
        EXPECT_FALSE(ContentReader::exists(c.file)) << c.file;
        EXPECT_FALSE(ContentReader::read(c.file)) << c.file;
    }
}

TEST_F(ContentReaderTest, TheEnvironmentOverridesTheBuiltInLocation) {
    ::setenv("SNOWBALL_CONTENT_DIR", dir.c_str(), 1);
    // Needed after changing the variable, so that a root settled earlier does not hide the new
    // value.
    ContentReader::setRoot({});
    EXPECT_EQ(ContentReader::root(), dir);
    EXPECT_EQ(ContentReader::path("scenes/Level0.json"), dir / "scenes/Level0.json");
    // Empty counts as unset.
    ::setenv("SNOWBALL_CONTENT_DIR", "", 1);
    ContentReader::setRoot({});
    // An empty root would turn content paths into paths relative to the working directory.
    EXPECT_NE(ContentReader::root(), fs::path());
}

TEST_F(ContentReaderTest, ADeveloperBuildFindsTheSourceTreeFromAnyBuildFolder) {
    ::unsetenv("SNOWBALL_CONTENT_DIR");
    ContentReader::setRoot({});
    // A test binary is not installed, so the source tree's content is the one.
    EXPECT_FALSE(fs::is_directory(ContentReader::installedRoot() / "scenes"));
    EXPECT_EQ(ContentReader::root(), ContentReader::sourceRoot());
    EXPECT_TRUE(ContentReader::exists(ContentReader::path("scenes/Startup.json")));
    EXPECT_TRUE(ContentReader::exists(ContentReader::path("config/input-bindings.json")));
}

TEST_F(ContentReaderTest, BuildProductsComeFromTheirOwnBuildFolderOrTheEnvironment) {
    ::unsetenv("SNOWBALL_GENERATED_DIR");
    ContentReader::setGeneratedRoot({});
    // With no variable and no override, generated files are looked for in the build folder, apart
    // from the content root.
    EXPECT_EQ(ContentReader::generatedRoot(), ContentReader::buildRoot());
    EXPECT_TRUE(ContentReader::exists(ContentReader::generatedPath("sounds/index.txt")))
        << "the build generates its sounds before the tests run";
    ::setenv("SNOWBALL_GENERATED_DIR", dir.c_str(), 1);
    ContentReader::setGeneratedRoot({});
    EXPECT_EQ(ContentReader::generatedPath("sounds"), dir / "sounds");
    ::setenv("SNOWBALL_GENERATED_DIR", "", 1);
    ContentReader::setGeneratedRoot({});
    EXPECT_EQ(ContentReader::generatedRoot(), ContentReader::buildRoot());
}

TEST_F(ContentReaderTest, AnIndexListsPlainNamesOfItsFolderOnly) {
    // Lines may end in CRLF, and surrounding blanks, empty lines and # comments are skipped, even
    // when indented. Names holding a slash, a backslash or just two dots are dropped, so an entry
    // cannot lead out of the folder. The last line counts without a line break.
    write("index.txt",
          "# sounds\r\nHit_1.ogg\r\n\n  Music0Base.ogg  \n\t# indented comment\n"
          "../scenes/Level0.json\nsub/x.ogg\n..\nback\\slash.ogg\nLast.ogg");
    std::string reason;
    EXPECT_EQ(ContentReader::index(dir, reason),
              (std::vector<std::string>{"Hit_1.ogg", "Music0Base.ogg", "Last.ogg"}));
    write("index.txt", "");
    EXPECT_TRUE(ContentReader::index(dir, reason).empty());
    // This folder has no index at all. The list is empty as it is for an empty index, and the
    // reason tells the two apart.
    EXPECT_TRUE(ContentReader::index(dir / "scenes", reason).empty());
    EXPECT_EQ(reason, "no such file");
}

}  // namespace
}  // namespace frost
