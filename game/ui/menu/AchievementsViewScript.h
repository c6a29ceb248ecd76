// The achievements as the games service last told them: one row per
// achievement the service knows, with its progress in percent and a bar.
// Opening the view asks the service for the current states.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/Achievement.h"

#include <string>
#include <vector>

namespace VELKT::Services {
class ServicesBase;
}

namespace VELKT::UI::Menu {

class AchievementsViewScript : public frost::Component {
  public:
    static constexpr float REFRESH_TIME = 0.5f;  // seconds of real time

    // A row: children "Name" and "Progress" (texts) and "Bar/Fill" (a filled image).
    frost::Ref<frost::Object> rowTemplate;

    void reflect(frost::Fields& f) override;
    void onEnable() override;
    void update() override;

    // Rebuilds the rows from the service's cached states; none without one.
    void Refresh(const Services::ServicesBase* services);
    // "ACHIEVEMENT_" and the name in capitals with underscores: FIRST_GAME.
    static std::string NameKey(Services::Achievement achievement);

    struct Row {
        Services::Achievement achievement;
        int32_t percent;
        frost::Object* object;
    };
    const std::vector<Row>& Rows() const { return _rows; }

  private:
    std::vector<Row> _rows;
    double _nextRefreshTime = 0;
};

}  // namespace VELKT::UI::Menu
