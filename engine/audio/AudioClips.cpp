#include "engine/audio/AudioClips.h"

#include <algorithm>
#include <map>

namespace frost {

static std::map<std::string, float, std::less<>>& clips() {
    static std::map<std::string, float, std::less<>> all;
    return all;
}

void AudioClips::add(std::string name, float lengthSeconds) {
    clips()[std::move(name)] = std::max(0.0f, lengthSeconds);
}

bool AudioClips::contains(std::string_view name) { return clips().find(name) != clips().end(); }

float AudioClips::length(std::string_view name) {
    auto it = clips().find(name);
    return it == clips().end() ? 0.0f : it->second;
}

void AudioClips::clear() { clips().clear(); }

}  // namespace frost
