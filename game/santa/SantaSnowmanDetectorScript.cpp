#include "game/santa/SantaSnowmanDetectorScript.h"

#include "game/santa/SantaControlScript.h"

namespace VELKT {

void SantaSnowmanDetectorScript::reflect(frost::Fields& f) { f("santa", santa); }

void SantaSnowmanDetectorScript::onTriggerEnter(const frost::TriggerEvent& e) {
    if (santa) santa->SnowmanDetected(e);
}

}  // namespace VELKT
