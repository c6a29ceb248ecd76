// The menu controller, one per level scene: a column of panels over the
// running level. It decides which panel shows, opens and closes the whole
// menu (which pauses the game), runs the countdown from the new-game command
// to the start of play, and loads level scenes behind the loading cover whose
// colour follows the daylight. Its statics carry the flags that outlive a
// scene and the save-file operations (all three files live in the data
// folder under bare names):
//   "config"    settings, plain text (SettingsFile)
//   "records"   statistics and level records (SaveData), encrypted
//   "upgrades"  cookies and upgrade levels (UpgradesData), encrypted
// Loads never fail: a missing or damaged file gives empty data. Saves replace the
// file atomically; a failed one leaves the old file as it was. Every read and
// save goes through SaveFileStore, which keeps damaged files aside, never saves
// over an unreadable one and tells each failing save once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneManager.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveFileCrypto.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/UpgradesData.h"
#include "game/shared/MenuControl.h"
#include "game/ui/menu/ISettingsAccess.h"
#include "game/ui/menu/UIMenu.h"
#include "game/ui/menu/UISFXType.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frost {
class CanvasGroup;
class ContentSizeFitter;
class Image;
class RectTransform;
class Selectable;
class Text;
}  // namespace frost

namespace VELKT::UI::Menu {

enum class MenuPanel : int32_t {
    Main,
    Help,
    GameOver,
    About,
    Stats,
    Upgrades,
    Settings,
    NewGame,
    Services,
    Languages
};
constexpr int MENU_PANEL_COUNT = 10;

class MenuScript : public frost::Component, public MenuControl {
  public:
    // The menu's step runs after the level controller's.
    static constexpr int kExecutionOrder = -50;
    static constexpr float FORCE_LOAD_LEVEL_TIME = 2;
    static constexpr float AUTO_START_DELAY = 3;

    // Process-wide: no menu was created yet in this run; the next scene's menu
    // starts a game by itself; the cover's colour, carried into the next scene.
    static inline bool _firstStart = true;
    static inline bool _autoStartNext = true;
    static inline frost::Color _hiderColor = frost::Color::white();

    // The session's scene loading; without it a load cannot start.
    static inline std::function<std::shared_ptr<frost::SceneManager::AsyncLoad>(const std::string&)>
        loadSceneAsync;
    // Whether a scene file exists; without it every scene counts as existing.
    static inline std::function<bool(const std::string&)> sceneExists;
    // Where the UI sounds go instead of the level's "Audio/UI" sources (tools, tests).
    static inline std::function<void(UISFXType)> uiSoundHook;
    // Tools and tests that start games themselves: menus stay hidden and never pause.
    static inline bool stayHidden = false;
    // The menu of the running scene, or null.
    static MenuScript* Instance() { return _instance; }

    // Scene fields.
    frost::Ref<frost::Selectable> inGamePauseButton;
    std::vector<frost::Ref<frost::Object>> pointerBlockingUIElements;
    frost::Ref<frost::RectTransform> menuRect;
    frost::Ref<frost::CanvasGroup> canvasGroup;
    frost::Ref<frost::ContentSizeFitter> sizeFitter;
    frost::Ref<frost::CanvasGroup> loadingHider;
    frost::Ref<frost::Image> loadingHiderImage;
    std::vector<UIMenu> menus;
    frost::Ref<frost::CanvasGroup> mapNameTextCanvasGroup;
    frost::Ref<frost::Text> mapNameText;
    std::vector<std::string> levelScenes;
    std::string defaultLevelScene;

    void reflect(frost::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

    // MenuControl.
    void Pause() override;
    void Continue() override;
    void PauseInput() override;
    void AnimateLoadingHider() override;
    bool IsLoadingLevel() const override { return _sceneLoadOperation != nullptr; }
    bool IsStartingGame() const override { return _startingGame; }
    bool IsMenuActive() const override;
    bool IsPointerOverUI(frost::Vec2 pointerPosition) override;

    // Panel operations, bound to the buttons.
    void StartNewGame();
    void Help(bool startGameAfter);
    void Upgrades() { Open(MenuPanel::Upgrades); }
    void Stats() { Open(MenuPanel::Stats); }
    void Settings() { Open(MenuPanel::Settings); }
    void Services() { Open(MenuPanel::Services); }
    void Languages() { Open(MenuPanel::Languages); }
    void About() { Open(MenuPanel::About); }
    void HelpOk();
    void GameOverOk();
    void BackToMain() { Open(MenuPanel::Main); }
    void LoadLevel(int levelIndex);
    void LoadNewLevel();
    void Quit();
    void ToggleFullscreen() {}
    void PlayUISFX(UISFXType type);
    // The cancel input: the panel may take it; else back to the main panel.
    void HandleCancel();
    bool AreAllOtherMenusAreDisabled(int menu) const;

    MenuPanel CurrentPanel() const { return _menuPanel; }
    bool IsClosing() const { return _closing; }
    float StartTimer() const { return _startTimer; }
    double ForceLoadLevelTime() const { return _forceLoadLevelTime; }
    const std::string& LevelToLoad() const { return _levelToLoad; }
    // The level scenes the new-game panel offers: those whose file exists.
    std::vector<int> OfferedLevels() const;

    static constexpr const char* CONFIG_FILE = "config";
    static constexpr const char* RECORDS_FILE = SaveFiles::RECORDS_FILE;
    static constexpr const char* UPGRADES_FILE = SaveFiles::UPGRADES_FILE;

    // True when a settings file with at least seven lines was read and applied. On
    // false (missing, short or failing file) swapWeaponOnPickup becomes true and the
    // caller applies the default graphics; settings applied before a failure stay.
    static bool LoadSettingsFile();
    // False, with the old file kept and one line logged, when it cannot be written.
    static bool SaveSettingsFile();

    static SaveData LoadRecordsFile();
    static void SaveRecordsFile(const SaveData& data);
    static UpgradesData LoadUpgradesFile();
    static void SaveUpgradesFile(const UpgradesData& data);

    // The envelope primitives. Errors are thrown (std::runtime_error) for the
    // operations above to swallow.
    static std::string GetDecryptedString(const std::filesystem::path& path);
    // Empty or white-space text leaves the file untouched.
    static void SaveEncrypted(std::string_view data, const std::filesystem::path& filePath);

    // Where the settings live; null restores the built-in stand-in values.
    static void SetSettingsAccess(ISettingsAccess* settings);
    static ISettingsAccess& GetSettingsAccess();
    // The key setting (content/config/persistence.json); the shipped one until set.
    static void SetSaveFileCrypto(const SaveFileCrypto& crypto);

  private:
    void Open(MenuPanel panel);
    void CheckGameOver();
    void ApplyOrientation();
    void StepPanels(float rate);
    void RepairFocus();
    void StartLoad(const std::string& scene);
    void StepLoad();
    frost::Object* PanelObject(MenuPanel panel) const;

    static inline MenuScript* _instance = nullptr;
    std::vector<frost::Selectable*> _selectables;
    MenuPanel _menuPanel = MenuPanel::Main;
    std::optional<bool> _setForPortait;
    bool _startingGame = false;
    bool _showHelpOnStart = false;
    float _startTimer = 0;
    bool _closing = true;
    bool _gameOverShown = false;
    std::string _levelToLoad;
    std::shared_ptr<frost::SceneManager::AsyncLoad> _sceneLoadOperation;
    double _forceLoadLevelTime = 0;
    bool _startGameAfterHelp = false;
    uint64_t _cancelFrame = UINT64_MAX;
};

}  // namespace VELKT::UI::Menu
