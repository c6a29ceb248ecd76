/*
 * Wraps one board's requests to the games-service client and turns the answers into events.
 * Uploads raise ScoreUploaded; both kinds of page load go through LoadPage and OnPageLoaded and
 * end in EntriesLoaded. Each request's callback holds a weak reference to _alive, which only the
 * board owns, and tests it before touching the board, so an answer that arrives after the board's
 * destruction is ignored.
 */
#include "game/services/GooglePlayGamesLeaderboard.h"

#include <algorithm>

namespace VELKT::Services {

GooglePlayGamesLeaderboard::GooglePlayGamesLeaderboard(
    std::shared_ptr<frost::GamesServiceClient> client, std::string leaderboardID,
    std::optional<int32_t> levelID)
    : _client(std::move(client)), _leaderboardID(std::move(leaderboardID)), _levelID(levelID) {}

// A failed upload is silent: neither `onUploaded` nor the event follows, so a caller must not wait
// for one of them.
void GooglePlayGamesLeaderboard::UploadScore(int64_t value, std::function<void()> onUploaded) {
    if (!_client || _leaderboardID.empty()) return;
    std::weak_ptr<int> alive = _alive;
    _client->reportScore(value, _leaderboardID,
                         [this, alive, onUploaded = std::move(onUploaded)](bool succeeded) {
                             if (alive.expired() || !succeeded) return;
                             if (onUploaded) onUploaded();
                             ScoreUploaded.Raise(*this, EventArgs{});
                         });
}

void GooglePlayGamesLeaderboard::LoadFriendEntries() {
    LoadPage(FRIEND_ROWS, frost::LeaderboardCollection::Friends, false);
}

void GooglePlayGamesLeaderboard::LoadGlobalEntries() {
    LoadPage(GLOBAL_ROWS, frost::LeaderboardCollection::Public, true);
}

// These are two separate requests, each raising its own EntriesLoaded; subscribers tell the pages
// apart by IsGlobal.
void GooglePlayGamesLeaderboard::LoadEntries() {
    LoadFriendEntries();
    LoadGlobalEntries();
}

void GooglePlayGamesLeaderboard::Show() {
    if (_client && !_leaderboardID.empty()) _client->showLeaderboard(_leaderboardID);
}

// `isGlobal` travels with the request into the callback, as OnPageLoaded does not derive it from
// the page.
void GooglePlayGamesLeaderboard::LoadPage(int rows, frost::LeaderboardCollection collection,
                                          bool isGlobal) {
    if (!_client || _leaderboardID.empty()) return;
    std::weak_ptr<int> alive = _alive;
    _client->loadScores(_leaderboardID, frost::LeaderboardStart::PlayerCentered, rows, collection,
                        frost::LeaderboardTimeSpan::AllTime,
                        [this, alive, isGlobal](std::optional<frost::LeaderboardPage> page) {
                            if (!alive.expired()) OnPageLoaded(std::move(page), isGlobal);
                        });
}

void GooglePlayGamesLeaderboard::OnPageLoaded(std::optional<frost::LeaderboardPage> page,
                                              bool isGlobal) {
    // Failed or empty pages are dropped: what was shown before stays.
    if (!page || page->entries.empty()) return;
    // Stale data still counts as a page worth showing; any other status drops the page even if it
    // has entries.
    if (page->status != frost::GamesRequestStatus::Success &&
        page->status != frost::GamesRequestStatus::SuccessWithStale)
        return;
    // Without a listener the sorting would be wasted, and the page is not kept for later
    // subscribers.
    if (!EntriesLoaded.HasSubscribers()) return;
    std::vector<frost::LeaderboardEntry> entries = std::move(page->entries);
    // The event promises ascending ranks. A stable sort leaves players who share a rank in the
    // order the service sent them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.rank < b.rank; });
    EntriesLoaded.Raise(*this, GooglePlayGamesLeaderboardEntriesLoadedEventArgs(
                                   _levelID, std::move(entries), isGlobal));
}

}  // namespace VELKT::Services
