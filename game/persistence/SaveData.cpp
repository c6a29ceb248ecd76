/*
 * Keeps the lifetime totals and level records in memory and converts them to and from
 * semicolon-separated lines. One table ties each counter's text key to its field, and loading,
 * adding a game and writing all walk it, so the three stay in step. Level records sit in a vector
 * that fixes their order, with a map from level id to position for lookup. A finished game enters
 * through SetLevelRecord and AddStatistics, which update separate parts of the state and may run
 * in either order.
 */
#include "game/persistence/SaveData.h"

#include "game/persistence/NumberText.h"
#include "game/persistence/TextSplit.h"
#include "game/persistence/WrappingAdd.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace VELKT {
namespace {

// A pointer to member lets the same entry address the field in the lifetime totals and in one
// game's counters. A new counter needs an entry here, or it is neither summed nor saved.
struct Counter {
    std::string_view key;
    uint64_t InGameStatistics::*field;
};

// The text keys are the per-game field names; the order is the file's line order.
constexpr std::array<Counter, 14> kCounters{{
    {"defeatedSnowmans", &InGameStatistics::defeatedSnowmans},
    {"defeatedBossSnowmans", &InGameStatistics::defeatedBossSnowmans},
    {"defeatedSnowmansPistol", &InGameStatistics::defeatedSnowmansPistol},
    {"defeatedSnowmansShotGun", &InGameStatistics::defeatedSnowmansShotGun},
    {"defeatedSnowmansMachineGun", &InGameStatistics::defeatedSnowmansMachineGun},
    {"defeatedSnowmansSniper", &InGameStatistics::defeatedSnowmansSniper},
    {"defeatedSnowmansFlare", &InGameStatistics::defeatedSnowmansFlare},
    {"mostDefeatedSnowmansSingleFlare", &InGameStatistics::mostDefeatedSnowmansSingleFlare},
    {"defeatedSnowmansBubble", &InGameStatistics::defeatedSnowmansBubble},
    {"defeatedSnowmansWhileSprinting", &InGameStatistics::defeatedSnowmansWhileSprinting},
    {"defeatedSnowmansWhileSlowedDown", &InGameStatistics::defeatedSnowmansWhileSlowedDown},
    {"defeatedSnowmansWhileSlowMotion", &InGameStatistics::defeatedSnowmansWhileSlowMotion},
    {"pickedUpPickups", &InGameStatistics::pickedUpPickups},
    {"presentsTakenToTree", &InGameStatistics::presentsTakenToTree},
}};

// Shared by the constructor and ToString; changing either key would make the lines in existing
// files unrecognised and skipped.
constexpr std::string_view kTravelledMeters = "travelledMeters";
constexpr std::string_view kLevel = "level";

}  // namespace

SaveData::SaveData(const std::vector<std::string>& data) {
    for (const std::string& line : data) {
        std::vector<std::string> pieces = TextSplit::SplitEntry(line);
        if (pieces.empty()) continue;
        const std::string& key = pieces[0];

        auto counter = std::find_if(kCounters.begin(), kCounters.end(),
                                    [&](const Counter& c) { return c.key == key; });
        if (counter != kCounters.end()) {
            // On unreadable text the total keeps what it had, which is 0 or the value of an
            // earlier line with the same key.
            NumberText::TryParseUInt64(pieces[1], _totals.*(counter->field));
        } else if (key == kTravelledMeters) {
            NumberText::TryParseDouble(pieces[1], _travelledMeters);
        } else if (key == kLevel) {
            int32_t levelID = 0;
            // Replaces the whole record, so of two lines with the same id the later one wins but
            // keeps the earlier one's place in the order.
            if (NumberText::TryParseInt32(pieces[1], levelID))
                LevelRecordFor(levelID) = SaveDataLevelRecords(pieces);
        }
    }
}

int64_t SaveData::Plays() const {
    int64_t sum = 0;
    for (const auto& entry : _levelRecords) sum = WrappingAdd(sum, entry.second.played);
    return sum;
}

int64_t SaveData::TotalScore() const {
    int64_t sum = 0;
    for (const auto& entry : _levelRecords) sum = WrappingAdd(sum, entry.second.totalScore);
    return sum;
}

double SaveData::TotalTime() const {
    double sum = 0;
    for (const auto& entry : _levelRecords) sum += entry.second.totalTime;
    return sum;
}

std::optional<SaveDataLevelRecords> SaveData::GetLevelRecord(int32_t levelID) const {
    auto found = _levelIndex.find(levelID);
    if (found == _levelIndex.end()) return std::nullopt;
    return _levelRecords[found->second].second;
}

// Each map value is the record's position in the vector. The size is taken before the append, so
// it is exactly the new record's index. Positions also stay right when a SaveData is copied, as
// pointers would not. The returned reference is good only until another record is appended,
// because the vector may then move its contents.
SaveDataLevelRecords& SaveData::LevelRecordFor(int32_t levelID) {
    auto [found, inserted] = _levelIndex.try_emplace(levelID, _levelRecords.size());
    if (inserted) _levelRecords.emplace_back(levelID, SaveDataLevelRecords());
    return _levelRecords[found->second].second;
}

// Two games of 300 points in 60 s and 200 points in 90 s leave played 2, best score 300, longest
// time 90, total score 500 and total time 150. Records start at 0, so a negative score never
// becomes the best.
void SaveData::SetLevelRecord(int32_t levelID, int32_t score, float time) {
    SaveDataLevelRecords& record = LevelRecordFor(levelID);
    record.played = WrappingAdd<int64_t>(record.played, 1);
    if (record.scoreRecord < score) record.scoreRecord = score;
    if (record.timeRecord < time) record.timeRecord = time;
    record.totalScore = WrappingAdd<int64_t>(record.totalScore, score);
    record.totalTime += static_cast<double>(time);
}

void SaveData::AddStatistics(const InGameStatistics* statistics, float travelledMeters) {
    if (!statistics) return;
    for (const Counter& counter : kCounters) {
        uint64_t& total = _totals.*(counter.field);
        uint64_t game = statistics->*(counter.field);
        // A best over games must not be summed: a stored 5 and a game with 3 stay 5, where adding
        // would claim 8.
        if (counter.field == &InGameStatistics::mostDefeatedSnowmansSingleFlare)
            total = std::max(total, game);
        else
            total += game;
    }
    _travelledMeters += static_cast<double>(travelledMeters);
}

// Writes what the constructor reads. Distances and times are rounded to four decimals, so saving
// and loading can change them slightly.
std::string SaveData::ToString() const {
    std::string sb;
    for (const Counter& counter : kCounters) {
        sb += counter.key;
        sb += ';';
        sb += NumberText::Format(_totals.*(counter.field));
        sb += '\n';
    }
    sb += kTravelledMeters;
    sb += ';';
    sb += NumberText::FormatFixed4(_travelledMeters);
    sb += '\n';
    for (const auto& [levelID, record] : _levelRecords) {
        sb += kLevel;
        sb += ';';
        sb += NumberText::Format(levelID);
        sb += ';';
        // Appends the five fields that follow the key and id, making up the seven pieces the
        // record's constructor requires.
        record.ToString(sb);
        sb += '\n';
    }
    return sb;
}

}  // namespace VELKT
