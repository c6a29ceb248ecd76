// Plain values exchanged with a games-service client: statuses, page requests,
// leaderboard entries, achievement states and profile pictures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frost {

enum class GamesSignInStatus {
    Success,
    AlreadyInProgress,  // another sign-in is still running; its result will come
    Canceled,           // the player declined, or may not be prompted now
    NotAuthenticated,
    NetworkError,
    InternalError,
};

// How far a sign-in may go to get the player signed in.
enum class GamesSignInPrompt {
    PromptOnce,    // prompt at most once per installation; silent afterwards
    PromptAlways,  // prompt whenever the player is not signed in
};

enum class GamesRequestStatus {
    Success,
    SuccessWithStale,  // answered from the client's cache; the service was not reached
    NotAuthenticated,
    NetworkError,
    Timeout,
    InternalError,
};

enum class LeaderboardStart { TopScores, PlayerCentered };
enum class LeaderboardCollection { Public, Friends };
enum class LeaderboardTimeSpan { Daily, Weekly, AllTime };

enum class PerformanceTunerResult { Ok, NotAvailable, BadParameter, AlreadyStarted, InternalError };

std::string_view toString(GamesSignInStatus status);
std::string_view toString(GamesRequestStatus status);
std::string_view toString(PerformanceTunerResult result);

// What the performance tuner records next to its frame-time histograms.
struct PerformanceTunerAnnotation {
    int32_t loadingState = 0;
    int32_t qualityLevel = 0;
};

// Options of a client; the defaults are what the game uses.
struct GamesServiceConfig {
    bool requestServerAuthCode = false;
    bool requestEmail = false;
};

struct LeaderboardEntry {
    int64_t rank = 0;  // 1 is the best
    std::string userId;
    int64_t value = 0;  // score, or milliseconds on a time board
};

struct LeaderboardPage {
    GamesRequestStatus status = GamesRequestStatus::Success;
    std::vector<LeaderboardEntry> entries;
};

struct AchievementState {
    std::string id;
    bool completed = false;
    float percentCompleted = 0;  // 0..100
};

// A profile picture: tightly packed 8-bit RGBA rows, top row first.
struct GamesServiceImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
};

}  // namespace frost
