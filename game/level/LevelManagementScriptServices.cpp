// The games service as the level uses it: created on first use and kept for
// the process, records to beat for this level, rich presence, and publishing
// at game over. Every call is skipped while the service is absent or not ready.
#include "engine/core/Time.h"
#include "game/level/LevelManagementScript.h"
#include "game/services/GooglePlayServices.h"
#include "game/ui/LocalizationHelper.h"

namespace VELKT {

// This is where the service gets created; ServicesEnabled and ServicesLoggedIn just look at the
// pointer, so they stay false until someone has called this.
Services::ServicesBase* LevelManagementScript::GetServices() {
    if (!_services) {
        auto services = std::make_unique<Services::GooglePlayServices>();
        // The context is set before Initialize. Its lambdas look the data up when called, so save
        // data loaded later is still found, and null means there is none yet.
        services->SetContext({[] { return saveData ? &*saveData : nullptr; },
                              [] { return upgradesData ? &*upgradesData : nullptr; },
                              [](std::string_view table, std::string_view key) -> std::optional<std::string> {
                                  std::optional<std::string> text;
                                  return UI::LocalizationHelper::GetLocalizedString(table, key, text) ? text
                                                                                                   : std::nullopt;
                              }});
        _services = std::move(services);
        _services->Initialize();
    }
    // Checked on every call, so a service that becomes ready late still gets its login, while an
    // attempt already made is not repeated.
    if (_services->ReadyToUse() && !_services->IsLoggedIn() && !_services->AlreadyTriedToLogIn())
        _services->StartupLogin();
    return _services.get();
}

bool LevelManagementScript::ServicesEnabled() { return _services && _services->ReadyToUse(); }

bool LevelManagementScript::ServicesLoggedIn() { return ServicesEnabled() && _services->IsLoggedIn(); }

void LevelManagementScript::ServicesGameStarted() {
    if (!ServicesLoggedIn()) return;
    if (!_isSubscribedToLevelRecords) {
        // The handler captures this and the service outlives the level, so ServicesDestroyed has
        // to unsubscribe with this token. The flag prevents a second subscription.
        _levelRecordsToken = _services->LevelRecordsChanged.Subscribe(
            [this](Services::ServicesBase&, const Services::LevelRecordsChangedEventArgs& e) { LevelRecordsChanged(e); });
        _isSubscribedToLevelRecords = true;
    }
    // Requested after subscribing, so that the answer finds its handler.
    GetServices()->RefreshLevelFriendRecords(levelID);
}

void LevelManagementScript::LevelRecordsChanged(const Services::LevelRecordsChangedEventArgs& e) {
    if (e.LevelID != levelID || !e.Records) return;
    const auto& list = e.IsTime ? e.Records->Times : e.Records->Scores;
    // A missing or empty list leaves the queue as it was; otherwise the queue becomes a fresh
    // copy.
    if (!list || list->empty()) return;
    auto& queue = e.IsTime ? _timesToBeat : _scoresToBeat;
    queue = std::deque<Services::UserHighScore>(list->begin(), list->end());
}

void LevelManagementScript::ServicesRichPresence() {
    // Limits updates to one per five seconds of game time: sent at 12, the next is due at 17.
    // While logged out the due time stands still, so the first call after login sends.
    if (_nextRichPresenceGameTime > _gameTime || !ServicesLoggedIn()) return;
    _services->RichPresenceLevel(levelID, _score, frost::roundToInt(_gameTime), PresentCount());
    _nextRichPresenceGameTime = _gameTime + 5.0f;
}

void LevelManagementScript::ServicesGameOver(bool saveLevelRecord, float travelledMeters) {
    if (!_services) return;  // game over never creates the service
    if (saveLevelRecord) {
        _services->PublishHighscore(levelID, _score, _gameTime);
        _services->RefreshAchievementCompletitions(levelID, &_statistics, _score, _gameTime, travelledMeters);
    } else {
        _services->RefreshAchievementCompletitions();
    }
}

void LevelManagementScript::ServicesDestroyed() {
    // The token means something only while the flag is set.
    if (_isSubscribedToLevelRecords && _services) _services->LevelRecordsChanged.Unsubscribe(_levelRecordsToken);
    _isSubscribedToLevelRecords = false;
}

}  // namespace VELKT
