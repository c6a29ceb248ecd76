/*
 * Turns each request into a task on the main-thread queue, which later works on the shared State
 * and answers through the caller's callback. Signing in creates the player profile in State;
 * achievement and score requests check for it before they touch the store. activate has to be
 * called before the sign-in task runs, or sign-in answers InternalError. Sign-out and the state
 * queries act at once, without the queue.
 */
#include "engine/platform/local/LocalGamesService.h"

#include "engine/core/Log.h"
#include "engine/platform/local/LocalGamesStore.h"
#include "engine/platform/local/LocalPictures.h"

#include <algorithm>

namespace frost {

// Held by shared_ptr so that queued tasks can keep a weak_ptr to it and notice when the service is
// gone.
struct LocalGamesService::State {
    State(const std::filesystem::path& folder, std::string playerName)
        : store(folder, std::move(playerName)) {}

    LocalGamesStore store;
    bool active = false;
    // Set when authenticate is called and cleared when its task runs; a second call in between
    // gets AlreadyInProgress.
    bool signingIn = false;
    std::shared_ptr<GamesServiceProfile> player;  // set while signed in
};

namespace {

// Only the all-time entries are kept, so every time span reads the same page.
std::vector<LeaderboardEntry> pageOf(const std::vector<LocalGamesStore::RankedEntry>& ranked,
                                     const std::string& playerId, LeaderboardStart start,
                                     int rowCount) {
    // Zero or negative counts become one row and 100 becomes kMaxRows, so the cast never sees a
    // negative number.
    size_t rows = static_cast<size_t>(std::clamp(rowCount, 1, LocalGamesService::kMaxRows));
    size_t first = 0;
    if (start == LeaderboardStart::PlayerCentered) {
        auto player = std::find_if(ranked.begin(), ranked.end(),
                                   [&](const auto& entry) { return entry.userId == playerId; });
        if (player != ranked.end()) {
            size_t at = static_cast<size_t>(player - ranked.begin());
            // Puts the player mid-page, then pulls the page back from the end of the board so it
            // stays full. With 10 entries, 5 rows and the player at index 8, first is 8 - 2 = 6,
            // then min(6, 5) = 5, giving indexes 5 to 9. A player who is not on the board gets the
            // top of it.
            first = at > rows / 2 ? at - rows / 2 : 0;
            first = std::min(first, ranked.size() > rows ? ranked.size() - rows : 0);
        }
    }
    std::vector<LeaderboardEntry> page;
    // Equal values share a rank (1, 2, 2, 4), counted over the whole board.
    int64_t rank = 0;
    // Starts at 0 rather than at first because a tie may begin above the page. For 90, 80, 80, 70
    // and first = 2, the page opens with rank 2, which was set at index 1.
    for (size_t i = 0; i < ranked.size() && page.size() < rows; ++i) {
        if (i == 0 || ranked[i].value != ranked[i - 1].value) rank = static_cast<int64_t>(i) + 1;
        if (i >= first) page.push_back({rank, ranked[i].userId, ranked[i].value});
    }
    return page;
}

}  // namespace

LocalGamesService::LocalGamesService(const std::filesystem::path& dataFolder,
                                     const std::filesystem::path& rivalsFile,
                                     std::string playerName, MainThreadQueue& queue)
    : state_(std::make_shared<State>(dataFolder, std::move(playerName))), queue_(queue) {
    if (!rivalsFile.empty()) state_->store.putRivals(LocalRivals::fromFile(rivalsFile));
}

LocalGamesService::~LocalGamesService() = default;

std::filesystem::path LocalGamesService::databaseFile() const {
    return state_->store.file();
}

// The task holds only a weak reference, so once the service is destroyed its pending callbacks are
// dropped without being called. While work runs, the locked pointer keeps State alive even if a
// callback destroys the service.
template <class Work>
void LocalGamesService::later(Work work) {
    std::weak_ptr<State> weak = state_;
    queue_.post([weak, work = std::move(work)]() mutable {
        if (auto state = weak.lock()) work(*state);
    });
}

void LocalGamesService::initialize(const GamesServiceConfig&) {}

void LocalGamesService::activate() {
    state_->active = true;
}

bool LocalGamesService::active() const {
    return state_->active;
}

void LocalGamesService::authenticate(GamesSignInPrompt prompt, SignInCallback callback) {
    if (state_->signingIn) {
        later([callback](State&) { callback(GamesSignInStatus::AlreadyInProgress); });
        return;
    }
    state_->signingIn = true;
    MainThreadQueue* queue = &queue_;
    later([prompt, callback, queue](State& state) {
        // Cleared before any callback, so a callback may start another sign-in straight away.
        state.signingIn = false;
        if (!state.active || !state.store.ok()) {
            callback(GamesSignInStatus::InternalError);
            return;
        }
        // After signing out the player is asked again only when they ask to sign in.
        if (!state.player && prompt == GamesSignInPrompt::PromptOnce && state.store.signedOut()) {
            callback(GamesSignInStatus::Canceled);
            return;
        }
        // A sign-in that gets this far ends the signed-out state, so later PromptOnce calls
        // succeed again.
        state.store.setSignedOut(false);
        // An existing profile is kept, so listeners attached to it stay valid.
        if (!state.player) {
            const auto& player = state.store.player();
            state.player = std::make_shared<GamesServiceProfile>(player.id, player.name);
            // The picture follows a frame later, as it would over the network.
            std::weak_ptr<GamesServiceProfile> profile = state.player;
            // Success is reported below before this task runs, which gives the callback time to
            // attach an image listener. Signing out first drops the picture if nobody else holds
            // the profile.
            queue->post([profile] {
                if (auto p = profile.lock()) p->setImage(LocalPictures::avatar(p->id()));
            });
        }
        callback(GamesSignInStatus::Success);
    });
}

std::shared_ptr<GamesServiceProfile> LocalGamesService::localUser() {
    return state_->player;
}

void LocalGamesService::signOut() {
    // Takes effect at once, so achievement and score requests already queued will find no player.
    // Callers still holding the profile keep a valid object.
    state_->player.reset();
    state_->store.setSignedOut(true);
}

void LocalGamesService::loadAchievements(AchievementsCallback callback) {
    later([callback](State& state) {
        if (!state.player) return callback(std::nullopt);
        callback(state.store.achievements());
    });
}

void LocalGamesService::reportProgress(const std::string& achievementId, double percent,
                                       ResultCallback callback) {
    later([achievementId, percent, callback](State& state) {
        callback(state.player && !achievementId.empty() &&
                 state.store.reportProgress(achievementId, percent));
    });
}

void LocalGamesService::loadUsers(const std::vector<std::string>& userIds, UsersCallback callback) {
    MainThreadQueue* queue = &queue_;
    later([userIds, callback, queue](State& state) {
        std::vector<std::shared_ptr<GamesServiceProfile>> profiles;
        for (const std::string& id : userIds) {
            std::optional<std::string> name = state.store.userName(id);
            // Unknown ids are skipped, so the result can be shorter than userIds; match profiles
            // by id, not by position.
            if (!name) continue;
            auto profile = std::make_shared<GamesServiceProfile>(id, *name);
            std::weak_ptr<GamesServiceProfile> weak = profile;
            queue->post([weak] {
                if (auto p = weak.lock()) p->setImage(LocalPictures::avatar(p->id()));
            });
            profiles.push_back(std::move(profile));
        }
        callback(std::move(profiles));
    });
}

void LocalGamesService::loadScores(const std::string& leaderboardId, LeaderboardStart start,
                                   int rowCount, LeaderboardCollection collection,
                                   LeaderboardTimeSpan, PageCallback callback) {
    later([leaderboardId, start, rowCount, collection, callback](State& state) {
        LeaderboardPage page;
        if (!state.player) {
            page.status = GamesRequestStatus::NotAuthenticated;
            return callback(std::move(page));
        }
        auto ranked =
            state.store.ranked(leaderboardId, collection == LeaderboardCollection::Friends);
        // No value means the read failed. A board without entries is a Success with an empty page.
        if (!ranked) {
            page.status = GamesRequestStatus::InternalError;
            return callback(std::move(page));
        }
        page.entries = pageOf(*ranked, state.player->id(), start, rowCount);
        callback(std::move(page));
    });
}

void LocalGamesService::reportScore(int64_t value, const std::string& leaderboardId,
                                    ResultCallback callback) {
    later([value, leaderboardId, callback](State& state) {
        // The checks short-circuit, so nothing is written when signed out or for an empty board
        // id.
        callback(state.player && !leaderboardId.empty() &&
                 state.store.reportScore(leaderboardId, state.player->id(), value));
    });
}

void LocalGamesService::showLeaderboards() {
    if (!showInGame(Screen::Leaderboards))
        log::info("Local games service: no view is set for the leaderboards screen");
}

void LocalGamesService::showLeaderboard(const std::string& leaderboardId) {
    if (!showInGame(Screen::Leaderboard, leaderboardId))
        log::info("Local games service: no view is set for leaderboard " + leaderboardId);
}

void LocalGamesService::showAchievements() {
    if (!showInGame(Screen::Achievements))
        log::info("Local games service: no view is set for the achievements screen");
}

}  // namespace frost
