/*
 * Connects names to C++: component names to classes, and callback names to actions. The "Menu."
 * callbacks go to the MenuScript instance that exists when the control fires; the others climb
 * from the control to the nearest panel of the wanted type. Either lookup can come back empty, and
 * the press then does nothing. The callbacks hold no pointer to a menu or panel, so one
 * registration keeps working when a scene and its menu are replaced.
 */
#include "game/ui/menu/MenuComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/UiCallbacks.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/menu/AboutMenuScript.h"
#include "game/ui/menu/AchievementsViewScript.h"
#include "game/ui/menu/GameOverMenu.h"
#include "game/ui/menu/HelpMenuUIScript.h"
#include "game/ui/menu/LanguageMenuScript.h"
#include "game/ui/menu/LeaderboardCategoryScript.h"
#include "game/ui/menu/LeaderboardsPanelScript.h"
#include "game/ui/menu/MainMenuScript.h"
#include "game/ui/menu/MenuScript.h"
#include "game/ui/menu/NewGameMenuScript.h"
#include "game/ui/menu/ServicesMenuScript.h"
#include "game/ui/menu/SettingsMenuScript.h"
#include "game/ui/menu/StatsLevelUIScript.h"
#include "game/ui/menu/StatsMenuScript.h"
#include "game/ui/menu/UpgradePanelScript.h"
#include "game/ui/menu/UpgradesMenuScript.h"

#include <functional>
#include <string>

namespace VELKT::UI::Menu {
namespace {

// The instance is fetched at each call rather than captured, because a menu sets the pointer in
// awake and clears it when destroyed.
void Bind(const std::string& name, std::function<void(MenuScript&)> action) {
    frost::UiCallbacks::add(name, [action](const frost::UiCallArgs&) {
        if (MenuScript* menu = MenuScript::Instance()) action(*menu);
    });
}

// A handler on the panel behaviour above the control that fired (or on the
// call's target when it names one).
template <class T>
T* PanelOf(const frost::UiCallArgs& a) {
    // The search includes the starting object and the nearest match wins. For a button inside a
    // row inside a settings panel, the button and the row are asked first, then the panel answers.
    // An explicit target replaces the control as the starting point.
    for (frost::Object* o = a.target ? a.target : &a.sender.object(); o; o = o->parent())
        if (T* panel = o->getComponent<T>()) return panel;
    return nullptr;
}

// Callers name T explicitly: it cannot be deduced from a lambda, since deduction does not look
// through the conversion to std::function.
template <class T>
void BindPanel(const std::string& name, std::function<void(T&, const frost::UiCallArgs&)> action) {
    frost::UiCallbacks::add(name, [action](const frost::UiCallArgs& a) {
        if (T* panel = PanelOf<T>(a)) action(*panel, a);
    });
}

// Adapts handlers that need nothing from the call. A member function without parameters cannot be
// invoked with the extra argument, so it does not fit the overload above and lands here; the
// lambda passed on fits only the one above, so the two do not call each other in a loop.
template <class T>
void BindPanel(const std::string& name, void (T::*action)()) {
    BindPanel<T>(name, [action](T& panel, const frost::UiCallArgs&) { (panel.*action)(); });
}

}  // namespace

void RegisterMenuComponents() {
    // The registered string is independent of the C++ identifier, so after renaming a class the
    // string here has to stay as it is for whatever refers to it.
    frost::registerComponent<MenuScript>("MenuScript");
    frost::registerComponent<MainMenuScript>("MainMenuScript");
    frost::registerComponent<NewGameMenuScript>("NewGameMenuScript");
    frost::registerComponent<GameOverMenu>("GameOverMenu");
    frost::registerComponent<SettingsMenuScript>("SettingsMenuScript");
    frost::registerComponent<LanguageMenuScript>("LanguageMenuScript");
    frost::registerComponent<LocalizedText>("LocalizedText");
    frost::registerComponent<UpgradesMenuScript>("UpgradesMenuScript");
    frost::registerComponent<UpgradePanelScript>("UpgradePanelScript");
    frost::registerComponent<StatsMenuScript>("StatsMenuScript");
    frost::registerComponent<StatsLevelUIScript>("StatsLevelUIScript");
    frost::registerComponent<HelpMenuUIScript>("HelpMenuUIScript");
    frost::registerComponent<AboutMenuScript>("AboutMenuScript");
    frost::registerComponent<ServicesMenuScript>("ServicesMenuScript");
    frost::registerComponent<LeaderboardsPanelScript>("LeaderboardsPanelScript");
    frost::registerComponent<LeaderboardCategoryScript>("LeaderboardCategoryScript");
    frost::registerComponent<AchievementsViewScript>("AchievementsViewScript");
    ServicesMenuScript::InstallScreenHandler();

    Bind("Menu.Continue", [](MenuScript& m) { m.Continue(); });
    Bind("Menu.StartNewGame", [](MenuScript& m) { m.StartNewGame(); });
    // With false, confirming the help returns to the main panel; StartNewGame passes true, and
    // confirming then goes on to the game.
    Bind("Menu.Help", [](MenuScript& m) { m.Help(false); });
    Bind("Menu.HelpOk", [](MenuScript& m) { m.HelpOk(); });
    Bind("Menu.Upgrades", [](MenuScript& m) { m.Upgrades(); });
    Bind("Menu.Stats", [](MenuScript& m) { m.Stats(); });
    Bind("Menu.Settings", [](MenuScript& m) { m.Settings(); });
    Bind("Menu.Languages", [](MenuScript& m) { m.Languages(); });
    Bind("Menu.About", [](MenuScript& m) { m.About(); });
    Bind("Menu.GameOverOk", [](MenuScript& m) { m.GameOverOk(); });
    Bind("Menu.Back", [](MenuScript& m) { m.BackToMain(); });
    Bind("Menu.Quit", [](MenuScript& m) { m.Quit(); });
    Bind("Menu.ToggleFullscreen", [](MenuScript& m) { m.ToggleFullscreen(); });
    BindPanel<MainMenuScript>("MainMenu.Services", &MainMenuScript::Services);
    BindPanel<MainMenuScript>("MainMenu.Leaderboards", &MainMenuScript::Leaderboards);
    BindPanel<MainMenuScript>("MainMenu.Achievements", &MainMenuScript::Achievements);
    BindPanel<GameOverMenu>("GameOver.ShowScoreLeaderboards", &GameOverMenu::ShowScoreLeaderboards);
    BindPanel<GameOverMenu>("GameOver.ShowTimeLeaderboards", &GameOverMenu::ShowTimeLeaderboards);
    BindPanel<GameOverMenu>("GameOver.ShowLeaderboards", &GameOverMenu::ShowLeaderboards);

    using S = SettingsMenuScript;
    using Args = const frost::UiCallArgs&;
    BindPanel<S>("Settings.Graphics", [](S& s, Args a) { s.ChangedGraphicsSettings(a.value); });
    BindPanel<S>("Settings.Apply", &S::ApplyGraphicsSettings);
    BindPanel<S>("Settings.Framerate", [](S& s, Args a) { s.ChangedTargetFramerate(a.value); });
    BindPanel<S>("Settings.Music", [](S& s, Args a) { s.ChangedMusicSetting(a.value); });
    BindPanel<S>("Settings.Sound", [](S& s, Args a) { s.ChangedSoundSetting(a.value); });
    // An on/off control reports a number here, and anything but zero counts as on.
    BindPanel<S>("Settings.TouchSwipe",
                 [](S& s, Args a) { s.ChangeTouchControlMode(a.value != 0); });
    BindPanel<S>("Settings.SwapWeapon",
                 [](S& s, Args a) { s.ChangeSwapWeaponOnPickup(a.value != 0); });
    // One method serves both steps of the reset, the flag telling the first press from the
    // confirmed one.
    BindPanel<S>("Settings.Reset", [](S& s, Args) { s.ResetProgress(false); });
    BindPanel<S>("Settings.ResetConfirmed", [](S& s, Args) { s.ResetProgress(true); });
    BindPanel<S>("Settings.ResetCancelled", &S::CancelResetProgress);
    BindPanel<HelpMenuUIScript>("Help.TouchSwipe", [](HelpMenuUIScript& h, Args a) {
        h.ChangeTouchControlMode(a.value != 0);
    });
    BindPanel<ServicesMenuScript>("Services.LogIn", &ServicesMenuScript::LogIn);
    BindPanel<ServicesMenuScript>("Services.LogOut", &ServicesMenuScript::LogOut);
    BindPanel<ServicesMenuScript>("Services.PreviousBoard", &ServicesMenuScript::PreviousBoard);
    BindPanel<ServicesMenuScript>("Services.NextBoard", &ServicesMenuScript::NextBoard);
    BindPanel<ServicesMenuScript>("Services.ToggleView", &ServicesMenuScript::ToggleAchievements);
    // The language code travels in the callback's argument; a blank argument returns to the
    // start-up language.
    BindPanel<LanguageMenuScript>(
        "Language.Set", [](LanguageMenuScript& l, Args a) { l.SetOrResetLanguage(a.argument); });

    // This callback is handled by the upgrades panel itself, unlike "Menu.Back", which goes
    // straight to the menu.
    BindPanel<UpgradesMenuScript>("Upgrades.Back", &UpgradesMenuScript::BackFromUpgrades);
}

}  // namespace VELKT::UI::Menu
