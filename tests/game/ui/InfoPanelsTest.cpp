// The help and about panels over level 0 with the shipped template: help for
// exactly the devices present and the touch scheme's toggle; the credits and
// links of about.json, and that only configured https addresses ever open.
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/menu/AboutMenuScript.h"
#include "game/ui/menu/HelpMenuUIScript.h"
#include "game/ui/menu/SettingsValues.h"
#include "tests/game/ui/MenuFixture.h"

#include <fstream>

namespace menu_test {
namespace {

using VELKT::UI::Menu::AboutConfig;
using VELKT::UI::Menu::AboutMenuScript;
using VELKT::UI::Menu::HelpMenuUIScript;
using VELKT::UI::Menu::SettingsValues;

// Opens the menu with plain SettingsValues behind it, so a test can choose the touch scheme
// beforehand and see what the help panel's toggle writes, without touching the game's own
// settings.
class HelpPanel : public MenuFixture {
  protected:
    void SetUp() override {
        // Handed over before the menu opens, so that settings read during opening already come
        // from values.
        MenuScript::SetSettingsAccess(&values);
        Open(true);
        Frames(5);
    }
    void TearDown() override {
        // This hook is static and would outlast the fixture, as would the menu's pointer to
        // values; both are cleared before the base class tears down.
        HelpMenuUIScript::keyboardAndMousePresent = nullptr;
        MenuScript::SetSettingsAccess(nullptr);
        MenuFixture::TearDown();
    }
    HelpMenuUIScript& OpenHelp() {
        Menu().Help(false);
        Frames(20);
        EXPECT_TRUE(Shown(MenuPanel::Help));
        return *PanelObject(MenuPanel::Help)->getComponent<HelpMenuUIScript>();
    }
    // A null object counts as not visible, and so does an active object under an inactive parent.
    static bool Visible(const Object* o) { return o && o->activeInHierarchy(); }
    static bool Visible(const Ref<Object>& o) { return Visible(o.get()); }

    SettingsValues values;
};

// The cases share one open menu, so each pass sets every device afresh and closes the panel at its
// end; otherwise a device from one case would leak into the next.
TEST_F(HelpPanel, ShowsTheHelpOfExactlyTheDevicesPresent) {
    struct Case {
        bool desktop, pad, touch, swipe;
    };
    // The last case, for example, has a pad, a touchscreen and the swipe scheme but no desktop:
    // gamepad, touch and swipe help must show, while mouse, keyboard and point help stay hidden.
    for (Case c : {Case{true, false, false, false}, Case{true, true, false, false},
                   Case{false, false, true, false}, Case{false, true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "desktop " << c.desktop << " pad " << c.pad
                                          << " touch " << c.touch << " swipe " << c.swipe);
        // The flag is captured by value, so the stored function doesn't depend on the loop
        // variable.
        HelpMenuUIScript::keyboardAndMousePresent = [d = c.desktop] { return d; };
        values.touchSwipeMode = c.swipe;
        // Connecting and disconnecting use the same id, 3, so the pad of the second case is gone
        // again in the third.
        InputSystem::main().inject(c.pad ? InputEvent::gamepadConnected(3)
                                         : InputEvent::gamepadDisconnected(3));
        InputSystem::main().inject(InputEvent::touchscreen(c.touch));
        HelpMenuUIScript& help = OpenHelp();
        EXPECT_EQ(Visible(help.mouseHelp), c.desktop);
        EXPECT_EQ(Visible(help.keyboardHelp), c.desktop);
        EXPECT_EQ(Visible(help.gamepadHelp), c.pad);
        EXPECT_EQ(Visible(help.touchHelp), c.touch);
        EXPECT_EQ(Visible(&help.touchControlModeToggle->object()), c.touch);
        // The scheme matters only with a touchscreen: then exactly one of the two scheme helps
        // shows, and the toggle agrees with the stored setting.
        if (c.touch) {
            EXPECT_EQ(Visible(help.touchPointHelp), !c.swipe);
            EXPECT_EQ(Visible(help.touchSwipeHelp), c.swipe);
            EXPECT_EQ(help.touchControlModeToggle->isOn, c.swipe);
        }
        Menu().HelpOk();
        Frames(20);
    }
}

// The panel stays open throughout, so it has to notice device changes while shown and not just
// when it opens. Two frames are allowed for the event to arrive and the panel to follow.
TEST_F(HelpPanel, APadPluggedInWhileOpenGetsItsHelp) {
    HelpMenuUIScript& help = OpenHelp();
    EXPECT_FALSE(Visible(help.gamepadHelp));
    InputSystem::main().inject(InputEvent::gamepadConnected(1));
    Frames(2);
    EXPECT_TRUE(Visible(help.gamepadHelp));
    InputSystem::main().inject(InputEvent::gamepadDisconnected(1));
    Frames(2);
    EXPECT_FALSE(Visible(help.gamepadHelp));
}

TEST_F(HelpPanel, TheToggleSwitchesTheSchemeAndWritesTheSettingsAtOnce) {
    InputSystem::main().inject(InputEvent::touchscreen(true));
    HelpMenuUIScript& help = OpenHelp();
    // Opening brings the toggle in line with the stored scheme, and that must not be taken for a
    // player's choice and saved.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "config")) << "opening writes nothing";
    ASSERT_TRUE(Visible(help.touchPointHelp));
    help.touchControlModeToggle->setIsOn(true);
    Frames(1);
    EXPECT_TRUE(values.touchSwipeMode);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "config")) << "written at once";
    EXPECT_TRUE(Visible(help.touchSwipeHelp));
    EXPECT_FALSE(Visible(help.touchPointHelp));

    // Closed, the panel ignores the toggle (activation sets it too).
    Menu().HelpOk();
    Frames(20);
    // Calls the handler directly with false; the setting must keep the true chosen while the panel
    // was open.
    help.ChangeTouchControlMode(false);
    EXPECT_TRUE(values.touchSwipeMode);
}

// Replaces the platform's way of opening addresses with a recorder and collects the log, so tests
// can tell which addresses were opened and which were refused without a browser starting.
class AboutPanel : public MenuFixture {
  protected:
    void SetUp() override {
        AboutMenuScript::platformOpener = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        // The sink captures this, so TearDown has to remove it before the fixture goes. Each line
        // is copied into a string, because a string_view doesn't own its text.
        logSink =
            log::addSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        log::removeSink(logSink);
        AboutMenuScript::platformOpener = nullptr;
        AboutMenuScript::configSource = nullptr;
        MenuFixture::TearDown();
    }
    // The menu opens here rather than in SetUp, which gives a test the chance to set configSource
    // before the panel loads its configuration.
    AboutMenuScript& OpenAbout() {
        Open(true);
        Frames(5);
        Menu().About();
        Frames(20);
        EXPECT_TRUE(Shown(MenuPanel::About));
        return *PanelObject(MenuPanel::About)->getComponent<AboutMenuScript>();
    }
    // Both words must stand in the same line, so the refusal of one address can't pass for that of
    // another.
    bool LoggedRefusal(const std::string& url) const {
        for (const auto& line : logged)
            if (line.find("refused") != std::string::npos && line.find(url) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> opened, logged;
    int logSink = 0;
};

// The shipped file is parsed a second time, independently of the panel, and serves as the expected
// result for the buttons and the addresses they open.
TEST_F(AboutPanel, ShowsTheShippedCreditsAndOpensTheirLinks) {
    AboutMenuScript& about = OpenAbout();
    AboutConfig shipped = AboutConfig::FromFile(std::filesystem::path(SNOWBALL_SOURCE_DIR) /
                                                "content/config/about.json");
    ASSERT_FALSE(shipped.credits.empty());
    // The licences and authors named in the docs.
    const std::string& text = about.creditsText->text;
    for (const char* credit : {"Comfortaa", "Johan Aakerlund", "Lobster", "Pablo Impallari",
                               "Material Design Icons", "Austin Andrews", "TimGM6mb",
                               "Tim Brechbill", "SIL Open Font License", "GNU GPL version 2"})
        EXPECT_NE(text.find(credit), std::string::npos) << credit;
    EXPECT_TRUE(about.storesPanel->activeInHierarchy());

    ASSERT_EQ(about.LinkButtons().size(), shipped.AllowedUrls().size());
    // Invokes the click handlers directly, in button order. The comparison after the loop
    // therefore also requires the buttons to follow the order of AllowedUrls.
    for (frost::Button* button : about.LinkButtons()) {
        EXPECT_TRUE(button->object().activeInHierarchy());
        button->clicked(*button);
    }
    EXPECT_EQ(opened, shipped.AllowedUrls());
    Menu().BackToMain();
    Frames(20);
    EXPECT_FALSE(about.storesPanel->activeSelf()) << "hidden when the panel closes";
}

TEST_F(AboutPanel, OnlyConfiguredHttpsAddressesOpen) {
    AboutMenuScript::configSource = [] {
        return *AboutConfig::FromJson(R"json({
            "stores": {"steam": "https://store.example/game", "discord": "http://chat.example/x",
                       "reddit": "file:///etc/passwd", "youtube": "https://"},
            "credits": ["Made by us."],
            "links": [{"label": "Licence", "url": "https://licence.example/ofl"},
                      {"label": "Script", "url": "javascript:alert(1)"},
                      {"label": "Spaced", "url": "https://a.example/x y"}]})json");
    };
    AboutMenuScript& about = OpenAbout();
    EXPECT_EQ(
        about.Config().AllowedUrls(),
        (std::vector<std::string>{"https://store.example/game", "https://licence.example/ofl"}));
    // The count covers both survivors, the store address and the licence link.
    EXPECT_EQ(about.LinkButtons().size(), 2u) << "no button for a dropped address";

    // The first two calls open something. The address ending in "elsewhere" begins with a
    // configured one and must still not open, so a matching prefix is not enough.
    about.OpenSteam();
    about.OpenURL("https://licence.example/ofl");
    about.OpenDiscord();  // dropped at load: nothing configured
    about.OpenURL("http://chat.example/x");
    about.OpenURL("https://store.example/game/../../elsewhere");
    about.OpenURL("https://evil.example/");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/game",
                                                "https://licence.example/ofl"}));
    EXPECT_TRUE(LoggedRefusal("http://chat.example/x"));
    EXPECT_TRUE(LoggedRefusal("https://evil.example/"));
}

// Valid JSON of the wrong kind and malformed JSON both give an empty optional, whereas a file that
// can't be read gives an empty configuration, so the panel can use FromFile's result without a
// check.
TEST(AboutConfigTest, ATextThatIsNotAnObjectGivesNothing) {
    // The failures below are intended, so their messages are kept off stderr.
    log::setEchoToStderr(false);
    EXPECT_FALSE(AboutConfig::FromJson("[1, 2]"));
    EXPECT_FALSE(AboutConfig::FromJson("{ not json"));
    AboutConfig missing = AboutConfig::FromFile("no-such-about.json");
    EXPECT_TRUE(missing.AllowedUrls().empty());
    EXPECT_TRUE(missing.credits.empty());
}

}  // namespace
}  // namespace menu_test
