// Plays the scene's mixdown through OpenAL Soft: on the sound card, or on
// the loopback device that renders into memory (headless runs, --audio-out
// recordings, tests). Panning and gains are ours (AudioMixdown); OpenAL only
// resamples, pitches and pans the voices we hand it.
#pragma once

#include "engine/audio/AudioMixdown.h"
#include "engine/audio/WavFile.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace frost {

class Scene;

class OpenAlOutput {
  public:
    enum class Mode { Device, Loopback };
    static constexpr int kSampleRate = 48000;

    // Null, with the reason in `error`, when OpenAL cannot open it.
    static std::unique_ptr<OpenAlOutput> open(Mode mode, int voiceBudget, std::string& error);
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    Mode mode() const { return mode_; }
    // Brings the voices in line with the scene; `dt` seconds since the last call.
    void update(const Scene& scene, float dt);
    // Loopback only: renders the next `frames` stereo frames (interleaved floats).
    void render(int frames, std::vector<float>& out);
    // Loopback only: renders `seconds` more of the mix and keeps it in recording().
    void renderAndRecord(float seconds);
    const WavData& recording() const { return recording_; }

    const AudioMixdown& mixdown() const { return mixdown_; }
    int voicesPlaying() const;  // OpenAL sources sounding now
    // How many voices of each clip started, for tools and tests.
    const std::map<std::string, int>& startedClips() const { return started_; }

  private:
    struct Slot {
        unsigned source = 0;
        uint64_t key = 0;  // 0: free
        Ref<AudioSource> owner;
        uint64_t stopSerial = 0;
        bool loop = false;
    };
    OpenAlOutput() = default;
    unsigned bufferFor(const std::string& clip);
    void start(Slot& slot, const MixVoice& v, unsigned buffer);
    void apply(Slot& slot, const MixVoice& v);
    void release(Slot& slot);

    Mode mode_ = Mode::Device;
    void* device_ = nullptr;
    void* context_ = nullptr;
    AudioMixdown mixdown_;
    std::vector<Slot> slots_;
    std::unordered_map<uint64_t, size_t> slotOfKey_;
    std::unordered_map<std::string, unsigned> buffers_;
    WavData recording_;
    double pendingFrames_ = 0.0;
    std::vector<float> scratch_;
    std::map<std::string, int> started_;
};

}  // namespace frost
