// The services layer over the platform's games-service client (Google Play Games
// on Android, the local service on desktop): sign-in and profiles, achievements
// with a cache of their states, and ten leaderboards, one score and one time
// board over all levels and per level.
#pragma once

#include "engine/platform/GamesServiceClient.h"
#include "game/services/GamesServiceIdentifiers.h"
#include "game/services/GooglePlayGamesLeaderboard.h"
#include "game/services/GooglePlayGamesLevelLeaderboards.h"
#include "game/services/ServicesBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace VELKT::Services {

class GooglePlayServices : public ServicesBase {
  public:
    using GooglePlayGamesLeaderboard = Services::GooglePlayGamesLeaderboard;
    using GooglePlayGamesLevelLeaderboards = Services::GooglePlayGamesLevelLeaderboards;

    static constexpr int64_t SCORE_RECORDS_GAP = 100;  // points
    static constexpr int64_t TIME_RECORDS_GAP = 45;    // milliseconds, the boards' unit
    static constexpr size_t RECORDS_MAX_COUNT = 20;

    // The installed client and the shipped identifier file.
    GooglePlayServices();
    // `client` may be empty: the services are then not ready to use.
    GooglePlayServices(std::shared_ptr<frost::GamesServiceClient> client,
                       GamesServiceIdentifiers identifiers);
    ~GooglePlayServices() override;

    // Neighbours and the thinning of records are drawn from a generator of their
    // own, seeded with the game's seed when built, so pages arriving at any time
    // never shift the game's draws.
    void SetRandomSeed(uint32_t seed) { _random.seed(seed); }

    bool ReadyToUse() const override;
    bool CanLogOut() const override { return true; }
    ServicePanelType PanelType() const override {
        return ServicePanelType::Leaderboards | ServicePanelType::Achievements;
    }
    bool CanShowDirectLeaderboards() const override { return true; }
    bool MustFlipAvatars() const override { return false; }

    void Initialize() override;
    void StartupLogin() override;
    void LogIn() override;
    void LogOut() override;
    void PublishHighscore(int32_t levelID, int32_t score, float time) override;
    void ShowLeaderboards() override;
    void ShowTimeLeaderboards(int32_t levelID) override;
    void ShowScoreLeaderboards(int32_t levelID) override;
    void ShowAchievements() override;
    // This binding reports no presence: the games service it speaks to has none.
    void RichPresenceMenu(int64_t, int32_t) override {}
    void RichPresenceLevel(int32_t, int32_t, int32_t, int32_t) override {}
    void RefreshBestLeaderboards() override;
    void RefreshLevelFriendRecords(int32_t levelID) override;
    void RefreshLevelLeaderboards(int32_t levelID) override;

    // Seconds to whole milliseconds, halves to even; non-finite or negative times give 0.
    static int64_t TimeToMilliseconds(float seconds);

  protected:
    std::string ServiceNameLocaleKey() const override { return "GOOGLE_PLAY"; }
    std::optional<bool> IsAchievementCompleted(Achievement achievement) const override;
    std::optional<int32_t> GetAchievementProgress(Achievement achievement) const override;
    void RegisterCompletedAchievement(Achievement achievement) override;
    void RegisterAchievementProgress(Achievement achievement, int32_t percent) override;
    void RefreshAchievementProgresses() override;
    void LoadUser(const std::string& userID) override;
    void LoadUsers(const std::vector<std::string>& userIDs) override;

  private:
    using EntriesArgs = GooglePlayGamesLeaderboardEntriesLoadedEventArgs;

    const std::string* AchievementID(Achievement achievement) const;
    GooglePlayGamesLevelLeaderboards* LevelBoards(int32_t levelID);
    void Authenticate(frost::GamesSignInPrompt prompt);
    void OnSignInResult(frost::GamesSignInStatus status);
    void OnPlayerPictureLoaded(frost::GamesServiceProfile& profile);
    void OnProfilePictureLoaded(frost::GamesServiceProfile& profile, int token);
    void ListenForPicture(const std::shared_ptr<frost::GamesServiceProfile>& profile);
    void ReportProgress(const std::string& achievementID, double percent);
    void OnAchievementsLoaded(const std::optional<std::vector<frost::AchievementState>>& states);

    // Leaderboard pages.
    void OnBestPageLoaded(const EntriesArgs& e, bool isTime);
    void OnLevelPageLoaded(const EntriesArgs& e, bool isTime);
    std::optional<HighScoreAround> Neighbourhood(
        const std::vector<frost::LeaderboardEntry>& entries, bool isTime);
    std::vector<UserHighScore> GetFriendRecords(const std::vector<frost::LeaderboardEntry>& entries,
                                                int64_t limitBetween, size_t maxCount, bool isTime);
    UserHighScore ToHighScore(const frost::LeaderboardEntry& entry, bool isTime);

    std::shared_ptr<frost::GamesServiceClient> _client;
    std::map<Achievement, std::string> _achievementIDs;
    GooglePlayGamesLeaderboard _bestScoreLeaderboard;
    GooglePlayGamesLeaderboard _bestTimeLeaderboard;
    std::map<int32_t, std::unique_ptr<GooglePlayGamesLevelLeaderboards>> _levelIDs;
    bool _subscribedToEvents = false;
    std::string _userID;
    std::map<std::string, AchievementProgressEntry> _achievementProgresses;
    frost::PerformanceTunerAnnotation _performanceTuner;
    std::mt19937 _random;
    // The local profile's picture listener, so a second sign-in does not add another.
    std::weak_ptr<frost::GamesServiceProfile> _localProfile;
    int _localProfileToken = 0;
    // Client callbacks that arrive after this object is gone must not touch it.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace VELKT::Services
