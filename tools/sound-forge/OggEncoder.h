// Ogg Vorbis files from float samples, through libvorbisenc.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace forge {

// `samples` interleaved over `channels` (1 or 2), -1..1; `quality` -0.1..1.
bool writeOgg(const std::filesystem::path& file, const std::vector<float>& samples, int channels,
              int sampleRate, float quality, std::string& error);

}  // namespace forge
