// How one locale writes numbers, and the number part of our placeholder syntax.
//
// Specifiers for numbers (after the ':' of a placeholder, letters in either case):
//   (none)  integers grouped ("1,234,567"); floats grouped with the fewest
//           decimals that read back as the same value ("1,234.5")
//   N / Nk  grouped, exactly k decimals (default 2): {0:N0} -> "1,235"
//   F / Fk  ungrouped, exactly k decimals (default 2): {0:F1} -> "1234.5"
//   D / Dk  integers only, ungrouped, at least k digits: {0:D3} -> "007"
// k is 0 to 20. Decimals round to nearest, exact halves to the even digit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/localization/PluralRules.h"

namespace frost {

struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    int groupSize = 3;
    // Grouping starts only with this many digits in front of the first group:
    // 2 keeps "1234" whole but writes "12 345" (Spanish, Polish).
    int minimumGroupingDigits = 1;
    // The language's plural forms, for plural placeholders (MessageFormat.h).
    PluralRules plurals;
};

// Append the number written with `specifier` to `out`; a bad specifier throws FormatError.
void appendNumber(std::string& out, int64_t value, std::string_view specifier,
                  const NumberFormat& format);
void appendNumber(std::string& out, uint64_t value, std::string_view specifier,
                  const NumberFormat& format);
void appendNumber(std::string& out, double value, std::string_view specifier,
                  const NumberFormat& format);
void appendNumber(std::string& out, float value, std::string_view specifier,
                  const NumberFormat& format);

}  // namespace frost
