// Uploading scores and turning loaded pages into neighbourhoods and records.
#include "game/services/GooglePlayServices.h"

#include "engine/math/Math.h"
#include "game/services/LeaderboardPicks.h"

#include <cmath>
#include <limits>

namespace VELKT::Services {
namespace {

// Ranks and scores come as 64-bit values, but a high-score entry holds 32 bits. Values out of
// range stop at the nearest limit instead of wrapping: 3000000000 becomes 2147483647.
int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::optional<HighScoreAround>& Slot(HighScoresAround& scores, bool isTime, bool isGlobal) {
    if (isTime) return isGlobal ? scores.BestGlobalTime : scores.BestFriendTime;
    return isGlobal ? scores.BestGlobalScores : scores.BestFriendScores;
}

}  // namespace

// The 24 significant bits of a float times 1000 fit exactly in a double, so the only rounding is
// the one to whole milliseconds at the end: 1.5 seconds gives 1500.
int64_t GooglePlayServices::TimeToMilliseconds(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    double milliseconds = static_cast<double>(seconds) * 1000.0;
    // A finite float can reach about 3.4e38. The cut at 9.0e18 lies just below the int64_t maximum
    // of about 9.22e18, so the rounding only sees values that fit.
    if (milliseconds >= 9.0e18) return std::numeric_limits<int64_t>::max();
    return frost::roundToInt64(milliseconds);
}

// Null for a level that has no boards, so callers test the result first. The map keeps ownership.
GooglePlayServices::GooglePlayGamesLevelLeaderboards* GooglePlayServices::LevelBoards(
    int32_t levelID) {
    auto found = _levelIDs.find(levelID);
    return found == _levelIDs.end() ? nullptr : found->second.get();
}

void GooglePlayServices::PublishHighscore(int32_t levelID, int32_t score, float time) {
    int64_t milliseconds = TimeToMilliseconds(time);
    _bestScoreLeaderboard.UploadScore(score);
    _bestTimeLeaderboard.UploadScore(milliseconds);
    // The two boards over all levels get the result even when this level has no boards of its own.
    if (auto* level = LevelBoards(levelID)) level->Upload(score, milliseconds);
}

void GooglePlayServices::ShowLeaderboards() {
    if (_client) _client->showLeaderboards();
}

void GooglePlayServices::ShowTimeLeaderboards(int32_t levelID) {
    if (auto* level = LevelBoards(levelID)) level->TimeLeaderboards.Show();
}

void GooglePlayServices::ShowScoreLeaderboards(int32_t levelID) {
    if (auto* level = LevelBoards(levelID)) level->ScoreLeaderboards.Show();
}

void GooglePlayServices::ShowAchievements() {
    if (_client) _client->showAchievements();
}

void GooglePlayServices::RefreshBestLeaderboards() {
    _bestScoreLeaderboard.LoadEntries();
    _bestTimeLeaderboard.LoadEntries();
}

void GooglePlayServices::RefreshLevelFriendRecords(int32_t levelID) {
    if (auto* level = LevelBoards(levelID)) {
        level->ScoreLeaderboards.LoadFriendEntries();
        level->TimeLeaderboards.LoadFriendEntries();
    }
}

void GooglePlayServices::RefreshLevelLeaderboards(int32_t levelID) {
    if (auto* level = LevelBoards(levelID)) {
        level->ScoreLeaderboards.LoadEntries();
        level->TimeLeaderboards.LoadEntries();
    }
}

// Pages

UserHighScore GooglePlayServices::ToHighScore(const frost::LeaderboardEntry& entry, bool isTime) {
    // An id not seen before is stored here and its profile load started, so converting a page can
    // start one load for each new player on it.
    UserDataPtr user = GetOrCreateUserData(entry.userId);
    int32_t rank = ClampToInt32(entry.rank);
    // TimeSpan counts milliseconds like the time boards, so the value goes in unchanged: 83500 is
    // 83.5 seconds.
    if (isTime) return UserHighScore(rank, std::move(user), TimeSpan(entry.value));
    return UserHighScore(rank, std::move(user), ClampToInt32(entry.value));
}

std::optional<HighScoreAround> GooglePlayServices::Neighbourhood(
    const std::vector<frost::LeaderboardEntry>& entries, bool isTime) {
    // The picks are indices into `entries`, valid only for this page. A player who is first on it
    // has no `above`, one who is last has no `below`, and that place stays empty.
    auto picked = LeaderboardPicks::PickNeighbours(entries, _userID, _random);
    if (!picked) return std::nullopt;
    HighScoreAround around;
    if (picked->above) around.Above = ToHighScore(entries[*picked->above], isTime);
    around.Player = ToHighScore(entries[picked->player], isTime);
    if (picked->below) around.Below = ToHighScore(entries[*picked->below], isTime);
    return around;
}

std::vector<UserHighScore> GooglePlayServices::GetFriendRecords(
    const std::vector<frost::LeaderboardEntry>& entries, int64_t limitBetween, size_t maxCount,
    bool isTime) {
    std::vector<UserHighScore> records;
    // Thinning comes before conversion, so dropped entries never start a profile load.
    for (const auto& entry :
         LeaderboardPicks::ThinFriendRecords(entries, limitBetween, maxCount, _random))
        records.push_back(ToHighScore(entry, isTime));
    return records;
}

void GooglePlayServices::OnBestPageLoaded(const EntriesArgs& e, bool isTime) {
    if (e.LevelID) return;
    auto around = Neighbourhood(e.Entries, isTime);
    // A page without the player keeps the neighbourhood stored earlier and raises no event.
    if (!around) return;
    Slot(MutableBestHighScores(), isTime, e.IsGlobal) = std::move(around);
    OnBestHighScoresChanged();
}

void GooglePlayServices::OnLevelPageLoaded(const EntriesArgs& e, bool isTime) {
    if (!e.LevelID) return;
    int32_t levelID = *e.LevelID;
    if (auto around = Neighbourhood(e.Entries, isTime)) {
        // Stored before the event is raised, because the event passes on the stored object.
        Slot(GetOrCreateLevelHighScores(levelID), isTime, e.IsGlobal) = std::move(around);
        OnLevelHighScoresChanged(levelID);
    }
    // Records to beat come from friends only; a page without the player still has them.
    if (e.IsGlobal) return;
    // A friends' page replaces one list whole and leaves the other untouched. Even an empty page
    // sets its list, so an empty list means loaded without entries.
    HighScoreRecords& records = GetOrCreateLevelRecords(levelID);
    if (isTime)
        records.Times = GetFriendRecords(e.Entries, TIME_RECORDS_GAP, RECORDS_MAX_COUNT, true);
    else
        records.Scores = GetFriendRecords(e.Entries, SCORE_RECORDS_GAP, RECORDS_MAX_COUNT, false);
    OnLevelRecordsChanged(levelID, isTime);
}

}  // namespace VELKT::Services
