// Argument records of the services layer's events; read-only once built.
#pragma once

#include "game/services/Event.h"
#include "game/services/HighScores.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VELKT::Services {

// Each event here carries one record: the constructor moves its arguments into const members, so a
// handler can read or copy a record but not assign to it. The level events name their level by id,
// and two of them also bring scores through a shared pointer to const data.
struct UserDataChangedEventArgs : EventArgs {
    UserDataChangedEventArgs(std::string userID, UserDataPtr user)
        : UserID(std::move(userID)), User(std::move(user)) {}
    const std::string UserID;
    // Only the pointer is const; the user behind it stays mutable, so its name or picture can
    // still change after the event.
    const UserDataPtr User;
};

struct LevelDataChangedEventArgs : EventArgs {
    explicit LevelDataChangedEventArgs(int32_t levelID) : LevelID(levelID) {}
    const int32_t LevelID;
};

struct LevelHighScoresChangedEventArgs : EventArgs {
    LevelHighScoresChangedEventArgs(int32_t levelID, std::shared_ptr<const HighScoresAround> scores)
        : LevelID(levelID), HighScores(std::move(scores)) {}
    const int32_t LevelID;
    const std::shared_ptr<const HighScoresAround> HighScores;
};

struct LevelRecordsChangedEventArgs : EventArgs {
    LevelRecordsChangedEventArgs(int32_t levelID, bool isTime,
                                 std::shared_ptr<const HighScoreRecords> records)
        : LevelID(levelID), IsTime(isTime), Records(std::move(records)) {}
    const int32_t LevelID;
    const bool IsTime;
    const std::shared_ptr<const HighScoreRecords> Records;
};

}  // namespace VELKT::Services
