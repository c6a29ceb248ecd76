// The games service as the level uses it: created on first use and kept for
// the process, records to beat for this level, rich presence, and publishing
// at game over. Every call is skipped while the service is absent or not ready.
#pragma once

#include "game/services/HighScores.h"
#include "game/services/ServicesBase.h"

#include <cstdint>
#include <deque>

namespace VELKT {

class LevelManagementScript;

class LevelServices {
  public:
    // The process's service (LevelManagementScript::_services), created on first use.
    static Services::ServicesBase* Get();
    static bool Enabled();
    static bool LoggedIn();

    void GameStarted(LevelManagementScript& level);
    // Every five seconds of game time while logged in.
    void RichPresence(LevelManagementScript& level);
    void GameOver(LevelManagementScript& level, bool saveLevelRecord, float travelledMeters);
    void Destroyed();

    const std::deque<Services::UserHighScore>& ScoresToBeat() const { return _scoresToBeat; }
    const std::deque<Services::UserHighScore>& TimesToBeat() const { return _timesToBeat; }

  private:
    void LevelRecordsChanged(LevelManagementScript& level,
                             const Services::LevelRecordsChangedEventArgs& e);

    float _nextRichPresenceGameTime = 0;
    bool _isSubscribedToLevelRecords = false;
    uint64_t _levelRecordsToken = 0;
    std::deque<Services::UserHighScore> _scoresToBeat, _timesToBeat;
};

}  // namespace VELKT
