/*
 * Turns the rivals data file into a list of players, all or nothing. fromFile() reads the text and
 * hands it to fromJson(), which checks each entry before copying it; the first bad one logs its
 * position and discards the whole list. Callers of fromFile() see an empty list for any failure,
 * while fromJson() keeps failure apart from a valid empty list.
 */
#include "engine/platform/local/LocalRivals.h"

#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <iterator>

namespace frost {
namespace {

constexpr std::string_view kLogPrefix = "Local games service rivals: ";

// Returns the empty optional itself, so a check can log and leave in one statement.
std::optional<std::vector<LocalRival>> fail(const std::string& reason) {
    log::warning(std::string(kLogPrefix) + reason);
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<LocalRival>> LocalRivals::fromJson(std::string_view text) {
    // The false turns exceptions off: broken text comes back as a discarded value, tested on the
    // next line.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    auto list = json.find("rivals");
    if (list == json.end() || !list->is_array()) return fail("rivals is not an array");

    std::vector<LocalRival> rivals;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& item = (*list)[i];
        std::string where = "rivals[" + std::to_string(i) + "]";
        if (!item.is_object()) return fail(where + " is not an object");
        LocalRival rival;
        auto id = item.find("id");
        auto name = item.find("name");
        // The order matters: get<std::string>() throws on any other JSON type, so is_string() has
        // to be tested first.
        if (id == item.end() || !id->is_string() || id->get<std::string>().empty())
            return fail(where + ".id is not a non-empty string");
        if (name == item.end() || !name->is_string() || name->get<std::string>().empty())
            return fail(where + ".name is not a non-empty string");
        rival.id = id->get<std::string>();
        rival.name = name->get<std::string>();
        // The only optional key; without it the rival keeps the default of false.
        if (auto isFriend = item.find("friend"); isFriend != item.end()) {
            if (!isFriend->is_boolean()) return fail(where + ".friend is not true or false");
            rival.isFriend = isFriend->get<bool>();
        }
        auto scores = item.find("scores");
        if (scores == item.end() || !scores->is_object())
            return fail(where + ".scores is not an object");
        for (const auto& [board, value] : scores->items()) {
            // 5200 passes, but 5200.0 is stored as a floating-point number and is refused.
            if (!value.is_number_integer())
                return fail(where + ".scores." + board + " is not an integer");
            rival.scores[board] = value.get<int64_t>();
        }
        rivals.push_back(std::move(rival));
    }
    return rivals;
}

std::vector<LocalRival> LocalRivals::fromFile(const std::filesystem::path& file) {
    std::string text, reason;
    if (!ContentReader::read(file, text, reason)) {
        log::warning(std::string(kLogPrefix) + "cannot read " + file.filename().string() + ": " +
                     reason);
        return {};
    }
    return fromJson(text).value_or(std::vector<LocalRival>{});
}

}  // namespace frost
