/*
 * Turns a JSON text into an AboutConfig and filters the addresses on the way in. FromFile reads
 * the text and hands it to FromJson, which sends store and link addresses through Checked and so
 * through IsSafeUrl. A rejected address becomes an empty string, which AllowedUrls skips, so it
 * never reaches that list. Within a JSON object, bad parts are dropped one by one and the rest is
 * kept.
 */
#include "game/ui/menu/AboutConfig.h"

#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace VELKT::UI::Menu {
namespace {

const char* const WHERE = "about.json: ";

std::string Checked(const nlohmann::json& value, const std::string& name) {
    if (!value.is_string()) {
        frost::log::warning(WHERE + name + " is not a text; left out");
        return {};
    }
    std::string url = value.get<std::string>();
    // An empty text counts as not configured, so it passes without a warning.
    if (url.empty()) return url;
    if (!AboutConfig::IsSafeUrl(url)) {
        frost::log::warning(WHERE + name + " is not an https address; left out");
        return {};
    }
    return url;
}

}  // namespace

bool AboutConfig::IsSafeUrl(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.substr(0, scheme.size()) != scheme || url.size() == scheme.size()) return false;
    if (url[scheme.size()] == '/' || url[scheme.size()] == '.') return false;
    // No spaces or control characters: the address goes to the platform as it is.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F || c == '"' || c == '\\')
            return false;
    return true;
}

std::vector<std::string> AboutConfig::AllowedUrls() const {
    std::vector<std::string> urls;
    for (const std::string& url : stores)
        if (!url.empty()) urls.push_back(url);
    for (const Link& link : links)
        if (!link.url.empty()) urls.push_back(link.url);
    return urls;
}

std::optional<AboutConfig> AboutConfig::FromJson(std::string_view text) {
    // With the last argument false, a syntax error throws nothing and gives a discarded value,
    // tested next.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        frost::log::warning(std::string(WHERE) + "not a JSON object");
        return std::nullopt;
    }
    AboutConfig config;
    if (auto stores = json.find("stores"); stores != json.end() && stores->is_object()) {
        // STORE_NAMES and stores share the index of the Store enum: "discord" is name 3 and fills
        // stores[3].
        for (size_t i = 0; i < STORE_NAMES.size(); ++i) {
            std::string name(STORE_NAMES[i]);
            if (auto url = stores->find(name); url != stores->end())
                config.stores[i] = Checked(*url, "stores." + name);
        }
    }
    if (auto credits = json.find("credits"); credits != json.end() && credits->is_array())
        for (const auto& line : *credits)
            if (line.is_string()) config.credits.push_back(line.get<std::string>());
    if (auto links = json.find("links"); links != json.end() && links->is_array()) {
        for (const auto& link : *links) {
            // link is const here, and operator[] on a const object needs the key to exist, so
            // contains comes first.
            if (!link.is_object() || !link.contains("label") || !link.contains("url") ||
                !link["label"].is_string())
                continue;
            std::string label = link["label"].get<std::string>();
            std::string url = Checked(link["url"], "links." + label);
            if (!url.empty()) config.links.push_back({label, url});
        }
    }
    return config;
}

AboutConfig AboutConfig::FromFile(const std::filesystem::path& file) {
    std::string text, reason;
    if (!frost::ContentReader::read(file, text, reason)) {
        frost::log::warning(std::string(WHERE) + "cannot read: " + reason);
        return {};
    }
    // Text that fails to parse ends up as the same empty data as a file that cannot be read.
    return FromJson(text).value_or(AboutConfig{});
}

std::filesystem::path AboutConfig::DefaultFile() {
    return frost::ContentReader::path("config/about.json");
}

}  // namespace VELKT::UI::Menu
