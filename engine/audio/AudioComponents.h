// The audio module in one include.
#pragma once

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace frost {

// Makes AudioSource, AudioListener and AudioMixer loadable from scene files (same names).
void registerAudioComponents();

}  // namespace frost
