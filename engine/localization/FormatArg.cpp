/*
 * Dispatches on the type held in the variant, either to write the value into a text or to reduce
 * it to what plural selection needs. The branches are chosen at compile time for each alternative,
 * so a new variant type has to fit one of them in both methods.
 */
#include "engine/localization/FormatArg.h"

#include "engine/localization/FormatError.h"

#include <cmath>

namespace frost {

void FormatArg::append(std::string& out, std::string_view specifier,
                       const NumberFormat& numbers) const {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                // Text has no format options, so a specifier is reported instead of being ignored.
                if (!specifier.empty())
                    throw FormatError("a text argument takes no format, got '" +
                                      std::string(specifier) + "'");
                out += v;
            } else if constexpr (std::is_same_v<T, TimeSpan>) {
                appendTimeSpan(out, v, specifier);
            } else {
                appendNumber(out, v, specifier, numbers);
            }
        },
        value_);
}

bool FormatArg::pluralOperands(PluralOperands& operands) const {
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, TimeSpan>) {
                return false;
            } else if constexpr (std::is_same_v<T, int64_t>) {
                // Negated as unsigned, so the most negative value has its magnitude too.
                operands = {v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), false};
                return true;
            } else if constexpr (std::is_same_v<T, uint64_t>) {
                operands = {v, false};
                return true;
            } else {
                // The sign plays no part in the operands: -2.5 gives a whole part of 2 and true
                // for having a fraction.
                const double magnitude = std::fabs(static_cast<double>(v));
                // Infinity and NaN have no whole part to convert, so they get fixed operands.
                if (!std::isfinite(magnitude)) {
                    operands = {0, true};
                    return true;
                }
                const double whole = std::floor(magnitude);
                // Casting a double beyond the uint64_t range is undefined. The limit 1.8e19 lies
                // just below 2^64 (about 1.845e19), and anything from there up becomes UINT64_MAX.
                operands = {whole < 1.8e19 ? static_cast<uint64_t>(whole) : UINT64_MAX,
                            whole != magnitude};
                return true;
            }
        },
        value_);
}

}  // namespace frost
