// Numbers in the save texts, the same on every device whatever its locale.
//
// Writing always uses a decimal point. Reading takes a point, or a comma used as the
// decimal separator: older builds wrote the device locale's separator, so files
// holding "412,5000" exist and must keep their value. Integers read like
// "  +42 ": white space around, one optional sign, decimal digits only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace VELKT {

class NumberText {
  public:
    static bool TryParseInt32(std::string_view text, int32_t& value);
    static bool TryParseInt64(std::string_view text, int64_t& value);
    // A minus sign is accepted only in front of zero.
    static bool TryParseUInt64(std::string_view text, uint64_t& value);

    // Also accepts an exponent, group separators, and the words Infinity and NaN
    // (any case, the way the writer spells non-finite values). Out-of-range values
    // become infinity or zero, as the C library rounds them.
    static bool TryParseDouble(std::string_view text, double& value);
    static bool TryParseFloat(std::string_view text, float& value);

    // Fixed point with exactly four decimals: 412.5 -> "412.5000".
    static std::string FormatFixed4(double value);
    static std::string Format(int64_t value);
    static std::string Format(uint64_t value);
    static std::string Format(int32_t value) { return Format(static_cast<int64_t>(value)); }
};

}  // namespace VELKT
