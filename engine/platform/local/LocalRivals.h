// The local games service's rivals: a few clearly named made-up players whose
// entries sit on the local boards, so there is a neighbourhood and a record to
// beat before the player has any friends. Read from a data file:
//   { "rivals": [ { "id": "...", "name": "Frosty Fred (local rival)", "friend": true,
//                   "scores": { "<leaderboard id>": 5200, ... } }, ... ] }
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frost {

struct LocalRival {
    std::string id;
    std::string name;
    bool isFriend = false;                  // also on the friends' boards, not only the public ones
    std::map<std::string, int64_t> scores;  // leaderboard id -> value
};

class LocalRivals {
  public:
    // None and one log line on a bad text.
    static std::optional<std::vector<LocalRival>> fromJson(std::string_view text);
    // No rivals (and one log line) when the file is missing or bad.
    static std::vector<LocalRival> fromFile(const std::filesystem::path& file);
};

}  // namespace frost
