// Lives alone in the start-up scene: waits for the localisation system, loads
// the upgrades, and picks the first level scene (a random one once a game
// has been played, else the default one).
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace VELKT {

class StartupScript : public frost::Component {
  public:
    std::vector<std::string> levelScenes;
    std::string defaultLevelScene;

    // How a scene is loaded; the app sets it (it replaces the start-up scene).
    static inline std::function<void(const std::string&)> loadScene;

    void reflect(frost::Fields& f) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    // The scene the start-up picks for the given number of games played.
    std::string ChooseLevelScene(int64_t plays) const;

  private:
    int _localizationHandler = 0;
};

}  // namespace VELKT
