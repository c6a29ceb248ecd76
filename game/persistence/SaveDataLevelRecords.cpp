/*
 * Reads and writes the five stored fields of a level record; both directions must keep the same
 * field order, with the reader starting at piece 2, after the key and level id.
 */
#include "game/persistence/SaveDataLevelRecords.h"

#include "game/persistence/NumberText.h"

namespace VELKT {
namespace {

// Lets one damaged field fall back to zero while its neighbours keep their values.
template <typename T, typename Parse>
T ParsedOrZero(const std::string& text, Parse parse) {
    T value{};
    return parse(text, value) ? value : T{};
}

}  // namespace

SaveDataLevelRecords::SaveDataLevelRecords(const std::vector<std::string>& data) {
    // Checked before any indexing, since piece 6 is read below.
    if (data.size() < 7) return;
    played = ParsedOrZero<int64_t>(data[2], NumberText::TryParseInt64);
    scoreRecord = ParsedOrZero<int32_t>(data[3], NumberText::TryParseInt32);
    timeRecord = ParsedOrZero<float>(data[4], NumberText::TryParseFloat);
    totalScore = ParsedOrZero<int64_t>(data[5], NumberText::TryParseInt64);
    totalTime = ParsedOrZero<double>(data[6], NumberText::TryParseDouble);
}

void SaveDataLevelRecords::ToString(std::string& sb) const {
    sb += NumberText::Format(played);
    sb += ';';
    sb += NumberText::Format(scoreRecord);
    sb += ';';
    sb += NumberText::FormatFixed4(timeRecord);
    sb += ';';
    sb += NumberText::Format(totalScore);
    sb += ';';
    sb += NumberText::FormatFixed4(totalTime);
}

}  // namespace VELKT
