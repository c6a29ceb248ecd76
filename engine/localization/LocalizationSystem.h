// The game's string localisation: tables by name and key, the offered locales,
// the selected locale and formatted lookups in it.
//
// initialize() reads the strings folder on a worker thread and picks the
// start-up locale from the device languages (English when none is offered).
// Completion is reported on the main thread through the queue the frame loop
// drains, never inside initialize() itself. Everything but the worker runs on
// the main thread.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/localization/FormatArg.h"
#include "engine/localization/Locale.h"
#include "engine/localization/StringDatabase.h"

namespace frost {

class LocalizationSystem {
  public:
    struct Options {
        std::filesystem::path stringsFolder;
        // Most preferred first; left unset, the device is asked.
        std::optional<std::vector<std::string>> preferredLanguages;
    };
    using Handler = std::function<void()>;

    explicit LocalizationSystem(MainThreadQueue& queue = MainThreadQueue::main());
    ~LocalizationSystem();
    LocalizationSystem(const LocalizationSystem&) = delete;
    LocalizationSystem& operator=(const LocalizationSystem&) = delete;

    // The process-wide system the game reads through.
    static LocalizationSystem& main();

    // Starts loading; false when an initialisation was already started.
    bool initialize(Options options);
    bool isInitialized() const { return initialized_; }

    // Each handler runs once on the main thread: at completion, or, when added
    // after it, at the next drain of the queue. Handlers may remove themselves.
    int addInitializedHandler(Handler handler);
    void removeInitializedHandler(int id);

    // Offered locales in menu order (empty until initialised).
    const std::vector<Locale>& availableLocales() const { return available_; }
    // The empty locale until initialised.
    const Locale& selectedLocale() const { return selected_; }
    // Selects the offered locale with the same code. Throws std::logic_error
    // before initialisation, std::invalid_argument for a locale not offered and
    // std::runtime_error when that locale's tables failed to load.
    void selectLocale(const Locale& locale);

    // Lookups in the selected locale; an entry it lacks (or leaves empty) comes
    // from its parent locale and then from the fallback locale.
    const std::string* findEntry(std::string_view table, std::string_view key) const;
    // Without arguments: false when the entry is missing or cannot be formatted.
    bool getString(std::string_view table, std::string_view key, std::string& out) const;
    // With arguments: false when the entry is missing; a malformed entry throws
    // FormatError naming the table, key and locale.
    bool getString(std::string_view table, std::string_view key, std::span<const FormatArg> args,
                   std::string& out) const;

    // The locale to start with: the first device language offered (exactly, by
    // parent, or by language), else the fallback locale, else the first that loaded.
    static Locale chooseStartupLocale(const StringDatabase& db,
                                      const std::vector<std::string>& preferred);

    // Back to the uninitialised state with no handlers (tools and tests that start over).
    void reset();

  private:
    struct Loaded;
    void complete(Loaded& loaded);
    void apply(const StringDatabase::LocaleStrings& strings);
    void runHandler(int id);

    MainThreadQueue& queue_;
    std::shared_ptr<char>
        alive_;  // posted work checks it, so it never runs on a reset or dead system
    std::thread worker_;
    bool started_ = false;
    bool initialized_ = false;

    StringDatabase db_;
    std::vector<Locale> available_;
    Locale selected_;
    const NumberFormat* numbers_ = nullptr;
    std::vector<const StringDatabase::LocaleStrings*> chain_;  // selected, parents, fallback

    std::vector<std::pair<int, Handler>> handlers_;
    int nextHandlerId_ = 1;
};

}  // namespace frost
