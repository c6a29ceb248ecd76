/*
 * Turns the settings into text with one value per line and back again. A line's position is its
 * only label, so Build and Apply must keep the same order. Volumes are whole percents in the text
 * and 0 to 1 in the settings object.
 */
#include "game/ui/menu/SettingsFile.h"

#include "engine/math/Math.h"
#include "game/persistence/NumberText.h"
#include "game/persistence/TextSplit.h"

#include <cmath>
#include <vector>

namespace VELKT::UI::Menu {
namespace {

// 35 gives 0.35; out-of-range numbers are clamped, so 250 gives 1 and -5 gives 0.
float VolumeFromPercent(int32_t percent) {
    return frost::clamp01(static_cast<float>(percent) * 0.01f);
}

// A NaN volume counts as silence rather than an undefined integer.
int32_t PercentFromVolume(float volume) {
    if (std::isnan(volume)) return 0;
    // 0.456 is stored as 46 and comes back as 0.46.
    return frost::roundToInt(frost::clamp01(volume) * 100.0f);
}

void AppendLine(std::string& text, std::string_view line) {
    text += line;
    text += '\n';
}

}  // namespace

bool SettingsFile::Apply(std::string_view text, ISettingsAccess& settings) {
    std::vector<std::string> lines = TextSplit::ReadAllLines(TextSplit::SkipByteOrderMark(text));
    // Short text is refused before any setter runs; extra lines are ignored.
    if (lines.size() < LINE_COUNT) return false;

    int32_t level = 0;
    int32_t targetFramerate = 0;
    // The two graphics values are applied together, so one unreadable number skips both.
    if (NumberText::TryParseInt32(lines[0], level) &&
        NumberText::TryParseInt32(lines[1], targetFramerate))
        settings.ApplyGraphicsSettings(level, targetFramerate);

    // From here on, an unreadable number skips only its own setting, and the result is still true.
    int32_t value = 0;
    if (NumberText::TryParseInt32(lines[2], value)) settings.SetSFXVolume(VolumeFromPercent(value));
    if (NumberText::TryParseInt32(lines[3], value))
        settings.SetMusicVolume(VolumeFromPercent(value));
    if (NumberText::TryParseInt32(lines[4], value)) settings.SetTouchSwipeMode(value == 1);
    if (NumberText::TryParseInt32(lines[5], value)) settings.SetSwapWeaponOnPickup(value == 1);
    settings.SetLanguage(lines[6]);
    return true;
}

std::string SettingsFile::Build(const ISettingsAccess& settings) {
    std::string text;
    AppendLine(text, NumberText::Format(settings.GetQualityLevel()));
    AppendLine(text, NumberText::Format(settings.GetTargetFramerateOption()));
    AppendLine(text, NumberText::Format(PercentFromVolume(settings.GetSFXVolume())));
    AppendLine(text, NumberText::Format(PercentFromVolume(settings.GetMusicVolume())));
    AppendLine(text, settings.GetTouchSwipeMode() ? "1" : "0");
    AppendLine(text, settings.GetSwapWeaponOnPickup() ? "1" : "0");
    std::optional<std::string> locale = settings.GetLocaleCode();
    // The dash keeps the line filled when there is no locale; Apply passes it to SetLanguage as it
    // stands.
    AppendLine(text, locale && !locale->empty() ? *locale : "-");
    return text;
}

}  // namespace VELKT::UI::Menu
