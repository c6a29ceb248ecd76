#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/shared/LanguageStartup.h"
#include "game/ui/UIRegistration.h"
#include "game/ui/menu/LanguageMenuScript.h"
#include "game/ui/menu/SettingsFile.h"
#include "game/ui/menu/SettingsValues.h"
#include "tests/engine/localization/StringsFolder.h"
#include "tests/game/ui/LocalizationStart.h"

namespace VELKT::UI::Menu {
namespace {

using Json = nlohmann::json;
using frost::testing::StringsFolder;

constexpr const char* kParseFailed = "Failed to parse Locale from LanguageCode: ";
constexpr const char* kSelectFailed = "Failed to set Localization Language: ";

// The device speaks German, so the start-up choice is German throughout (the
// default locale is process-wide and kept from the first Initialize). Polish is
// offered but its table file is broken.
class LanguageMenuScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frost::log::setEchoToStderr(false);
        folder.catalogue(
            Json::array(
                {StringsFolder::locale("en", "English"), StringsFolder::locale("de", "Deutsch"),
                 StringsFolder::locale("fr", "Français"), StringsFolder::locale("pl", "Polski")}),
            Json::array({"PreloadedUI"}));
        for (const char* code : {"en", "de", "fr"})
            folder.table("PreloadedUI", code, {{"SCORE", "{0}"}});
        folder.write("PreloadedUI.pl.json", "not json");

        frost::LocalizationSystem::main().reset();
        LanguageMenuScript().SetOrResetLanguage("");  // no choice left over from another test
    }

    void Start() {
        testing::StartLocalization(folder.path(), {"de-DE"});
        LanguageMenuScript::Initialize();  // what the start-up scene does on completion
    }

    static std::string Selected() {
        return frost::LocalizationSystem::main().selectedLocale().code();
    }

    StringsFolder folder;
};

// One step of a table: after the code, this locale is selected, LocaleCode
// holds this, and the parse failure was logged or not.
struct LanguageCase {
    const char* code;
    const char* selected;
    std::optional<std::string> localeCode;
    bool parseLogged;
};

void ExpectState(const LanguageCase& c, const frost::log::Capture& capture) {
    EXPECT_EQ(frost::LocalizationSystem::main().selectedLocale().code(), c.selected) << c.code;
    EXPECT_EQ(LanguageMenuScript::LocaleCode(), c.localeCode) << c.code;
    EXPECT_EQ(capture.count(kParseFailed), c.parseLogged ? 1u : 0u) << c.code;
    EXPECT_EQ(capture.count(kSelectFailed), 0u) << c.code;
}

TEST_F(LanguageMenuScriptTest, StoredLanguageWaitsForStartUp) {
    LanguageMenuScript::SetLanguage("fr");
    EXPECT_EQ(LanguageMenuScript::LocaleCode(), "fr");
    EXPECT_FALSE(frost::LocalizationSystem::main().selectedLocale().isValid());
    Start();
    EXPECT_EQ(Selected(), "fr");
    LanguageMenuScript::Initialize();  // a second call changes nothing
    EXPECT_EQ(Selected(), "fr");
}

// The level and the start-up scene reach the language state only through the
// hook the UI fills when it registers.
TEST_F(LanguageMenuScriptTest, TheRegisteredHookAppliesTheStoredLanguage) {
    LanguageStartup::initialize = nullptr;
    LanguageMenuScript::SetLanguage("fr");
    testing::StartLocalization(folder.path(), {"de-DE"});
    LanguageStartup::Initialize();
    EXPECT_EQ(Selected(), "de") << "without the hook the device's choice stays";
    RegisterUI();
    LanguageStartup::Initialize();
    EXPECT_EQ(Selected(), "fr");
    LanguageStartup::initialize = nullptr;
}

TEST_F(LanguageMenuScriptTest, SetLanguageFromTheSettingsFile) {
    Start();
    ASSERT_EQ(Selected(), "de");
    const std::vector<LanguageCase> cases = {
        {"fr", "fr", "fr", false},
        {"xx-?\?-!!", "fr", "fr", true},  // unparsable: nothing changes
        {"", "fr", "fr", false},
        {"  \t", "fr", "fr", false},
        {"-", "fr", "fr", false},         // "none chosen" is no new choice
        {"EN_us", "fr", "en-US", false},  // valid but not offered: stored, selection kept
        {"en", "en", "en", false},
    };
    for (const auto& c : cases) {
        frost::log::Capture capture;
        LanguageMenuScript::SetLanguage(c.code);
        ExpectState(c, capture);
    }
    frost::log::Capture capture;
    LanguageMenuScript::SetLanguage("xx-?\?-!!");
    EXPECT_TRUE(capture.contains(std::string(kParseFailed) +
                                 "xx-?\?-!!, 'xx-?\?-!!' is not a locale code"));

    // A binary settings file: its last line reaches the log short and printable.
    std::string binary;
    for (int i = 0; i < 5000; ++i) binary += static_cast<char>((i * 37) % 256);
    capture.clear();
    LanguageMenuScript::SetLanguage(binary);
    ASSERT_EQ(capture.count(kParseFailed), 1u);
    for (const std::string& line : capture.lines()) {
        EXPECT_LT(line.size(), 600u);
        for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(c);
    }
}

TEST_F(LanguageMenuScriptTest, LanguageButtons) {
    Start();
    const std::vector<LanguageCase> cases = {
        {"fr", "fr", "fr", false}, {"xx-?\?-!!", "fr", "fr", true},
        {"-", "fr", "fr", false},  {"", "de", std::nullopt, false},  // back to the start-up choice
        {"fr", "fr", "fr", false}, {" ", "de", std::nullopt, false},
    };
    for (const auto& c : cases) {
        frost::log::Capture capture;
        LanguageMenuScript panel;
        panel.SetOrResetLanguage(c.code);
        EXPECT_TRUE(panel.ShouldSaveOnClose()) << c.code;
        ExpectState(c, capture);
    }
}

TEST_F(LanguageMenuScriptTest, BrokenLanguageIsLoggedAndKeepsTheSelection) {
    Start();
    frost::log::Capture capture;
    LanguageMenuScript panel;
    panel.SetOrResetLanguage("pl");
    EXPECT_EQ(Selected(), "de");
    EXPECT_EQ(capture.count(kSelectFailed), 1u);
    EXPECT_TRUE(
        capture.contains(std::string(kSelectFailed) + "pl, PreloadedUI.pl.json: not valid JSON"));
    EXPECT_EQ(LanguageMenuScript::LocaleCode(), "pl") << "the choice stays for a later start";
}

// The settings file as the game will wire it: line 7 is LocaleCode, or "-".
class LanguageSettings : public SettingsValues {
  public:
    std::optional<std::string> GetLocaleCode() const override {
        return LanguageMenuScript::LocaleCode();
    }
    void SetLanguage(const std::string& languageCode) override {
        LanguageMenuScript::SetLanguage(languageCode);
    }
};

std::string LastLine(const std::string& text) {
    const std::string withoutEnd = text.substr(0, text.size() - 1);
    return withoutEnd.substr(withoutEnd.rfind('\n') + 1);
}

TEST_F(LanguageMenuScriptTest, NoChoiceIsSavedAsDashAndReadBackAsNoChoice) {
    Start();
    LanguageSettings settings;
    const std::string saved = SettingsFile::Build(settings);
    EXPECT_EQ(LastLine(saved), "-");

    frost::log::Capture capture;
    ASSERT_TRUE(SettingsFile::Apply(saved, settings));
    EXPECT_EQ(LanguageMenuScript::LocaleCode(), std::nullopt);
    EXPECT_EQ(Selected(), "de");
    EXPECT_TRUE(capture.lines().empty());

    LanguageMenuScript().SetOrResetLanguage("fr");
    const std::string chosen = SettingsFile::Build(settings);
    EXPECT_EQ(LastLine(chosen), "fr");
    LanguageMenuScript().SetOrResetLanguage("");
    ASSERT_TRUE(SettingsFile::Apply(chosen, settings));
    EXPECT_EQ(Selected(), "fr");
}

}  // namespace
}  // namespace VELKT::UI::Menu
