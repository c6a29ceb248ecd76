// Whoever may pick up a present lying free when it touches the present's
// trigger (Santa).
#pragma once

namespace VELKT {

class PresentScript;

class PresentCarrier {
  public:
    // True when the carrier took the present.
    virtual bool DroppedPresentPickup(PresentScript& present) = 0;

  protected:
    PresentCarrier() = default;
    PresentCarrier(const PresentCarrier&) = default;
    PresentCarrier& operator=(const PresentCarrier&) = default;
    virtual ~PresentCarrier() = default;
};

}  // namespace VELKT
