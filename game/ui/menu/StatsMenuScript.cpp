/*
 * Shows the loaded save data as localized texts and builds the rows for the levels. onEnable does
 * the whole pass: it hides the scroll area and stops if there is no data, else it writes the
 * totals, replaces the old rows with clones of the template, and links the new rows for keyboard
 * and pad focus. Every text goes through Show, which decides between showing and hiding. _rows
 * holds the current rows and must be complete before ConnectRowNavigation reads it.
 */
#include "game/ui/menu/StatsMenuScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManagementScript.h"
#include "game/shared/LocalizationHelper.h"
#include "game/ui/menu/ShowObject.h"
#include "game/ui/menu/StatsLevelUIScript.h"

#include <chrono>
#include <optional>

namespace VELKT::UI::Menu {
namespace {

// Times show in whole seconds, halves to the even second.
std::chrono::seconds Rounded(double seconds) {
    // So 90.5 gives 90 and 91.5 gives 92.
    return std::chrono::seconds(frost::roundToInt64(seconds));
}

}  // namespace

void StatsMenuScript::reflect(frost::Fields& f) {
    f("scroll", scroll)("playsText", playsText)("totalScoreText", totalScoreText)(
        "totalTimeText", totalTimeText)("defeatedSnowmansText", defeatedSnowmansText);
    f("defeatedBossSnowmansText", defeatedBossSnowmansText)(
        "defeatedSnowmansPistolText", defeatedSnowmansPistolText)("defeatedSnowmansShotGunText",
                                                                  defeatedSnowmansShotGunText)(
        "defeatedSnowmansMachineGunText", defeatedSnowmansMachineGunText);
    f("defeatedSnowmansSniperText", defeatedSnowmansSniperText)(
        "defeatedSnowmansFlareText", defeatedSnowmansFlareText)("mostDefeatedSnowmansSingleFlare",
                                                                mostDefeatedSnowmansSingleFlare)(
        "defeatedSnowmansBubblesText", defeatedSnowmansBubblesText);
    f("defeatedSnowmansWhileSprintingText", defeatedSnowmansWhileSprintingText)(
        "defeatedSnowmansWhileSlowedDownText", defeatedSnowmansWhileSlowedDownText)(
        "defeatedSnowmansWhileSlowMotionText", defeatedSnowmansWhileSlowMotionText);
    f("pickedUpPickupsText", pickedUpPickupsText)("presentsTakenToTreeText",
                                                  presentsTakenToTreeText)("travelledMetersText",
                                                                           travelledMetersText);
    f("levelRecordsList", levelRecordsList)("levelRecordsTemplate", levelRecordsTemplate);
    f("levels", levels)("backButton", backButton);
}

// The one place where a looked-up text reaches an element; both SetText forms end here. A null
// text is skipped, so the scene may leave elements out.
void StatsMenuScript::Show(frost::Text* text, std::string_view key,
                           std::span<const frost::FormatArg> args) {
    if (!text) return;
    std::optional<std::string> localized;
    // An empty argument list picks the lookup without formatting, as used for level names.
    const bool found =
        args.empty() ? LocalizationHelper::GetLocalizedString("PreloadedUI", key, localized)
                     : LocalizationHelper::GetLocalizedString("PreloadedUI", key, localized, args);
    if (found) text->setText(*localized);
    // Runs in both cases, so an element hidden for a missing entry comes back once a later opening
    // finds its text.
    ShowObject(&text->object(), found);
}

void StatsMenuScript::SetText(frost::Text* text, std::string_view localizedKey) {
    Show(text, localizedKey, {});
}

void StatsMenuScript::onEnable() {
    const std::optional<SaveData>& data = LevelManagementScript::saveData;
    // saveData is optional: with no value the scroll area is hidden and nothing below may read it.
    ShowObject(ObjectOf(scroll), data.has_value());
    if (!data) return;
    const SaveData& s = *data;
    SetText(playsText.get(), "PLAYS", s.Plays());
    SetText(totalScoreText.get(), "TOTAL_SCORE", s.TotalScore());
    // Rounded turns the stored seconds into a duration, so the value is formatted as a time and
    // not as a count.
    SetText(totalTimeText.get(), "TOTAL_TIME", Rounded(s.TotalTime()));
    SetText(defeatedSnowmansText.get(), "DEFEATED_SNOWMANS", s.DefeatedSnowmans());
    SetText(defeatedBossSnowmansText.get(), "DEFEATED_BOSS_SNOWMANS", s.DefeatedBossSnowmans());
    SetText(defeatedSnowmansPistolText.get(), "DEFEATED_SNOWMANS_PISTOL",
            s.DefeatedSnowmansPistol());
    SetText(defeatedSnowmansShotGunText.get(), "DEFEATED_SNOWMANS_SHOTGUN",
            s.DefeatedSnowmansShotGun());
    SetText(defeatedSnowmansMachineGunText.get(), "DEFEATED_SNOWMANS_MACHINEGUN",
            s.DefeatedSnowmansMachineGun());
    SetText(defeatedSnowmansSniperText.get(), "DEFEATED_SNOWMANS_SNIPER",
            s.DefeatedSnowmansSniper());
    SetText(defeatedSnowmansFlareText.get(), "DEFEATED_SNOWMANS_FLARE", s.DefeatedSnowmansFlare());
    SetText(mostDefeatedSnowmansSingleFlare.get(), "DEFEATED_SNOWMANS_SINGLE_FLARE",
            s.MostDefeatedSnowmansSingleFlare());
    SetText(defeatedSnowmansBubblesText.get(), "DEFEATED_SNOWMANS_BUBBLE",
            s.DefeatedSnowmansBubble());
    SetText(defeatedSnowmansWhileSprintingText.get(), "DEFEATED_SNOWMANS_WHILE_SPRINTING",
            s.DefeatedSnowmansWhileSprinting());
    SetText(defeatedSnowmansWhileSlowedDownText.get(), "DEFEATED_SNOWMANS_WHILE_SLOWEDDOWN",
            s.DefeatedSnowmansWhileSlowedDown());
    SetText(defeatedSnowmansWhileSlowMotionText.get(), "DEFEATED_SNOWMANS_WHILE_SLOWMOTION",
            s.DefeatedSnowmansWhileSlowMotion());
    SetText(pickedUpPickupsText.get(), "PICKED_UP_PICKUPS", s.PickedUpPickups());
    SetText(presentsTakenToTreeText.get(), "PRESENTS_TAKEN_TO_TREE", s.PresentsTakenToTree());
    SetText(travelledMetersText.get(), "TRAVELLED_METERS", s.TravelledMeters());

    // The references point to rows that are about to be destroyed, so they go first.
    _rows.clear();
    // The template may itself sit in the list; it is kept out of the clean-up because new rows are
    // cloned from it.
    frost::Object* keep = levelRecordsTemplate ? &levelRecordsTemplate->object() : nullptr;
    // The loop walks a copy of the child list, so that removing children cannot disturb the walk.
    if (levelRecordsList) {
        // Hidden at once, gone at the end of the frame.
        for (frost::Object* child : std::vector<frost::Object*>(levelRecordsList->children()))
            if (child != keep) {
                // Hiding first keeps the old rows from showing beside the new ones in the frame in
                // which both exist.
                child->setActive(false);
                scene().destroy(*child);
            }
        // The order of levels sets the order of the rows, and only levels named there can get one,
        // whatever the save data holds.
        for (const Level& level : levels) {
            const std::optional<SaveDataLevelRecords> record = s.GetLevelRecord(level.levelID);
            // No record means no row: with levels 1, 2 and 3 listed and records for 1 and 3, two
            // rows are built. Without a template there are none.
            if (!record || !keep) continue;
            frost::Object& clone = scene().instantiate(*keep, levelRecordsList.get());
            clone.setName("Level" + std::to_string(level.levelID));
            auto* row = clone.getComponent<StatsLevelUIScript>();
            row->SetText(level.levelLocaleKey, *record);
            // The template is inactive, so the clone is switched on here, after its texts are set.
            clone.setActive(true);
            _rows.push_back(row);
        }
    }
    // Called even when no row was built, because the back button outlives the rows and must not
    // keep a link from the last opening.
    ConnectRowNavigation();
    // Set after the rows are in, so each opening starts from the same scroll position.
    if (scroll) scroll->setNormalizedPosition({0, 1});
}

// Up from the back button climbs the rows from the last; down comes back.
void StatsMenuScript::ConnectRowNavigation() {
    using Nav = frost::Selectable::Navigation;
    // Only rows that have a Selectable can take the focus; the others are left out and their
    // neighbours are linked past them.
    std::vector<frost::Selectable*> chain;
    for (const auto& row : _rows)
        if (auto* s = row ? row->object().getComponent<frost::Selectable>() : nullptr)
            chain.push_back(s);
    // The back button leads up to the last row, or nowhere when the chain is empty.
    if (backButton) {
        backButton->navigation = Nav::Explicit;
        backButton->selectOnUp = chain.empty() ? frost::Ref<frost::Selectable>()
                                               : frost::Ref<frost::Selectable>(chain.back());
    }
    // With rows A, B and C: up goes from C to B to A and ends there, down goes from A to B to C
    // and then to the back button.
    for (size_t i = 0; i < chain.size(); ++i) {
        chain[i]->navigation = Nav::Explicit;
        chain[i]->selectOnUp =
            i > 0 ? frost::Ref<frost::Selectable>(chain[i - 1]) : frost::Ref<frost::Selectable>();
        chain[i]->selectOnDown = i + 1 < chain.size()
                                     ? frost::Ref<frost::Selectable>(chain[i + 1])
                                     : frost::Ref<frost::Selectable>(backButton.get());
    }
}

}  // namespace VELKT::UI::Menu
