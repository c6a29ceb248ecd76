/*
 * Keeps the master volume and pause flag in two file-level variables, so both outlive every
 * listener component; volume is clamped on the way in.
 */
#include "engine/audio/AudioListener.h"

#include "engine/math/Math.h"

namespace frost {
namespace {
float listenerVolume = 1.0f;
bool listenerPaused = false;
}  // namespace

float AudioListener::volume() {
    return listenerVolume;
}
void AudioListener::setVolume(float volume) {
    listenerVolume = clamp01(volume);
}
bool AudioListener::paused() {
    return listenerPaused;
}
void AudioListener::setPaused(bool paused) {
    listenerPaused = paused;
}

}  // namespace frost
