/*
 * Hooks language setup to the localisation system's initialised event, then loads the saved data
 * and hands the chosen level scene to the app's loader. Start doesn't wait for the language
 * handler.
 */
#include "game/level/StartupScript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/localization/LocalizationSystem.h"
#include "game/level/LevelManagementScript.h"
#include "game/persistence/SaveFiles.h"
#include "game/shared/LanguageStartup.h"

namespace VELKT {

void StartupScript::reflect(frost::Fields& f) {
    f("levelScenes", levelScenes)("defaultLevelScene", defaultLevelScene);
}

void StartupScript::awake() {
    _localizationHandler = frost::LocalizationSystem::main().addInitializedHandler([this] {
        // The handler removes itself, so the language setup runs once.
        frost::LocalizationSystem::main().removeInitializedHandler(_localizationHandler);
        LanguageStartup::Initialize();
    });
}

void StartupScript::start() {
    // The upgrades are static and outlive this scene, so data already loaded is kept.
    if (!LevelManagementScript::upgradesData)
        LevelManagementScript::upgradesData = SaveFiles::LoadUpgradesFile();
    SaveData records = SaveFiles::LoadRecordsFile();
    std::string next = ChooseLevelScene(records.Plays());
    if (loadScene && !next.empty()) loadScene(next);
}

std::string StartupScript::ChooseLevelScene(int64_t plays) const {
    if (plays > 0 && !levelScenes.empty())
        return levelScenes[static_cast<size_t>(
            frost::Random::range(0, static_cast<int>(levelScenes.size())))];
    return defaultLevelScene;
}

void StartupScript::onDestroy() {
    // The handler captures this, so it must not outlive the component.
    frost::LocalizationSystem::main().removeInitializedHandler(_localizationHandler);
}

}  // namespace VELKT
