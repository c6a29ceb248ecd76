// Clips everything drawn below its object to its own rectangle, and pointers
// outside it miss that subtree: the viewport of a scroll view.
#pragma once

#include "engine/core/Component.h"

namespace frost {

class RectMask : public Component {};

}  // namespace frost
