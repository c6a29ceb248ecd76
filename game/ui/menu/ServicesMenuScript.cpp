/*
 * Draws the panel from the services object's current state and asks for new scores at most once
 * per interval. Refresh is the central step: opening the panel, a login change, a logout and a
 * change of view lead to it, and when signed in it ends in ShowBoard. Requests return nothing
 * here; fresh scores arrive through the events subscribed while the panel is enabled, and go
 * straight to the leaderboards panel. The throttle times are shared by the whole process, so
 * reopening the panel or changing scene does not reset them.
 */
#include "game/ui/menu/ServicesMenuScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/GamesServiceClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManagementScript.h"
#include "game/services/GamesServiceIdentifiers.h"
#include "game/shared/LocalizationHelper.h"
#include "game/ui/hud/LeaderboardEntryScript.h"
#include "game/ui/menu/AchievementsViewScript.h"
#include "game/ui/menu/LeaderboardsPanelScript.h"
#include "game/ui/menu/MenuScript.h"
#include "game/ui/menu/ShowObject.h"

namespace VELKT::UI::Menu {
namespace {

std::string Localized(const std::string& key, const std::string& fallback) {
    return LocalizationHelper::GetLocalizedString("PreloadedUI", key, fallback);
}

}  // namespace

void ServicesMenuScript::reflect(frost::Fields& f) {
    f("titleText", titleText)("userNameText", userNameText)("signInStateText", signInStateText);
    f("boardNameText", boardNameText)("userIconImage", userIconImage)("viewSwitchText",
                                                                      viewSwitchText);
    f("leaderboardsPanel", leaderboardsPanel)("logOutButton", logOutButton)("logInButton",
                                                                            logInButton);
    f("boardsView", boardsView)("achievementsView", achievementsView)("levelNameKeys",
                                                                      levelNameKeys);
}

void ServicesMenuScript::onEnable() {
    // Subscribing comes before the refresh, so a change raised while refreshing already reaches
    // the handlers.
    if (Services::ServicesBase* services = LevelManagementScript::GetServices())
        Subscribe(*services);
    Refresh();
    ShowView();
}

void ServicesMenuScript::onDisable() {
    Unsubscribe();
}

void ServicesMenuScript::Subscribe(Services::ServicesBase& services) {
    // A second subscription would overwrite the tokens, and the first handlers could then no
    // longer be removed.
    if (_subscribed) return;
    _subscribed = true;
    frost::Ref<ServicesMenuScript> self = this;
    _loginToken = services.LoginStateChanged.Subscribe(
        [self](Services::ServicesBase&, const Services::EventArgs&) {
            if (self) self->Refresh();
        });
    _bestToken = services.BestHighScoresChanged.Subscribe(
        [self](Services::ServicesBase& s, const Services::EventArgs&) {
            // Applied only while the overall board is chosen, or late results would replace the
            // rows of a level board. The rows go to the panel directly, not through ShowBoard, so
            // an arriving result does not set off another request.
            if (self && self->_board == ALL_LEVELS && s.BestHighScores() && self->leaderboardsPanel)
                self->leaderboardsPanel->Refresh(s.BestHighScores().get());
        });
    _levelToken = services.LevelHighScoresChanged.Subscribe(
        [self](Services::ServicesBase&, const Services::LevelHighScoresChangedEventArgs& e) {
            if (self && self->_board == e.LevelID && self->leaderboardsPanel)
                self->leaderboardsPanel->Refresh(e.HighScores.get());
        });
}

void ServicesMenuScript::Unsubscribe() {
    if (!_subscribed) return;
    // Cleared even when the services object is gone, so the next enable can subscribe again.
    _subscribed = false;
    if (Services::ServicesBase* services = LevelManagementScript::_services.get()) {
        services->LoginStateChanged.Unsubscribe(_loginToken);
        services->BestHighScoresChanged.Unsubscribe(_bestToken);
        services->LevelHighScoresChanged.Unsubscribe(_levelToken);
    }
}

// Disabled services are treated like absent ones: the fallback title shows, the player counts as
// signed out, and neither the login nor the logout button appears.
void ServicesMenuScript::Refresh() {
    Services::ServicesBase* services =
        LevelManagementScript::ServicesEnabled() ? LevelManagementScript::GetServices() : nullptr;
    // True only with a services object, which is why the later uses of services behind loggedIn
    // need no null test of their own.
    bool loggedIn = services && services->IsLoggedIn();
    const Services::UserData* user = loggedIn ? services->User().get() : nullptr;
    if (titleText)
        titleText->setText(services ? services->LocalizedServiceName()
                                    : Localized(_titleLocalizationFallback, "Services"));
    LeaderboardEntryScript::ShowAvatar(userIconImage.get(), user);
    if (userNameText) userNameText->setText(user ? user->Name : std::string());
    if (signInStateText)
        signInStateText->setText(loggedIn ? Localized("SERVICES_SIGNED_IN", "Signed in")
                                          : Localized("SERVICES_SIGNED_OUT", "Not signed in"));
    if (viewSwitchText)
        viewSwitchText->setText(_view == View::Achievements
                                    ? Localized("MENU_LEADERBOARDS", "Leaderboards")
                                    : Localized("MENU_ACHIEVEMENTS", "Achievements"));
    // The switch sits on the label's button, with the icon of the view it leads
    // to; signed out there is nothing to switch.
    if (frost::Object* button = viewSwitchText ? viewSwitchText->object().parent() : nullptr) {
        if (frost::Object* icon = button->find("Icon"))
            if (auto* image = icon->getComponent<frost::Image>())
                image->sprite =
                    _view == View::Achievements ? "icon/leaderboard" : "icon/achievement";
        ShowObject(button, loggedIn);
    }
    ShowObject(ObjectOf(logOutButton), loggedIn && services->CanLogOut());
    ShowObject(ObjectOf(logInButton), services && !loggedIn);
    ShowObject(boardsView.get(), loggedIn && _view == View::Leaderboards);
    ShowObject(achievementsView ? &achievementsView->object() : nullptr,
               loggedIn && _view == View::Achievements);
    if (!loggedIn) return;
    double now = frost::Time::unscaledTime();
    // Starts at 0, so the first signed-in refresh asks at once. A request at 10 s sets the next
    // time to 70 s; until then the panel shows the scores already held. Unscaled time is used
    // because the open menu pauses the game.
    if (now >= _nextLeaderboardsUpdateTime) {
        _nextLeaderboardsUpdateTime = now + LEADERBOARDS_UPDATE_INTERVAL;
        services->RefreshBestLeaderboards();
    }
    ShowBoard();
}

// Shows the chosen board from the scores already held, then requests newer ones if they are due.
// Called directly by the paging buttons, without the rest of Refresh.
void ServicesMenuScript::ShowBoard() {
    Services::ServicesBase* services = LevelManagementScript::_services.get();
    if (boardNameText) {
        bool level = _board >= 0 && static_cast<size_t>(_board) < levelNameKeys.size();
        // The key is also its own fallback, so a level without a translation shows its key.
        boardNameText->setText(level ? Localized(levelNameKeys[static_cast<size_t>(_board)],
                                                 levelNameKeys[static_cast<size_t>(_board)])
                                     : Localized("LEADERBOARD_ALL_LEVELS", "All levels"));
    }
    if (!leaderboardsPanel) return;
    // Cleared before the login test, so no rows of an earlier board or player stay up when signed
    // out.
    leaderboardsPanel->Clear();
    if (!services || !services->IsLoggedIn()) return;
    if (_board == ALL_LEVELS) {
        leaderboardsPanel->Refresh(services->BestHighScores().get());
        return;
    }
    leaderboardsPanel->Refresh(services->GetLevelHighScores(_board).get());
    double now = frost::Time::unscaledTime();
    // The map creates a missing level's entry as 0, so its first showing requests at once. This
    // must stay a reference, or the new time would not reach the map.
    double& next = _nextLevelLeaderboardsUpdateTime[_board];
    if (now >= next) {
        next = now + LEADERBOARDS_UPDATE_INTERVAL;
        services->RefreshLevelLeaderboards(_board);
    }
}

void ServicesMenuScript::ShowView() {
    Refresh();
}

void ServicesMenuScript::LogOut() {
    Services::ServicesBase* services = LevelManagementScript::_services.get();
    if (LevelManagementScript::ServicesEnabled() && services->IsLoggedIn()) services->LogOut();
    Refresh();
}

// Does not redraw by itself, unlike LogOut; the LoginStateChanged handler refreshes the panel when
// the state changes.
void ServicesMenuScript::LogIn() {
    Services::ServicesBase* services = LevelManagementScript::_services.get();
    if (LevelManagementScript::ServicesEnabled() && !services->IsLoggedIn()) services->LogIn();
}

void ServicesMenuScript::Select(View view, int32_t board) {
    _view = view;
    // With three level names, 0 to 2 are kept, while 3 or -5 becomes ALL_LEVELS.
    _board = board >= 0 && static_cast<size_t>(board) < levelNameKeys.size() ? board : ALL_LEVELS;
    // On a closed panel the choice is only stored; onEnable draws it at the next opening.
    if (object().activeInHierarchy()) ShowView();
}

void ServicesMenuScript::NextBoard() {
    int32_t count = static_cast<int32_t>(levelNameKeys.size());
    // With three levels the boards run -1, 0, 1, 2 and back to -1. With none, 0 >= 0 holds and the
    // choice stays at ALL_LEVELS.
    _board = _board + 1 >= count ? ALL_LEVELS : _board + 1;
    ShowBoard();
}

void ServicesMenuScript::PreviousBoard() {
    int32_t count = static_cast<int32_t>(levelNameKeys.size());
    // Runs the other way: -1, 2, 1, 0, -1. With no levels, count - 1 is -1, which is ALL_LEVELS
    // again.
    _board = _board == ALL_LEVELS ? count - 1 : _board - 1;
    ShowBoard();
}

void ServicesMenuScript::ToggleAchievements() {
    // The board is passed along unchanged, so switching to the achievements and back returns to
    // the same one.
    Select(_view == View::Achievements ? View::Leaderboards : View::Achievements, _board);
}

void ServicesMenuScript::Show(View view, int32_t board) {
    MenuScript* menu = MenuScript::Instance();
    if (!menu) return;
    size_t panel = static_cast<size_t>(MenuPanel::Services);
    if (panel >= menu->menus.size() || !menu->menus[panel].canvasGroup) return;
    // Select runs before the panel is opened, so that its onEnable already finds the requested
    // view and board.
    if (auto* script = menu->menus[panel].canvasGroup->object().getComponent<ServicesMenuScript>())
        script->Select(view, board);
    menu->Services();
}

void ServicesMenuScript::InstallScreenHandler() {
    using Screen = frost::GamesServiceClient::Screen;
    // The handler captures nothing and finds the menu through Show at each call, so it is not tied
    // to one scene's panel.
    frost::GamesServiceClient::setScreenHandler([](Screen screen, const std::string& id) {
        if (screen == Screen::Achievements) return Show(View::Achievements);
        if (screen == Screen::Leaderboards) return Show(View::Leaderboards);
        // A level board: both columns show, so the time board opens the same view.
        static const Services::GamesServiceIdentifiers ids =
            Services::GamesServiceIdentifiers::FromFile(
                Services::GamesServiceIdentifiers::DefaultFile());
        // An id that matches no level stays at ALL_LEVELS. The identifiers are read once, at the
        // first board request, and kept for the run.
        int32_t board = ALL_LEVELS;
        for (const auto& [levelID, boards] : ids.levels)
            if (boards.score == id || boards.time == id) board = levelID;
        Show(View::Leaderboards, board);
    });
}

}  // namespace VELKT::UI::Menu
