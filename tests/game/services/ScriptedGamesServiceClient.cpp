/*
 * Stands in for a games service whose answers are chosen by the test. A request is only recorded,
 * with its arguments and callback, in a public list for its kind. The test inspects the list,
 * picks a call by index and answers it, which removes the call and posts its callback to the main
 * thread queue. The callback therefore runs at the next drain and not inside the answer call.
 * Nothing is answered unless the test does so, which lets it check waiting states and answer out
 * of order.
 */
#include "tests/game/services/ScriptedGamesServiceClient.h"

#include <stdexcept>

namespace VELKT::Services::test {
namespace {

// Removes the call and keeps the others in order, so later indices move down: after taking 0, the
// former call 1 is call 0. A bad index throws before anything is changed.
template <class T>
T take(std::vector<T>& pending, size_t index) {
    if (index >= pending.size()) throw std::out_of_range("no such pending call");
    T call = std::move(pending[index]);
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(index));
    return call;
}

// Going through the queue gives callers the same timing as a service that answers on a later
// frame.
void post(std::function<void()> answer) {
    frost::MainThreadQueue::main().post(std::move(answer));
}

}  // namespace

// The callback is copied into the queued closure because the record it came from ends with this
// function.
void ScriptedGamesServiceClient::answerAuthentication(size_t index,
                                                      frost::GamesSignInStatus status) {
    auto call = take(authentications, index);
    post([callback = call.callback, status] { callback(status); });
}

// These loads have no arguments, so the list holds bare callbacks. An empty optional plays a
// failed load.
void ScriptedGamesServiceClient::answerAchievements(
    size_t index, std::optional<std::vector<frost::AchievementState>> states) {
    auto callback = take(achievementLoads, index);
    post([callback, states] { callback(states); });
}

void ScriptedGamesServiceClient::answerProgress(size_t index, bool succeeded) {
    auto call = take(progressReports, index);
    post([callback = call.callback, succeeded] { callback(succeeded); });
}

void ScriptedGamesServiceClient::answerScoreReport(size_t index, bool succeeded) {
    auto call = take(scoreReports, index);
    post([callback = call.callback, succeeded] { callback(succeeded); });
}

void ScriptedGamesServiceClient::answerScores(size_t index,
                                              std::optional<frost::LeaderboardPage> page) {
    auto call = take(scoreLoads, index);
    post([callback = call.callback, page] { callback(page); });
}

void ScriptedGamesServiceClient::answerUsers(
    size_t index, std::vector<std::shared_ptr<frost::GamesServiceProfile>> users) {
    auto call = take(userLoads, index);
    post([callback = call.callback, users] { callback(users); });
}

// Both the board and the collection must match, since one board can be loaded for each collection.
// The oldest match wins. A result of -1 passed on as an index becomes the largest size_t, so
// take() throws.
int ScriptedGamesServiceClient::findScoreLoad(const std::string& leaderboardId,
                                              frost::LeaderboardCollection collection) const {
    for (size_t i = 0; i < scoreLoads.size(); ++i)
        if (scoreLoads[i].leaderboardId == leaderboardId && scoreLoads[i].collection == collection)
            return static_cast<int>(i);
    return -1;
}

// With several reports for one board, this finds the oldest that is still unanswered.
int ScriptedGamesServiceClient::findScoreReport(const std::string& leaderboardId) const {
    for (size_t i = 0; i < scoreReports.size(); ++i)
        if (scoreReports[i].leaderboardId == leaderboardId) return static_cast<int>(i);
    return -1;
}

void ScriptedGamesServiceClient::authenticate(frost::GamesSignInPrompt prompt,
                                              SignInCallback callback) {
    authentications.push_back({prompt, std::move(callback)});
}

void ScriptedGamesServiceClient::loadAchievements(AchievementsCallback callback) {
    achievementLoads.push_back(std::move(callback));
}

void ScriptedGamesServiceClient::reportProgress(const std::string& achievementId, double percent,
                                                ResultCallback callback) {
    progressReports.push_back({achievementId, percent, std::move(callback)});
}

void ScriptedGamesServiceClient::loadUsers(const std::vector<std::string>& userIds,
                                           UsersCallback callback) {
    userLoads.push_back({userIds, std::move(callback)});
}

// Keeps all the arguments so that a test can check the exact request. The board id is copied, as
// the caller's string may not last until the answer.
void ScriptedGamesServiceClient::loadScores(const std::string& leaderboardId,
                                            frost::LeaderboardStart start, int rowCount,
                                            frost::LeaderboardCollection collection,
                                            frost::LeaderboardTimeSpan timeSpan,
                                            PageCallback callback) {
    scoreLoads.push_back(
        {leaderboardId, start, rowCount, collection, timeSpan, std::move(callback)});
}

// Repeated reports are kept as separate calls and not merged into a best score.
void ScriptedGamesServiceClient::reportScore(int64_t value, const std::string& leaderboardId,
                                             ResultCallback callback) {
    scoreReports.push_back({value, leaderboardId, std::move(callback)});
}

}  // namespace VELKT::Services::test
