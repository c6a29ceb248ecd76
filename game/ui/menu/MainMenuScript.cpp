/*
 * Keeps the main panel's buttons in step with the level and the games service. Continue is set on
 * each enable, while the service buttons are worked out again every frame, so a sign-in that
 * completes with the panel open shows up at once. The button handlers test the service state again
 * before acting: without a sign-in the two list buttons do nothing, and Services starts one.
 */
#include "game/ui/menu/MainMenuScript.h"

#include "engine/ui/Button.h"
#include "game/level/LevelManagementScript.h"
#include "game/ui/menu/MenuScript.h"
#include "game/ui/menu/ShowObject.h"

namespace VELKT::UI::Menu {
void MainMenuScript::reflect(frost::Fields& f) {
    f("fullscreenButton", fullscreenButton)("continueButton", continueButton)("servicesButton",
                                                                              servicesButton);
    f("leaderboardsButton", leaderboardsButton)("achievementsButton", achievementsButton)(
        "servicesPanel", servicesPanel);
}

void MainMenuScript::onEnable() {
    ShowObject(ObjectOf(fullscreenButton), false);
    LevelManagementScript* level = LevelManagementScript::christmasTree.get();
    ShowObject(ObjectOf(continueButton), level && level->IsGameGoing());
    // The menu presence is reported only when no game is going; both data pointers are tested
    // because their counts are read in the call.
    if (LevelManagementScript::ServicesLoggedIn() && level && !level->IsGameGoing() &&
        LevelManagementScript::saveData && LevelManagementScript::upgradesData)
        LevelManagementScript::GetServices()->RichPresenceMenu(
            LevelManagementScript::saveData->Plays(),
            LevelManagementScript::upgradesData->TotalUpgrades());
}

void MainMenuScript::update() {
    // The early return also keeps GetServices() from being dereferenced below while services are
    // off.
    if (!LevelManagementScript::ServicesEnabled()) {
        ShowObject(servicesPanel.get(), false);
        ShowObject(ObjectOf(servicesButton), false);
        return;
    }
    // The panel type is used as a set of bits: zero hides the whole services panel, and a value
    // with both flags set shows both buttons.
    auto type = static_cast<int>(LevelManagementScript::GetServices()->PanelType());
    // A name before :: is looked up without regard to functions, so this does not collide with the
    // method called Services.
    constexpr int leaderboards = static_cast<int>(Services::ServicePanelType::Leaderboards);
    constexpr int achievements = static_cast<int>(Services::ServicePanelType::Achievements);
    ShowObject(servicesPanel.get(), type != 0);
    ShowObject(ObjectOf(servicesButton), true);
    ShowObject(ObjectOf(leaderboardsButton), (type & leaderboards) != 0);
    ShowObject(ObjectOf(achievementsButton), (type & achievements) != 0);
    bool loggedIn = LevelManagementScript::ServicesLoggedIn();
    if (leaderboardsButton && leaderboardsButton->interactable != loggedIn)
        leaderboardsButton->interactable = loggedIn;
    if (achievementsButton && leaderboardsButton &&
        achievementsButton->interactable != leaderboardsButton->interactable)
        achievementsButton->interactable = leaderboardsButton->interactable;
}

void MainMenuScript::Services() {
    if (!LevelManagementScript::ServicesEnabled()) return;
    if (LevelManagementScript::ServicesLoggedIn()) {
        if (MenuScript* menu = MenuScript::Instance()) menu->Services();
    } else {
        LevelManagementScript::GetServices()->LogIn();
    }
}

void MainMenuScript::Leaderboards() {
    if (LevelManagementScript::ServicesLoggedIn())
        LevelManagementScript::GetServices()->ShowLeaderboards();
}

void MainMenuScript::Achievements() {
    if (LevelManagementScript::ServicesLoggedIn())
        LevelManagementScript::GetServices()->ShowAchievements();
}

}  // namespace VELKT::UI::Menu
