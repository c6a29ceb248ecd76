/*
 * Mixes a level's sound from the state the controller passes in. SceneStart picks the track and
 * remembers the authored music volumes; Update then moves the effects pitch and volume, writes
 * them to the mixer, sets the two wind loops and ends in Music, which runs both music layers. The
 * fades advance by realDelta, not by a step scaled with timeScale.
 */
#include "game/sfx/LevelAudioMix.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/persistence/SaveData.h"
#include "game/sfx/SfxRandom.h"

#include <algorithm>

namespace VELKT {

void LevelAudioMix::reflect(frost::Fields& f) {
    f("masterMixer", masterMixer)("timeScalePitchParameters", timeScalePitchParameters);
    f("muteInPauseParameters", muteInPauseParameters)("onlySfxVolumeParameters",
                                                      onlySfxVolumeParameters);
    f("musicSetup", musicSetup)("musicAudio", musicAudio)("musicIntenseAudio", musicIntenseAudio);
    f("musicVolumePercentageInPause", musicVolumePercentageInPause)("ambientCalm", ambientCalm);
    f("ambientIntense", ambientIntense)("ambientCalmVolume", ambientCalmVolume)(
        "ambientIntenseVolume", ambientIntenseVolume);
}

// The scale is linear in decibels above zero: 0.5 gives -15, and a setting just above 0 gives
// about -30 before the drop to muted at 0.
float LevelAudioMix::SfxVolumeDecibels(float sfxVolume) {
    if (sfxVolume <= 0) return MUTED_DB;
    return -30 + 30 * std::min(sfxVolume, 1.0f);
}

// Maps wind from base up to 5 onto 0 to 1: with base 1, a wind of 4 gives 0.75. A base of exactly
// 5 would divide by zero and yields 0 instead.
float LevelAudioMix::WindLevel(float wind, float base) {
    float range = 5 - base;
    return range != 0 ? frost::clamp01((wind - base) / range) : 0.0f;
}

int LevelAudioMix::GetRandomMusicIndex() const {
    int index = _previousMusicIndex;
    int count = static_cast<int>(musicSetup.size());
    // Redraws up to five times to avoid the previous track but accepts a repeat after that, so a
    // list with a single track still ends. With two tracks a repeat is left in about 1 of 32
    // cases.
    for (int tries = 0; tries < 5 && index == _previousMusicIndex; ++tries)
        index = SFX::SfxRandom::Index(count);
    return index;
}

void LevelAudioMix::SceneStart(const SaveData* saveData) {
    if (musicSetup.empty()) return;
    _musicIndex = (!saveData || saveData->IsFirstGame()) ? 0 : GetRandomMusicIndex();
    _musicIndex = std::clamp(_musicIndex, 0, static_cast<int>(musicSetup.size()) - 1);
    _previousMusicIndex = _musicIndex;
    const MusicSetup& track = musicSetup[static_cast<size_t>(_musicIndex)];
    if (frost::AudioSource* base = musicAudio.get()) {
        base->clip = track.baseClip;
        // Taken before any setting scales it. Music overwrites the source's volume later, so this
        // has to run before the first Update.
        _musicVolume = base->volume;
    }
    if (frost::AudioSource* intense = musicIntenseAudio.get()) {
        intense->clip = track.intenseClip;
        _musicIntenseVolume = intense->volume;
    }
}

void LevelAudioMix::GameStart(float musicVolume) {
    if (musicAudio) musicAudio->volume = _musicVolume * musicVolume;
}

void LevelAudioMix::Update(const Frame& fr) {
    float d = fr.realDelta;
    _sfxTimePitch = frost::moveTowards(_sfxTimePitch, fr.paused ? 1.0f : fr.timeScale, d);
    float level = SfxVolumeDecibels(fr.sfxVolume);
    // At 160 dB per second the fade between 0 and -80 dB takes half a second.
    _sfxVolume = frost::moveTowards(_sfxVolume, fr.paused ? MUTED_DB : level, 160 * d);

    if (frost::AudioMixer* mixer = masterMixer.get()) {
        for (const SlowMotionMixerSetup& p : timeScalePitchParameters)
            mixer->setFloat(p.name, 1 + (_sfxTimePitch - 1) * p.intensity);
        for (const std::string& name : muteInPauseParameters) mixer->setFloat(name, _sfxVolume);
        // These get the player's level directly, so they neither fade nor go silent in a pause.
        for (const std::string& name : onlySfxVolumeParameters) mixer->setFloat(name, level);
    }

    float k = WindLevel(fr.windStrength, fr.baseWindStrength);
    if (ambientCalm) ambientCalm->volume = ambientCalmVolume.evaluate(k);
    if (ambientIntense) ambientIntense->volume = ambientIntenseVolume.evaluate(k);
    Music(fr, k);
}

void LevelAudioMix::Music(const Frame& fr, float k) {
    frost::AudioSource* base = musicAudio.get();
    frost::AudioSource* intense = musicIntenseAudio.get();
    if (!fr.gameStarted && !fr.startingGame) {
        if (base && base->isPlaying()) base->stop();
        if (intense && intense->isPlaying()) intense->stop();
        return;
    }
    if (!base) return;
    // The start countdown counts as audible even while the game is paused.
    bool audible = !fr.paused || fr.startingGame;
    // A track without an intense clip runs on its base layer alone and leaves the second source
    // out of the restart test below.
    bool hasIntense = intense && !intense->clip.empty();
    // With an authored volume of 0.8 and a setting of 0.5 the target is 0.4, or 0.1 in a pause at
    // the default share of 0.25.
    float baseTarget =
        (audible ? _musicVolume : _musicVolume * musicVolumePercentageInPause) * fr.musicVolume;
    float intenseFull = _musicIntenseVolume * fr.musicVolume;

    if (!base->isPlaying() || (hasIntense && !intense->isPlaying())) {
        // Both layers restart together so they stay in step.
        base->stop();
        base->play();
        base->volume = baseTarget;
        if (hasIntense) {
            intense->stop();
            intense->play();
            intense->volume = (k > INTENSE_WIND_LEVEL && audible) ? intenseFull : 0.0f;
        }
    }
    base->volume = frost::moveTowards(base->volume, baseTarget, fr.realDelta);
    if (!hasIntense) return;
    bool wasSilent = intense->volume == 0;
    bool loud = k > INTENSE_WIND_LEVEL && (audible || fr.realTime <= _musicIntenseCanGoCalmTime);
    intense->volume = frost::moveTowards(intense->volume, loud ? intenseFull : 0.0f, fr.realDelta);
    if (k > INTENSE_WIND_LEVEL && wasSilent && intense->volume > 0)
        _musicIntenseCanGoCalmTime = fr.realTime + 5;
}

}  // namespace VELKT
