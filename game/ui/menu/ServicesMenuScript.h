// The games-service panel: the signed-in player's name and picture, the
// sign-in state with sign-in and sign-out, and the service's boards and
// achievements as our own views: the player's neighbourhood on the score and
// time boards over all levels or of one level, or every achievement's progress.
// Where the platform would open its own screens (the local service on
// desktop has none), they open this panel on the view asked for.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/HighScores.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace frost {
class Button;
class Image;
class Text;
}  // namespace frost

namespace VELKT::Services {
class ServicesBase;
}

namespace VELKT::UI::Menu {

class AchievementsViewScript;
class LeaderboardsPanelScript;

class ServicesMenuScript : public frost::Component {
  public:
    static constexpr float LEADERBOARDS_UPDATE_INTERVAL = 60;  // seconds of real time
    static constexpr int32_t ALL_LEVELS = -1;

    enum class View { Leaderboards, Achievements };

    frost::Ref<frost::Text> titleText, userNameText, signInStateText, boardNameText;
    // The caption of the button that switches between the two views.
    frost::Ref<frost::Text> viewSwitchText;
    frost::Ref<frost::Image> userIconImage;
    frost::Ref<LeaderboardsPanelScript> leaderboardsPanel;
    frost::Ref<frost::Button> logOutButton, logInButton;
    frost::Ref<frost::Object> boardsView;
    frost::Ref<AchievementsViewScript> achievementsView;
    // The level boards offered, in order, by level id; their names' keys.
    std::vector<std::string> levelNameKeys;

    // The "PreloadedUI" key of the title when there is no services object.
    std::string _titleLocalizationFallback = "SERVICES";
    // Process-wide, like the reload it throttles; per level for the level boards.
    static inline double _nextLeaderboardsUpdateTime = 0;
    static inline std::map<int32_t, double> _nextLevelLeaderboardsUpdateTime;

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    void Refresh();
    void LogOut();
    void LogIn();
    // Which view and board show; applied at once while the panel is open.
    void Select(View view, int32_t board);
    void NextBoard();
    void PreviousBoard();
    void ToggleAchievements();

    View CurrentView() const { return _view; }
    int32_t Board() const { return _board; }

    // Opens the menu's services panel on a view: what the platform's own
    // screens do elsewhere. Nothing without a menu.
    static void Show(View view, int32_t board = ALL_LEVELS);
    // Routes the local service's screen requests here (the board ids of
    // content/config/games-service.json name the level boards).
    static void InstallScreenHandler();

  private:
    void ShowBoard();
    void ShowView();
    void Subscribe(Services::ServicesBase& services);
    void Unsubscribe();

    View _view = View::Leaderboards;
    int32_t _board = ALL_LEVELS;
    bool _subscribed = false;
    uint64_t _loginToken = 0, _bestToken = 0, _levelToken = 0;
};

}  // namespace VELKT::UI::Menu
