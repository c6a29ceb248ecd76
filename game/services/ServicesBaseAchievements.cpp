// The rules that decide which achievements to complete or advance.
#include "game/services/ServicesBase.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace VELKT::Services {
namespace {

// A lifetime total measured in single precision against its goal.
struct LifetimeTotal {
    Achievement achievement;
    // A plain function pointer, so a lambda used here must not capture anything.
    float (*measure)(const SaveData&);
    float total;
};

float GunDefeats(const SaveData& s) {
    // Flares, bubbles and the all-causes counter do not count here.
    return static_cast<float>(s.DefeatedSnowmansPistol() + s.DefeatedSnowmansShotGun() +
                              s.DefeatedSnowmansMachineGun() + s.DefeatedSnowmansSniper());
}

// The array size must match the number of rows: a missing row would be filled with a null
// `measure`, which RunLifetimeRules calls without a test. Floats hold whole numbers exactly up to
// 16777216, far above these goals.
const std::array<LifetimeTotal, 9> kLifetimeTotals{{
    {Achievement::FirstHour, [](const SaveData& s) { return static_cast<float>(s.TotalTime()); },
     3600.0f},
    {Achievement::TotalDefeats, GunDefeats, 10000.0f},
    {Achievement::TotalPickups,
     [](const SaveData& s) { return static_cast<float>(s.PickedUpPickups()); }, 1000.0f},
    {Achievement::TotalPresentReturns,
     [](const SaveData& s) { return static_cast<float>(s.PresentsTakenToTree()); }, 1000.0f},
    {Achievement::TotalDistance,
     [](const SaveData& s) { return static_cast<float>(s.TravelledMeters()); }, 42000.0f},
    {Achievement::TotalFlareDefeats,
     [](const SaveData& s) { return static_cast<float>(s.DefeatedSnowmansFlare()); }, 10000.0f},
    {Achievement::FlareMostDefeats,
     [](const SaveData& s) { return static_cast<float>(s.MostDefeatedSnowmansSingleFlare()); },
     30.0f},
    {Achievement::TotalBubbleDefeats,
     [](const SaveData& s) { return static_cast<float>(s.DefeatedSnowmansBubble()); }, 2500.0f},
    {Achievement::TotalGames, [](const SaveData& s) { return static_cast<float>(s.Plays()); },
     25.0f},
}};

// Indexed by level id, so the order must follow the ids 0 to 3.
constexpr std::array<Achievement, 4> kLevelScoreAchievements{
    Achievement::PowderingPeninsulaScore, Achievement::WonderVillageScore,
    Achievement::PeakyPointScore, Achievement::FancyForestScore};

constexpr int32_t LEVEL_SCORE_GOAL = 5000;
constexpr int32_t GREAT_SCORE = 10000;
constexpr float LONG_GAME_SECONDS = 1200.0f;
constexpr uint64_t GREAT_DEFEATS = 2500;
constexpr float IDLE_GAME_METERS = 1.0f;

// Whole percent of progress / total, in single precision like the service's own counters.
int32_t PercentOf(float progress, float total) {
    // Callers pass a progress above 0 and below the total, so the total is positive and the
    // division is defined.
    float ratio = std::clamp(progress / total, 0.0f, 1.0f);
    float percent = ratio * 100.0f;
    // Rounds down, so 999 of 1000 gives 99 and not 100, which would count as completed.
    return static_cast<int32_t>(std::floor(percent));
}

}  // namespace

void ServicesBase::AchievementCompleted(Achievement achievement) {
    // An achievement that the binding does not know, or already holds as completed, is dropped
    // silently, so callers may repeat the call after every game.
    if (CanAchievementBeRegistered(achievement)) RegisterCompletedAchievement(achievement);
}

void ServicesBase::AchievementProgress(Achievement achievement, int32_t progress, int32_t total) {
    if (!CanAchievementBeRegistered(achievement) || progress <= 0) return;
    // Reaching or passing the goal completes directly, without going through a percentage. A goal
    // of 0 or less is therefore met by any positive progress.
    if (progress < total)
        AchievementProgress(achievement,
                            PercentOf(static_cast<float>(progress), static_cast<float>(total)));
    else
        AchievementCompleted(achievement);
}

void ServicesBase::AchievementProgress(Achievement achievement, float progress, float total) {
    // NaN never counts as progress, and a NaN goal would otherwise complete at once.
    if (!CanAchievementBeRegistered(achievement) || !(progress > 0) || std::isnan(total)) return;
    if (progress < total)
        AchievementProgress(achievement, PercentOf(progress, total));
    else
        AchievementCompleted(achievement);
}

void ServicesBase::AchievementProgress(Achievement achievement, int32_t percent) {
    // Progress under one percent arrives here as 0 and is dropped: 9 of 1000 reports nothing, 10
    // of 1000 is the first to count.
    if (!CanAchievementBeRegistered(achievement) || percent <= 0) return;
    if (percent >= 100) {
        AchievementCompleted(achievement);
        return;
    }
    // Never report backwards, nor the same value twice.
    std::optional<int32_t> cached = GetAchievementProgress(achievement);
    // With 40 cached, 40 or less stops here and 41 is registered. Without a cached value, any
    // percentage from 1 to 99 goes through.
    if (cached && *cached >= percent) return;
    RegisterAchievementProgress(achievement, percent);
}

void ServicesBase::RunLifetimeRules() {
    if (!IsLoggedIn()) return;
    // Both pointers are fetched anew on each run and not kept. If either is null, no lifetime rule
    // runs, not even those that need only the other one.
    const SaveData* save = _context.saveData ? _context.saveData() : nullptr;
    const UpgradesData* upgrades = _context.upgradesData ? _context.upgradesData() : nullptr;
    if (!save || !upgrades) return;

    if (CanAchievementBeRegistered(Achievement::FirstGame) && save->Plays() > 0)
        AchievementCompleted(Achievement::FirstGame);
    if (CanAchievementBeRegistered(Achievement::All4Levels)) {
        // Counts the levels played at least once, not the games: ten games on one level give 1 of
        // 4, or 25 percent.
        int32_t playedLevels = 0;
        for (int32_t levelID = 0; levelID < 4; ++levelID) {
            auto record = save->GetLevelRecord(levelID);
            if (record && record->played > 0) ++playedLevels;
        }
        AchievementProgress(Achievement::All4Levels, playedLevels, 4);
    }
    // As whole numbers these go to the int32_t overload: 26 of 53 upgrades give 49 percent.
    if (CanAchievementBeRegistered(Achievement::AllUpgrades))
        AchievementProgress(Achievement::AllUpgrades, upgrades->TotalUpgrades(),
                            ALL_UPGRADES_TOTAL);
    for (const LifetimeTotal& line : kLifetimeTotals) {
        // The overload tests this again; testing here first spares measuring totals for
        // achievements that are already completed.
        if (CanAchievementBeRegistered(line.achievement))
            AchievementProgress(line.achievement, line.measure(*save), line.total);
    }
}

void ServicesBase::RunSingleGameRules(int32_t levelID, int32_t score, float gameTime,
                                      const InGameStatistics& statistics,
                                      float santaTravelDistance) {
    // Takes a condition that is already evaluated. Single-game feats are met or not, and no
    // partial progress is reported for them.
    auto completeIf = [this](Achievement achievement, bool condition) {
        if (condition && CanAchievementBeRegistered(achievement)) AchievementCompleted(achievement);
    };
    // Other level ids have no score achievement, and the range test also guards the array index.
    // The remaining rules apply to every level.
    if (levelID >= 0 && levelID < static_cast<int32_t>(kLevelScoreAchievements.size()))
        completeIf(kLevelScoreAchievements[levelID], score >= LEVEL_SCORE_GOAL);
    // Reaching the threshold is enough here and in the next two rules: exactly 1200 seconds
    // counts.
    completeIf(Achievement::LongGame, gameTime >= LONG_GAME_SECONDS);
    completeIf(Achievement::GreatScore, score >= GREAT_SCORE);
    completeIf(Achievement::GreatDefeats, statistics.defeatedSnowmans >= GREAT_DEFEATS);
    // Strictly below the limit, unlike the rules above: exactly one metre does not count.
    completeIf(Achievement::IdleGame, santaTravelDistance < IDLE_GAME_METERS);
}

void ServicesBase::RefreshAchievementCompletitions() {
    if (!IsLoggedIn()) return;
    RunLifetimeRules();
    // Reloading comes last, after the rules have registered what is new.
    RefreshAchievementProgresses();
}

void ServicesBase::RefreshAchievementCompletitions(int32_t levelID,
                                                   const InGameStatistics* statistics,
                                                   int32_t score, float gameTime,
                                                   float santaTravelDistance) {
    if (!IsLoggedIn()) return;
    RunLifetimeRules();  // the records already hold this game
    // Without statistics all the single-game rules are skipped, including those on score and time
    // that do not read them; the lifetime rules and the reload still run.
    if (statistics) RunSingleGameRules(levelID, score, gameTime, *statistics, santaTravelDistance);
    RefreshAchievementProgresses();
}

}  // namespace VELKT::Services
