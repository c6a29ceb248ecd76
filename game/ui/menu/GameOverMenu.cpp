/*
 * Fills the game over panel when it is enabled and keeps its online part current while it stays
 * open. onEnable writes the results of the level and its local records, then, if signed in,
 * subscribes to two service events and draws the high scores already held. An upload event for
 * this level asks the service for fresh leaderboards, and a change event brings new scores to
 * RefreshHighScores. That method swaps the local records for the online view, so it has to run
 * after the local part is set up. onDisable drops both subscriptions.
 */
#include "game/ui/menu/GameOverMenu.h"

#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManagementScript.h"
#include "game/shared/LocalizationHelper.h"
#include "game/ui/menu/ShowObject.h"

#include <array>

namespace VELKT::UI::Menu {
namespace {

// Writes the entry into `text`; false when the lookup failed.
bool SetLocalized(frost::Text* text, const std::string& key, frost::FormatArg arg) {
    std::array<frost::FormatArg, 1> args{arg};
    std::optional<std::string> value;
    if (!LocalizationHelper::GetLocalizedString("PreloadedUI", key, value, args)) return false;
    // Without a text element the result is still true: it reports only whether the entry was
    // found.
    if (text) text->setText(*value);
    return true;
}

// Adds one line such as "3. Ann  1200"; an absent entry adds nothing. A score is preferred over a
// time, and the time's count is divided by 1000 without rounding, so 61999 gives "61 s".
void AppendEntry(std::string& lines, const std::optional<Services::UserHighScore>& entry) {
    if (!entry) return;
    std::string name = entry->User ? entry->User->Name : std::string();
    std::string value = entry->Scores ? std::to_string(*entry->Scores)
                        : entry->Time ? std::to_string(entry->Time->count() / 1000) + " s"
                                      : "";
    if (!lines.empty()) lines += '\n';
    lines += std::to_string(entry->Rank) + ". " + name + "  " + value;
}

}  // namespace

void GameOverMenu::reflect(frost::Fields& f) {
    f("levelNameText", levelNameText)("scorePanel", scorePanel)("scoreText", scoreText)("timeText",
                                                                                        timeText);
    f("highscorePanel", highscorePanel)("highscoreText", highscoreText)("timeRecordText",
                                                                        timeRecordText);
    f("leaderboardsPanel", leaderboardsPanel)("leaderboardsText", leaderboardsText);
    f("directLeaderboardsPanel", directLeaderboardsPanel)("leaderboardsButton", leaderboardsButton);
    f("gameOverOkButton", gameOverOkButton);
}

Services::TimeSpan GameOverMenu::ShownTime(float seconds) {
    return std::chrono::seconds(frost::roundToInt(seconds));
}

void GameOverMenu::onEnable() {
    // Hidden first, because an earlier enable may have left it open; RefreshHighScores shows it
    // again.
    ShowObject(leaderboardsPanel.get(), false);
    LevelManagementScript* level = LevelManagementScript::christmasTree.get();
    if (level) {
        ShowObject(ObjectOf(levelNameText),
                   SetLocalized(levelNameText.get(), level->levelNameLocaleKey, level->Score()));
        // Both texts have to be found, or the panel is hidden; when the score lookup fails, the
        // time is not tried.
        bool scores = SetLocalized(scoreText.get(), "SCORE", level->Score()) &&
                      SetLocalized(timeText.get(), "GAME_TIME", ShownTime(level->GameTime()));
        ShowObject(scorePanel.get(), scores);
        std::optional<SaveDataLevelRecords> record;
        if (LevelManagementScript::saveData)
            record = LevelManagementScript::saveData->GetLevelRecord(level->levelID);
        // Without save data, or without a record for the level, record stays empty and the panel
        // is hidden.
        bool records =
            record && SetLocalized(highscoreText.get(), "HIGH_SCORE", record->scoreRecord) &&
            SetLocalized(timeRecordText.get(), "GAME_TIME_RECORD", ShownTime(record->timeRecord));
        ShowObject(highscorePanel.get(), records);
    } else {
        ShowObject(ObjectOf(levelNameText), false);
        ShowObject(scorePanel.get(), false);
        ShowObject(highscorePanel.get(), false);
    }

    bool loggedIn = LevelManagementScript::ServicesLoggedIn();
    if (loggedIn) {
        Services::ServicesBase* services = LevelManagementScript::GetServices();
        // The handlers hold a Ref and test it before use instead of relying on this. They also
        // look the level up again, so an event is matched against the level current at that
        // moment.
        frost::Ref<GameOverMenu> self = this;
        _uploadedToken = services->LevelScoresUploaded.Subscribe(
            [self](Services::ServicesBase& s, const Services::LevelDataChangedEventArgs& e) {
                LevelManagementScript* l = LevelManagementScript::christmasTree.get();
                if (self && l && e.LevelID == l->levelID) s.RefreshLevelLeaderboards(l->levelID);
            });
        _changedToken = services->LevelHighScoresChanged.Subscribe(
            [self](Services::ServicesBase&, const Services::LevelHighScoresChangedEventArgs& e) {
                LevelManagementScript* l = LevelManagementScript::christmasTree.get();
                if (self && l && e.LevelID == l->levelID) self->RefreshHighScores(e.HighScores);
            });
        _subscribed = true;
        // Scores held from earlier show at once; a null result leaves the local records in place.
        if (level) RefreshHighScores(services->GetLevelHighScores(level->levelID));
        bool hasLeaderboards = (static_cast<int>(services->PanelType()) &
                                static_cast<int>(Services::ServicePanelType::Leaderboards)) != 0;
        // At most one of the two is shown: the direct panel when the service can open its
        // leaderboards directly, otherwise the button, and neither without the Leaderboards bit.
        bool direct = hasLeaderboards && services->CanShowDirectLeaderboards();
        ShowObject(directLeaderboardsPanel.get(), direct);
        ShowObject(ObjectOf(leaderboardsButton), hasLeaderboards && !direct);
    } else {
        ShowObject(directLeaderboardsPanel.get(), false);
        ShowObject(ObjectOf(leaderboardsButton), false);
    }
    if (frost::EventSystem* events = frost::EventSystem::current(); events && gameOverOkButton)
        events->setSelected(gameOverOkButton.get());
}

void GameOverMenu::onDisable() {
    // Nothing was subscribed if the panel opened signed out. The flag rather than the login state
    // decides, so signing out while the panel is open does not keep the handlers from being
    // removed.
    if (!_subscribed) return;
    _subscribed = false;
    if (Services::ServicesBase* services = LevelManagementScript::_services.get()) {
        services->LevelScoresUploaded.Unsubscribe(_uploadedToken);
        services->LevelHighScoresChanged.Unsubscribe(_changedToken);
    }
}

void GameOverMenu::RefreshHighScores(
    const std::shared_ptr<const Services::HighScoresAround>& highScores) {
    if (!highScores) return;
    std::string lines;
    // The score neighbourhood comes before the time one, with the player between the neighbours:
    // six lines at most.
    for (const auto& around : {highScores->BestScores(), highScores->BestTime()}) {
        if (!around) continue;
        AppendEntry(lines, around->Above);
        AppendEntry(lines, around->Player);
        AppendEntry(lines, around->Below);
    }
    if (leaderboardsText) leaderboardsText->setText(lines);
    ShowObject(leaderboardsPanel.get(), true);
    ShowObject(highscorePanel.get(), false);
}

void GameOverMenu::ShowScoreLeaderboards() {
    LevelManagementScript* level = LevelManagementScript::christmasTree.get();
    // GetServices is reached only when signed in, so its result is used directly.
    if (level && LevelManagementScript::ServicesLoggedIn())
        LevelManagementScript::GetServices()->ShowScoreLeaderboards(level->levelID);
}

void GameOverMenu::ShowTimeLeaderboards() {
    LevelManagementScript* level = LevelManagementScript::christmasTree.get();
    if (level && LevelManagementScript::ServicesLoggedIn())
        LevelManagementScript::GetServices()->ShowTimeLeaderboards(level->levelID);
}

void GameOverMenu::ShowLeaderboards() {
    if (LevelManagementScript::ServicesLoggedIn())
        LevelManagementScript::GetServices()->ShowLeaderboards();
}

}  // namespace VELKT::UI::Menu
