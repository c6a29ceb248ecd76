// A bubble area the Bubble weapon lays along Santa's path. It melts the
// snowmen in it; Santa decides how long it lives.
#pragma once

#include "game/santa/MeltingTrigger.h"

namespace VELKT {

class BubbleAreaScript : public MeltingTrigger {
  public:
    BubbleAreaScript() : MeltingTrigger(2, 2) {}
    void start() override;
    void fixedUpdate() override;
};

}  // namespace VELKT
