// The settings panel over level 0: the values in force when it opens, when
// the settings file is written (and when not), graphics applied by its
// button, the reset of progress behind a confirmation, the frame-rate labels.
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/shared/DeviceQueries.h"
#include "game/ui/menu/SettingsMenuScript.h"
#include "game/ui/menu/SettingsValues.h"
#include "tests/game/ui/MenuFixture.h"

#include <fstream>
#include <sstream>

namespace menu_test {
namespace {

using VELKT::UI::Menu::SettingsMenuScript;
using VELKT::UI::Menu::SettingsValues;

// Puts a plain settings object in the place of the game's real settings, so the cases can see what
// the panel reads and changes without any graphics or sound behind it. What reaches the disk is
// checked through the config file in the data folder.
class SettingsPanel : public MenuFixture {
  protected:
    void SetUp() override {
        values.qualityLevel = 3;
        values.targetFramerateOption = 2;
        values.sfxVolume = 0.25f;
        values.musicVolume = 0.5f;
        values.swapWeaponOnPickup = false;
        // Handed over as a pointer before the scene opens; the object belongs to the fixture and
        // must outlive the menu's use of it.
        MenuScript::SetSettingsAccess(&values);
        Open(true);
        Frames(5);
    }
    void TearDown() override {
        // Comes first, so the menu no longer points to the values when the fixture is destroyed.
        MenuScript::SetSettingsAccess(nullptr);
        // Device queries are global functions, and a case that replaces one would otherwise change
        // the cases after it.
        DeviceQueries::Reset();
        MenuFixture::TearDown();
    }
    // Lets 20 frames pass for the change of panels. The check is an EXPECT because gtest's ASSERT
    // macros return without a value and cannot stand in a function that returns a reference.
    SettingsMenuScript& OpenSettings() {
        Menu().Settings();
        Frames(20);
        EXPECT_TRUE(Shown(MenuPanel::Settings));
        return *PanelObject(MenuPanel::Settings)->getComponent<SettingsMenuScript>();
    }
    // Leaving the panel is also what saves changed settings, so the cases use this to trigger the
    // write.
    void Close() {
        Menu().BackToMain();
        Frames(20);
        EXPECT_TRUE(Shown(MenuPanel::Main));
    }
    std::filesystem::path Config() const { return dataDir / "config"; }
    // A missing file gives an empty string, so a comparison with the expected text then fails
    // plainly.
    std::string ConfigText() const {
        std::ifstream in(Config());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    SettingsValues values;
};

TEST_F(SettingsPanel, OpensWithTheValuesInForce) {
    SettingsMenuScript& panel = OpenSettings();
    EXPECT_EQ(panel.graphicsSlider->value(), 3.0f);
    EXPECT_EQ(panel.graphicsText->text, "High");
    EXPECT_EQ(panel.targetFramerateSlider->value(), 2.0f);
    EXPECT_FLOAT_EQ(panel.sfxSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(panel.musicSlider->value(), 0.5f);
    EXPECT_FALSE(panel.swapWeaponOnPickupToggle->isOn);
    // The button appears only while the slider differs from the level in force, and at opening
    // both are 3.
    EXPECT_FALSE(panel.applyGraphicsButton->object().activeSelf());
    EXPECT_FALSE(panel.touchControlModeToggle->object().activeSelf()) << "no touch screen here";
    EXPECT_TRUE(panel.resetProgressPanel->activeSelf()) << "no game is going";
    EXPECT_FALSE(panel.resetProgressConfirmPanel->activeSelf());
}

TEST_F(SettingsPanel, TheFileIsWrittenOnClosingAfterAChangeAndNeverWithoutOne) {
    OpenSettings();
    Close();
    EXPECT_FALSE(std::filesystem::exists(Config())) << "nothing changed";

    SettingsMenuScript& panel = OpenSettings();
    panel.sfxSlider->setValue(0.75f);
    panel.swapWeaponOnPickupToggle->setIsOn(true);
    Frames(5);
    // Volume and toggle reach the settings while the panel is still open; just the file waits for
    // closing.
    EXPECT_EQ(values.sfxVolume, 0.75f);
    EXPECT_TRUE(values.swapWeaponOnPickup);
    EXPECT_FALSE(std::filesystem::exists(Config())) << "not before the panel closes";
    Close();
    // One value a line, with volumes as whole percentages: 0.75 becomes 75 and 0.5 becomes 50. The
    // sixth line is the weapon toggle, now 1.
    EXPECT_EQ(ConfigText(), "3\n2\n75\n50\n0\n1\n-\n");

    // With the file gone, a further write would show as a new file.
    std::filesystem::remove(Config());
    OpenSettings();
    Close();
    EXPECT_FALSE(std::filesystem::exists(Config()))
        << "written once per change, not on every close";
}

TEST_F(SettingsPanel, GraphicsWaitForTheApplyButtonWhichWritesAtOnce) {
    SettingsMenuScript& panel = OpenSettings();
    panel.graphicsSlider->setValue(1);
    EXPECT_TRUE(panel.applyGraphicsButton->object().activeSelf());
    EXPECT_EQ(values.qualityLevel, 3) << "nothing applied yet";
    // Moving down from the slider leads to the apply button while it is visible, and past it to
    // the frame-rate slider when it is hidden, so the selection never lands on a hidden button.
    EXPECT_EQ(panel.graphicsSlider->selectOnDown.get(), panel.applyGraphicsButton.get());
    panel.graphicsSlider->setValue(3);
    EXPECT_FALSE(panel.applyGraphicsButton->object().activeSelf()) << "back at the level in force";
    EXPECT_EQ(panel.graphicsSlider->selectOnDown.get(), panel.targetFramerateSlider.get());
    // Called directly, since the hidden button cannot be pressed; the method itself must notice
    // that level 3 is already in force.
    panel.ApplyGraphicsSettings();
    EXPECT_FALSE(std::filesystem::exists(Config())) << "applying the level in force does nothing";

    panel.graphicsSlider->setValue(1);
    panel.applyGraphicsButton->press();
    EXPECT_EQ(values.qualityLevel, 1);
    EXPECT_EQ(values.targetFramerateOption, 2) << "the frame-rate option stays";
    // Written with the panel still open. Only the first line differs from the values of the setup.
    EXPECT_EQ(ConfigText(), "1\n2\n25\n50\n0\n0\n-\n");
    EXPECT_FALSE(panel.applyGraphicsButton->object().activeSelf());
}

TEST_F(SettingsPanel, ResetAsksFirstAndThenEmptiesRecordsAndUpgrades) {
    LevelManagementScript::saveData->SetLevelRecord(0, 500, 90);
    LevelManagementScript::upgradesData->Cookies = 40;
    // Puts the record on disk too, so that the later check of the file has something to find
    // erased.
    MenuScript::SaveRecordsFile(*LevelManagementScript::saveData);
    SettingsMenuScript& panel = OpenSettings();

    panel.resetProgressPanel->getComponentInChildren<Button>()->press();
    EXPECT_TRUE(panel.resetProgressConfirmPanel->activeSelf());
    EXPECT_FALSE(panel.resetProgressPanel->activeSelf());
    EXPECT_TRUE(LevelManagementScript::saveData->GetLevelRecord(0))
        << "not before the confirmation";
    panel.CancelResetProgress();
    EXPECT_TRUE(panel.resetProgressPanel->activeSelf());
    EXPECT_TRUE(LevelManagementScript::saveData->GetLevelRecord(0));

    // The argument tells the two steps apart: false opens the confirmation, true carries out the
    // reset.
    panel.ResetProgress(false);
    panel.ResetProgress(true);
    // Memory is checked first and the files after it, because a reset of just one would bring the
    // old progress back or lose it late.
    EXPECT_FALSE(LevelManagementScript::saveData->GetLevelRecord(0));
    EXPECT_EQ(LevelManagementScript::upgradesData->Cookies, 0);
    EXPECT_FALSE(MenuScript::LoadRecordsFile().GetLevelRecord(0))
        << "the files are written at once";
    EXPECT_EQ(MenuScript::LoadUpgradesFile().Cookies, 0);
    EXPECT_TRUE(panel.resetProgressPanel->activeSelf());
    EXPECT_FALSE(panel.resetProgressConfirmPanel->activeSelf());
    EXPECT_FALSE(std::filesystem::exists(Config())) << "settings are not part of the progress";
}

TEST_F(SettingsPanel, ResetIsImpossibleDuringAGame) {
    StartGameThroughMenu();
    LevelManagementScript::upgradesData->Cookies = 40;
    // Pausing opens the menu while the game goes on existing, which is the state that forbids a
    // reset.
    Menu().Pause();
    Frames(2);
    SettingsMenuScript& panel = OpenSettings();
    EXPECT_FALSE(panel.resetProgressPanel->activeSelf());
    panel.ResetProgress(false);
    EXPECT_FALSE(panel.resetProgressConfirmPanel->activeSelf());
    // Even the confirmed call is refused, so the rule does not rest on the hidden buttons alone.
    panel.ResetProgress(true);
    EXPECT_EQ(LevelManagementScript::upgradesData->Cookies, 40);
}

TEST_F(SettingsPanel, FrameRateLabelsUseTheDisplayRateWithHalvesToEven) {
    SettingsMenuScript& panel = OpenSettings();
    struct Case {
        int hz, option;
        std::string label;
    };
    // Half of 75 is 37.5 and becomes 38, half of 45 is 22.5 and becomes 22: a half goes to the
    // even neighbour, where ordinary rounding would give 23. Option 1 shows the full rate and
    // option 0 none.
    for (const Case& c : {Case{75, 2, "Half the display (38\u00a0Hz)"},
                          Case{45, 2, "Half the display (22\u00a0Hz)"},
                          Case{60, 1, "Match the display (60\u00a0Hz)"}, Case{60, 0, "Maximum"}}) {
        // Captures the rate by value, because the function stays installed after this pass of the
        // loop.
        DeviceQueries::refreshRate = [hz = c.hz] { return hz; };
        EXPECT_EQ(panel.LocalizeTargetFramerate(c.option), c.label)
            << c.hz << " Hz, option " << c.option;
    }
    // A new display rate rewrites the label without touching the slider.
    DeviceQueries::refreshRate = [] { return 50; };
    // The panel notices the new rate by itself within one frame. The option is still 2 from the
    // setup, so 50 Hz gives 25.
    Frames(1);
    EXPECT_EQ(panel.targetFramerateText->text, "Half the display (25\u00a0Hz)");
}

}  // namespace
}  // namespace menu_test
