// Every component type the scene files may name, engine and game, registered
// in one place.
#pragma once

namespace snowball {

// Safe to call again; the first call does the work.
void registerAllComponents();

}  // namespace snowball
