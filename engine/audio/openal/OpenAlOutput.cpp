/*
 * Plays the mixdown's voices through a fixed pool of OpenAL sources, either on a sound device or
 * into memory through a loopback device. Each update() collects the voices, releases slots whose
 * voice should end, refreshes those still sounding and starts new ones, with slotOfKey_ linking a
 * voice key to its slot. Gain, pitch and direction arrive finished, so OpenAL's own distance and
 * Doppler models are off. In loopback mode the caller then pulls the sound with render() or
 * renderAndRecord(), after update() has applied the frame's settings.
 */
#include "engine/audio/openal/OpenAlOutput.h"

#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace frost {
namespace {
ALCdevice* dev(void* d) {
    return static_cast<ALCdevice*>(d);
}
}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::open(Mode mode, int voiceBudget, std::string& error) {
    // A missing sound card is one line of ours, not OpenAL's own error lines too;
    // a developer who sets the variable still gets OpenAL's log.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    std::unique_ptr<OpenAlOutput> out(new OpenAlOutput());
    out->mode_ = mode;
    // At least one slot exists, even for a budget of zero or less.
    out->mixdown_.voiceBudget = std::max(1, voiceBudget);
    ALCdevice* device = nullptr;
    // Our own gains must come out as they are: no limiter, no HRTF.
    std::vector<ALCint> attributes = {ALC_HRTF_SOFT, ALC_FALSE,        ALC_OUTPUT_LIMITER_SOFT,
                                      ALC_FALSE,     ALC_MONO_SOURCES, std::max(voiceBudget, 8),
                                      ALC_FREQUENCY, kSampleRate};
    if (mode == Mode::Loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            error = "OpenAL has no loopback device";
            return nullptr;
        }
        // A loopback device has no clock of its own: sound advances only as frames are rendered,
        // which is why the format is fixed here as stereo float.
        device = alcLoopbackOpenDeviceSOFT(nullptr);
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                             ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
    } else {
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        error = mode == Mode::Loopback ? "the loopback device did not open" : "no audio device";
        return nullptr;
    }
    // OpenAL reads the attributes up to a zero, so this must follow the last insertion.
    attributes.push_back(0);
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context || !alcMakeContextCurrent(context)) {
        // The error is read before the device closes, since the query needs it open.
        error = "OpenAL refused a context (error " + std::to_string(alcGetError(device)) + ")";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    out->device_ = device;
    out->context_ = context;
    alDistanceModel(AL_NONE);  // roll-off is ours
    alDopplerFactor(0.0f);     // and so is Doppler
    out->slots_.resize(size_t(out->mixdown_.voiceBudget));
    for (Slot& s : out->slots_) {
        alGenSources(1, &s.source);
        // Positions are taken relative to the listener, so the mixdown's directions go in
        // unchanged and OpenAL's listener can stay at its default.
        alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(s.source, AL_ROLLOFF_FACTOR, 0.0f);
        // OpenAL caps a source's gain at 1 by default; the higher limit lets boosts from volume or
        // mixer groups through.
        alSourcef(s.source, AL_MAX_GAIN, 16.0f);
    }
    out->recording_.channels = 2;
    out->recording_.sampleRate = kSampleRate;
    return out;
}

OpenAlOutput::~OpenAlOutput() {
    // Order matters: sources go before the buffers they hold, as OpenAL refuses to delete a buffer
    // in use, and both need the context current. The context is then detached and destroyed before
    // its device closes.
    for (Slot& s : slots_) {
        alSourceStop(s.source);
        alDeleteSources(1, &s.source);
    }
    for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(dev(device_));
}

unsigned OpenAlOutput::bufferFor(const std::string& clip) {
    if (auto it = buffers_.find(clip); it != buffers_.end()) return it->second;
    unsigned buffer = 0;
    if (auto samples = AudioClips::samples(clip); samples && !samples->samples.empty()) {
        alGenBuffers(1, &buffer);
        // OpenAL copies the samples, so the shared pointer may be let go when this block ends.
        alBufferData(buffer, samples->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     samples->samples.data(), ALsizei(samples->samples.size() * sizeof(int16_t)),
                     samples->sampleRate);
    }
    buffers_[clip] = buffer;  // 0 remembers a clip without samples
    return buffer;
}

void OpenAlOutput::apply(Slot& slot, const MixVoice& v) {
    alSourcef(slot.source, AL_GAIN, v.gain);
    alSourcef(slot.source, AL_PITCH, v.pitch);
    alSource3f(slot.source, AL_POSITION, v.direction.x, v.direction.y, v.direction.z);
    // The state is checked first because alSourcePlay on a source that is already playing would
    // restart it from the beginning. A source that has run out is neither paused nor playing here,
    // so it is not set off again.
    ALint state = 0;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    if (v.paused && state == AL_PLAYING) alSourcePause(slot.source);
    if (!v.paused && state == AL_PAUSED) alSourcePlay(slot.source);
}

void OpenAlOutput::start(Slot& slot, const MixVoice& v, unsigned buffer) {
    // OpenAL rejects a buffer change on a playing or paused source, so the slot is stopped first.
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, ALint(buffer));
    alSourcei(slot.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    float length = AudioClips::length(v.clip);
    float offset = v.offset;
    if (v.loop && length > 0.0f) offset = std::fmod(offset, length);
    // An offset at or past the end is an error in OpenAL, so it stays a millisecond short: a clip
    // of 2 s starts at 1.999 s at the latest.
    alSourcef(slot.source, AL_SEC_OFFSET,
              std::clamp(offset, 0.0f, std::max(0.0f, length - 0.001f)));
    slot.key = v.key;
    slot.owner = v.source;
    // Remembered so that update() can later tell a stop() from a clip that simply ran out.
    slot.stopSerial = v.source ? v.source->stopSerial() : 0;
    slot.loop = v.loop;
    // The slot's index comes from its address, so the slot must be an element of slots_.
    slotOfKey_[v.key] = size_t(&slot - slots_.data());
    apply(slot, v);
    if (!v.paused) alSourcePlay(slot.source);
    ++started_[v.clip];
}

void OpenAlOutput::release(Slot& slot) {
    alSourceStop(slot.source);
    // Detaching the buffer and clearing the key make the slot free; key 0 means unused.
    alSourcei(slot.source, AL_BUFFER, 0);
    slotOfKey_.erase(slot.key);
    slot.key = 0;
    slot.owner.reset();
}

void OpenAlOutput::update(const Scene& scene, float dt) {
    const std::vector<MixVoice>& voices = mixdown_.collect(scene, dt);
    // Two sets tell apart a voice that lost its place in the budget (present but not real) from
    // one the game no longer lists (absent from both).
    std::unordered_set<uint64_t> present, real;
    for (const MixVoice& v : voices) {
        present.insert(v.key);
        if (v.real) real.insert(v.key);
    }
    // Voices that left: stopped, stolen or looping ones go at once; a clip
    // that ended in game logic (or lost its source) plays out what it has.
    for (Slot& s : slots_) {
        if (!s.key || real.count(s.key)) continue;
        ALint state = 0;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        // With the source object gone there is no serial to compare, so the voice counts as not
        // stopped and may play out.
        bool stopped = s.owner && s.owner->stopSerial() != s.stopSerial;
        if (present.count(s.key) || s.loop || stopped || state == AL_STOPPED || state == AL_INITIAL)
            release(s);
    }
    for (const MixVoice& v : voices) {
        if (!v.real) continue;
        // A voice that already has a slot only gets new settings; its position is left to OpenAL,
        // which avoids clicks from constant seeking.
        if (auto it = slotOfKey_.find(v.key); it != slotOfKey_.end()) {
            apply(slots_[it->second], v);
            continue;
        }
        unsigned buffer = bufferFor(v.clip);
        // A clip without samples takes no slot, though its play head still runs in game logic.
        if (!buffer) continue;
        Slot* free = nullptr;
        for (Slot& s : slots_)
            if (!s.key) {
                free = &s;
                break;
            }
        // All taken: a voice playing out its end gives way to a live one.
        if (!free)
            for (Slot& s : slots_)
                if (!real.count(s.key)) {
                    release(s);
                    free = &s;
                    break;
                }
        if (free) start(*free, v, buffer);
    }
}

void OpenAlOutput::render(int frames, std::vector<float>& out) {
    // The buffer is sized and zeroed before the mode check, so a caller on a real device gets
    // silence of the requested length, two floats per frame.
    out.assign(size_t(std::max(frames, 0)) * 2, 0.0f);
    if (mode_ != Mode::Loopback || frames <= 0) return;
    alcRenderSamplesSOFT(dev(device_), out.data(), frames);
}

void OpenAlOutput::renderAndRecord(float seconds) {
    // Fractions of a frame carry over: with 735.6 pending, 735 are rendered and 0.6 waits for the
    // next call, so the recording does not drift from the time passed in.
    pendingFrames_ += double(std::max(seconds, 0.0f)) * kSampleRate;
    int frames = int(pendingFrames_);
    pendingFrames_ -= frames;
    render(frames, scratch_);
    recording_.samples.insert(recording_.samples.end(), scratch_.begin(), scratch_.end());
}

int OpenAlOutput::voicesPlaying() const {
    // Counts by OpenAL's state, so ended clips still playing out are included and paused voices
    // are not.
    int n = 0;
    for (const Slot& s : slots_) {
        ALint state = 0;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) ++n;
    }
    return n;
}

}  // namespace frost
