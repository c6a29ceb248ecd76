// Two headless games of the real executable into one data folder, then the
// menus of a new run over that folder: the statistics panel shows what the
// records file holds and the games reported, a purchase in the shop reaches the
// upgrades file, and the next game plays with the bought level.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/persistence/SaveFileStore.h"
#include "game/persistence/SaveFiles.h"
#include "game/ui/menu/StatsLevelUIScript.h"
#include "game/ui/menu/StatsMenuScript.h"
#include "game/ui/menu/UpgradePanelScript.h"
#include "game/ui/menu/UpgradesMenuScript.h"
#include "tests/game/ui/MenuFixture.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace menu_test {
namespace {

using VELKT::UI::Menu::StatsMenuScript;
using VELKT::UI::Menu::UpgradesMenuScript;

constexpr int SANTA = 0;

// One headless game of level 0; its --json result.
nlohmann::json PlayGame(const std::filesystem::path& dataDir, int seed) {
    const std::string emulator = SNOWBALL_GAME_EMULATOR;
    const std::string command = (emulator.empty() ? "" : emulator + " ") + SNOWBALL_GAME +
                                " --headless --level 0 --autoplay --max-game-seconds 420 --seed " +
                                std::to_string(seed) + " --json --data-dir '" + dataDir.string() +
                                "' 2>/dev/null";
    std::string out, last;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    for (size_t start = 0; start < out.size();) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        if (end > start) last = out.substr(start, end - start);
        start = end + 1;
    }
    return nlohmann::json::parse(last, nullptr, false);
}

std::string Grouped(int64_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return digits;
}

class ShopAndStatistics : public MenuFixture {
  protected:
    // A new process over the data folder: nothing in memory, level 0 with its menu.
    void NewRun() {
        LevelManagementScript::saveData.reset();
        LevelManagementScript::upgradesData.reset();
        MenuScript::_firstStart = true;
        LoadError e;
        ASSERT_TRUE(scenes->loadScene("Level0", &e)) << e.message();
        Frames(5);
    }
    template <class T>
    T& OpenPanel(MenuPanel panel) {
        panel == MenuPanel::Stats ? Menu().Stats() : Menu().Upgrades();
        Frames(20);
        EXPECT_TRUE(Shown(panel));
        return *PanelObject(panel)->getComponent<T>();
    }
};

TEST_F(ShopAndStatistics, TwoGamesThenTheirStatisticsThenAnUpgradeForTheNextGame) {
    Open(true);
    // Of this process alone: other checkouts may run the same test at the same time.
    const auto games = std::filesystem::temp_directory_path() /
                       ("snowball-shop-stats-games-" + std::to_string(getpid()));
    std::filesystem::remove_all(games);
    const nlohmann::json first = PlayGame(games, 3), second = PlayGame(games, 4);
    ASSERT_TRUE(first.is_object() && second.is_object()) << "no --json result";
    ASSERT_TRUE(first["gameOver"].get<bool>() && second["gameOver"].get<bool>());
    for (const char* file : {"records", "upgrades"})
        std::filesystem::copy_file(games / file, dataDir / file,
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(games);
    NewRun();

    // The statistics: what the records file holds, which is what the games reported.
    const SaveData records = SaveFiles::LoadRecordsFile();
    const auto sum = [&](const char* key) {
        return first["statistics"][key].get<uint64_t>() + second["statistics"][key].get<uint64_t>();
    };
    const int64_t score1 = first["score"], score2 = second["score"];
    ASSERT_EQ(records.Plays(), 2);
    ASSERT_EQ(records.TotalScore(), score1 + score2);
    ASSERT_EQ(records.DefeatedSnowmans(), sum("defeatedSnowmans"));
    ASSERT_EQ(records.PickedUpPickups(), sum("pickedUpPickups"));

    StatsMenuScript& stats = OpenPanel<StatsMenuScript>(MenuPanel::Stats);
    EXPECT_EQ(stats.playsText->text, "Games played: 2");
    EXPECT_EQ(stats.totalScoreText->text, "Total score: " + Grouped(score1 + score2));
    EXPECT_EQ(stats.totalTimeText->text, "Time played: 0:14:00");  // two games of 420 s
    EXPECT_EQ(stats.defeatedSnowmansText->text,
              "Snowmen defeated: " + Grouped(int64_t(records.DefeatedSnowmans())));
    EXPECT_EQ(stats.defeatedSnowmansPistolText->text,
              "Defeated with the pistol: " + Grouped(int64_t(sum("defeatedSnowmansPistol"))));
    EXPECT_EQ(stats.defeatedBossSnowmansText->text,
              "Boss snowmen defeated: " + Grouped(int64_t(sum("defeatedBossSnowmans"))));
    EXPECT_EQ(stats.pickedUpPickupsText->text,
              "Gift boxes collected: " + Grouped(int64_t(records.PickedUpPickups())));
    ASSERT_EQ(stats.Rows().size(), 1u) << "only level 0 was played";
    const auto& row = *stats.Rows()[0];
    EXPECT_EQ(row.levelNameText->text, "Powdering Peninsula");
    EXPECT_EQ(row.playsText->text, "Games played: 2");
    EXPECT_EQ(row.scoreRecordText->text, "Best score: " + Grouped(std::max(score1, score2)));
    EXPECT_EQ(row.timeRecordText->text, "Longest game: 7:00");
    Menu().BackToMain();
    Frames(20);

    // The cookies both games earned buy Santa's first level.
    const int32_t earned =
        static_cast<int32_t>(score1 / 75 + first["cookiesCollected"].get<int>() + score2 / 75 +
                             second["cookiesCollected"].get<int>());
    ASSERT_EQ(LevelManagementScript::upgradesData->Cookies, earned);
    ASSERT_GE(earned, 10) << "too few for the cheapest level";
    EXPECT_FLOAT_EQ(LevelContext::ModificationUpgrades->SantaDaySpeed(), 1.0f);
    UpgradesMenuScript& shop = OpenPanel<UpgradesMenuScript>(MenuPanel::Upgrades);
    shop.SelectUpgradeType(SANTA);
    frost::Button& buy = *shop.Rows().at(0)->upgradeButton;
    ASSERT_TRUE(buy.clicked);
    buy.clicked(buy);
    Frames(2);
    shop.BackFromUpgrades();
    shop.BackFromUpgrades();
    Frames(20);
    ASSERT_EQ(SaveFiles::LoadUpgradesFile().Santa(), 1);

    // The next run's game is faster on its feet; the running one was not.
    NewRun();
    EXPECT_EQ(LevelManagementScript::upgradesData->Cookies, earned - 10);
    StartGameThroughMenu();
    EXPECT_FLOAT_EQ(LevelContext::ModificationUpgrades->SantaDaySpeed(), 1.05f);
    EXPECT_FLOAT_EQ(LevelContext::ModificationUpgrades->SantaNightSpeed(), 1.0f);

    // And the executable's next game, once this run has let go of the folder,
    // keeps the purchase and adds its cookies.
    SaveFileStore::Reset();
    const nlohmann::json third = PlayGame(dataDir, 5);
    ASSERT_TRUE(third.is_object());
    EXPECT_TRUE(third["saveErrors"].empty()) << third["saveErrors"].dump();
    const UpgradesData after = SaveFiles::LoadUpgradesFile();
    EXPECT_EQ(after.Santa(), 1);
    EXPECT_EQ(after.Cookies,
              earned - 10 + third["score"].get<int>() / 75 + third["cookiesCollected"].get<int>());
}

}  // namespace
}  // namespace menu_test
