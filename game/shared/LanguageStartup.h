// The language state belongs to the menus; the level and the start-up scene only
// ask it to apply itself once the localisation system is ready. The UI fills the
// hook when it registers; unset, the localisation keeps its own choice.
#pragma once

#include <functional>

namespace VELKT {

class LanguageStartup {
  public:
    static inline std::function<void()> initialize;

    static void Initialize() {
        if (initialize) initialize();
    }
};

}  // namespace VELKT
