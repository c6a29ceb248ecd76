// The games-service project's identifiers: the two all-level boards, a score and
// a time board per level, and the achievements. Kept in
// content/config/games-service.json:
//   { "leaderboards": { "bestScore": ID, "bestTime": ID,
//                       "levels": [ { "levelID": 0, "score": ID, "time": ID }, ... ] },
//     "achievements": { "FirstGame": ID, ... } }
#pragma once

#include "game/services/Achievement.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace VELKT::Services {

struct GamesServiceIdentifiers {
    struct LevelBoards {
        std::string score;
        std::string time;
    };

    std::string bestScore;
    std::string bestTime;
    std::map<int32_t, LevelBoards> levels;
    std::map<Achievement, std::string> achievements;

    // One log line naming the problem and an empty result on a bad file; unknown
    // achievement names and empty identifiers are refused the same way.
    static std::optional<GamesServiceIdentifiers> FromJson(std::string_view text);
    // The file's identifiers, or none at all (nothing gets reported) when it is missing or bad.
    static GamesServiceIdentifiers FromFile(const std::filesystem::path& file);
    // content/config/games-service.json under the game's content folder.
    static std::filesystem::path DefaultFile();
};

}  // namespace VELKT::Services
