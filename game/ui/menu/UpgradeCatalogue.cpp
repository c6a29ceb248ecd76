/*
 * Reads the upgrade kinds and their levels from a JSON file and refuses anything that departs from
 * the expected shape. Load finds and reads the file, and Parse checks it from the outside in,
 * using Keys for the shape of each object and Text for its strings. The first problem ends the
 * reading with false and an error that names the place as a path, such as "/kinds/2/icon". The
 * caller's list is replaced only after the whole text has passed.
 */
#include "game/ui/menu/UpgradeCatalogue.h"

#include "engine/core/ContentReader.h"
#include "engine/localization/Whitespace.h"
#include "game/persistence/UpgradesData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace VELKT::UI::Menu {
namespace {

using nlohmann::json;

// The position is the kind's number, which DistinguishedLevels relies on (1 lantern, 9 fire). A
// kind added to UpgradesData needs its key at the same place here; std::array would fill a gap at
// the end with a null pointer.
constexpr std::array<const char*, UpgradesData::KIND_COUNT> KIND_KEYS = {
    "santa",  "lantern", "presents", "pistol", "shotgun", "machineGun",
    "sniper", "flare",   "bubble",   "fire",   "animals"};
constexpr int32_t MAX_COST = 1000000;

// Demands exactly the given keys, so a misspelt key is reported and not silently passed over.
// After true, at() on any of these keys cannot throw.
bool Keys(const json& j, std::initializer_list<const char*> keys, const std::string& where,
          std::string& error) {
    if (!j.is_object()) {
        error = where + ": expected an object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }) ==
            keys.end()) {
            error = where + "/" + it.key() + ": unknown key";
            return false;
        }
    for (const char* key : keys)
        if (!j.contains(key)) {
            error = where + "/" + key + ": missing";
            return false;
        }
    return true;
}

// The key must exist, so call Keys first. On failure out is left as it was.
bool Text(const json& j, const char* key, const std::string& where, std::string& out,
          std::string& error) {
    const json& v = j.at(key);
    if (!v.is_string() || frost::isBlank(v.get_ref<const std::string&>())) {
        error = where + "/" + key + ": expected a text that is not blank";
        return false;
    }
    out = v.get<std::string>();
    return true;
}

}  // namespace

int32_t UpgradeCatalogue::DistinguishedLevels(int32_t kind) {
    return kind == 1 || kind == 9 ? 5 : 6;  // Lantern and Fire reach their last values sooner
}

bool UpgradeCatalogue::Parse(const std::string& text, std::vector<UpgradeType>& kinds,
                             std::string& error) {
    // With false as the last argument the parser does not throw on bad text but returns a
    // discarded value, tested next.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!Keys(doc, {"kinds"}, "", error)) return false;
    const json& list = doc.at("kinds");
    if (!list.is_array() || list.size() != KIND_KEYS.size()) {
        error = "/kinds: expected a list of " + std::to_string(KIND_KEYS.size()) + " kinds";
        return false;
    }
    std::vector<UpgradeType> read;
    for (size_t k = 0; k < list.size(); ++k) {
        const std::string where = "/kinds/" + std::to_string(k);
        const json& j = list[k];
        if (!Keys(j, {"kind", "name", "icon", "levels"}, where, error)) return false;
        // Each kind must stand at its own place, since the index is what identifies it later; a
        // value that is not a string also fails this comparison.
        if (j.at("kind") != KIND_KEYS[k]) {
            error = where + "/kind: expected \"" + KIND_KEYS[k] + "\" at this place";
            return false;
        }
        UpgradeType type;
        if (!Text(j, "name", where, type.NameLocale, error) ||
            !Text(j, "icon", where, type.icon, error))
            return false;
        const json& levels = j.at("levels");
        const auto most = static_cast<size_t>(DistinguishedLevels(static_cast<int32_t>(k)));
        // Fewer levels than the limit, even none, are accepted. A sixth level is refused for
        // lantern and allowed for pistol.
        if (!levels.is_array() || levels.size() > most) {
            error =
                where + "/levels: expected a list of at most " + std::to_string(most) + " levels";
            return false;
        }
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string at = where + "/levels/" + std::to_string(i);
            Upgrade upgrade;
            if (!Keys(levels[i], {"name", "description", "cost"}, at, error) ||
                !Text(levels[i], "name", at, upgrade.NameLocale, error) ||
                !Text(levels[i], "description", at, upgrade.DescriptionLocale, error))
                return false;
            const json& cost = levels[i].at("cost");
            // The type test comes first because get would throw on a string. 1 and 1000000 pass; 0
            // and 2.0 are refused, the latter because it is read as a floating-point number.
            if (!cost.is_number_integer() || cost.get<int64_t>() < 1 ||
                cost.get<int64_t>() > MAX_COST) {
                error = at + "/cost: expected a whole number of cookies from 1 to " +
                        std::to_string(MAX_COST);
                return false;
            }
            upgrade.cost = cost.get<int32_t>();
            type.upgrades.push_back(std::move(upgrade));
        }
        read.push_back(std::move(type));
    }
    // Reached only when everything was valid; until here a failure leaves the caller's earlier
    // list whole.
    kinds = std::move(read);
    return true;
}

bool UpgradeCatalogue::Load(const std::filesystem::path& relative, std::vector<UpgradeType>& kinds,
                            std::string& error) {
    const std::filesystem::path file = frost::ContentReader::path(relative);
    std::string text, reason;
    if (!frost::ContentReader::read(file, text, reason)) {
        error = file.string() + ": " + reason;
        return false;
    }
    if (!Parse(text, kinds, error)) {
        // Puts the file's name before the path inside the document, so the message tells both
        // which file and which entry.
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

// Counts the levels present in the list, so an empty list gives 0. A parsed catalogue has at most
// 9 * 6 + 2 * 5 = 64.
int32_t UpgradeCatalogue::TotalLevels(const std::vector<UpgradeType>& kinds) {
    int32_t total = 0;
    for (const UpgradeType& type : kinds) total += static_cast<int32_t>(type.upgrades.size());
    return total;
}

}  // namespace VELKT::UI::Menu
