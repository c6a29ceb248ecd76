// The text of the "config" file: seven lines, each ended by LF.
//   1 quality level   2 frame-rate option   3 effects volume 0..100
//   4 music volume 0..100   5 touch swipe mode 1/0   6 swap weapon on pickup 1/0
//   7 locale code, "-" when none is chosen
#pragma once

#include "game/ui/menu/ISettingsAccess.h"

#include <string>
#include <string_view>

namespace VELKT::UI::Menu {

class SettingsFile {
  public:
    static constexpr int LINE_COUNT = 7;

    // Applies what the text holds: a number that does not parse leaves its setting
    // alone; graphics change only when lines 1 and 2 both parse. False, with nothing
    // applied, when there are fewer than seven lines; lines after the seventh are
    // ignored. Errors of the settings' owners are passed on.
    static bool Apply(std::string_view text, ISettingsAccess& settings);

    static std::string Build(const ISettingsAccess& settings);
};

}  // namespace VELKT::UI::Menu
