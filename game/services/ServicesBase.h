// The game's view of an online games service: sign-in state and the signed-in
// user, achievements and the rules that complete or advance them, the player's
// leaderboard neighbourhoods, friends' records per level, and events for the
// menus and the level controller. One binding implements the abstract part.
// Everything here is in memory and rebuilt from the service after every start.
#pragma once

#include "game/persistence/InGameStatistics.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/UpgradesData.h"
#include "game/services/Achievement.h"
#include "game/services/Event.h"
#include "game/services/HighScores.h"
#include "game/services/ServicesEventArgs.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VELKT::Services {

class ServicesBase {
  public:
    // What the layer reads from outside: the level controller's lifetime records
    // and upgrades (either may be absent), and translated text (the UI's helper).
    struct Context {
        std::function<const SaveData*()> saveData;
        std::function<const UpgradesData*()> upgradesData;
        std::function<std::optional<std::string>(std::string_view table, std::string_view key)>
            localizedText;
    };

    static constexpr int32_t ALL_UPGRADES_TOTAL = 53;

    virtual ~ServicesBase() = default;
    ServicesBase(const ServicesBase&) = delete;
    ServicesBase& operator=(const ServicesBase&) = delete;

    void SetContext(Context context) { _context = std::move(context); }

    // State.
    virtual bool ReadyToUse() const { return _readyToUse; }
    bool IsLoggedIn() const { return _isLoggedIn; }
    bool AlreadyTriedToLogIn() const { return _alreadyTriedToLogIn; }
    const UserDataPtr& User() const { return _user; }
    // The neighbourhood over all levels; exists from the start, filled as pages arrive.
    std::shared_ptr<const HighScoresAround> BestHighScores() const { return _bestHighScores; }

    // Properties a binding answers.
    virtual bool CanLogOut() const = 0;
    virtual ServicePanelType PanelType() const = 0;
    virtual bool CanShowDirectLeaderboards() const = 0;
    virtual bool MustFlipAvatars() const = 0;

    // Operations a binding carries out.
    virtual void Initialize() = 0;
    virtual void StartupLogin() = 0;
    virtual void LogIn() = 0;
    virtual void LogOut() = 0;
    virtual void PublishHighscore(int32_t levelID, int32_t score, float time) = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ShowTimeLeaderboards(int32_t levelID) = 0;
    virtual void ShowScoreLeaderboards(int32_t levelID) = 0;
    virtual void ShowAchievements() = 0;
    virtual void RichPresenceMenu(int64_t totalGames, int32_t upgrades) = 0;
    virtual void RichPresenceLevel(int32_t levelID, int32_t score, int32_t time,
                                   int32_t presents) = 0;
    virtual void RefreshBestLeaderboards() = 0;
    virtual void RefreshLevelFriendRecords(int32_t levelID) = 0;
    virtual void RefreshLevelLeaderboards(int32_t levelID) = 0;

    // The service's display name from "PreloadedUI", or "Services" without a text.
    std::string LocalizedServiceName() const;
    // The stored neighbourhood of a level; never creates one.
    std::shared_ptr<const HighScoresAround> GetLevelHighScores(int32_t levelID) const;

    // What the service last told of an achievement: 100 once completed, else its
    // progress in percent; absent when the service has no such achievement.
    std::optional<int32_t> AchievementPercent(Achievement achievement) const;

    void AchievementCompleted(Achievement achievement);
    void AchievementProgress(Achievement achievement, int32_t progress, int32_t total);
    void AchievementProgress(Achievement achievement, float progress, float total);
    void AchievementProgress(Achievement achievement, int32_t percent);

    // Lifetime achievements, then a reload of the achievement states.
    void RefreshAchievementCompletitions();
    // The same after a finished game, with the single-game feats in between.
    // `statistics` may be null; `santaTravelDistance` is 0 without Santa.
    void RefreshAchievementCompletitions(int32_t levelID, const InGameStatistics* statistics,
                                         int32_t score, float gameTime, float santaTravelDistance);

    // Events; the sender is this object.
    Event<ServicesBase, EventArgs> LoginStateChanged;
    Event<ServicesBase, UserDataChangedEventArgs> UserDataChanged;
    Event<ServicesBase, EventArgs> BestHighScoresChanged;
    Event<ServicesBase, LevelDataChangedEventArgs> LevelScoresUploaded;
    Event<ServicesBase, LevelHighScoresChangedEventArgs> LevelHighScoresChanged;
    Event<ServicesBase, LevelRecordsChangedEventArgs> LevelRecordsChanged;

  protected:
    ServicesBase();

    virtual std::string ServiceNameLocaleKey() const = 0;
    // Absent when the service has no such achievement.
    virtual std::optional<bool> IsAchievementCompleted(Achievement achievement) const = 0;
    virtual std::optional<int32_t> GetAchievementProgress(Achievement achievement) const = 0;
    virtual void RegisterCompletedAchievement(Achievement achievement) = 0;
    virtual void RegisterAchievementProgress(Achievement achievement, int32_t percent) = 0;
    virtual void RefreshAchievementProgresses() = 0;
    virtual void LoadUser(const std::string& userID) = 0;
    virtual void LoadUsers(const std::vector<std::string>& userIDs) = 0;

    void SetIsLoggedIn(bool value) { _isLoggedIn = value; }
    void SetAlreadyTriedToLogIn(bool value) { _alreadyTriedToLogIn = value; }
    void SetUser(UserDataPtr user) { _user = std::move(user); }
    HighScoresAround& MutableBestHighScores() { return *_bestHighScores; }

    // True only when the binding knows the achievement and it is not completed yet.
    bool CanAchievementBeRegistered(Achievement achievement) const;

    // The known user, or a new stored one whose profile load is started.
    UserDataPtr GetOrCreateUserData(const std::string& userID);
    // Stores (or replaces) a user under its id.
    void StoreUserData(const UserDataPtr& user);
    UserDataPtr FindUserData(const std::string& userID) const;
    HighScoresAround& GetOrCreateLevelHighScores(int32_t levelID);
    HighScoreRecords& GetOrCreateLevelRecords(int32_t levelID);

    void OnLoginStateChanged();
    void OnBestHighScoresChanged();
    void OnLevelScoresUploaded(int32_t levelID);
    void OnUserDataChanged(const std::string& userID);
    void OnLevelHighScoresChanged(int32_t levelID);
    void OnLevelRecordsChanged(int32_t levelID, bool isTime);

  private:
    void RunLifetimeRules();
    void RunSingleGameRules(int32_t levelID, int32_t score, float gameTime,
                            const InGameStatistics& statistics, float santaTravelDistance);

    std::map<std::string, UserDataPtr> _userDatas;
    std::map<int32_t, std::shared_ptr<HighScoresAround>> _levelHighScores;
    std::map<int32_t, std::shared_ptr<HighScoreRecords>> _levelRecords;
    std::shared_ptr<HighScoresAround> _bestHighScores;
    UserDataPtr _user;
    bool _readyToUse = false;
    bool _isLoggedIn = false;
    bool _alreadyTriedToLogIn = false;
    Context _context;
};

}  // namespace VELKT::Services
