// Clips come from a folder's index through the content reader: lengths at once,
// samples on first use, and broken or missing files refused one by one.
#include "engine/audio/AudioClips.h"
#include "engine/core/ContentReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace frost {
namespace {

TEST(AudioClips, LoadsTheIndexedOggFilesAndRefusesTheRest) {
    std::string reason;
    fs::path sounds = ContentReader::generatedPath("sounds");
    std::vector<std::string> generated = ContentReader::index(sounds, reason);
    ASSERT_FALSE(generated.empty()) << sounds << ": " << reason;

    fs::path dir = fs::temp_directory_path() / ("frost-clips-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(sounds / generated.front(), dir / "Real.ogg");
    std::ofstream(dir / "Junk.ogg") << "not a vorbis stream";
    std::ofstream(dir / "Notes.txt") << "Real.ogg";
    fs::create_directories(dir / "Folder.ogg");
    std::ofstream(dir / "Unlisted.ogg") << "never read";
    std::ofstream(dir / "index.txt") << "Real.ogg\nJunk.ogg\nNotes.txt\nMissing.ogg\nFolder.ogg\n";

    AudioClips::clear();
    EXPECT_EQ(AudioClips::loadFolder(dir), 1);
    EXPECT_EQ(AudioClips::names(), std::vector<std::string>{"Real"});
    EXPECT_GT(AudioClips::length("Real"), 0.0f);
    auto samples = AudioClips::samples("Real");
    ASSERT_TRUE(samples);
    EXPECT_NEAR(samples->seconds(), AudioClips::length("Real"), 0.01f);

    // A file gone between listing and first use leaves the clip silent, its length kept.
    fs::copy_file(dir / "Real.ogg", dir / "Late.ogg");
    std::ofstream(dir / "index.txt") << "Late.ogg\n";
    AudioClips::clear();
    ASSERT_EQ(AudioClips::loadFolder(dir), 1);
    float length = AudioClips::length("Late");
    fs::remove(dir / "Late.ogg");
    EXPECT_FALSE(AudioClips::samples("Late"));
    EXPECT_EQ(AudioClips::length("Late"), length);

    EXPECT_EQ(AudioClips::loadFolder(dir / "none"), 0);
    AudioClips::clear();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace frost
