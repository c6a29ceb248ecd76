/*
 * Mirrors the achievement states held by the games service as cloned rows. onEnable asks a
 * signed-in service for new states and draws the ones it holds at once; update then polls about
 * every REFRESH_TIME seconds, so answers that come later appear without an event. Refresh collects
 * the states, compares them with the rows on show and rebuilds the rows only when something
 * differs.
 */
#include "game/ui/menu/AchievementsViewScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManagementScript.h"
#include "game/shared/LocalizationHelper.h"

#include <cctype>

namespace VELKT::UI::Menu {

void AchievementsViewScript::reflect(frost::Fields& f) {
    f("rowTemplate", rowTemplate);
}

// An underscore goes before a capital unless it is the first character: "FirstGame" gives
// "ACHIEVEMENT_FIRST_GAME". Neighbouring capitals are split too, so "TopTV" gives
// "ACHIEVEMENT_TOP_T_V".
std::string AchievementsViewScript::NameKey(Services::Achievement achievement) {
    std::string key = "ACHIEVEMENT_";
    std::string_view name = Services::AchievementName(achievement);
    for (size_t i = 0; i < name.size(); ++i) {
        // isupper and toupper are undefined for negative char values, hence the unsigned type.
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (i > 0 && std::isupper(c)) key += '_';
        key += static_cast<char>(std::toupper(c));
    }
    return key;
}

void AchievementsViewScript::onEnable() {
    Services::ServicesBase* services = LevelManagementScript::_services.get();
    // The states the service holds now; the rows follow when they arrive.
    if (services && services->IsLoggedIn()) services->RefreshAchievementCompletitions();
    Refresh(services);
}

void AchievementsViewScript::update() {
    // Unscaled time keeps the polling going while game time is paused.
    if (frost::Time::unscaledTime() < _nextRefreshTime) return;
    Refresh(LevelManagementScript::_services.get());
}

void AchievementsViewScript::Refresh(const Services::ServicesBase* services) {
    // Set before the early returns, so a call that changes nothing also waits the full interval.
    _nextRefreshTime = frost::Time::unscaledTime() + REFRESH_TIME;
    if (!rowTemplate) return;
    frost::Object* parent = rowTemplate->parent();
    std::vector<std::pair<Services::Achievement, int32_t>> states;
    if (services)
        for (Services::Achievement a : Services::AllAchievements())
            if (auto percent = services->AchievementPercent(a)) states.emplace_back(a, *percent);
    // The sizes are compared first, which keeps _rows[i] in range; the order counts as well as the
    // values.
    bool same = states.size() == _rows.size();
    for (size_t i = 0; same && i < states.size(); ++i)
        same = _rows[i].achievement == states[i].first && _rows[i].percent == states[i].second;
    if (same) return;

    for (Row& row : _rows) {
        row.object->setActive(false);
        scene().destroy(*row.object);
    }
    _rows.clear();
    for (const auto& [achievement, percent] : states) {
        frost::Object& clone = scene().instantiate(*rowTemplate, parent);
        clone.setName(std::string(Services::AchievementName(achievement)));
        std::string key = NameKey(achievement);
        if (frost::Object* name = clone.find("Name"))
            if (auto* text = name->getComponent<frost::Text>())
                text->setText(LocalizationHelper::GetLocalizedString("PreloadedUI", key, key));
        // A percent of 40 shows as "40 %" here and as a fill of 0.4 below; a missing child is
        // skipped.
        if (frost::Object* progress = clone.find("Progress"))
            if (auto* text = progress->getComponent<frost::Text>())
                text->setText(std::to_string(percent) + " %");
        if (frost::Object* fill = clone.find("Bar/Fill"))
            if (auto* image = fill->getComponent<frost::Image>())
                image->fillAmount = static_cast<float>(percent) / 100.0f;
        clone.setActive(true);
        _rows.push_back({achievement, percent, &clone});
    }
    if (rowTemplate->activeSelf()) rowTemplate->setActive(false);
}

}  // namespace VELKT::UI::Menu
