// The clips the game can play, by name: their lengths for game logic and,
// when decoded from Ogg Vorbis, their samples for the mixer. A clip is decoded
// once and its samples are shared by every voice that plays it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace frost {

struct ClipSamples {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<int16_t> samples;  // interleaved
    float seconds() const {
        return samples.empty() ? 0.0f
                               : float(samples.size() / size_t(channels)) / float(sampleRate);
    }
};

class AudioClips {
  public:
    static void add(std::string name, float lengthSeconds);  // replaces an earlier entry
    // A clip with samples; its length follows from them.
    static void add(std::string name, std::shared_ptr<const ClipSamples> samples);
    // Decodes one Ogg Vorbis file; false and the reason in `error` when it cannot.
    static bool loadOgg(std::string name, const std::filesystem::path& file, std::string& error);
    // Every "*.ogg" the folder's index lists (ContentReader::index), named after
    // the file without extension, with its length read from the stream; the
    // samples decode on first use. Returns how many were found.
    static int loadFolder(const std::filesystem::path& folder);

    static bool contains(std::string_view name);
    static float length(std::string_view name);  // 0 for an unknown clip
    static std::shared_ptr<const ClipSamples> samples(
        std::string_view name);  // null without samples
    static std::vector<std::string> names();
    static void clear();
};

}  // namespace frost
