// The statistics panel over level 0: nothing but its frame without
// statistics, the totals in the player's language, and a row for each level
// that has been played, in the panel's order, rebuilt on every opening.
#include "engine/localization/LocalizationSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/menu/StatsLevelUIScript.h"
#include "game/ui/menu/StatsMenuScript.h"
#include "tests/game/ui/MenuFixture.h"

namespace menu_test {
namespace {

using VELKT::UI::Menu::StatsMenuScript;

class StatsPanel : public MenuFixture {
  protected:
    void SetUp() override {
        Open(true);
        Frames(5);
    }
    StatsMenuScript& OpenStats() {
        Menu().Stats();
        Frames(20);
        EXPECT_TRUE(Shown(MenuPanel::Stats));
        return *PanelObject(MenuPanel::Stats)->getComponent<StatsMenuScript>();
    }
    void Leave() {
        Menu().BackToMain();
        Frames(20);
    }
};

TEST_F(StatsPanel, WithoutStatisticsOnlyTheFrameShows) {
    LevelManagementScript::saveData.reset();
    StatsMenuScript& stats = OpenStats();
    EXPECT_FALSE(stats.scroll->object().activeSelf());
    EXPECT_TRUE(stats.Rows().empty());
}

TEST_F(StatsPanel, ShowsTheTotalsAndARowPerPlayedLevel) {
    SaveData data;
    InGameStatistics game;
    game.defeatedSnowmans = 1234;
    game.defeatedSnowmansFlare = 7;
    game.mostDefeatedSnowmansSingleFlare = 5;
    data.AddStatistics(&game, 2500.25f);
    data.SetLevelRecord(2, 700, 82.5f);   // Peaky Point
    data.SetLevelRecord(0, 300, 125.0f);  // Powdering Peninsula, played twice
    data.SetLevelRecord(0, 450, 60.0f);
    LevelManagementScript::saveData = data;

    StatsMenuScript& stats = OpenStats();
    EXPECT_TRUE(stats.scroll->object().activeSelf());
    EXPECT_EQ(stats.playsText->text, "Games played: 3");
    EXPECT_EQ(stats.totalScoreText->text, "Total score: 1,450");
    EXPECT_EQ(stats.totalTimeText->text, "Time played: 0:04:28");  // 267.5 s, to even
    EXPECT_EQ(stats.defeatedSnowmansText->text, "Snowmen defeated: 1,234");
    EXPECT_EQ(stats.defeatedSnowmansFlareText->text, "Melted with flares: 7");
    EXPECT_EQ(stats.mostDefeatedSnowmansSingleFlare->text, "Most melted by one flare: 5");
    EXPECT_EQ(stats.defeatedSnowmansPistolText->text, "Defeated with the pistol: 0");
    EXPECT_EQ(stats.travelledMetersText->text, "Distance walked: 2,500\u00a0m");

    // In the panel's order, not the order of the records; unplayed levels get none.
    ASSERT_EQ(stats.Rows().size(), 2u);
    const auto& first = *stats.Rows()[0];
    EXPECT_EQ(first.levelNameText->text, "Powdering Peninsula");
    EXPECT_EQ(first.playsText->text, "Games played: 2");
    EXPECT_EQ(first.scoreRecordText->text, "Best score: 450");
    EXPECT_EQ(first.timeRecordText->text, "Longest game: 2:05");
    EXPECT_EQ(first.totalScoreText->text, "Total score: 750");
    EXPECT_EQ(first.totalTimeText->text, "Time played: 0:03:05");
    const auto& second = *stats.Rows()[1];
    EXPECT_EQ(second.levelNameText->text, "Peaky Point");
    EXPECT_EQ(second.timeRecordText->text, "Longest game: 1:22");  // 82.5 s, to even
    // Keys reach the rows: up from Back to the last, and down again.
    auto* firstRow = first.object().getComponent<Selectable>();
    auto* secondRow = second.object().getComponent<Selectable>();
    ASSERT_TRUE(firstRow && secondRow);
    EXPECT_EQ(stats.backButton->selectOnUp.get(), secondRow);
    EXPECT_EQ(secondRow->selectOnUp.get(), firstRow);
    EXPECT_EQ(secondRow->selectOnDown.get(), stats.backButton.get());

    // A level's first game adds its row at the next opening, and the old rows go.
    Leave();
    LevelManagementScript::saveData->SetLevelRecord(3, 10, 5.0f);
    StatsMenuScript& again = OpenStats();
    ASSERT_EQ(again.Rows().size(), 3u);
    EXPECT_EQ(again.Rows()[2]->levelNameText->text, "Fancy Forest");
    EXPECT_EQ(again.levelRecordsList->childCount(), 4u) << "three rows and the template";
}

TEST_F(StatsPanel, SpeaksThePlayersLanguage) {
    SaveData data;
    data.SetLevelRecord(1, 12345, 30.0f);
    LevelManagementScript::saveData = data;
    LocalizationSystem::main().selectLocale(Locale::fromCode("de"));
    StatsMenuScript& stats = OpenStats();
    EXPECT_EQ(stats.totalScoreText->text, "Punkte insgesamt: 12.345");
    ASSERT_EQ(stats.Rows().size(), 1u);
    EXPECT_EQ(stats.Rows()[0]->levelNameText->text, "Wunderdorf");
}

}  // namespace
}  // namespace menu_test
