// The sounds of the UI; the day-light buttons name theirs.
#pragma once

#include <cstdint>

namespace VELKT::UI::Menu {

enum class UISFXType : int32_t { Nothing, Forward, Backward, Upgrade };

}  // namespace VELKT::UI::Menu
