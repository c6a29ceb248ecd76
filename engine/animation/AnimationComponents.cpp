/*
 * Ties the Animator type to its name in the component registry.
 */
#include "engine/animation/AnimationComponents.h"

namespace frost {

void registerAnimationComponents() {
    registerComponent<Animator>("Animator");
}

}  // namespace frost
