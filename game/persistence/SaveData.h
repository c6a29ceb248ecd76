// The player's lifetime record: what happened in all games, the distance Santa has
// walked and one record per level. Stored as the text of the "records" file.
#pragma once

#include "game/persistence/InGameStatistics.h"
#include "game/persistence/SaveDataLevelRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace VELKT {

class SaveData {
  public:
    SaveData() = default;
    // From the lines of the text form; never fails, unreadable parts are skipped.
    explicit SaveData(const std::vector<std::string>& data);
    virtual ~SaveData() = default;
    SaveData(const SaveData&) = default;
    SaveData& operator=(const SaveData&) = default;

    uint64_t DefeatedSnowmans() const { return _totals.defeatedSnowmans; }
    uint64_t DefeatedBossSnowmans() const { return _totals.defeatedBossSnowmans; }
    uint64_t DefeatedSnowmansPistol() const { return _totals.defeatedSnowmansPistol; }
    uint64_t DefeatedSnowmansShotGun() const { return _totals.defeatedSnowmansShotGun; }
    uint64_t DefeatedSnowmansMachineGun() const { return _totals.defeatedSnowmansMachineGun; }
    uint64_t DefeatedSnowmansSniper() const { return _totals.defeatedSnowmansSniper; }
    uint64_t DefeatedSnowmansFlare() const { return _totals.defeatedSnowmansFlare; }
    uint64_t MostDefeatedSnowmansSingleFlare() const {
        return _totals.mostDefeatedSnowmansSingleFlare;
    }
    uint64_t DefeatedSnowmansBubble() const { return _totals.defeatedSnowmansBubble; }
    uint64_t DefeatedSnowmansWhileSprinting() const {
        return _totals.defeatedSnowmansWhileSprinting;
    }
    uint64_t DefeatedSnowmansWhileSlowedDown() const {
        return _totals.defeatedSnowmansWhileSlowedDown;
    }
    uint64_t DefeatedSnowmansWhileSlowMotion() const {
        return _totals.defeatedSnowmansWhileSlowMotion;
    }
    uint64_t PickedUpPickups() const { return _totals.pickedUpPickups; }
    uint64_t PresentsTakenToTree() const { return _totals.presentsTakenToTree; }
    double TravelledMeters() const { return _travelledMeters; }

    // Sums over the level records.
    int64_t Plays() const;
    int64_t TotalScore() const;
    double TotalTime() const;
    bool IsFirstGame() const { return Plays() == 0; }

    // A copy: changing it leaves the stored record alone. Empty when never played.
    std::optional<SaveDataLevelRecords> GetLevelRecord(int32_t levelID) const;
    // Adds one finished game to the level's record, creating the record when needed.
    void SetLevelRecord(int32_t levelID, int32_t score, float time);
    // Adds one game's counters; the single-flare best is a maximum. Null does nothing.
    void AddStatistics(const InGameStatistics* statistics, float travelledMeters);

    // Fifteen value lines, then one "level;..." line per record in creation order.
    virtual std::string ToString() const;

  private:
    SaveDataLevelRecords& LevelRecordFor(int32_t levelID);

    InGameStatistics _totals;  // the same fourteen counters, summed over all games
    double _travelledMeters = 0;
    // Insertion order matters: it is the order of the level lines in the file.
    std::vector<std::pair<int32_t, SaveDataLevelRecords>> _levelRecords;
    std::unordered_map<int32_t, size_t> _levelIndex;
};

}  // namespace VELKT
