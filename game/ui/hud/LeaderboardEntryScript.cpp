/*
 * Fills a leaderboard line from a high score and keeps its name and picture current while the
 * component is enabled. A full refresh sets the rank and score and passes the user on to the user
 * refresh, which remembers the id and shows the avatar. Later change events carrying that id run
 * the user refresh alone, so rank and score stay as they were. Pictures already added as sprites
 * are remembered in one map shared by all entries.
 */
#include "game/ui/hud/LeaderboardEntryScript.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "game/level/LevelManagementScript.h"

#include <cstdio>
#include <map>

namespace VELKT::UI {

void LeaderboardEntryScript::reflect(frost::Fields& f) {
    f("rankText", rankText)("scoreText", scoreText)("userNameText", userNameText);
    f("userIconImage", userIconImage);
}

void LeaderboardEntryScript::onEnable() {
    Services::ServicesBase* services = LevelManagementScript::_services.get();
    // Without a services object the entry stays unsubscribed until it is next enabled; the flag
    // stops a second subscription from overwriting the token needed to unsubscribe.
    if (!services || _subscribed) return;
    frost::Ref<LeaderboardEntryScript> self = this;
    _token = services->UserDataChanged.Subscribe(
        [self](Services::ServicesBase&, const Services::UserDataChangedEventArgs& e) {
            // The event reports any user's change, so only the one shown here is let through.
            if (self && e.UserID == self->_userID) self->Refresh(e.User.get());
        });
    _subscribed = true;
}

void LeaderboardEntryScript::onDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    // The services object may already be gone, in which case there is nothing left to unsubscribe
    // from.
    if (Services::ServicesBase* services = LevelManagementScript::_services.get())
        services->UserDataChanged.Unsubscribe(_token);
}

std::string LeaderboardEntryScript::TimeSpanText(Services::TimeSpan time) {
    // The count is in milliseconds. For example 93784000 gives 93784 seconds, split into 1 day, 2
    // hours, 3 minutes and 4 seconds and written "1.02:03:04"; without whole days the first part
    // is dropped.
    int64_t total = frost::roundToInt64(static_cast<double>(time.count()) / 1000.0);
    if (total < 0) total = 0;
    int64_t days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60,
            seconds = total % 60;
    char buffer[48];
    if (days > 0)
        std::snprintf(buffer, sizeof buffer, "%lld.%02lld:%02lld:%02lld",
                      static_cast<long long>(days), static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds));
    else
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(seconds));
    return buffer;
}

void LeaderboardEntryScript::Refresh(const Services::UserHighScore& highScore) {
    Refresh(highScore.User.get());
    if (frost::Text* t = rankText.get()) t->setText("#" + std::to_string(highScore.Rank));
    if (frost::Text* t = scoreText.get()) {
        // A score wins over a time when both are set; with neither, the text is cleared so a
        // reused line keeps no old value.
        if (highScore.Scores)
            t->setText(std::to_string(*highScore.Scores));
        else if (highScore.Time)
            t->setText(TimeSpanText(*highScore.Time));
        else
            t->setText("");
    }
}

void LeaderboardEntryScript::Refresh(const Services::UserData* user) {
    // A null user empties the id and name and hides the picture.
    _userID = user ? user->ID : std::string();
    if (frost::Text* t = userNameText.get()) t->setText(user ? user->Name : std::string());
    ShowAvatar(userIconImage.get(), user);
}

void LeaderboardEntryScript::ShowAvatar(frost::Image* image, const Services::UserData* user) {
    if (!image) return;
    // The pictures in the atlas, kept alive so a name never outlives its picture.
    static std::map<std::string, std::shared_ptr<const Services::UserPicture>> added;
    std::string sprite;
    if (user && user->Icon) {
        sprite = "avatar/" + user->ID;
        auto& known = added[sprite];
        // Compares pointers, not pixels: a new picture object for the same user replaces the
        // sprite, while an unchanged one skips the upload.
        if (known != user->Icon) {
            const auto& picture = user->Icon->Image();
            size_t bytes =
                static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
            // Four bytes per pixel must be present before the sprite code reads them, 16384 for 64
            // by 64. On failure the map entry keeps its old value, so the next call tries again.
            if (picture.rgba.size() >= bytes &&
                frost::UiSprites::add(sprite, picture.width, picture.height, picture.rgba.data()))
                known = user->Icon;
            else
                sprite.clear();  // the atlas is full: no picture rather than a wrong one
        }
    }
    image->sprite = sprite;
    image->preserveAspect = true;
    Services::ServicesBase* services = LevelManagementScript::_services.get();
    bool flip = services && services->MustFlipAvatars();
    image->object().setLocalScale({1.0f, flip ? -1.0f : 1.0f, 1.0f});
    bool shown = !sprite.empty();
    if (image->object().activeSelf() != shown) image->object().setActive(shown);
}

}  // namespace VELKT::UI
