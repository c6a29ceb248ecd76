// One level's record: games played, best score, longest game and the totals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VELKT {

class SaveDataLevelRecords {
  public:
    int64_t played = 0;
    int32_t scoreRecord = 0;
    float timeRecord = 0;  // seconds; a longer game is the better record
    int64_t totalScore = 0;
    double totalTime = 0;  // seconds

    SaveDataLevelRecords() = default;
    SaveDataLevelRecords(const SaveDataLevelRecords& records) = default;
    SaveDataLevelRecords& operator=(const SaveDataLevelRecords& records) = default;
    // From the pieces of a "level" line: "level", id, then the five fields. With
    // fewer than seven pieces the record stays empty; a field that does not parse is 0.
    explicit SaveDataLevelRecords(const std::vector<std::string>& data);

    // Appends "played;scoreRecord;timeRecord;totalScore;totalTime".
    void ToString(std::string& sb) const;

    bool operator==(const SaveDataLevelRecords&) const = default;
};

}  // namespace VELKT
