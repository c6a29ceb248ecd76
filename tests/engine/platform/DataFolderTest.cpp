/*
 * Checks where DataFolder puts its files: under XDG_DATA_HOME, under .local/share in HOME when
 * that is empty, or in an override. These settings belong to the whole process, so the fixture
 * sets an application name before each test and resets it and the override afterwards. Its
 * EnvironmentVariable members put the variables back.
 */
#include "engine/platform/DataFolder.h"

#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace frost {
namespace {

// Restores an environment variable when the test ends.
class EnvironmentVariable {
  public:
    explicit EnvironmentVariable(const char* name) : name_(name) {
        // Copied, because a later setenv may invalidate the pointer. A variable set to nothing is
        // saved as an empty string and one that was unset leaves saved_ empty, so each is restored
        // as it was.
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~EnvironmentVariable() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    void set(const std::string& value) { setenv(name_, value.c_str(), 1); }

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { DataFolder::setApplication("", "snowball-test"); }
    void TearDown() override {
        DataFolder::setOverride({});
        DataFolder::setApplication("", "frost");
    }

    // Declared first and so destroyed last: the variables have their old values back before the
    // folder they pointed into goes.
    test::TempFolder temp;
    EnvironmentVariable xdg{"XDG_DATA_HOME"};
    EnvironmentVariable home{"HOME"};
};

TEST_F(DataFolderTest, PerUserFolderIsUnderXdgDataHome) {
    xdg.set(temp.path().string());
    EXPECT_EQ(DataFolder::perUserFolder(), temp / "snowball-test");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "snowball-test"));
}

TEST_F(DataFolderTest, EmptyXdgDataHomeCountsAsUnset) {
    xdg.set("");
    home.set(temp.path().string());
    EXPECT_EQ(DataFolder::perUserFolder(), temp.path() / ".local" / "share" / "snowball-test");
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / ".local" / "share" / "snowball-test"));
    const char* after = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(after, nullptr);  // hidden from SDL for the call only
    EXPECT_STREQ(after, "");
}

TEST_F(DataFolderTest, OverrideWinsAndIsCreated) {
    xdg.set((temp / "xdg").string());
    std::filesystem::path chosen = temp / "given" / "data";
    DataFolder::setOverride(chosen);
    EXPECT_EQ(DataFolder::path(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    EXPECT_EQ(DataFolder::file("records"), chosen / "records");

    // An empty path clears the override, and the per-user folder applies again.
    DataFolder::setOverride({});
    EXPECT_EQ(DataFolder::path(), temp / "xdg" / "snowball-test");
}

}  // namespace
}  // namespace frost
