/*
 * Keeps the users, level neighbourhoods and level records that a binding gathers, and tells
 * subscribers when they change. A binding first writes through the get-or-create methods and then
 * calls the matching notifier, which for users and level data looks up the stored object and hands
 * it on. Notifying before storing therefore raises nothing for an unknown user or level.
 */
#include "game/services/ServicesBase.h"

namespace VELKT::Services {

// Created up front because MutableBestHighScores dereferences the pointer without a test.
ServicesBase::ServicesBase() : _bestHighScores(std::make_shared<HighScoresAround>()) {}

std::string ServicesBase::LocalizedServiceName() const {
    if (_context.localizedText) {
        if (auto text = _context.localizedText("PreloadedUI", ServiceNameLocaleKey())) return *text;
    }
    return "Services";
}

std::optional<int32_t> ServicesBase::AchievementPercent(Achievement achievement) const {
    std::optional<bool> completed = IsAchievementCompleted(achievement);
    if (!completed) return std::nullopt;
    // Completion is asked first, so a completed achievement gives 100 whatever progress is cached
    // for it.
    if (*completed) return 100;
    return GetAchievementProgress(achievement);
}

std::shared_ptr<const HighScoresAround> ServicesBase::GetLevelHighScores(int32_t levelID) const {
    auto found = _levelHighScores.find(levelID);
    return found == _levelHighScores.end() ? nullptr : found->second;
}

bool ServicesBase::CanAchievementBeRegistered(Achievement achievement) const {
    std::optional<bool> completed = IsAchievementCompleted(achievement);
    return completed.has_value() && !*completed;
}

UserDataPtr ServicesBase::GetOrCreateUserData(const std::string& userID) {
    if (UserDataPtr known = FindUserData(userID)) return known;
    auto user = std::make_shared<UserData>(userID);
    // Stored before the load starts, so a lookup of the same id during LoadUser finds this user
    // instead of creating a second one.
    _userDatas.emplace(userID, user);
    LoadUser(userID);
    return user;
}

void ServicesBase::StoreUserData(const UserDataPtr& user) {
    // Replacing changes only the map: entries that already hold the previous user object keep
    // pointing to it.
    if (user) _userDatas[user->ID] = user;
}

UserDataPtr ServicesBase::FindUserData(const std::string& userID) const {
    auto found = _userDatas.find(userID);
    return found == _userDatas.end() ? nullptr : found->second;
}

HighScoresAround& ServicesBase::GetOrCreateLevelHighScores(int32_t levelID) {
    // The index operator inserts a null pointer for a new level, which the next line fills. Later
    // calls return the same object, so holders of the shared pointer see its updates.
    auto& stored = _levelHighScores[levelID];
    if (!stored) stored = std::make_shared<HighScoresAround>();
    return *stored;
}

HighScoreRecords& ServicesBase::GetOrCreateLevelRecords(int32_t levelID) {
    auto& stored = _levelRecords[levelID];
    if (!stored) stored = std::make_shared<HighScoreRecords>();
    return *stored;
}

void ServicesBase::OnLoginStateChanged() {
    LoginStateChanged.Raise(*this, EventArgs{});
}

void ServicesBase::OnBestHighScoresChanged() {
    BestHighScoresChanged.Raise(*this, EventArgs{});
}

void ServicesBase::OnLevelScoresUploaded(int32_t levelID) {
    if (!LevelScoresUploaded.HasSubscribers()) return;
    LevelScoresUploaded.Raise(*this, LevelDataChangedEventArgs(levelID));
}

void ServicesBase::OnUserDataChanged(const std::string& userID) {
    if (!UserDataChanged.HasSubscribers()) return;
    UserDataPtr user = FindUserData(userID);
    if (!user) return;
    UserDataChanged.Raise(*this, UserDataChangedEventArgs(userID, user));
}

void ServicesBase::OnLevelHighScoresChanged(int32_t levelID) {
    if (!LevelHighScoresChanged.HasSubscribers()) return;
    auto found = _levelHighScores.find(levelID);
    if (found == _levelHighScores.end()) return;
    LevelHighScoresChanged.Raise(*this, LevelHighScoresChangedEventArgs(levelID, found->second));
}

void ServicesBase::OnLevelRecordsChanged(int32_t levelID, bool isTime) {
    if (!LevelRecordsChanged.HasSubscribers()) return;
    auto found = _levelRecords.find(levelID);
    if (found == _levelRecords.end()) return;
    // Subscribers share the stored records, not a copy; `isTime` tells which of the two lists was
    // replaced.
    LevelRecordsChanged.Raise(*this, LevelRecordsChangedEventArgs(levelID, isTime, found->second));
}

}  // namespace VELKT::Services
