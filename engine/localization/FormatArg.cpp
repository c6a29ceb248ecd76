#include "engine/localization/FormatArg.h"

#include "engine/localization/FormatError.h"

namespace frost {

void FormatArg::append(std::string& out, std::string_view specifier,
                       const NumberFormat& numbers) const {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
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

}  // namespace frost
