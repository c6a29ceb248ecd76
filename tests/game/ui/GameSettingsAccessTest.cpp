/*
 * Loads a seven-line settings file through MenuScript into the static settings of the quality,
 * level and Santa classes, changes two of those directly, saves, and reads the file back, which
 * proves that GameSettingsAccess carries values both ways.
 */
#include "engine/platform/DataFolder.h"
#include "engine/render/QualitySettings.h"
#include "game/level/LevelManagementScript.h"
#include "game/santa/SantaControlScript.h"
#include "game/ui/menu/GameSettingsAccess.h"
#include "game/ui/menu/MenuScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace VELKT;
using UI::Menu::MenuScript;

TEST(GameSettingsAccess, TheSettingsFileReachesTheRealOwnersAndComesBackFromThem) {
    auto dir = std::filesystem::temp_directory_path() / "snowball-settings-access";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The override must be in place before the load, so that the test reads and writes its own
    // folder.
    frost::DataFolder::setOverride(dir);
    GameSettingsAccess access;
    MenuScript::SetSettingsAccess(&access);

    // Quality 2, frame-rate option Half, effects 40 %, music 70 %, swipe on, no swapping, no
    // language.
    std::ofstream(dir / "config") << "2\n2\n40\n70\n1\n0\n-\n";
    ASSERT_TRUE(MenuScript::LoadSettingsFile());
    EXPECT_EQ(frost::QualitySettings::level(), 2);
    EXPECT_EQ(LevelManagementScript::TargetFramerateOption(), TargetFramerateOptions::Half);
    EXPECT_FLOAT_EQ(LevelManagementScript::SFXVolume, 0.4f);
    EXPECT_FLOAT_EQ(LevelManagementScript::MusicVolume, 0.7f);
    EXPECT_TRUE(SantaControlScript::touchSwipeMode);
    EXPECT_FALSE(SantaControlScript::swapWeaponOnPickup);

    // Changed at the owners, behind the menu's back: the save has to fetch current values, not
    // repeat what was loaded.
    SantaControlScript::swapWeaponOnPickup = true;
    LevelManagementScript::MusicVolume = 0.25f;
    MenuScript::SaveSettingsFile();
    std::ifstream in(dir / "config");
    std::string lines[7];
    for (auto& l : lines) std::getline(in, l);
    EXPECT_EQ(lines[0], "2");
    // Volumes are stored as whole percentages, so 0.25 becomes "25".
    EXPECT_EQ(lines[3], "25");
    EXPECT_EQ(lines[5], "1");
    EXPECT_EQ(lines[6], "-");

    // access is a local, so the menu must let go of its address before the test returns.
    MenuScript::SetSettingsAccess(nullptr);
    SantaControlScript::touchSwipeMode = false;
    LevelManagementScript::SFXVolume = LevelManagementScript::MusicVolume = 1.0f;
    frost::DataFolder::setOverride({});
    std::filesystem::remove_all(dir);
}
