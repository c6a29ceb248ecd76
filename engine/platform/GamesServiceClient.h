// The games-service client the game's services layer talks to: sign-in, the
// player's profile, achievements, leaderboards and the service's own screens.
//
// Every result arrives as a callback on the main thread, on a later frame:
// never inside the call that asked for it. Clients post their answers to a
// MainThreadQueue, which the frame loop drains once per frame.
#pragma once

#include "engine/platform/GamesServiceProfile.h"
#include "engine/platform/GamesServiceTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace frost {

class GamesServiceClient {
  public:
    using SignInCallback = std::function<void(GamesSignInStatus)>;
    // An absent list means the service gave no answer at all.
    using AchievementsCallback = std::function<void(std::optional<std::vector<AchievementState>>)>;
    using ResultCallback = std::function<void(bool succeeded)>;
    // Unknown ids are left out; an entry may also be empty.
    using UsersCallback = std::function<void(std::vector<std::shared_ptr<GamesServiceProfile>>)>;
    using PageCallback = std::function<void(std::optional<LeaderboardPage>)>;

    virtual ~GamesServiceClient() = default;

    virtual void initialize(const GamesServiceConfig& config) = 0;
    virtual void activate() = 0;
    // True once activated: the client can take requests from then on.
    virtual bool active() const = 0;

    virtual void authenticate(GamesSignInPrompt prompt, SignInCallback callback) = 0;
    // The signed-in player; empty while nobody is signed in.
    virtual std::shared_ptr<GamesServiceProfile> localUser() = 0;
    virtual void signOut() = 0;

    virtual void loadAchievements(AchievementsCallback callback) = 0;
    // percent 100 completes the achievement. Progress never goes back.
    virtual void reportProgress(const std::string& achievementId, double percent,
                                ResultCallback callback) = 0;

    virtual void loadUsers(const std::vector<std::string>& userIds, UsersCallback callback) = 0;

    // Entries come ranked, 1 first. Both kinds of board rank larger values higher.
    virtual void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                            LeaderboardCollection collection, LeaderboardTimeSpan timeSpan,
                            PageCallback callback) = 0;
    virtual void reportScore(int64_t value, const std::string& leaderboardId,
                             ResultCallback callback) = 0;

    virtual void showLeaderboards() = 0;
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void showAchievements() = 0;

    // Starts the platform's frame-time tuner, where there is one. The result is
    // returned at once: the tuner reports nothing later.
    virtual PerformanceTunerResult startPerformanceTuner(const PerformanceTunerAnnotation&) {
        return PerformanceTunerResult::NotAvailable;
    }

    // A client without screens of its own (the local service) passes the
    // request on to the game, which shows its own views. `leaderboardId` is
    // empty for the list of all boards and for the achievements.
    enum class Screen { Leaderboards, Leaderboard, Achievements };
    using ScreenHandler = std::function<void(Screen screen, const std::string& leaderboardId)>;
    static void setScreenHandler(ScreenHandler handler);
    // False when no handler is set.
    static bool showInGame(Screen screen, const std::string& leaderboardId = {});

    // The client the game uses, chosen once at start-up by the host (the local
    // service on desktop). Empty when the platform has none.
    static void install(std::shared_ptr<GamesServiceClient> client);
    static std::shared_ptr<GamesServiceClient> installed();
};

}  // namespace frost
