// Publishing one game's score and time, and the level's upload event.
#include "tests/game/services/ServicesFixture.h"

#include <cmath>
#include <limits>

namespace VELKT::Services::test {
namespace {

TEST(TimeToMilliseconds, NearestWholeMillisecond) {
    struct Case {
        float seconds;
        int64_t expected;
    };
    const Case cases[] = {
        {12.3456f, 12346}, {1200.0f, 1200000}, {0.0004f, 0}, {0.0006f, 1},
        {0.0f, 0},         {-3.0f, 0},         {NAN, 0},     {INFINITY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(GooglePlayServices::TimeToMilliseconds(c.seconds), c.expected);
    }
}

class Upload : public ServicesFixture {
  protected:
    // Signs in first, which also forgets the calls made on the way, so scoreReports starts empty.
    // Reset() repeats all of this for each case of a table.
    void SetUp() override {
        ServicesFixture::SetUp();
        SignIn();
        uploads.clear();
        services->LevelScoresUploaded.Subscribe(
            [this](ServicesBase&, const LevelDataChangedEventArgs& e) {
                uploads.push_back(e.LevelID);
            });
    }
    // Answers the oldest pending report to that board and delivers the result, so the order of
    // these calls is the order in which the service sees them.
    void AnswerReport(const std::string& board, bool succeeded) {
        int index = client->findScoreReport(board);
        ASSERT_GE(index, 0) << "no pending report to " << board;
        client->answerScoreReport(static_cast<size_t>(index), succeeded);
        Drain();
    }
    std::vector<int32_t> uploads;
};

TEST_F(Upload, ScoreAndTimeGoToTheAllLevelAndTheLevelsBoards) {
    services->PublishHighscore(2, 6400, 12.3456f);
    services->PublishHighscore(9, 100, 1.0f);  // no boards of its own
    std::vector<std::pair<int64_t, std::string>> reports;
    for (const auto& r : client->scoreReports) reports.emplace_back(r.value, r.leaderboardId);
    // Level 2 gives four reports, level 9 only the two all-level ones, six in all. Times go out in
    // milliseconds, so 1.0 s becomes 1000. The order is checked too.
    EXPECT_EQ(reports, (std::vector<std::pair<int64_t, std::string>>{
                           {6400, "best-score"},
                           {12346, "best-time"},
                           {6400, "level2-score"},
                           {12346, "level2-time"},
                           {100, "best-score"},
                           {1000, "best-time"},
                       }));
}

// Only the level's own two boards decide the event. The all-level reports stay unanswered in the
// first four cases and fail in the last, without changing the outcome.
TEST_F(Upload, LevelEventOnceBothBoardsSucceedInEitherOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> answers;
        size_t events;
    };
    const Case cases[] = {
        {"score first", {{"level1-score", true}, {"level1-time", true}}, 1},
        {"time first", {{"level1-time", true}, {"level1-score", true}}, 1},
        {"score fails", {{"level1-score", false}, {"level1-time", true}}, 0},
        {"time fails", {{"level1-time", false}, {"level1-score", true}}, 0},
        {"all-level boards fail",
         {{"best-score", false},
          {"best-time", false},
          {"level1-score", true},
          {"level1-time", true}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        services->PublishHighscore(1, 5000, 300.0f);
        for (const auto& [board, succeeded] : c.answers) AnswerReport(board, succeeded);
        // Parentheses matter here: this is c.events copies of level 1, so an empty list for 0,
        // whereas braces would list the two numbers as elements.
        EXPECT_EQ(uploads, std::vector<int32_t>(c.events, 1));
    }
}

TEST_F(Upload, HalvesOfAnEarlierUploadDoNotPairWithALaterOne) {
    services->PublishHighscore(0, 5000, 300.0f);
    services->PublishHighscore(0, 7000, 400.0f);
    // The first game's score, the second game's time: not one game's upload.
    client->answerScoreReport(static_cast<size_t>(client->findScoreReport("level0-score")), true);
    // The loop keeps the last match, the second game's time, where findScoreReport would give the
    // oldest. It runs after the score was taken out, since that removal shifts the indexes.
    int secondTime = -1;
    for (size_t i = 0; i < client->scoreReports.size(); ++i)
        if (client->scoreReports[i].leaderboardId == "level0-time")
            secondTime = static_cast<int>(i);
    client->answerScoreReport(static_cast<size_t>(secondTime), true);
    Drain();
    EXPECT_TRUE(uploads.empty());

    // The first game's score is already answered, so the oldest one left is the second game's.
    AnswerReport("level0-score", true);  // the second game's score completes its pair
    AnswerReport("level0-time", true);   // a late half of the first changes nothing
    EXPECT_EQ(uploads, std::vector<int32_t>{0});
}

}  // namespace
}  // namespace VELKT::Services::test
