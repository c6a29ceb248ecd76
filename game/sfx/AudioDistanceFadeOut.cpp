/*
 * Scales the volume of one audio source by a factor that moves towards 1 or 0 every frame. start
 * registers the component with the manager, whose ranking sets the fadeIn flag, and update turns
 * that flag into volume.
 */
#include "game/sfx/AudioDistanceFadeOut.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/sfx/AudioDistanceFadeOutManager.h"

namespace VELKT::SFX {

void AudioDistanceFadeOut::reflect(frost::Fields& f) {
    f("fadeIn", fadeIn)("distanceVolume", distanceVolume)("distanceGroup", distanceGroup)(
        "audioSource", audioSource);
    f("volume", volume)("fadeTime", fadeTime);
}

frost::Vec3 AudioDistanceFadeOut::Position() const {
    return object().position();
}

void AudioDistanceFadeOut::start() {
    if (AudioDistanceFadeOutManager* m = AudioDistanceFadeOutManager::manager.get()) {
        m->Add(*this, *this);
        _added = true;
    }
}

void AudioDistanceFadeOut::onDestroy() {
    if (AudioDistanceFadeOutManager* m = AudioDistanceFadeOutManager::manager.get(); m && _added)
        m->Remove(*this);
}

void AudioDistanceFadeOut::update() {
    // fadeTime acts as a rate: the factor moves by that much per second, so a value of 2 completes
    // a full fade in half a second.
    distanceVolume = frost::moveTowards(distanceVolume, fadeIn ? 1.0f : 0.0f,
                                        frost::Time::deltaTime() * fadeTime);
    if (audioSource) audioSource->volume = volume * distanceVolume;
}

}  // namespace VELKT::SFX
