#include "game/ui/hud/LeaderboardEntryScript.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace VELKT::UI {

void LeaderboardEntryScript::reflect(frost::Fields& f) {
    f("rankText", rankText)("scoreText", scoreText)("userNameText", userNameText);
}

std::string LeaderboardEntryScript::TimeSpanText(Services::TimeSpan time) {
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
    if (frost::Text* t = rankText.get()) t->text = "#" + std::to_string(highScore.Rank);
    if (frost::Text* t = scoreText.get()) {
        if (highScore.Scores)
            t->text = std::to_string(*highScore.Scores);
        else if (highScore.Time)
            t->text = TimeSpanText(*highScore.Time);
        else
            t->text.clear();
    }
}

void LeaderboardEntryScript::Refresh(const Services::UserData* user) {
    _userID = user ? user->ID : std::string();
    if (frost::Text* t = userNameText.get()) t->text = user ? user->Name : std::string();
}

}  // namespace VELKT::UI
