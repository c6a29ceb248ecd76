// The services panel over level 0 and the local games service, its database
// filled with known scores: the profile, the neighbourhood on each board with
// the player's row marked, a level board, the achievements, signing out and in,
// and the platform screens that open these views.
#include "engine/core/Log.h"
#include "engine/platform/GamesServiceClient.h"
#include "engine/platform/local/LocalGamesService.h"
#include "engine/platform/local/LocalGamesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/GamesServiceIdentifiers.h"
#include "game/ui/hud/LeaderboardEntryScript.h"
#include "game/ui/menu/AchievementsViewScript.h"
#include "game/ui/menu/LeaderboardsPanelScript.h"
#include "game/ui/menu/MainMenuScript.h"
#include "game/ui/menu/ServicesMenuScript.h"
#include "tests/game/ui/MenuFixture.h"

#include <fstream>

namespace menu_test {
namespace {

using VELKT::Services::GamesServiceIdentifiers;
using VELKT::UI::LeaderboardEntryScript;
using VELKT::UI::Menu::AchievementsViewScript;
using VELKT::UI::Menu::LeaderboardCategoryScript;
using VELKT::UI::Menu::MainMenuScript;
using VELKT::UI::Menu::ServicesMenuScript;

// Gives each case a signed-in services panel over a board of known scores. SetUp prepares the
// rivals file, the player's scores and the service in a hook that has to run before the scene
// loads, then waits for the sign-in. The helpers look the panel's parts up again on each call, so
// they hold no references across scene or view changes.
class ServicesPanel : public MenuFixture {
  protected:
    void SetUp() override {
        log::setEchoToStderr(false);
        // The identifiers come from the game's own configuration, so the cases follow the boards
        // and achievements it lists.
        ids = GamesServiceIdentifiers::FromFile(std::filesystem::path(SNOWBALL_SOURCE_DIR) /
                                                "content/config/games-service.json");
        // Both deadlines are static. Cleared, they let each case load its boards at once, even
        // when several cases share one process.
        ServicesMenuScript::_nextLeaderboardsUpdateTime = 0;
        ServicesMenuScript::_nextLevelLeaderboardsUpdateTime.clear();
        // Must be set before Open below, so that the service is in place when the scene's scripts
        // start to sign in.
        beforeScene = [this] {
            // Friends above and below the player on the all-level boards; on level 1
            // the player is the best.
            const std::string& level1 = ids.levels.at(1).score;
            // The stream is a temporary and closes at the end of this statement, so the file is
            // complete before the service is given its path. Delta has a score but no time, which
            // leaves four entries on the time board, and Alpha is the only rival on level 1.
            std::ofstream(rivals) << R"({"rivals": [
                {"id": "r1", "name": "Alpha", "friend": true, "scores": {")" +
                                         ids.bestScore + R"(": 9000, ")" + ids.bestTime +
                                         R"(": 900000, ")" + level1 + R"(": 100}},
                {"id": "r2", "name": "Bravo", "friend": true, "scores": {")" +
                                         ids.bestScore + R"(": 7000, ")" + ids.bestTime +
                                         R"(": 500000}},
                {"id": "r3", "name": "Charlie", "friend": true, "scores": {")" +
                                         ids.bestScore + R"(": 5000, ")" + ids.bestTime +
                                         R"(": 300000}},
                {"id": "r4", "name": "Delta", "friend": true, "scores": {")" +
                                         ids.bestScore + R"(": 3000}}]})";
            {
                // Closed at the end of the block, before the service below is created over the
                // same folder.
                LocalGamesStore store(dataDir, "Santa");
                const std::string player = store.player().id;
                store.reportScore(ids.bestScore, player, 6000);
                store.reportScore(ids.bestTime, player, 400000);
                store.reportScore(level1, player, 2500);
            }
            GamesServiceClient::install(
                std::make_shared<LocalGamesService>(dataDir, rivals, "Santa"));
            // Drops a services object left from before, so that the next one is made with the
            // client just installed.
            LevelManagementScript::_services.reset();
        };
        Open(true);
        // Signing in takes some frames, and the cases rely on it being done.
        ASSERT_TRUE(FramesUntil([] { return LevelManagementScript::ServicesLoggedIn(); }, 30));
    }
    // Undoes the setup from the top down: the game's services go while their client is still
    // installed, then the client, then the file it was given, and the fixture's own state last.
    void TearDown() override {
        LevelManagementScript::_services.reset();
        GamesServiceClient::install(nullptr);
        std::filesystem::remove(rivals);
        MenuFixture::TearDown();
    }
    ServicesMenuScript& Panel() {
        return *PanelObject(MenuPanel::Services)->getComponent<ServicesMenuScript>();
    }
    MainMenuScript& Main() { return *PanelObject(MenuPanel::Main)->getComponent<MainMenuScript>(); }
    // True picks the time column, false the score column; both belong to the one leaderboards
    // panel.
    LeaderboardCategoryScript& Column(bool time) {
        auto* panel = Panel().leaderboardsPanel.get();
        return time ? *panel->timeLeaderboard : *panel->scoreLeaderboard;
    }
    // Asks for the whole chain of parents, so an active object inside a hidden view counts as
    // hidden. A null object counts as hidden too, which lets the cases pass rows that may not
    // exist.
    static bool Visible(const Object* o) { return o && o->activeInHierarchy(); }
    static bool Visible(const LeaderboardEntryScript* e) { return e && Visible(&e->object()); }
    // Rank, name and value as an entry shows them.
    static std::string Row(const LeaderboardEntryScript& e) {
        return e.rankText->text + " " + e.userNameText->text + " " + e.scoreText->text;
    }
    // The name in the player's row is empty until the board's answer fills it, so a name marks the
    // arrival. Gives up after 30 frames and returns false.
    bool WaitForPlayerRow(bool time = false) {
        return FramesUntil([&] { return !Column(time).player->userNameText->text.empty(); }, 30);
    }

    GamesServiceIdentifiers ids;
    // One file a case: CTest runs the cases as processes at once, and each removes its own.
    std::filesystem::path rivals =
        std::filesystem::temp_directory_path() /
        ("snowball-services-panel-rivals-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
};

TEST_F(ServicesPanel, TheLeaderboardsButtonShowsTheNeighbourhoodWithThePlayerMarked) {
    Frames(5);
    ASSERT_TRUE(Main().leaderboardsButton->object().activeInHierarchy());
    ASSERT_TRUE(Main().leaderboardsButton->interactable);
    // Pressed like a player would, so the path from the main menu through the services to the
    // panel is covered as well.
    Main().leaderboardsButton->press();
    Frames(20);
    ASSERT_TRUE(Shown(MenuPanel::Services));
    EXPECT_EQ(Panel().CurrentView(), ServicesMenuScript::View::Leaderboards);
    EXPECT_EQ(Panel().Board(), ServicesMenuScript::ALL_LEVELS);
    EXPECT_EQ(Panel().boardNameText->text, "All levels");
    ASSERT_TRUE(WaitForPlayerRow());
    Frames(5);  // the pictures follow a frame later

    // Profile.
    EXPECT_EQ(Panel().userNameText->text, "Santa");
    EXPECT_EQ(Panel().signInStateText->text, "Signed in");
    EXPECT_TRUE(Visible(&Panel().logOutButton->object()));
    EXPECT_FALSE(Visible(&Panel().logInButton->object()));
    EXPECT_TRUE(Visible(&Panel().userIconImage->object())) << "the local player has a picture";

    // Scores: Alpha 9000, Bravo 7000, Santa 6000, Charlie 5000, Delta 3000. The
    // neighbours are a better and a worse entry of the board.
    LeaderboardCategoryScript& scores = Column(false);
    // 9000 and 7000 are better than 6000, so the player is third.
    EXPECT_EQ(Row(*scores.player), "#3 Santa 6000");
    EXPECT_TRUE(Visible(&scores.player->userIconImage->object()));
    ASSERT_TRUE(Visible(scores.above.get()) && Visible(scores.below.get()));
    // Either better rival is accepted, since the case asks for a better entry and not for the
    // nearest one. The rank must still fit the name and the score.
    EXPECT_TRUE(Row(*scores.above) == "#1 Alpha 9000" || Row(*scores.above) == "#2 Bravo 7000")
        << Row(*scores.above);
    EXPECT_TRUE(Row(*scores.below) == "#4 Charlie 5000" || Row(*scores.below) == "#5 Delta 3000")
        << Row(*scores.below);
    // The player's row is the marked one in the middle of the column.
    auto color = [](const LeaderboardEntryScript* e) {
        return e->object().getComponent<Image>()->color;
    };
    // Compares colours with each other instead of with fixed values, so the palette may change as
    // long as the player's row differs and the neighbours match.
    EXPECT_NE(color(scores.player.get()), color(scores.above.get()));
    EXPECT_EQ(color(scores.above.get()), color(scores.below.get()));

    // Times: 900 s, 500 s, Santa 400 s, 300 s.
    LeaderboardCategoryScript& times = Column(true);
    // 400000 ms are 400 s, or 6 minutes 40 seconds. A longer time ranks higher, so 900 s and 500 s
    // come first and the player is third.
    EXPECT_EQ(Row(*times.player), "#3 Santa 00:06:40");
    // Charlie is the only one with a shorter time, so here a single row is possible.
    EXPECT_TRUE(Row(*times.below) == "#4 Charlie 00:05:00") << Row(*times.below);
}

TEST_F(ServicesPanel, ALevelBoardFromTheGameOverButtonsAndTheTopPlayerHasNoneAbove) {
    // As the game-over panel's direct level board does.
    LevelManagementScript::GetServices()->ShowScoreLeaderboards(1);
    Frames(20);
    ASSERT_TRUE(Shown(MenuPanel::Services));
    // A level board is numbered by its level, so the argument 1 comes back as the board.
    EXPECT_EQ(Panel().Board(), 1);
    EXPECT_EQ(Panel().boardNameText->text, "Wonder Village");
    ASSERT_TRUE(WaitForPlayerRow());
    LeaderboardCategoryScript& scores = Column(false);
    // 2500 beats Alpha's 100, the only other entry for this level.
    EXPECT_EQ(Row(*scores.player), "#1 Santa 2500");
    EXPECT_FALSE(Visible(scores.above.get())) << "nobody is better";
    ASSERT_TRUE(Visible(scores.below.get()));
    EXPECT_EQ(Row(*scores.below), "#2 Alpha 100");
    // The setup reports a score for level 1 but no time, so the time column has no row for the
    // player.
    EXPECT_FALSE(Visible(Column(true).player.get())) << "no time on that board";

    // The chooser walks the boards: level 2 has nobody, then 3, then all levels.
    Panel().NextBoard();
    EXPECT_EQ(Panel().Board(), 2);
    // No frame runs after the step to level 2, so the row of the previous board must be hidden
    // within the call itself and not when the new board answers.
    EXPECT_FALSE(Visible(Column(false).player.get()));
    Panel().NextBoard();
    Panel().NextBoard();
    // Two steps lead from 2 to 3 and past the last level to the board of all levels; one step back
    // returns to 3.
    EXPECT_EQ(Panel().Board(), ServicesMenuScript::ALL_LEVELS);
    Panel().PreviousBoard();
    EXPECT_EQ(Panel().Board(), 3);
}

TEST_F(ServicesPanel, TheBestBoardsReloadAtMostOnceAMinute) {
    Menu().Services();
    Frames(20);
    double first = ServicesMenuScript::_nextLeaderboardsUpdateTime;
    // A deadline ahead of the current time shows that the first opening did load the boards.
    EXPECT_GT(first, Time::unscaledTime());
    Menu().BackToMain();
    Frames(20);
    Menu().Services();
    Frames(20);
    // Each load would move the deadline, so an exactly equal value means that reopening the panel
    // after some 40 frames loaded nothing.
    EXPECT_EQ(ServicesMenuScript::_nextLeaderboardsUpdateTime, first) << "reopened within 60 s";
}

TEST_F(ServicesPanel, TheAchievementsViewShowsEveryAchievementsProgress) {
    LevelManagementScript::GetServices()->ShowAchievements();
    Frames(20);
    ASSERT_TRUE(Shown(MenuPanel::Services));
    EXPECT_EQ(Panel().CurrentView(), ServicesMenuScript::View::Achievements);
    EXPECT_FALSE(Visible(Panel().boardsView.get()));
    AchievementsViewScript& view = *Panel().achievementsView;
    ASSERT_TRUE(Visible(&view.object()));
    // Every configured achievement, none done yet.
    ASSERT_EQ(view.Rows().size(), ids.achievements.size());
    for (const auto& row : view.Rows()) {
        EXPECT_EQ(row.percent, 0);
        EXPECT_TRUE(Visible(row.object));
    }
    const auto& first = view.Rows().front();
    // The first row belongs to the achievement that is completed further down, which is why the
    // later checks look at the front row again.
    EXPECT_EQ(first.object->find("Name")->getComponent<Text>()->text, "First game");
    EXPECT_EQ(first.object->find("Progress")->getComponent<Text>()->text, "0 %");

    // FirstGame completes; reopened, the view shows it.
    LevelManagementScript::GetServices()->AchievementCompleted(
        VELKT::Services::Achievement::FirstGame);
    Frames(2);
    // Two toggles go to the boards and back, ending on the same view but opening it afresh. The
    // rows are fetched again afterwards instead of using the earlier reference, which a rebuilt
    // list would leave dangling.
    Panel().ToggleAchievements();
    Panel().ToggleAchievements();
    ASSERT_TRUE(FramesUntil([&] { return view.Rows().front().percent == 100; }, 120));
    // One more frame lets the text and the bar follow the new percentage.
    Frames(1);
    EXPECT_EQ(view.Rows().front().object->find("Progress")->getComponent<Text>()->text, "100 %");
    // The bar's fill runs from 0 to 1, so 100 percent is 1.
    EXPECT_FLOAT_EQ(view.Rows().front().object->find("Bar/Fill")->getComponent<Image>()->fillAmount,
                    1.0f);

    Panel().ToggleAchievements();
    EXPECT_TRUE(Visible(Panel().boardsView.get()));
    EXPECT_FALSE(Visible(&view.object()));
}

TEST_F(ServicesPanel, SigningOutHidesTheBoardsAndSigningInBringsThemBack) {
    Menu().Services();
    Frames(20);
    ASSERT_TRUE(WaitForPlayerRow());
    // The setup has signed the player in, so the log-out button is the one on show at this point.
    Panel().logOutButton->press();
    Frames(3);
    EXPECT_EQ(Panel().signInStateText->text, "Not signed in");
    // The name is emptied and not merely hidden, so no trace of the player stays in the profile.
    EXPECT_EQ(Panel().userNameText->text, "");
    EXPECT_FALSE(Visible(&Panel().userIconImage->object()));
    EXPECT_FALSE(Visible(Panel().boardsView.get()));
    EXPECT_TRUE(Visible(&Panel().logInButton->object()));
    EXPECT_FALSE(Visible(&Panel().logOutButton->object()));

    Panel().logInButton->press();
    // Signing in again is not finished when the button returns, so it is awaited before the panel
    // is checked.
    ASSERT_TRUE(FramesUntil([] { return LevelManagementScript::ServicesLoggedIn(); }, 30));
    Frames(3);
    EXPECT_EQ(Panel().signInStateText->text, "Signed in");
    EXPECT_EQ(Panel().userNameText->text, "Santa");
    EXPECT_TRUE(Visible(Panel().boardsView.get()));
}

}  // namespace
}  // namespace menu_test
