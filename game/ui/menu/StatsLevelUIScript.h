// One row of the statistics panel: a level's name, games, records and totals.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/persistence/SaveDataLevelRecords.h"

#include <string_view>

namespace frost {
class Text;
}  // namespace frost

namespace VELKT::UI::Menu {

class StatsLevelUIScript : public frost::Component {
  public:
    frost::Ref<frost::Text> levelNameText, playsText, scoreRecordText, timeRecordText,
        totalScoreText, totalTimeText;

    void reflect(frost::Fields& f) override;
    // Every element whose text cannot be looked up is hidden.
    void SetText(std::string_view levelNameLocaleKey, const SaveDataLevelRecords& records);
};

}  // namespace VELKT::UI::Menu
