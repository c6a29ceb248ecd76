// Thrown when a text entry cannot be formatted: a brace that is not closed, a
// placeholder without its argument, or a format specifier that does not fit
// the argument.
#pragma once

#include <stdexcept>

namespace frost {

class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace frost
