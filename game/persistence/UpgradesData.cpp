/*
 * Converts the cookie count and the levels to "key;value" text and back, with kKindKeys tying each
 * level's index to its word. Reading goes by key, so lines may come in any order, while writing
 * follows the index.
 */
#include "game/persistence/UpgradesData.h"

#include "game/persistence/NumberText.h"
#include "game/persistence/TextSplit.h"
#include "game/persistence/WrappingAdd.h"

#include <string_view>

namespace VELKT {
namespace {

constexpr std::string_view kCookiesKey = "cookies";
// Indexed by kind.
constexpr std::array<std::string_view, UpgradesData::KIND_COUNT> kKindKeys{
    "santa",  "lantern", "presents", "pistol", "shotgun", "machineGun",
    "sniper", "flare",   "bubble",   "fire",   "animals",
};

// The index is signed, so both bounds are needed before it may address _levels.
bool IsKind(int32_t type) {
    return type >= 0 && type < UpgradesData::KIND_COUNT;
}

}  // namespace

UpgradesData::UpgradesData(const std::vector<std::string>& data) {
    for (const std::string& line : data) {
        std::vector<std::string> pieces = TextSplit::SplitEntry(line);
        if (pieces.empty()) continue;
        if (pieces[0] == kCookiesKey) {
            NumberText::TryParseInt32(pieces[1], Cookies);
            continue;
        }
        // A key outside the table matches nothing and its line is dropped.
        for (size_t kind = 0; kind < kKindKeys.size(); ++kind) {
            if (pieces[0] == kKindKeys[kind]) NumberText::TryParseInt32(pieces[1], _levels[kind]);
        }
    }
}

int32_t UpgradesData::GetUpgrade(int32_t type) const {
    return IsKind(type) ? _levels[type] : 0;
}

void UpgradesData::IncreaseUpgrade(int32_t type) {
    // At 2147483647 the next step gives -2147483648.
    if (IsKind(type)) _levels[type] = WrappingAdd<int32_t>(_levels[type], 1);
}

int32_t UpgradesData::TotalUpgrades() const {
    int32_t sum = 0;
    for (int32_t level : _levels) sum = WrappingAdd(sum, level);
    return sum;
}

std::string UpgradesData::ToString() const {
    std::string sb;
    sb += kCookiesKey;
    sb += ';';
    sb += NumberText::Format(Cookies);
    sb += '\n';
    // The last line ends in '\n' too, so splitting the twelve lines at '\n' gives a thirteenth,
    // empty piece, which the constructor skips.
    for (size_t kind = 0; kind < kKindKeys.size(); ++kind) {
        sb += kKindKeys[kind];
        sb += ';';
        sb += NumberText::Format(_levels[kind]);
        sb += '\n';
    }
    return sb;
}

}  // namespace VELKT
