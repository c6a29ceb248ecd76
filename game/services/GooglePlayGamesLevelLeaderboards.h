// A level's score and time boards. Announces ScoresUploaded once both halves of
// one game's upload have succeeded.
#pragma once

#include "game/services/GooglePlayGamesLeaderboard.h"
#include "game/services/ServicesEventArgs.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VELKT::Services {

class GooglePlayGamesLevelLeaderboards {
  public:
    GooglePlayGamesLevelLeaderboards(const std::shared_ptr<frost::GamesServiceClient>& client,
                                     int32_t levelID, std::string scoreID, std::string timeID);
    GooglePlayGamesLevelLeaderboards(const GooglePlayGamesLevelLeaderboards&) = delete;
    GooglePlayGamesLevelLeaderboards& operator=(const GooglePlayGamesLevelLeaderboards&) = delete;

    int32_t LevelID() const { return _levelID; }
    // `time` in milliseconds.
    void Upload(int32_t score, int64_t time);

    GooglePlayGamesLeaderboard ScoreLeaderboards;
    GooglePlayGamesLeaderboard TimeLeaderboards;
    Event<GooglePlayGamesLevelLeaderboards, LevelDataChangedEventArgs> ScoresUploaded;

  private:
    void OnBoardUploaded(uint64_t upload, bool& flag);

    int32_t _levelID;
    bool _isScoreUploaded = false;
    bool _isTimeUploaded = false;
    // Halves of an earlier upload still in flight must not pair with a newer one.
    uint64_t _upload = 0;
};

}  // namespace VELKT::Services
