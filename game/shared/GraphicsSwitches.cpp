/*
 * Creates the one shared instance, with its defaults, at the first call.
 */
#include "game/shared/GraphicsSwitches.h"

namespace VELKT {

GraphicsSwitches& GraphicsSwitches::Current() {
    static GraphicsSwitches switches;
    return switches;
}

}  // namespace VELKT
