// Copies every declared field of one component into another of the same
// type: the clone path for component types that cannot be copy-constructed.
#pragma once

namespace frost {

class Component;

void copyFields(Component& from, Component& to);

}  // namespace frost
