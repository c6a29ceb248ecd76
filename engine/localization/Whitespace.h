// White-space test for UTF-8 text: translated texts and locale names count as
// missing when they hold nothing but spaces, including the non-breaking ones
// that French and Polish use as digit separators.
#pragma once

#include <string_view>

namespace frost {

// True for empty text and for text made only of Unicode white space.
// Invalid UTF-8 counts as content, never as white space.
bool isBlank(std::string_view utf8);

}  // namespace frost
