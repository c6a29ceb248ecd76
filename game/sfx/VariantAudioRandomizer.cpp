/*
 * Passes play requests through Gate() before they reach the VariantAudioSource. Both overloads
 * share _nextPlayTime, so a play at a position also holds back a plain one.
 */
#include "game/sfx/VariantAudioRandomizer.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/sfx/SfxRandom.h"
#include "game/sfx/VariantAudioSource.h"

namespace VELKT::SFX {

void VariantAudioRandomizer::reflect(frost::Fields& f) {
    f("sfx", sfx)("playChance", playChance)("playMinInterval", playMinInterval);
}

bool VariantAudioRandomizer::Gate() {
    double now = frost::Time::time();
    if (now < _nextPlayTime) return false;
    if (playChance != 1.0f && SfxRandom::Value() > playChance) return false;
    // Only a request that passes starts the interval; one lost to chance leaves the time alone, so
    // the next request may try at once.
    _nextPlayTime = now + playMinInterval;
    return true;
}

bool VariantAudioRandomizer::PlayOneShot() {
    if (!Gate()) return false;
    if (sfx) sfx->PlayOneShot();
    return true;
}

bool VariantAudioRandomizer::PlayOneShot(frost::Vec3 position) {
    if (!Gate()) return false;
    if (sfx) sfx->PlayOneShot(position);
    return true;
}

}  // namespace VELKT::SFX
