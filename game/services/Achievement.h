// The game's achievements. The values group them: 0-2 whole-game progress,
// 16-19 one per level (level ids 0-3 in this order), 32-35 single-game feats,
// 64-72 lifetime totals.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace VELKT::Services {

enum class Achievement : int32_t {
    FirstGame = 0,
    All4Levels = 1,
    AllUpgrades = 2,
    PowderingPeninsulaScore = 16,
    WonderVillageScore = 17,
    PeakyPointScore = 18,
    FancyForestScore = 19,
    LongGame = 32,
    GreatScore = 33,
    GreatDefeats = 34,
    IdleGame = 35,
    FirstHour = 64,
    TotalDefeats = 65,
    TotalPickups = 66,
    TotalPresentReturns = 67,
    TotalDistance = 68,
    TotalFlareDefeats = 69,
    FlareMostDefeats = 70,
    TotalBubbleDefeats = 71,
    TotalGames = 72,
};

// All twenty, in value order. The service project configures nineteen of them
// (see content/config/games-service.json); one without an identifier is never reported.
std::span<const Achievement> AllAchievements();
// The member name, e.g. "FirstGame"; the key of the identifier setting.
std::string_view AchievementName(Achievement achievement);
std::optional<Achievement> AchievementFromName(std::string_view name);

// Which of the service's own screens a binding can open (flags).
enum class ServicePanelType : int32_t {
    Nothing = 0,
    Leaderboards = 1,
    Achievements = 2,
};

constexpr ServicePanelType operator|(ServicePanelType a, ServicePanelType b) {
    return static_cast<ServicePanelType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(ServicePanelType value, ServicePanelType flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

}  // namespace VELKT::Services
