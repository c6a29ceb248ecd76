/*
 * Connects a level with the one games service held in LevelManagementScript::_services. Get builds
 * that service, while the other calls only use it if it exists. GameStarted subscribes to record
 * changes and requests a refresh; the event then reaches LevelRecordsChanged, which fills the
 * queues of records to beat and hands them to the camera. The subscription holds references to
 * both this object and the level, so Destroyed has to run before either goes away.
 */
#include "game/level/LevelServices.h"

#include "engine/core/Time.h"
#include "game/camera/GameCameraScript.h"
#include "game/level/LevelManagementScript.h"
#include "game/services/GooglePlayServices.h"
#include "game/shared/LocalizationHelper.h"

namespace VELKT {

// Login is checked on every call, not just at creation: a service that isn't ready yet gets its
// startup login from a later call, and one that has already tried is left alone.
Services::ServicesBase* LevelServices::Get() {
    if (!LevelManagementScript::_services) {
        auto services = std::make_unique<Services::GooglePlayServices>();
        // The service receives functions rather than pointers, so it sees save data that is loaded
        // or replaced after this point, and null while there is none.
        services->SetContext(
            {[] {
                 return LevelManagementScript::saveData ? &*LevelManagementScript::saveData
                                                        : nullptr;
             },
             [] {
                 return LevelManagementScript::upgradesData ? &*LevelManagementScript::upgradesData
                                                            : nullptr;
             },
             [](std::string_view table, std::string_view key) -> std::optional<std::string> {
                 std::optional<std::string> text;
                 return UI::LocalizationHelper::GetLocalizedString(table, key, text) ? text
                                                                                     : std::nullopt;
             }});
        // Stored before Initialize runs, so a nested call to Get during initialization finds this
        // service instead of building a second one.
        LevelManagementScript::_services = std::move(services);
        LevelManagementScript::_services->Initialize();
    }
    if (LevelManagementScript::_services->ReadyToUse() &&
        !LevelManagementScript::_services->IsLoggedIn() &&
        !LevelManagementScript::_services->AlreadyTriedToLogIn())
        LevelManagementScript::_services->StartupLogin();
    return LevelManagementScript::_services.get();
}

bool LevelServices::Enabled() {
    return LevelManagementScript::_services && LevelManagementScript::_services->ReadyToUse();
}

bool LevelServices::LoggedIn() {
    return Enabled() && LevelManagementScript::_services->IsLoggedIn();
}

void LevelServices::GameStarted(LevelManagementScript& level) {
    // Lets the first RichPresence call of the new game report at once.
    _nextRichPresenceGameTime = 0;
    if (!LoggedIn()) return;
    // The flag keeps repeated game starts from adding a second handler. Subscribing comes before
    // the refresh below, so its answer can't be missed.
    if (!_isSubscribedToLevelRecords) {
        _levelRecordsToken = LevelManagementScript::_services->LevelRecordsChanged.Subscribe(
            [this, &level](Services::ServicesBase&,
                           const Services::LevelRecordsChangedEventArgs& e) {
                LevelRecordsChanged(level, e);
            });
        _isSubscribedToLevelRecords = true;
    }
    Get()->RefreshLevelFriendRecords(level.levelID);
}

void LevelServices::LevelRecordsChanged(LevelManagementScript& level,
                                        const Services::LevelRecordsChangedEventArgs& e) {
    // The event may concern another level. An empty list is ignored as well, which leaves the
    // earlier queue standing.
    if (e.LevelID != level.levelID || !e.Records) return;
    const auto& list = e.IsTime ? e.Records->Times : e.Records->Scores;
    if (!list || list->empty()) return;
    auto& queue = e.IsTime ? _timesToBeat : _scoresToBeat;
    queue = std::deque<Services::UserHighScore>(list->begin(), list->end());
    // The overlay announces each one as the player passes it.
    if (GameCameraScript* camera = level.gameCamera.get())
        (e.IsTime ? camera->TimesToBeat : camera->ScoresToBeat) = queue;
}

// The next time moves only after a report, so a player who logs in mid-game is reported on the
// next call. A report at 12.3 seconds sets the next one for 17.3.
void LevelServices::RichPresence(LevelManagementScript& level) {
    if (_nextRichPresenceGameTime > level._gameTime || !LoggedIn()) return;
    LevelManagementScript::_services->RichPresenceLevel(
        level.levelID, level._score, frost::roundToInt(level._gameTime), level.PresentCount());
    _nextRichPresenceGameTime = level._gameTime + 5.0f;
}

void LevelServices::GameOver(LevelManagementScript& level, bool saveLevelRecord,
                             float travelledMeters) {
    if (!LevelManagementScript::_services) return;  // game over never creates the service
    // Without a record to save, no score is published and achievements are refreshed without this
    // run's figures.
    if (saveLevelRecord) {
        LevelManagementScript::_services->PublishHighscore(level.levelID, level._score,
                                                           level._gameTime);
        LevelManagementScript::_services->RefreshAchievementCompletitions(
            level.levelID, &level._statistics, level._score, level._gameTime, travelledMeters);
    } else {
        LevelManagementScript::_services->RefreshAchievementCompletitions();
    }
}

void LevelServices::Destroyed() {
    // The service outlives the level, so a handler left behind would be called with dangling
    // references.
    if (_isSubscribedToLevelRecords && LevelManagementScript::_services)
        LevelManagementScript::_services->LevelRecordsChanged.Unsubscribe(_levelRecordsToken);
    _isSubscribedToLevelRecords = false;
}

}  // namespace VELKT
