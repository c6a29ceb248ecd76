// The languages the player set on the device, most preferred first, as locale
// codes ("de-AT", "en"). Empty when the device does not say.
#pragma once

#include <string>
#include <vector>

namespace frost {

std::vector<std::string> deviceLanguages();

}  // namespace frost
