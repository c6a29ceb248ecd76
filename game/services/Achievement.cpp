/*
 * Translates between achievements and their names through one constant table, which both lookups
 * scan from the start. The list of all achievements is derived from the same table at compile
 * time, so the two cannot drift apart in content or order.
 */
#include "game/services/Achievement.h"

#include <array>
#include <utility>

namespace VELKT::Services {
namespace {

using Named = std::pair<Achievement, std::string_view>;

// The size is written out here and again in kAll, so a new achievement needs both raised. A table
// shorter than its size would be padded with value 0, which is FirstGame, under an empty name.
constexpr std::array<Named, 20> kNames{{
    {Achievement::FirstGame, "FirstGame"},
    {Achievement::All4Levels, "All4Levels"},
    {Achievement::AllUpgrades, "AllUpgrades"},
    {Achievement::PowderingPeninsulaScore, "PowderingPeninsulaScore"},
    {Achievement::WonderVillageScore, "WonderVillageScore"},
    {Achievement::PeakyPointScore, "PeakyPointScore"},
    {Achievement::FancyForestScore, "FancyForestScore"},
    {Achievement::LongGame, "LongGame"},
    {Achievement::GreatScore, "GreatScore"},
    {Achievement::GreatDefeats, "GreatDefeats"},
    {Achievement::IdleGame, "IdleGame"},
    {Achievement::FirstHour, "FirstHour"},
    {Achievement::TotalDefeats, "TotalDefeats"},
    {Achievement::TotalPickups, "TotalPickups"},
    {Achievement::TotalPresentReturns, "TotalPresentReturns"},
    {Achievement::TotalDistance, "TotalDistance"},
    {Achievement::TotalFlareDefeats, "TotalFlareDefeats"},
    {Achievement::FlareMostDefeats, "FlareMostDefeats"},
    {Achievement::TotalBubbleDefeats, "TotalBubbleDefeats"},
    {Achievement::TotalGames, "TotalGames"},
}};

constexpr std::array<Achievement, 20> kAll = [] {
    std::array<Achievement, 20> all{};
    for (size_t i = 0; i < kNames.size(); ++i) all[i] = kNames[i].first;
    return all;
}();

}  // namespace

std::span<const Achievement> AllAchievements() {
    return kAll;
}

// A value outside the table, such as a cast integer, gives an empty view.
std::string_view AchievementName(Achievement achievement) {
    for (const auto& [value, name] : kNames)
        if (value == achievement) return name;
    return {};
}

// The match is exact, including case: "firstGame" finds nothing.
std::optional<Achievement> AchievementFromName(std::string_view name) {
    for (const auto& [value, known] : kNames)
        if (known == name) return value;
    return std::nullopt;
}

}  // namespace VELKT::Services
