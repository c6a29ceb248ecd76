// Joins the UI to the game when the components are registered: fills the hooks
// through which earlier modules reach it.
#pragma once

namespace VELKT::UI {

void RegisterUI();

}  // namespace VELKT::UI
