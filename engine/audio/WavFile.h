// 16-bit PCM WAV files of interleaved float samples: the recording of a run's
// mix, and a way for tools and tests to read one back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace frost {

struct WavData {
    int channels = 2;
    int sampleRate = 48000;
    std::vector<float> samples;  // interleaved, -1..1
};

// Samples beyond -1..1 are clipped. False and the reason in `error` on failure.
bool writeWav(const std::filesystem::path& file, const WavData& wav, std::string& error);
// Reads what writeWav writes (PCM 16-bit, any channel count).
bool readWav(const std::filesystem::path& file, WavData& wav, std::string& error);

}  // namespace frost
