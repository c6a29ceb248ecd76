/*
 * Ties the three audio component classes to the type names used for lookup.
 */
#include "engine/audio/AudioComponents.h"

namespace frost {

void registerAudioComponents() {
    registerComponent<AudioSource>("AudioSource");
    registerComponent<AudioListener>("AudioListener");
    registerComponent<AudioMixer>("AudioMixer");
}

}  // namespace frost
