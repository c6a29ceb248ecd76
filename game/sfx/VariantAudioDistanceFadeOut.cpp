/*
 * Joins the distance manager at start, then moves distanceVolume towards the current fadeIn choice
 * each frame and writes the scaled range into the VariantAudioSource. The source's own volume
 * range is overwritten every frame, so the range to tune is the one held here.
 */
#include "game/sfx/VariantAudioDistanceFadeOut.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/sfx/AudioDistanceFadeOutManager.h"
#include "game/sfx/VariantAudioSource.h"

namespace VELKT::SFX {

void VariantAudioDistanceFadeOut::reflect(frost::Fields& f) {
    f("fadeIn", fadeIn)("distanceVolume", distanceVolume)("distanceGroup", distanceGroup)(
        "audioSource", audioSource);
    f("volumeMin", volumeMin)("volumeMax", volumeMax)("fadeTime", fadeTime);
}

frost::Vec3 VariantAudioDistanceFadeOut::Position() const {
    return object().position();
}

void VariantAudioDistanceFadeOut::start() {
    if (AudioDistanceFadeOutManager* m = AudioDistanceFadeOutManager::manager.get()) {
        m->Add(*this, *this);
        // Remembers that Add() really happened: without a manager at start this component never
        // joins, and onDestroy() must not remove it.
        _added = true;
    }
}

void VariantAudioDistanceFadeOut::onDestroy() {
    if (AudioDistanceFadeOutManager* m = AudioDistanceFadeOutManager::manager.get(); m && _added)
        m->Remove(*this);
}

void VariantAudioDistanceFadeOut::update() {
    // fadeTime works as a speed in volume per second: at 2, a full fade from 1 to 0 takes half a
    // second.
    distanceVolume = frost::moveTowards(distanceVolume, fadeIn ? 1.0f : 0.0f,
                                        frost::Time::deltaTime() * fadeTime);
    if (VariantAudioSource* a = audioSource.get()) {
        a->volumeMin = volumeMin * distanceVolume;
        a->volumeMax = volumeMax * distanceVolume;
    }
}

}  // namespace VELKT::SFX
