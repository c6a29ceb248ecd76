/*
 * Reads the games-service identifiers from JSON and accepts a file as a whole or not at all.
 * FromFile loads the text and hands it to FromJson, which checks the outer shape and then lets one
 * reader fill in the leaderboards and another the achievements. The first problem stops the
 * reading and is logged with its place in the file, so a bad file yields one warning and no
 * half-filled result.
 */
#include "game/services/GamesServiceIdentifiers.h"

#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <iterator>
#include <limits>

namespace VELKT::Services {
namespace {

constexpr std::string_view kLogPrefix = "Games-service identifiers: ";

// Returns false so that a reader can log and give up in a single return statement.
bool Fail(const std::string& reason) {
    frost::log::warning(std::string(kLogPrefix) + reason);
    return false;
}

// A missing member, one of another type and an empty string are refused alike. `into` is written
// only on success, and `where` is the path of the enclosing object, used for the message.
bool ReadId(const nlohmann::json& object, const char* name, const std::string& where,
            std::string& into) {
    auto member = object.find(name);
    if (member == object.end() || !member->is_string() || member->get<std::string>().empty())
        return Fail(where + "." + name + " is not a non-empty string");
    into = member->get<std::string>();
    return true;
}

bool ReadLeaderboards(const nlohmann::json& boards, GamesServiceIdentifiers& ids) {
    if (!boards.is_object()) return Fail("leaderboards is not an object");
    if (!ReadId(boards, "bestScore", "leaderboards", ids.bestScore)) return false;
    if (!ReadId(boards, "bestTime", "leaderboards", ids.bestTime)) return false;
    auto levels = boards.find("levels");
    if (levels == boards.end() || !levels->is_array())
        return Fail("leaderboards.levels is not an array");
    for (size_t i = 0; i < levels->size(); ++i) {
        const auto& level = (*levels)[i];
        // The index goes into the path, so a bad third entry is reported as
        // leaderboards.levels[2].
        std::string where = "leaderboards.levels[" + std::to_string(i) + "]";
        if (!level.is_object()) return Fail(where + " is not an object");
        // Read as 64 bits before narrowing, so that 2147483648 is refused and does not turn into a
        // different level number.
        auto id = level.find("levelID");
        if (id == level.end() || !id->is_number_integer() ||
            id->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
            id->get<int64_t>() > std::numeric_limits<int32_t>::max())
            return Fail(where + ".levelID is not a 32-bit integer");
        GamesServiceIdentifiers::LevelBoards entry;
        if (!ReadId(level, "score", where, entry.score)) return false;
        if (!ReadId(level, "time", where, entry.time)) return false;
        // emplace keeps the first entry and reports false for a repeated key, which makes a
        // duplicate level an error and not a silent overwrite.
        if (!ids.levels.emplace(id->get<int32_t>(), entry).second)
            return Fail(where + ".levelID repeats an earlier level");
    }
    return true;
}

// Achievements left out of the object are accepted and simply get no entry in the map; a name that
// is not in the table refuses the whole file.
bool ReadAchievements(const nlohmann::json& achievements, GamesServiceIdentifiers& ids) {
    if (!achievements.is_object()) return Fail("achievements is not an object");
    for (const auto& [name, value] : achievements.items()) {
        std::optional<Achievement> achievement = AchievementFromName(name);
        if (!achievement) return Fail("achievements." + name + " is not an achievement");
        if (!value.is_string() || value.get<std::string>().empty())
            return Fail("achievements." + name + " is not a non-empty string");
        ids.achievements[*achievement] = value.get<std::string>();
    }
    return true;
}

}  // namespace

std::optional<GamesServiceIdentifiers> GamesServiceIdentifiers::FromJson(std::string_view text) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // check catches.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Fail("not a JSON object");
        return std::nullopt;
    }
    GamesServiceIdentifiers ids;
    auto boards = json.find("leaderboards");
    auto achievements = json.find("achievements");
    if (boards == json.end()) {
        Fail("leaderboards is missing");
        return std::nullopt;
    }
    if (achievements == json.end()) {
        Fail("achievements is missing");
        return std::nullopt;
    }
    // The readers fill `ids` in place, so after a failure it may be partly filled and must not be
    // returned. The short circuit keeps a second reader from logging another problem.
    if (!ReadLeaderboards(*boards, ids) || !ReadAchievements(*achievements, ids))
        return std::nullopt;
    return ids;
}

GamesServiceIdentifiers GamesServiceIdentifiers::FromFile(const std::filesystem::path& file) {
    std::string text, reason;
    if (!frost::ContentReader::read(file, text, reason)) {
        Fail("cannot read " + file.filename().string() + ": " + reason);
        return {};
    }
    // FromJson has already logged the reason, so here a bad file just becomes an empty set of
    // identifiers.
    return FromJson(text).value_or(GamesServiceIdentifiers{});
}

std::filesystem::path GamesServiceIdentifiers::DefaultFile() {
    return frost::SceneLoader::findContentRoot() / "config" / "games-service.json";
}

}  // namespace VELKT::Services
