// Makes the navigation components loadable from scene files.
#pragma once

namespace frost {

void registerNavigationComponents();

}  // namespace frost
