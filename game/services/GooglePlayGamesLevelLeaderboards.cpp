/*
 * Sends a game's score and time to two boards and joins the two successes into one event. Upload
 * numbers each attempt, and OnBoardUploaded counts a success only if it carries the latest number.
 * If either half fails, that attempt raises no event.
 */
#include "game/services/GooglePlayGamesLevelLeaderboards.h"

namespace VELKT::Services {

GooglePlayGamesLevelLeaderboards::GooglePlayGamesLevelLeaderboards(
    const std::shared_ptr<frost::GamesServiceClient>& client, int32_t levelID, std::string scoreID,
    std::string timeID)
    : ScoreLeaderboards(client, std::move(scoreID), levelID),
      TimeLeaderboards(client, std::move(timeID), levelID),
      _levelID(levelID) {}

void GooglePlayGamesLevelLeaderboards::Upload(int32_t score, int64_t time) {
    _isScoreUploaded = false;
    _isTimeUploaded = false;
    uint64_t upload = ++_upload;
    // Capturing `this` is enough here: the boards are members and drop their callbacks once they
    // are destroyed.
    ScoreLeaderboards.UploadScore(score,
                                  [this, upload] { OnBoardUploaded(upload, _isScoreUploaded); });
    TimeLeaderboards.UploadScore(time,
                                 [this, upload] { OnBoardUploaded(upload, _isTimeUploaded); });
}

void GooglePlayGamesLevelLeaderboards::OnBoardUploaded(uint64_t upload, bool& flag) {
    // Both flags are shared by all uploads. A success from upload 1 that arrives after upload 2
    // has begun compares 1 with 2 and is ignored.
    if (upload != _upload) return;
    flag = true;
    if (!_isScoreUploaded || !_isTimeUploaded) return;
    _isScoreUploaded = false;
    _isTimeUploaded = false;
    ScoresUploaded.Raise(*this, LevelDataChangedEventArgs(_levelID));
}

}  // namespace VELKT::Services
