// The statistics panel: the lifetime totals of the records file and one row
// per level that has been played, rebuilt each time the panel opens. Without
// loaded statistics only the panel's frame shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/localization/FormatArg.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace frost {
class ScrollRect;
class Selectable;
class Text;
}  // namespace frost

namespace VELKT::UI::Menu {

class StatsLevelUIScript;

class StatsMenuScript : public frost::Component {
  public:
    struct Level {
        int32_t levelID = 0;
        std::string levelLocaleKey;
        void reflect(frost::Fields& f) { f("levelID", levelID)("levelLocaleKey", levelLocaleKey); }
    };

    frost::Ref<frost::ScrollRect> scroll;
    frost::Ref<frost::Text> playsText, totalScoreText, totalTimeText, defeatedSnowmansText,
        defeatedBossSnowmansText, defeatedSnowmansPistolText, defeatedSnowmansShotGunText,
        defeatedSnowmansMachineGunText, defeatedSnowmansSniperText, defeatedSnowmansFlareText,
        mostDefeatedSnowmansSingleFlare, defeatedSnowmansBubblesText,
        defeatedSnowmansWhileSprintingText, defeatedSnowmansWhileSlowedDownText,
        defeatedSnowmansWhileSlowMotionText, pickedUpPickupsText, presentsTakenToTreeText,
        travelledMetersText;
    frost::Ref<frost::Object> levelRecordsList;
    frost::Ref<StatsLevelUIScript> levelRecordsTemplate;  // inactive
    std::vector<Level> levels;                            // in display order
    // Keys and pads reach the rows from here (rows that can take the focus
    // scroll into view when they get it).
    frost::Ref<frost::Selectable> backButton;

    void reflect(frost::Fields& f) override;
    void onEnable() override;

    // The entry without arguments: shown with its text, else hidden.
    static void SetText(frost::Text* text, std::string_view localizedKey);
    // The same with {0} = value.
    template <class T>
    static void SetText(frost::Text* text, std::string_view localizedKey, T value) {
        const std::array<frost::FormatArg, 1> args{frost::FormatArg(value)};
        Show(text, localizedKey, args);
    }

    const std::vector<frost::Ref<StatsLevelUIScript>>& Rows() const { return _rows; }

  private:
    void ConnectRowNavigation();
    static void Show(frost::Text* text, std::string_view key,
                     std::span<const frost::FormatArg> args);
    std::vector<frost::Ref<StatsLevelUIScript>> _rows;
};

}  // namespace VELKT::UI::Menu
