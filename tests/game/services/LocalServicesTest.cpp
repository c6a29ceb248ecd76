// The services layer over the local games service, with the shipped identifiers
// and rivals: what a desktop player sees after one game.
#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/local/LocalGamesService.h"
#include "game/services/GooglePlayServices.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace VELKT::Services {
namespace {

// Joins the real services layer to a real local service on a temporary folder. The save and
// upgrade data belong to the fixture, so they outlive the services that read them through
// pointers.
class LocalServices : public ::testing::Test {
  protected:
    void SetUp() override {
        frost::MainThreadQueue::main().clear();
        frost::log::setEchoToStderr(false);
    }
    void TearDown() override { frost::MainThreadQueue::main().clear(); }

    // Plays one start of the game. Called a second time in a test, it finds what the first run
    // stored in the same folder.
    std::unique_ptr<GooglePlayServices> Start() {
        std::filesystem::path config = frost::ContentReader::root() / "config";
        auto client = std::make_shared<frost::LocalGamesService>(
            folder.path(), config / "local-rivals.json", "Santa");
        auto services = std::make_unique<GooglePlayServices>(
            client, GamesServiceIdentifiers::FromFile(config / "games-service.json"));
        // The context hands out pointers on request instead of copies, so a later change to
        // saveData is seen without setting the context again.
        services->SetContext({[this]() -> const SaveData* { return &saveData; },
                              [this]() -> const UpgradesData* { return &upgradesData; },
                              {}});
        services->Initialize();
        // Starts a login only when the services are ready and no login has succeeded or been tried
        // already.
        if (services->ReadyToUse() && !services->IsLoggedIn() && !services->AlreadyTriedToLogIn())
            services->StartupLogin();
        return services;
    }
    // One drain stands for one frame. Answers that lead to new requests need several, so tests
    // pass a count with room for the chain.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) frost::MainThreadQueue::main().drain();
    }

    frost::test::TempFolder folder;
    SaveData saveData;
    UpgradesData upgradesData;
};

TEST_F(LocalServices, AGameOverPublishesAndShowsTheNeighbourhood) {
    auto services = Start();
    Frames(3);
    ASSERT_TRUE(services->IsLoggedIn());
    EXPECT_EQ(services->User()->Name, "Santa");
    EXPECT_NE(services->User()->Icon, nullptr);

    std::vector<int32_t> uploaded;
    std::shared_ptr<const HighScoreRecords> records;
    // The board is reloaded only once the upload is confirmed. Loading earlier could return a page
    // without the new score.
    services->LevelScoresUploaded.Subscribe(
        [&](ServicesBase& s, const LevelDataChangedEventArgs& e) {
            uploaded.push_back(e.LevelID);
            s.RefreshLevelLeaderboards(e.LevelID);  // as the game-over panel does
        });
    services->LevelRecordsChanged.Subscribe(
        [&](ServicesBase&, const LevelRecordsChangedEventArgs& e) {
            // The event is also raised for other levels and for times, so the handler keeps just
            // the score records of level 0.
            if (e.LevelID == 0 && !e.IsTime) records = e.Records;
        });

    // Game over on level 0: 6000 points in 330.5 s.
    saveData.SetLevelRecord(0, 6000, 330.5f);
    services->PublishHighscore(0, 6000, 330.5f);
    InGameStatistics game;
    services->RefreshAchievementCompletitions(0, &game, 6000, 330.5f, 120.0f);
    // The reload is requested from inside the upload's answer, so its own results can only follow
    // afterwards.
    Frames(4);

    EXPECT_EQ(uploaded, std::vector<int32_t>{0});
    auto level = services->GetLevelHighScores(0);
    ASSERT_TRUE(level && level->BestScores());
    HighScoreAround around = *level->BestScores();
    // Needs shipped rivals on both sides of 6000 on this board. Changing their scores in the
    // configuration can break this check.
    ASSERT_TRUE(around.Player && around.Above && around.Below);
    EXPECT_EQ(around.Player->Scores, 6000);
    EXPECT_GT(*around.Above->Scores, 6000);
    EXPECT_LT(*around.Below->Scores, 6000);
    EXPECT_NE(around.Above->User->Name.find("(local rival)"), std::string::npos);
    ASSERT_TRUE(level->BestTime() && level->BestTime()->Player);
    // 330.5 seconds are 330500 milliseconds.
    EXPECT_EQ(level->BestTime()->Player->Time, TimeSpan(330500));

    ASSERT_TRUE(records && records->Scores);
    std::vector<int32_t> values;
    for (const auto& r : *records->Scores) values.push_back(*r.Scores);
    // The records run from the lowest score to the highest, and equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_NE(std::find(values.begin(), values.end(), 6000), values.end());

    // The next run finds the feats of this game stored as completed.
    services.reset();
    frost::log::Capture log;
    auto again = Start();
    Frames(3);
    ASSERT_TRUE(again->IsLoggedIn());
    EXPECT_TRUE(log.contains("Android Performance Tuner Initialization: NotAvailable"));
    // A separate service on the same folder reads the stored achievements directly, past the
    // services layer. It needs no rivals.
    frost::LocalGamesService store(folder.path());
    store.activate();
    store.authenticate(frost::GamesSignInPrompt::PromptOnce, [](frost::GamesSignInStatus) {});
    std::vector<frost::AchievementState> states;
    store.loadAchievements([&](auto loaded) { states = loaded.value_or(states); });
    // The load was queued behind the sign-in, so one frame answers both in that order.
    Frames(1);
    auto ids = GamesServiceIdentifiers::FromFile(frost::ContentReader::root() / "config" /
                                                 "games-service.json");
    std::map<std::string, bool> completed;
    // Looking up an id that was not stored gives false, so the negative checks below hold for both
    // unfinished and never reported achievements.
    for (const auto& state : states) completed[state.id] = state.completed;
    EXPECT_TRUE(completed[ids.achievements[Achievement::FirstGame]]);
    EXPECT_TRUE(completed[ids.achievements[Achievement::PowderingPeninsulaScore]]);
    EXPECT_FALSE(completed[ids.achievements[Achievement::GreatScore]]);
    EXPECT_FALSE(completed[ids.achievements[Achievement::All4Levels]]);  // 25 % so far
}

}  // namespace
}  // namespace VELKT::Services
