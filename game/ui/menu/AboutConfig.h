// The about panel's data (content/config/about.json): the store and network
// pages of the eleven link buttons, the credits lines and the further links.
// Only https addresses are kept; they are all the panel may ever open.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VELKT::UI::Menu {

struct AboutConfig {
    // The link buttons' order and their names in the file.
    enum class Store {
        Steam,
        GooglePlay,
        AppStore,
        Discord,
        Facebook,
        Instagram,
        Reddit,
        TikTok,
        Twitter,
        YouTube,
        WebSite,
        Count
    };
    static constexpr std::array<std::string_view, static_cast<size_t>(Store::Count)> STORE_NAMES = {
        "steam",  "googlePlay", "appStore", "discord", "facebook", "instagram",
        "reddit", "tiktok",     "twitter",  "youtube", "webSite"};

    struct Link {
        std::string label;
        std::string url;
    };

    // Empty where none is configured.
    std::array<std::string, static_cast<size_t>(Store::Count)> stores;
    std::vector<std::string> credits;
    std::vector<Link> links;

    const std::string& StoreUrl(Store store) const { return stores[static_cast<size_t>(store)]; }
    // Every configured address: the allow list of the URL opener.
    std::vector<std::string> AllowedUrls() const;

    // An address is kept only when it is https with a host; any other is
    // dropped with one log line. Absent on text that is not a JSON object.
    static std::optional<AboutConfig> FromJson(std::string_view text);
    // Empty data (and a log line) when the file cannot be read.
    static AboutConfig FromFile(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();
    static bool IsSafeUrl(std::string_view url);
};

}  // namespace VELKT::UI::Menu
