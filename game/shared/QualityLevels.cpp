/*
 * Keeps one table of quality levels for the whole process and fills it on demand from a JSON file.
 * Load reads the text, Parse checks the outer shape and the number of levels, and ReadLevel checks
 * a single level; the first problem ends the work with a message naming its place. Get starts the
 * load when the table is empty and falls back to BuiltIn, and Count goes through Get.
 */
#include "game/shared/QualityLevels.h"

#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>

namespace VELKT {
namespace {

// An empty optional means that no table is there yet, which is what makes Get read the file.
std::optional<std::vector<QualityLevel>>& table() {
    static std::optional<std::vector<QualityLevel>> levels;
    return levels;
}

// Reads one level strictly: every key present, none unknown, values in range.
bool ReadLevel(const nlohmann::json& j, QualityLevel& out, const std::string& where,
               std::string& error) {
    // The two loops below check against this set in both directions, so a new setting needs its
    // key here as well as a reader in the final chain.
    static const std::set<std::string> keys = {
        "name",          "renderScale",       "defaultResolutionScale", "shadows",          "fog",
        "snowfallNoise", "snowfallCollision", "postProcessing",         "physicsRateSwitch"};
    if (!j.is_object()) {
        error = where + ": expected an object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!keys.count(it.key())) {
            error = where + "/" + it.key() + ": unknown key";
            return false;
        }
    for (const std::string& key : keys)
        if (!j.contains(key)) {
            error = where + "/" + key + ": missing";
            return false;
        }
    // The lower bound is excluded and the upper one included: for renderScale, 0 is refused and 2
    // accepted.
    auto number = [&](const char* key, float lo, float hi, float& value) {
        const auto& v = j.at(key);
        if (!v.is_number() || v.get<double>() <= lo || v.get<double>() > hi) {
            error = where + "/" + key + ": expected a number in (" + std::to_string(lo) + ", " +
                    std::to_string(hi) + "]";
            return false;
        }
        value = v.get<float>();
        return true;
    };
    auto flag = [&](const char* key, bool& value) {
        if (!j.at(key).is_boolean()) {
            error = where + "/" + key + ": expected true or false";
            return false;
        }
        value = j.at(key).get<bool>();
        return true;
    };
    // Stores a choice of two words as a bool that is true for the first: "volumetric" gives true,
    // "distance" false.
    auto choice = [&](const char* key, const char* yes, const char* no, bool& value) {
        const auto& v = j.at(key);
        if (!v.is_string() || (v != yes && v != no)) {
            error = where + "/" + key + ": expected \"" + yes + "\" or \"" + no + "\"";
            return false;
        }
        value = v == yes;
        return true;
    };
    if (!j.at("name").is_string()) {
        error = where + "/name: expected a string";
        return false;
    }
    out.name = j.at("name").get<std::string>();
    // The chain stops at the first failure, so `error` keeps that message and the later fields of
    // `out` are not read.
    return number("renderScale", 0.0f, 2.0f, out.renderScale) &&
           number("defaultResolutionScale", 0.0f, 1.0f, out.defaultResolutionScale) &&
           flag("shadows", out.shadows) &&
           choice("fog", "volumetric", "distance", out.volumetricFog) &&
           flag("snowfallNoise", out.snowfallNoise) &&
           choice("snowfallCollision", "world", "planes", out.snowfallCollidesWithWorld) &&
           flag("postProcessing", out.postProcessing) &&
           flag("physicsRateSwitch", out.physicsRateSwitch);
}

}  // namespace

const std::vector<QualityLevel>& QualityLevels::BuiltIn() {
    // name, render scale, default resolution scale, shadows, volumetric fog,
    // snowfall noise, snowfall on the world, post-processing, physics switch
    static const std::vector<QualityLevel> levels = {
        {"Very Low", 0.75f, 0.66f, false, false, false, false, false, true},
        {"Low", 0.85f, 0.8f, true, true, true, false, false, true},
        {"Medium", 1.0f, 1.0f, true, true, true, true, true, false},
        {"High", 1.0f, 1.0f, true, true, true, true, true, false},
        {"Very High", 1.0f, 1.0f, true, true, true, true, true, false},
        {"Ultra", 1.0f, 1.0f, true, true, true, true, true, false},
    };
    return levels;
}

bool QualityLevels::Parse(const std::string& text, std::vector<QualityLevel>& levels,
                          std::string& error) {
    // With exceptions switched off, malformed text comes back as a discarded value, which is
    // tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "malformed JSON";
        return false;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("levels") || !j["levels"].is_array()) {
        error = "expected { \"levels\": [ ... ] }";
        return false;
    }
    const auto& list = j["levels"];
    if (list.size() != static_cast<size_t>(frost::QualitySettings::kLevelCount)) {
        error =
            "/levels: expected " + std::to_string(frost::QualitySettings::kLevelCount) + " levels";
        return false;
    }
    // The levels are collected apart, so a failure in a late one leaves the caller's `levels` as
    // it was.
    std::vector<QualityLevel> read(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        if (!ReadLevel(list[i], read[i], "/levels/" + std::to_string(i), error)) return false;
    levels = std::move(read);
    return true;
}

bool QualityLevels::Load(const std::filesystem::path& file, std::string& error) {
    std::string text, reason;
    if (!frost::ContentReader::read(file, text, reason)) {
        error = file.string() + ": " + reason;
        return false;
    }
    std::vector<QualityLevel> levels;
    if (!Parse(text, levels, error)) {
        error = file.filename().string() + ": " + error;
        return false;
    }
    // Replacing the table ends the life of the old levels, so a reference from an earlier Get must
    // not be used after a Load or Reset.
    table() = std::move(levels);
    return true;
}

const QualityLevel& QualityLevels::Get(int level) {
    if (!table()) {
        std::string error;
        if (!Load(frost::SceneLoader::findContentRoot() / "config" / "quality-levels.json",
                  error)) {
            frost::log::error("Quality levels refused, using the built-in ones: " + error);
            // Storing the fallback fills the table, so a refused file is not read and logged again
            // on each call.
            table() = BuiltIn();
        }
    }
    const auto& levels = *table();
    // With six levels, -1 gives index 0 and 9 gives index 5.
    return levels[static_cast<size_t>(frost::clamp(level, 0, static_cast<int>(levels.size()) - 1))];
}

int QualityLevels::Count() {
    // Fills the table if needed, so that the next line may dereference it.
    Get(0);
    return static_cast<int>(table()->size());
}

void QualityLevels::Reset() {
    table().reset();
}

}  // namespace VELKT
