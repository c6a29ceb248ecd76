// Registers the menu's components and binds the button handlers the menu
// template names ("Menu.Continue", "Menu.StartNewGame", …) to the menu of
// the running scene.
#pragma once

namespace VELKT::UI::Menu {

void RegisterMenuComponents();

}  // namespace VELKT::UI::Menu
