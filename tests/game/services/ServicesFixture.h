// A GooglePlayServices over the scripted client, with test identifiers and
// lifetime data the test fills in.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "game/services/GooglePlayServices.h"
#include "tests/game/services/ScriptedGamesServiceClient.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace VELKT::Services::test {

// "ach-<Name>" for every achievement but TotalGames, which the test project
// leaves out as the shipped one does; boards "best-score", "level2-time" and so on.
GamesServiceIdentifiers TestIdentifiers();
std::string AchievementId(Achievement achievement);
std::string LevelBoard(int levelID, bool isTime);

// Entries ranked 1, 2, ... in the order given.
frost::LeaderboardPage Page(std::initializer_list<std::pair<std::string, int64_t>> entries);

constexpr const char* kPlayerId = "me";

class ServicesFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh service and client, for tables of cases inside one test.
    void Reset() {
        TearDown();
        SetUp();
    }
    void Drain() { frost::MainThreadQueue::main().drain(); }
    // Signs in as kPlayerId with these cached achievement states, answers the
    // evaluation that follows, then forgets every call made so far.
    void SignIn(std::vector<frost::AchievementState> cached = {});
    void ForgetCalls();
    // Answers the oldest pending load of that board and collection.
    void AnswerPage(const std::string& board, frost::LeaderboardCollection collection,
                    std::optional<frost::LeaderboardPage> page);

    // The reports made so far, as (achievement id, percent).
    std::vector<std::pair<std::string, double>> Reports() const;

    std::optional<SaveData> saveData;
    std::optional<UpgradesData> upgradesData;
    std::shared_ptr<ScriptedGamesServiceClient> client;
    std::unique_ptr<GooglePlayServices> services;
};

}  // namespace VELKT::Services::test
