// The animation module in one include.
#pragma once

#include "engine/animation/Animator.h"

namespace frost {

// Makes Animator loadable from scene files (same name).
void registerAnimationComponents();

}  // namespace frost
