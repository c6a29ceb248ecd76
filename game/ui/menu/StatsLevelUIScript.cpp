/*
 * Fills one row of the statistics from a level's records. Each figure goes through
 * StatsMenuScript::SetText with its own key, so rows follow the same rule for missing texts as the
 * panel's totals. The row keeps no copy of the records and has to be filled again when they
 * change.
 */
#include "game/ui/menu/StatsLevelUIScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "game/ui/menu/StatsMenuScript.h"

#include <chrono>

namespace VELKT::UI::Menu {

void StatsLevelUIScript::reflect(frost::Fields& f) {
    f("levelNameText", levelNameText)("playsText", playsText)("scoreRecordText", scoreRecordText)(
        "timeRecordText", timeRecordText)("totalScoreText", totalScoreText)("totalTimeText",
                                                                            totalTimeText);
}

void StatsLevelUIScript::SetText(std::string_view levelNameLocaleKey,
                                 const SaveDataLevelRecords& records) {
    using std::chrono::seconds;
    // The level's name is a plain entry, so this is the overload without a value.
    StatsMenuScript::SetText(levelNameText.get(), levelNameLocaleKey);
    StatsMenuScript::SetText(playsText.get(), "PLAYS", records.played);
    StatsMenuScript::SetText(scoreRecordText.get(), "HIGH_SCORE", records.scoreRecord);
    // Passed as a duration and not as a bare number, so the formatter can tell a time from a
    // count; 89.6 becomes 90 seconds.
    StatsMenuScript::SetText(timeRecordText.get(), "GAME_TIME_RECORD",
                             seconds(frost::roundToInt64(records.timeRecord)));
    StatsMenuScript::SetText(totalScoreText.get(), "TOTAL_SCORE", records.totalScore);
    StatsMenuScript::SetText(totalTimeText.get(), "TOTAL_TIME",
                             seconds(frost::roundToInt64(records.totalTime)));
}

}  // namespace VELKT::UI::Menu
