// What the upgrade shop sells, as project data (content/config/upgrades.json):
// per upgrade kind, in kind-index order, its name key, icon and the levels on
// sale with their name and description keys ("PreloadedUI") and cookie prices.
//
//   { "kinds": [ { "kind": "santa", "name": "UPGRADE_SANTA", "icon": "icon/run",
//                  "levels": [ { "name": "UPGRADE_LEVEL_1",
//                                "description": "UPGRADE_SANTA_1_DESCRIPTION", "cost": 10 } ] } ] }
//
// "kind" is the kind's key in the upgrades file and must match its index, so a
// reordered list is refused rather than selling one kind's levels as another's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace VELKT::UI::Menu {

struct Upgrade {
    std::string NameLocale;
    std::string DescriptionLocale;
    int32_t cost = 0;  // cookies
};

struct UpgradeType {
    std::string NameLocale;
    std::string icon;               // a UiSprites name
    std::vector<Upgrade> upgrades;  // one per level on sale, in order
};

class UpgradeCatalogue {
  public:
    // The most levels the gameplay tables tell apart for a kind: 5 for the
    // lantern and the fires, 6 for the others.
    static int32_t DistinguishedLevels(int32_t kind);

    // False with "JSON path: reason" in `error` for anything but a full, valid
    // catalogue: eleven kinds in index order, at most DistinguishedLevels levels
    // each, prices from 1 to 1 000 000, keys not blank, no unknown keys.
    static bool Parse(const std::string& text, std::vector<UpgradeType>& kinds, std::string& error);
    // The shipped file through ContentReader; on failure `error` names the file.
    static bool Load(const std::filesystem::path& relative, std::vector<UpgradeType>& kinds,
                     std::string& error);
    // How many levels the catalogue sells in all.
    static int32_t TotalLevels(const std::vector<UpgradeType>& kinds);
};

}  // namespace VELKT::UI::Menu
