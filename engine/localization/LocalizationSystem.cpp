/*
 * Loads the string tables on a worker thread, then installs them on the main thread and answers
 * lookups from them. The worker fills a Loaded object and posts it to the queue; complete() moves
 * it into the members, applies the chosen locale and runs the waiting handlers. Lookups walk
 * chain_, whose pointers, like numbers_, lead into db_, so both must be rebuilt or cleared
 * whenever db_ is replaced. Posted work holds a weak reference to alive_ and does nothing once
 * that has been released.
 */
#include "engine/localization/LocalizationSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/localization/DeviceLanguages.h"
#include "engine/localization/FormatError.h"
#include "engine/localization/MessageFormat.h"

namespace frost {

// What the worker hands over: it writes all of this before posting, and afterwards only complete()
// uses it.
struct LocalizationSystem::Loaded {
    StringDatabase db;
    std::string error;
    Locale choice;
};

namespace {

const NumberFormat kInvariantNumbers{};

std::string parentOf(const std::string& code) {
    return Locale(code, code).parentCode();
}

}  // namespace

// The char carries no information; only the lifetime of its shared ownership matters.
LocalizationSystem::LocalizationSystem(MainThreadQueue& queue)
    : queue_(queue), alive_(std::make_shared<char>()) {}

LocalizationSystem::~LocalizationSystem() {
    // Released first, so a completion the worker still posts finds its token expired. The join
    // must follow because the worker reaches queue_ through this object.
    alive_.reset();
    if (worker_.joinable()) worker_.join();
}

LocalizationSystem& LocalizationSystem::main() {
    static LocalizationSystem system;
    return system;
}

bool LocalizationSystem::initialize(Options options) {
    if (started_) return false;
    started_ = true;
    // Asked here: device queries belong on the main thread.
    std::vector<std::string> preferred =
        options.preferredLanguages ? std::move(*options.preferredLanguages) : deviceLanguages();

    worker_ =
        std::thread([this, token = std::weak_ptr<char>(alive_),
                     folder = std::move(options.stringsFolder), preferred = std::move(preferred)] {
            // Shared ownership lets the result outlive the worker and travel inside the posted
            // function.
            auto loaded = std::make_shared<Loaded>();
            try {
                loaded->db = StringDatabase::loadFolder(folder);
            } catch (const std::exception& e) {
                // An exception leaving the thread function would terminate the program, so the
                // message is carried over and logged by complete(). The locale choice then runs on
                // an empty database.
                loaded->error = e.what();
            }
            loaded->choice = chooseStartupLocale(loaded->db, preferred);
            queue_.post([this, token, loaded] {
                if (!token.expired()) complete(*loaded);
            });
        });
    return true;
}

void LocalizationSystem::complete(Loaded& loaded) {
    // Posting is the worker's last step, so this wait is short. It also leaves worker_ free for
    // another start after reset().
    if (worker_.joinable()) worker_.join();
    db_ = std::move(loaded.db);
    if (!loaded.error.empty()) log::error("Localization data failed to load: " + loaded.error);
    available_.clear();
    for (const auto& strings : db_.locales()) {
        // Locales whose tables failed are listed as well; selectLocale() throws for them.
        available_.push_back(strings.data.locale);
        if (!strings.loaded())
            log::error("Locale " + strings.data.locale.code() +
                       " failed to load: " + strings.loadError);
    }
    // Has to follow the move into db_, because apply() keeps pointers into the strings it is
    // given.
    if (const auto* strings = db_.find(loaded.choice.code())) apply(*strings);
    // Set before the handlers run, so they may already call selectLocale().
    initialized_ = true;
    log::info("Localization ready in " +
              (selected_.isValid() ? selected_.code() : std::string("no language")));

    // Handlers can add or remove entries while they run, which would invalidate an iteration over
    // handlers_. One added meanwhile is not in this copy; it is posted by addInitializedHandler()
    // and so still runs only once.
    std::vector<int> ids;
    for (const auto& [id, handler] : handlers_) ids.push_back(id);
    for (int id : ids) runHandler(id);
}

void LocalizationSystem::runHandler(int id) {
    const auto it = std::find_if(handlers_.begin(), handlers_.end(),
                                 [id](const auto& h) { return h.first == id; });
    if (it == handlers_.end()) return;   // removed meanwhile
    const Handler handler = it->second;  // the list may change while it runs
    // A handler that throws a standard exception is logged and does not keep the others from
    // running.
    try {
        handler();
    } catch (const std::exception& e) {
        log::error(std::string("Localization initialization handler failed: ") + e.what());
    }
}

int LocalizationSystem::addInitializedHandler(Handler handler) {
    const int id = nextHandlerId_++;
    handlers_.emplace_back(id, std::move(handler));
    if (initialized_) {
        // Posts the id, not the function, so removing the handler before the queue drains cancels
        // the call.
        queue_.post([this, token = std::weak_ptr<char>(alive_), id] {
            if (!token.expired()) runHandler(id);
        });
    }
    return id;
}

void LocalizationSystem::removeInitializedHandler(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

// All checks come before apply(), so a call that throws leaves the current selection in place.
void LocalizationSystem::selectLocale(const Locale& locale) {
    if (!initialized_) throw std::logic_error("localization is not initialized yet");
    const auto* strings = db_.find(locale.code());
    if (strings == nullptr)
        throw std::invalid_argument("locale '" + locale.code() + "' is not offered");
    if (!strings->loaded()) throw std::runtime_error(strings->loadError);
    apply(*strings);
}

// strings must be an element of db_, since its address is stored in numbers_ and chain_.
void LocalizationSystem::apply(const StringDatabase::LocaleStrings& strings) {
    selected_ = strings.data.locale;
    numbers_ = &strings.data.numbers;
    chain_.clear();
    const auto addLoaded = [this](const std::string& code) {
        const auto* found = db_.find(code);
        if (found != nullptr && found->loaded() &&
            std::find(chain_.begin(), chain_.end(), found) == chain_.end())
            chain_.push_back(found);
    };
    // With "de-AT" selected and "en" as fallback, the chain becomes de-AT, de, en, leaving out
    // codes that are not offered or did not load. The duplicate test matters when the fallback is
    // itself a parent, as for "en-GB".
    for (std::string code = selected_.code(); !code.empty(); code = parentOf(code)) addLoaded(code);
    addLoaded(db_.fallbackCode());
}

const std::string* LocalizationSystem::findEntry(std::string_view table,
                                                 std::string_view key) const {
    for (const auto* strings : chain_) {
        const std::string* entry = strings->find(table, key);
        // An empty entry counts as untranslated, so the search moves on to the next locale. The
        // returned pointer leads into db_ and is valid only while that data is kept.
        if (entry != nullptr && !entry->empty()) return entry;
    }
    return nullptr;
}

bool LocalizationSystem::getString(std::string_view table, std::string_view key,
                                   std::string& out) const {
    const std::string* entry = findEntry(table, key);
    if (entry == nullptr) return false;
    // Text without braces has nothing to format and is copied directly.
    if (entry->find_first_of("{}") == std::string::npos) {
        out = *entry;
        return true;
    }
    try {
        formatMessage(out, *entry, {}, numbers_ ? *numbers_ : kInvariantNumbers);
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

bool LocalizationSystem::getString(std::string_view table, std::string_view key,
                                   std::span<const FormatArg> args, std::string& out) const {
    const std::string* entry = findEntry(table, key);
    if (entry == nullptr) return false;
    try {
        formatMessage(out, *entry, args, numbers_ ? *numbers_ : kInvariantNumbers);
    } catch (const FormatError& e) {
        // Rethrown with the table and key in front, because the formatter is handed only the
        // entry's text.
        throw FormatError(std::string(table) + "/" + std::string(key) + " in " + selected_.code() +
                          ": " + e.what());
    }
    return true;
}

// Runs on the worker, so it is static and reads only its arguments.
Locale LocalizationSystem::chooseStartupLocale(const StringDatabase& db,
                                               const std::vector<std::string>& preferred) {
    const auto usable = [&db](const std::string& code) {
        const auto* strings = db.find(code);
        return strings != nullptr && strings->loaded() ? strings : nullptr;
    };
    for (const std::string& text : preferred) {
        Locale wanted;
        try {
            wanted = Locale::fromCode(text);
        } catch (const LocaleCodeError&) {
            continue;  // "C", "POSIX" and other non-languages
        }
        if (!wanted.isValid()) continue;
        // Each preference is tried in full before the next. With "de-AT" and "en" offered, a wish
        // for "de-CH" fails as de-CH and as de, then matches de-AT by language, even if "en" comes
        // next in the list.
        for (std::string code = wanted.code(); !code.empty(); code = parentOf(code))
            if (const auto* strings = usable(code)) return strings->data.locale;
        for (const auto& strings : db.locales())
            if (strings.loaded() && strings.data.locale.language() == wanted.language())
                return strings.data.locale;
    }
    if (const auto* strings = usable(db.fallbackCode())) return strings->data.locale;
    for (const auto& strings : db.locales())
        if (strings.loaded()) return strings.data.locale;
    return {};
}

void LocalizationSystem::reset() {
    // Replacing the token before the join expires the one held by posted work, including a
    // completion posted while this waits.
    alive_ = std::make_shared<char>();
    if (worker_.joinable()) worker_.join();
    started_ = false;
    initialized_ = false;
    db_ = {};
    available_.clear();
    selected_ = {};
    numbers_ = nullptr;
    chain_.clear();
    // nextHandlerId_ keeps counting, so an id handed out before the reset cannot match a handler
    // added later.
    handlers_.clear();
}

}  // namespace frost
