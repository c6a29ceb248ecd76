// The procedural clips by name, defined once at start-up by whoever owns
// them and shared by every animator whose states name them.
#pragma once

#include "engine/animation/AnimationClip.h"

#include <string_view>

namespace frost {

class AnimationClipLibrary {
  public:
    // Adds or replaces the clip of that name.
    static void define(std::string_view name, AnimationClip clip);
    // The clip of that name, or null.
    static const AnimationClip* find(std::string_view name);
};

}  // namespace frost
