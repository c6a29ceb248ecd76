// One argument of a formatted text: an integer (32/64-bit, signed or unsigned),
// a float, a time span or a string. Callers that format every frame keep an
// array of these and assign new values into it.
#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/localization/NumberFormat.h"
#include "engine/localization/PluralRules.h"
#include "engine/localization/TimeSpanFormat.h"

namespace frost {

class FormatArg {
  public:
    FormatArg() = default;  // the empty string

    template <std::signed_integral T>
    requires(!std::is_same_v<T, char> && !std::is_same_v<T, signed char>) FormatArg(T v)
        : value_(static_cast<int64_t>(v)) {}

    template <std::unsigned_integral T>
    requires(!std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, unsigned char> && !std::is_same_v<T, char8_t> &&
             !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>) FormatArg(T v)
        : value_(static_cast<uint64_t>(v)) {}

    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}

    template <typename Rep, typename Period>
    FormatArg(std::chrono::duration<Rep, Period> span) : value_(toTimeSpan(span)) {}

    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const char* v) : value_(std::string(v)) {}

    // Appends the value written with `specifier`; a specifier that does not fit the
    // value throws FormatError.
    void append(std::string& out, std::string_view specifier, const NumberFormat& numbers) const;
    // What the plural rules read of a number; false for text and time spans.
    bool pluralOperands(PluralOperands& operands) const;

  private:
    template <typename Rep, typename Period>
    static TimeSpan toTimeSpan(std::chrono::duration<Rep, Period> span) {
        if constexpr (std::is_floating_point_v<Rep>) {
            // Out-of-range real spans would be undefined behaviour in the cast.
            const auto seconds = std::chrono::duration<double>(span).count();
            constexpr double limit = static_cast<double>(std::numeric_limits<int64_t>::max()) / 1e9;
            if (!(seconds < limit)) return TimeSpan::max();
            if (!(seconds > -limit)) return TimeSpan::min();
        }
        return std::chrono::duration_cast<TimeSpan>(span);
    }

    std::variant<std::string, int64_t, uint64_t, float, double, TimeSpan> value_;
};

}  // namespace frost
