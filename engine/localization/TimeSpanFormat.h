// Time spans in texts ("Time: 1:23") and the time-span part of our placeholder
// syntax.
//
// Specifier letters (after the ':' of a placeholder); a run of one letter is one
// field, its length the least number of digits:
//   d        whole days
//   h, hh    hours within the day (0-23)      H, HH…  total whole hours
//   m, mm    minutes within the hour (0-59)   M, MM…  total whole minutes
//   s, ss    seconds within the minute (0-59) S, SS…  total whole seconds
//   f … fffffffff   that many digits of the fraction of a second, cut, not rounded
// Every other character except letters is copied as it is, so {0:M:ss} gives
// "83:20" and {0:H:mm:ss} gives "1:23:20". Letters are written inside single
// quotes or after a backslash: {0:m'min 'ss's'}. A negative span starts with '-'.
// Without a specifier the form is [-][d.]hh:mm:ss[.fffffff].
// Fields never round: callers round the span first where the game rounds.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace frost {

using TimeSpan = std::chrono::nanoseconds;

// Appends the span written with `specifier`; a bad specifier throws FormatError.
void appendTimeSpan(std::string& out, TimeSpan span, std::string_view specifier);

}  // namespace frost
