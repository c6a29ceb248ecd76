// A panel that handles the cancel input itself (a confirmation to close, a
// sub-view to leave) carries a component with this interface.
#pragma once

namespace VELKT::UI::Menu {

class IUIHandleCancel {
  public:
    virtual ~IUIHandleCancel() = default;
    // True when the panel consumed the cancel.
    virtual bool HandleCancel() = 0;
};

}  // namespace VELKT::UI::Menu
