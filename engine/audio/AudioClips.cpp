/*
 * Keeps one table of audio clips for the whole process, by name, each with a length and perhaps
 * decoded samples. loadFolder() opens files only to learn their length and notes their paths;
 * samples() decodes such a file when it is first asked for. Adding a name again replaces its
 * entry. The table has no lock, so calls from several threads need one outside.
 */
#include "engine/audio/AudioClips.h"

#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace frost {
namespace {
// Samples and file are never both set: an entry has samples, has a file still to decode, or has
// only a length.
struct Entry {
    float length = 0.0f;
    std::shared_ptr<const ClipSamples> samples;
    std::filesystem::path file;  // decoded from here when first asked for
};

// std::less<> lets find() take a string_view without building a string.
std::map<std::string, Entry, std::less<>>& clips() {
    static std::map<std::string, Entry, std::less<>> all;
    return all;
}
}  // namespace

void AudioClips::add(std::string name, float lengthSeconds) {
    clips()[std::move(name)] = Entry{std::max(0.0f, lengthSeconds), nullptr, {}};
}

void AudioClips::add(std::string name, std::shared_ptr<const ClipSamples> samples) {
    // Read before the pointer is moved away in the next line.
    float length = samples ? samples->seconds() : 0.0f;
    clips()[std::move(name)] = Entry{length, std::move(samples), {}};
}

bool AudioClips::loadOgg(std::string name, const std::filesystem::path& file, std::string& error) {
    std::string bytes, reason;
    if (!ContentReader::read(file, bytes, reason)) {
        error = file.string() + ": " + reason;
        return false;
    }
    int channels = 0, rate = 0;
    short* data = nullptr;
    int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &channels, &rate, &data);
    // A failed decode returns a negative count and may leave `data` null, which free() accepts.
    if (frames <= 0 || !data || channels < 1 || channels > 2 || rate <= 0) {
        std::free(data);
        error = "not a mono or stereo Ogg Vorbis file: " + file.string();
        return false;
    }
    auto clip = std::make_shared<ClipSamples>();
    clip->channels = channels;
    clip->sampleRate = rate;
    // Frames count samples per channel: 48000 stereo frames are 96000 interleaved values.
    clip->samples.assign(data, data + size_t(frames) * size_t(channels));
    std::free(data);
    add(std::move(name), std::move(clip));
    return true;
}

int AudioClips::loadFolder(const std::filesystem::path& folder) {
    std::string reason;
    int found = 0;
    for (const std::string& name : ContentReader::index(folder, reason)) {
        std::filesystem::path file = folder / name;
        if (file.extension() != ".ogg") continue;
        std::string bytes;
        if (!ContentReader::read(file, bytes, reason)) {
            log::warning("Audio clip refused: " + file.string() + ": " + reason);
            continue;
        }
        int error = 0;
        // The decoder reads from `bytes` without copying, so the buffer must outlive it.
        stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                               static_cast<int>(bytes.size()), &error, nullptr);
        if (!v) {
            log::warning("Audio clip refused: not an Ogg Vorbis file: " + file.string());
            continue;
        }
        stb_vorbis_info info = stb_vorbis_get_info(v);
        // The length comes from the stream's sample count, without decoding: 66150 samples at
        // 44100 Hz are 1.5 s.
        float length = info.sample_rate
                           ? float(stb_vorbis_stream_length_in_samples(v)) / float(info.sample_rate)
                           : 0.0f;
        stb_vorbis_close(v);
        // "hit.ogg" is stored as "hit". A later file with the same stem replaces it, though both
        // are counted.
        clips()[file.stem().string()] = Entry{length, nullptr, file};
        ++found;
    }
    return found;
}

bool AudioClips::contains(std::string_view name) {
    return clips().find(name) != clips().end();
}

float AudioClips::length(std::string_view name) {
    auto it = clips().find(name);
    return it == clips().end() ? 0.0f : it->second.length;
}

std::shared_ptr<const ClipSamples> AudioClips::samples(std::string_view name) {
    auto it = clips().find(name);
    if (it == clips().end()) return nullptr;
    if (!it->second.samples && !it->second.file.empty()) {
        std::filesystem::path file = std::move(it->second.file);
        it->second.file.clear();           // one try: a broken file is not read every frame
        float length = it->second.length;  // game logic keeps the length it saw, device or not
        std::string error;
        if (!loadOgg(std::string(name), file, error)) log::warning("Audio clip refused: " + error);
        // On success loadOgg() replaced the whole entry, length included, so it is looked up again
        // to restore the length. On failure the entry keeps null samples and, with no file left,
        // later calls return null at once.
        it = clips().find(name);
        it->second.length = length;
    }
    return it->second.samples;
}

std::vector<std::string> AudioClips::names() {
    std::vector<std::string> out;
    for (const auto& [name, entry] : clips()) out.push_back(name);
    return out;
}

// Samples already handed out live on through their shared_ptr.
void AudioClips::clear() {
    clips().clear();
}

}  // namespace frost
