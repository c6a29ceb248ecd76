/*
 * Checks the config file in both directions against its seven lines: quality level, frame rate
 * option, effects volume, music volume, swipe mode, weapon swapping and language. Loading starts
 * from Before(), applies a file's text and compares the fields with an expected change; saving
 * starts from the defaults and compares the exact text. Volumes are whole percents in the file and
 * fractions in memory. The remaining tests put a recording or failing settings object in place of
 * the fixture's, or make the save itself fail.
 */
#include "tests/game/persistence/MenuScriptFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>

namespace VELKT::UI::Menu {
namespace {

// Values unlike the defaults, so any setting the file changes shows.
SettingsValues Before() {
    SettingsValues v;
    v.qualityLevel = 3;
    v.targetFramerateOption = 2;
    v.sfxVolume = 0.3f;
    v.musicVolume = 0.4f;
    v.touchSwipeMode = true;
    v.swapWeaponOnPickup = false;
    v.localeCode = "xx";
    return v;
}

// The volumes come from dividing percents, so they are compared with float tolerance, the other
// fields exactly.
void ExpectSame(const SettingsValues& actual, const SettingsValues& expected) {
    EXPECT_EQ(actual.qualityLevel, expected.qualityLevel);
    EXPECT_EQ(actual.targetFramerateOption, expected.targetFramerateOption);
    EXPECT_FLOAT_EQ(actual.sfxVolume, expected.sfxVolume);
    EXPECT_FLOAT_EQ(actual.musicVolume, expected.musicVolume);
    EXPECT_EQ(actual.touchSwipeMode, expected.touchSwipeMode);
    EXPECT_EQ(actual.swapWeaponOnPickup, expected.swapWeaponOnPickup);
    EXPECT_EQ(actual.localeCode, expected.localeCode);
}

// One text for the config file and its outcome. No file and an empty file are separate cases,
// which is why the text is optional.
struct LoadCase {
    const char* name;
    std::optional<std::string> file;  // empty: no file
    // What LoadSettingsFile must return: false when there are fewer than seven lines, true
    // otherwise, even if no line held a usable value.
    bool loaded;
    std::function<void(SettingsValues&)> change;  // from Before() to what the load leaves
};

class SettingsLoading : public MenuScriptTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoading, AppliesTheSevenLineRules) {
    settings = Before();
    if (GetParam().file) WriteAll(File("config"), *GetParam().file);
    EXPECT_EQ(MenuScript::LoadSettingsFile(), GetParam().loaded);
    // The expectation starts from the same values as the settings did, so a field that a case does
    // not mention must be left alone.
    SettingsValues expected = Before();
    GetParam().change(expected);
    ExpectSame(settings, expected);
}

// What a failed load leaves: weapon swapping is turned on and the rest stays. Before() has it off,
// so the change shows.
void SwapOn(SettingsValues& v) {
    v.swapWeaponOnPickup = true;
}

// What "2 0 25 75 0 1 fr" sets.
void AllSevenApplied(SettingsValues& v) {
    v.qualityLevel = 2;
    v.targetFramerateOption = 0;
    v.sfxVolume = 0.25f;
    v.musicVolume = 0.75f;
    v.touchSwipeMode = false;
    v.swapWeaponOnPickup = true;
    v.localeCode = "fr";
}

// What "0 2 60 40 1 1 it" sets, whatever the line ends.
void ItalianApplied(SettingsValues& v) {
    // The frame rate option 2 and swipe mode 1 of that text equal what Before() already holds, so
    // they are not set here.
    v.qualityLevel = 0;
    v.sfxVolume = 0.6f;
    v.musicVolume = 0.4f;
    v.swapWeaponOnPickup = true;
    v.localeCode = "it";
}

// LF, CR LF and a lone CR each end a line, and a byte order mark before the first line is skipped.
// A final line end starts no further line: six values with a line end after the sixth are six
// lines and fail, while seven bare line ends are seven blank lines and load without changing a
// setting.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoading,
    ::testing::Values(
        LoadCase{"NoFile", std::nullopt, false, SwapOn}, LoadCase{"EmptyFile", "", false, SwapOn},
        LoadCase{"SixLinesIsLikeNoFile", "1\n1\n50\n50\n0\n1\n", false, SwapOn},
        LoadCase{"AllSevenLines", "2\n0\n25\n75\n0\n1\nfr\n", true, AllSevenApplied},
        LoadCase{"LinesAfterTheSeventhAreIgnored", "2\n0\n25\n75\n0\n1\nfr\n9\n9\n", true,
                 AllSevenApplied},
        LoadCase{"GraphicsNeedBothLines", "4\nfast\n100\n0\n1\n1\nde\n", true,
                 [](SettingsValues& v) {
                     // "fast" is no number, so the valid 4 above it is dropped as well: the two
                     // graphics values are applied together or not at all.
                     v.sfxVolume = 1;
                     v.musicVolume = 0;
                     v.swapWeaponOnPickup = true;
                     v.localeCode = "de";
                 }},
        LoadCase{"VolumesAreClamped", "1\n1\n250\n-5\n1\n1\n-\n", true,
                 [](SettingsValues& v) {
                     // 250 percent becomes 1 and -5 percent becomes 0. The "-" in the language
                     // line leaves the locale as it was.
                     v.qualityLevel = 1;
                     v.targetFramerateOption = 1;
                     v.sfxVolume = 1;
                     v.musicVolume = 0;
                     v.swapWeaponOnPickup = true;
                 }},
        LoadCase{"OnlyOneMeansTrueAndBadLinesKeepTheirSetting", "x\n1\nloud\n 50 \n2\nyes\n\n",
                 true,
                 [](SettingsValues& v) {
                     // A flag line with some other text counts as false, here "2" and "yes", while
                     // a volume that does not parse keeps its value. The valid 1 in line two is
                     // lost because line one is bad.
                     v.musicVolume = 0.5f;
                     v.touchSwipeMode = false;
                 }},
        LoadCase{"SignsAndWhiteSpace", " +5 \n\t1\n+10\n-0\n 0 \n +1 \n\n", true,
                 [](SettingsValues& v) {
                     // White space and a sign are accepted around numbers and flags alike: " +1 "
                     // is true and "-0" is volume 0.
                     v.qualityLevel = 5;
                     v.targetFramerateOption = 1;
                     v.sfxVolume = 0.1f;
                     v.musicVolume = 0;
                     v.touchSwipeMode = false;
                     v.swapWeaponOnPickup = true;
                 }},
        LoadCase{"CrLfAndByteOrderMark",
                 "\xEF\xBB\xBF"
                 "0\r\n2\r\n60\r\n40\r\n1\r\n1\r\nit\r\n",
                 true, ItalianApplied},
        LoadCase{"CrOnlyAndNoFinalLineEnd", "0\r2\r60\r40\r1\r1\rit", true, ItalianApplied},
        LoadCase{"SevenBlankLines", "\n\n\n\n\n\n\n", true, [](SettingsValues&) {}},
        LoadCase{"AFinalLineEndStartsNoSeventhLine", "1\n1\n1\n1\n1\n1\n", false, SwapOn}),
    [](const auto& info) { return std::string(info.param.name); });

// Records what reaches the settings' owners.
class RecordingSettings : public SettingsValues {
  public:
    std::vector<std::string> languages;
    int graphicsCalls = 0;
    bool failOnMusic = false;

    // Notes the call and then passes it on, so the plain fields can be checked as well.
    void SetLanguage(const std::string& code) override {
        languages.push_back(code);
        SettingsValues::SetLanguage(code);
    }
    void ApplyGraphicsSettings(int32_t level, int32_t targetFramerate) override {
        ++graphicsCalls;
        SettingsValues::ApplyGraphicsSettings(level, targetFramerate);
    }
    void SetMusicVolume(float volume) override {
        // Throws before the base class stores the volume, like an owner that fails halfway through
        // a load.
        if (failOnMusic) throw std::runtime_error("mixer gone");
        SettingsValues::SetMusicVolume(volume);
    }
};

// The language line keeps its spaces, unlike the number lines, and the two graphics lines arrive
// in a single call.
TEST_F(MenuScriptTest, TheLanguageLineIsPassedWhole) {
    RecordingSettings recording;
    MenuScript::SetSettingsAccess(&recording);
    WriteAll(File("config"), "1\n1\n1\n1\n1\n1\n pt-BR \n");
    EXPECT_TRUE(MenuScript::LoadSettingsFile());
    EXPECT_EQ(recording.languages, std::vector<std::string>{" pt-BR "});
    EXPECT_EQ(recording.graphicsCalls, 1);
}

// Pins the order in which a load applies its values. Graphics and effects volume come before the
// music and stay applied; the language comes after it and is never set. Weapon swapping ends on
// although the file says 0, since that is what the failure path leaves.
TEST_F(MenuScriptTest, AFailingOwnerTakesTheFailurePathAndKeepsWhatWasApplied) {
    RecordingSettings recording;
    recording.swapWeaponOnPickup = false;
    recording.failOnMusic = true;
    MenuScript::SetSettingsAccess(&recording);
    WriteAll(File("config"), "4\n0\n20\n80\n1\n0\nfr\n");
    EXPECT_FALSE(MenuScript::LoadSettingsFile());
    EXPECT_EQ(recording.qualityLevel, 4);
    EXPECT_FLOAT_EQ(recording.sfxVolume, 0.2f);
    EXPECT_TRUE(recording.swapWeaponOnPickup);
    EXPECT_TRUE(recording.languages.empty());
}

TEST_F(MenuScriptTest, AFolderNamedConfigIsNoSettingsFile) {
    // On is the default, so it is turned off first to make the failure path's change visible.
    settings.swapWeaponOnPickup = false;
    std::filesystem::create_directory(File("config"));
    EXPECT_FALSE(MenuScript::LoadSettingsFile());
    EXPECT_TRUE(settings.swapWeaponOnPickup);
}

// A change to the default settings and the exact text that saving must then write.
struct SaveCase {
    const char* name;
    std::function<void(SettingsValues&)> set;
    const char* text;
};

class SettingsSaving : public MenuScriptTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SettingsSaving, WritesTheSevenLines) {
    GetParam().set(settings);
    MenuScript::SaveSettingsFile();
    EXPECT_EQ(ReadAll(File("config")), GetParam().text);
}

// The "-" in the last line stands for having no locale, and loading it changes no locale. A volume
// that is not a number is written as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsSaving,
    ::testing::Values(SaveCase{"Defaults", [](SettingsValues&) {}, "1\n1\n100\n100\n0\n1\n-\n"},
                      SaveCase{"HalvesRoundToEven",
                               [](SettingsValues& v) {
                                   v.qualityLevel = 2;
                                   v.targetFramerateOption = 0;
                                   // Both volumes are exact in binary, so their percents are true
                                   // halves: 12.5 goes down to 12 and 37.5 up to 38. Rounding
                                   // halves up would write 13 for the first.
                                   v.sfxVolume = 0.125f;    // 12.5
                                   v.musicVolume = 0.375f;  // 37.5
                                   v.touchSwipeMode = true;
                                   v.swapWeaponOnPickup = false;
                                   v.localeCode = "de";
                               },
                               "2\n0\n12\n38\n1\n0\nde\n"},
                      SaveCase{"VolumesAreClamped",
                               [](SettingsValues& v) {
                                   // Clamping happens on saving too, so the file gets 100 and 0
                                   // and not 170 and -20.
                                   v.sfxVolume = 1.7f;
                                   v.musicVolume = -0.2f;
                               },
                               "1\n1\n100\n0\n0\n1\n-\n"},
                      SaveCase{"NotANumberVolumeIsSilence",
                               [](SettingsValues& v) { v.sfxVolume = std::nanf(""); },
                               "1\n1\n0\n100\n0\n1\n-\n"},
                      SaveCase{"BlankLocaleIsNoLocale",
                               [](SettingsValues& v) { v.localeCode = ""; },
                               "1\n1\n100\n100\n0\n1\n-\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuScriptTest, SavedSettingsLoadBack) {
    settings = Before();
    // A whole percent, so nothing is lost to rounding in the file.
    settings.sfxVolume = 0.37f;
    MenuScript::SaveSettingsFile();
    SettingsValues saved = settings;
    // Back to the defaults, so that a load which changed nothing would be noticed.
    settings = SettingsValues();
    EXPECT_TRUE(MenuScript::LoadSettingsFile());
    ExpectSame(settings, saved);
}

TEST_F(MenuScriptTest, AFailedSettingsSaveLeavesTheOldFileAndLogsOneLine) {
    WriteAll(File("config"), "0\n2\n5\n5\n1\n1\nfr\n");
    BreakSaves();
    std::vector<std::string> lines;
    int sink = frost::log::addSink(
        [&](frost::LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(MenuScript::SaveSettingsFile());
    // The sink refers to the local lines, so it has to go before the ASSERT_EQ below can leave the
    // test.
    frost::log::removeSink(sink);
    EXPECT_EQ(ReadAll(File("config")), "0\n2\n5\n5\n1\n1\nfr\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Save failed: config: "), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace VELKT::UI::Menu
