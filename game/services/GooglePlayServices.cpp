/*
 * Connects the game to Google Play Games: signing in, user names and pictures, leaderboard events
 * and achievement progress. Initialize subscribes to the boards and starts the client; a
 * successful sign-in then sets the local user and loads the achievement states into a cache, from
 * which the progress queries answer. Requests are asynchronous, and callbacks that use this object
 * first test a weak reference to _alive. Achievements without a configured identifier are left out
 * of reports and queries.
 */
#include "game/services/GooglePlayServices.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace VELKT::Services {

GooglePlayServices::GooglePlayServices()
    : GooglePlayServices(
          frost::GamesServiceClient::installed(),
          GamesServiceIdentifiers::FromFile(GamesServiceIdentifiers::DefaultFile())) {}

// The boards are built from _client, not from the moved-from parameter, so _client has to be
// declared before them in the class. Only the achievements are moved out of `identifiers`; its
// boards and levels are still read afterwards.
GooglePlayServices::GooglePlayServices(std::shared_ptr<frost::GamesServiceClient> client,
                                       GamesServiceIdentifiers identifiers)
    : _client(std::move(client)),
      _achievementIDs(std::move(identifiers.achievements)),
      _bestScoreLeaderboard(_client, identifiers.bestScore, std::nullopt),
      _bestTimeLeaderboard(_client, identifiers.bestTime, std::nullopt),
      _random(static_cast<uint32_t>(frost::Random::currentSeed())) {
    for (const auto& [levelID, boards] : identifiers.levels)
        _levelIDs.emplace(levelID, std::make_unique<GooglePlayGamesLevelLeaderboards>(
                                       _client, levelID, boards.score, boards.time));
}

GooglePlayServices::~GooglePlayServices() {
    // The profile is held weakly and may already be gone; if it still exists, it must lose the
    // handler that points to this object.
    if (auto profile = _localProfile.lock()) profile->removeImageLoaded(_localProfileToken);
}

bool GooglePlayServices::ReadyToUse() const {
    return _client && _client->active();
}

void GooglePlayServices::Initialize() {
    // Subscribing happens once, because a second round of handlers would process every page twice.
    // The client setup below runs on each call.
    if (!_subscribedToEvents) {
        _bestScoreLeaderboard.EntriesLoaded.Subscribe(
            [this](auto&, const EntriesArgs& e) { OnBestPageLoaded(e, false); });
        _bestTimeLeaderboard.EntriesLoaded.Subscribe(
            [this](auto&, const EntriesArgs& e) { OnBestPageLoaded(e, true); });
        for (auto& [levelID, level] : _levelIDs) {
            level->ScoresUploaded.Subscribe([this](auto&, const LevelDataChangedEventArgs& e) {
                OnLevelScoresUploaded(e.LevelID);
            });
            level->ScoreLeaderboards.EntriesLoaded.Subscribe(
                [this](auto&, const EntriesArgs& e) { OnLevelPageLoaded(e, false); });
            level->TimeLeaderboards.EntriesLoaded.Subscribe(
                [this](auto&, const EntriesArgs& e) { OnLevelPageLoaded(e, true); });
        }
        _subscribedToEvents = true;
    }
    // This result is what gets logged when there is no client.
    frost::PerformanceTunerResult tuner = frost::PerformanceTunerResult::NotAvailable;
    if (_client) {
        _client->initialize(frost::GamesServiceConfig{});
        _client->activate();
        tuner = _client->startPerformanceTuner(_performanceTuner);
    }
    frost::log::info("Android Performance Tuner Initialization: " +
                     std::string(frost::toString(tuner)));
}

// Sign-in

void GooglePlayServices::StartupLogin() {
    Authenticate(frost::GamesSignInPrompt::PromptOnce);
}

void GooglePlayServices::LogIn() {
    Authenticate(frost::GamesSignInPrompt::PromptAlways);
}

void GooglePlayServices::Authenticate(frost::GamesSignInPrompt prompt) {
    // Set before the client check, so an attempt counts as made even when no client exists.
    SetAlreadyTriedToLogIn(true);
    if (!_client) return;
    std::weak_ptr<int> alive = _alive;
    _client->authenticate(prompt, [this, alive](frost::GamesSignInStatus status) {
        if (!alive.expired()) OnSignInResult(status);
    });
}

void GooglePlayServices::OnSignInResult(frost::GamesSignInStatus status) {
    frost::log::info("Google Play Games Login: " + std::string(frost::toString(status)));
    // Another attempt is still running, so the login state stays untouched and no change is
    // announced.
    if (status == frost::GamesSignInStatus::AlreadyInProgress) return;
    std::shared_ptr<frost::GamesServiceProfile> profile;
    if (status == frost::GamesSignInStatus::Success) {
        profile = _client->localUser();
        if (!profile) frost::log::warning("Google Play Games Login: no local profile, signed out");
    }
    // Covers a failed sign-in as well as a success without a local profile; both end signed out.
    if (!profile) {
        SetIsLoggedIn(false);
        OnLoginStateChanged();
        return;
    }

    SetIsLoggedIn(true);
    _userID = profile->id();
    // The token belongs to the previous profile, so the old handler has to be removed before both
    // are overwritten below.
    if (auto previous = _localProfile.lock()) previous->removeImageLoaded(_localProfileToken);
    std::weak_ptr<int> alive = _alive;
    _localProfile = profile;
    _localProfileToken = profile->onImageLoaded([this, alive](frost::GamesServiceProfile& p) {
        if (!alive.expired()) OnPlayerPictureLoaded(p);
    });

    if (User()) User()->Icon.reset();
    // A fresh record takes the name and whatever picture the profile has now; a picture that
    // arrives later comes in through OnPlayerPictureLoaded.
    auto user = std::make_shared<UserData>(_userID);
    user->Name = profile->userName();
    user->Icon = UserPicture::FromImage(profile->image());
    SetUser(user);
    StoreUserData(user);

    if (_client) {
        // The completions are refreshed after the cache has taken in the new states, and also when
        // loading failed and the cache is unchanged.
        _client->loadAchievements(
            [this, alive](std::optional<std::vector<frost::AchievementState>> states) {
                if (alive.expired()) return;
                OnAchievementsLoaded(states);
                RefreshAchievementCompletitions();
            });
    }
    // Announced without waiting for the achievement callback, so listeners must not assume that
    // the cache is filled.
    OnLoginStateChanged();
}

// The local state becomes signed out even when there is no client to tell.
void GooglePlayServices::LogOut() {
    if (_client) _client->signOut();
    SetIsLoggedIn(false);
    OnLoginStateChanged();
}

// Profiles and pictures

void GooglePlayServices::OnPlayerPictureLoaded(frost::GamesServiceProfile& profile) {
    // This call removes the handler by its token, after which the weak reference is dropped so
    // that neither the destructor nor the next sign-in removes it again.
    OnProfilePictureLoaded(profile, _localProfileToken);
    _localProfile.reset();
    OnLoginStateChanged();
}

void GooglePlayServices::OnProfilePictureLoaded(frost::GamesServiceProfile& profile, int token) {
    // Each picture handler serves once: it is removed first, even if no user record is found for
    // the profile.
    profile.removeImageLoaded(token);
    UserDataPtr user = FindUserData(profile.id());
    if (!user) return;
    user->Name = profile.userName();
    user->Icon = UserPicture::FromImage(profile.image());
    OnUserDataChanged(profile.id());
}

void GooglePlayServices::ListenForPicture(
    const std::shared_ptr<frost::GamesServiceProfile>& profile) {
    std::weak_ptr<int> alive = _alive;
    // The handler needs the token that its own registration returns, so the token lives in a
    // shared box that is filled in once onImageLoaded has returned.
    auto token = std::make_shared<int>(0);
    *token = profile->onImageLoaded([this, alive, token](frost::GamesServiceProfile& p) {
        if (!alive.expired()) OnProfilePictureLoaded(p, *token);
    });
}

void GooglePlayServices::LoadUser(const std::string& userID) {
    LoadUsers(std::vector<std::string>{userID});
}

// Updates records that already exist and creates none: profiles without a record are skipped, as
// are null ones. An empty list sends no request.
void GooglePlayServices::LoadUsers(const std::vector<std::string>& userIDs) {
    if (!_client || userIDs.empty()) return;
    std::weak_ptr<int> alive = _alive;
    _client->loadUsers(
        userIDs, [this, alive](std::vector<std::shared_ptr<frost::GamesServiceProfile>> profiles) {
            if (alive.expired()) return;
            for (const auto& profile : profiles) {
                if (!profile) continue;
                UserDataPtr user = FindUserData(profile->id());
                if (!user) continue;
                user->Name = profile->userName();
                user->Icon = UserPicture::FromImage(profile->image());
                // The picture taken above may not be the final one, so the profile is watched and
                // a later image replaces it through OnProfilePictureLoaded.
                ListenForPicture(profile);
                OnUserDataChanged(profile->id());
            }
        });
}

// Achievements

const std::string* GooglePlayServices::AchievementID(Achievement achievement) const {
    // Null means that no identifier is configured. The pointer refers into the map, so it must not
    // outlive the entry.
    auto found = _achievementIDs.find(achievement);
    return found == _achievementIDs.end() ? nullptr : &found->second;
}

// No value means that the achievement has no identifier; false covers both a state that says
// unfinished and one that has not been loaded yet.
std::optional<bool> GooglePlayServices::IsAchievementCompleted(Achievement achievement) const {
    const std::string* id = AchievementID(achievement);
    if (!id) return std::nullopt;
    auto cached = _achievementProgresses.find(*id);
    return cached != _achievementProgresses.end() && cached->second.isCompleted;
}

// Whole percent from 0 to 100. As with completion, a state not yet loaded reads as 0, while a
// missing identifier gives no value.
std::optional<int32_t> GooglePlayServices::GetAchievementProgress(Achievement achievement) const {
    const std::string* id = AchievementID(achievement);
    if (!id) return std::nullopt;
    auto cached = _achievementProgresses.find(*id);
    return cached == _achievementProgresses.end() ? 0 : cached->second.progress;
}

// Completion is reported as 100 percent through the same path as partial progress.
void GooglePlayServices::RegisterCompletedAchievement(Achievement achievement) {
    if (const std::string* id = AchievementID(achievement)) ReportProgress(*id, 100.0);
}

void GooglePlayServices::RegisterAchievementProgress(Achievement achievement, int32_t percent) {
    if (const std::string* id = AchievementID(achievement)) ReportProgress(*id, percent);
}

void GooglePlayServices::ReportProgress(const std::string& achievementID, double percent) {
    if (!_client) return;
    // The cache stays as loaded: it changes only when the states are loaded again.
    _client->reportProgress(achievementID, percent, [](bool succeeded) {
        if (!succeeded)
            frost::log::warning("Google Play Games: Unsuccessful Achievement Progress Publish!");
    });
}

// Reloads the cache only; unlike the load after sign-in, it does not refresh the completions.
void GooglePlayServices::RefreshAchievementProgresses() {
    if (!_client) return;
    std::weak_ptr<int> alive = _alive;
    _client->loadAchievements(
        [this, alive](std::optional<std::vector<frost::AchievementState>> states) {
            if (!alive.expired()) OnAchievementsLoaded(states);
        });
}

void GooglePlayServices::OnAchievementsLoaded(
    const std::optional<std::vector<frost::AchievementState>>& states) {
    // A failed load keeps the earlier states. A successful one adds or replaces entries by service
    // identifier and leaves those it does not mention.
    if (!states) return;
    for (const frost::AchievementState& state : *states) {
        if (state.id.empty()) continue;
        // A percent that is not a number counts as none rather than an undefined cast.
        float percent = std::isfinite(state.percentCompleted)
                            ? std::clamp(std::floor(state.percentCompleted), 0.0f, 100.0f)
                            : 0.0f;
        // The percent was rounded down and limited, so 99.9 is stored as 99 and does not look
        // finished, and 120 is stored as 100. Completion comes from the service's own flag, not
        // from the percent.
        _achievementProgresses.insert_or_assign(
            state.id, AchievementProgressEntry(state.completed, static_cast<int32_t>(percent)));
    }
}

}  // namespace VELKT::Services
