// A throw-away strings folder for tests: locales.json plus table files, written
// to a fresh temporary directory and removed afterwards.
#pragma once

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace frost::testing {

// Owns its directory from constructor to destructor. Copying is deleted because two owners would
// remove the same directory.
class StringsFolder {
  public:
    StringsFolder() {
        // The process id keeps test programs that run side by side apart, the counter keeps
        // folders within one process apart.
        static std::atomic<int> counter{0};
        path_ =
            std::filesystem::temp_directory_path() /
            ("snowball-strings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder left by a run that ended early may carry this name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~StringsFolder() { std::filesystem::remove_all(path_); }
    StringsFolder(const StringsFolder&) = delete;
    StringsFolder& operator=(const StringsFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // A locale entry of locales.json with English-style numbers unless told otherwise.
    static nlohmann::json locale(const std::string& code, const std::string& name,
                                 const std::string& decimal = ".", const std::string& group = ",") {
        // A brace list made up of pairs that start with a string becomes a JSON object, not an
        // array.
        return {{"code", code},
                {"name", name},
                {"decimalSeparator", decimal},
                {"groupSeparator", group}};
    }

    void catalogue(const nlohmann::json& locales, const nlohmann::json& tables,
                   const std::string& fallback = "en") {
        write("locales.json",
              nlohmann::json{{"fallback", fallback}, {"tables", tables}, {"locales", locales}}
                  .dump());
    }

    // Table "menu" with code "de" goes to menu.de.json, and both names are repeated inside the
    // file.
    void table(const std::string& name, const std::string& code, const nlohmann::json& entries) {
        write(name + "." + code + ".json",
              nlohmann::json{{"table", name}, {"locale", code}, {"entries", entries}}.dump());
    }

    void write(const std::string& fileName, const std::string& text) {
        // The temporary stream closes at the end of the statement, so a reader can open the file
        // right after this call.
        std::ofstream(path_ / fileName, std::ios::binary) << text;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace frost::testing
