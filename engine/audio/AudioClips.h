// The clips the game can play, by name, with their lengths in seconds. The
// art code registers its synthesised sounds at start-up; the SDL mixer keeps
// the samples, this keeps what game logic needs to know (how long a clip runs).
#pragma once

#include <string>
#include <string_view>

namespace frost {

class AudioClips {
public:
    static void add(std::string name, float lengthSeconds);  // replaces an earlier entry
    static bool contains(std::string_view name);
    static float length(std::string_view name);  // 0 for an unknown clip
    static void clear();
};

}  // namespace frost
