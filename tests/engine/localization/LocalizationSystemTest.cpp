/*
 * Runs the localization system against a small folder of string tables, from start-up through
 * lookup, switching locale and reset. Loading is asynchronous: initialize() returns at once, and
 * its completion takes effect only when the test drains the MainThreadQueue, so tests wait by
 * draining until a condition holds. Start-up picks a locale from a preference list or, without
 * one, from the environment variables of the process. Lookups then fall back from the selected
 * locale to its parent and on to English.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "engine/localization/DeviceLanguages.h"
#include "engine/localization/FormatError.h"
#include "engine/localization/LocalizationSystem.h"
#include "tests/engine/localization/StringsFolder.h"

namespace frost {
namespace {

using testing::StringsFolder;
using Json = nlohmann::json;

// Drains until `done` holds; the deadline only keeps a broken build from hanging.
template <typename Done>
void drainUntil(MainThreadQueue& queue, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The wait polls because draining is what delivers the completion; sleeping alone would never
    // make the condition true.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        queue.drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal failure returns from this helper only, so the calling test carries on and may report
    // further failures.
    ASSERT_TRUE(done()) << "localization never completed";
}

// English, German and Swiss German (only the words that differ), plus Polish
// whose only file is broken.
class LocalizationSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log::setEchoToStderr(false);
        // The last two arguments are the decimal and the group separator: 1234567 is written
        // 1.234.567 in de and 1'234'567 in de-CH.
        folder.catalogue(Json::array({StringsFolder::locale("en", "English"),
                                      StringsFolder::locale("de", "Deutsch", ",", "."),
                                      StringsFolder::locale("de-CH", "Deutsch (Schweiz)", ".", "'"),
                                      StringsFolder::locale("pl", "Polski", ",", " ")}),
                         Json::array({"PreloadedUI"}));
        // Each key covers one path: STREET differs in all three languages, ONLY_ENGLISH is absent
        // from German, EMPTY_IN_GERMAN is present but empty there, and BROKEN lacks its closing
        // brace.
        folder.table("PreloadedUI", "en",
                     {{"SCORE", "Score: {0}"},
                      {"STREET", "Street"},
                      {"ONLY_ENGLISH", "Only in English"},
                      {"EMPTY_IN_GERMAN", "Filled in English"},
                      {"BROKEN", "Score: {0"}});
        folder.table("PreloadedUI", "de",
                     {{"SCORE", "Punkte: {0}"},
                      {"STREET", "Straße"},
                      {"EMPTY_IN_GERMAN", ""},
                      {"BROKEN", "Punkte: {0"}});
        folder.table("PreloadedUI", "de-CH", {{"STREET", "Strasse"}});
        // The JSON stops in the middle of an object, so Polish is listed in the catalogue but its
        // table cannot be parsed.
        folder.write("PreloadedUI.pl.json", "{ \"table\": \"PreloadedUI\", ");
    }

    // Waits until the system reports completion, which also happens when loading fails, so a
    // caller has to check the selected locale itself.
    void start(std::vector<std::string> preferred) {
        ASSERT_TRUE(system.initialize({folder.path(), std::move(preferred)}));
        drainUntil(queue, [&] { return system.isInitialized(); });
    }

    // A failed lookup becomes the text "<missing>", while a malformed entry throws FormatError
    // through this helper.
    std::string lookup(std::string_view key, std::vector<FormatArg> args) {
        std::string out;
        return system.getString("PreloadedUI", key, args, out) ? out : "<missing>";
    }

    StringsFolder folder;
    // Must stay above the system, which is constructed with it: members are built in this order
    // and destroyed in reverse.
    MainThreadQueue queue;
    LocalizationSystem system{queue};
};

TEST_F(LocalizationSystemTest, CompletionArrivesOnceOnTheMainThread) {
    int calls = 0;
    std::thread::id caller;
    system.addInitializedHandler([&] {
        ++calls;
        caller = std::this_thread::get_id();
    });
    ASSERT_TRUE(system.initialize({folder.path(), std::vector<std::string>{"de"}}));
    EXPECT_EQ(calls, 0) << "completion ran inside initialize()";
    // A second initialize() is refused while the first is still loading.
    EXPECT_FALSE(system.initialize({folder.path(), {}}));

    drainUntil(queue, [&] { return calls > 0; });
    EXPECT_EQ(caller, std::this_thread::get_id());
    EXPECT_TRUE(system.isInitialized());
    // Further drains would expose a completion that was queued twice.
    for (int i = 0; i < 5; ++i) queue.drain();
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationSystemTest, HandlersAddedLaterRunAtTheNextDrainOnce) {
    start({"de"});
    int late = 0, removed = 0;
    // Initialization is already over, yet adding a handler does not call it on the spot; it waits
    // for a drain, which leaves time to remove it again.
    system.addInitializedHandler([&] { ++late; });
    const int id = system.addInitializedHandler([&] { ++removed; });
    system.removeInitializedHandler(id);
    EXPECT_EQ(late, 0);
    queue.drain();
    queue.drain();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(removed, 0);
}

// The level controller's handler unsubscribes itself; a throwing handler is
// logged and the others still run.
TEST_F(LocalizationSystemTest, HandlersMayUnsubscribeOrThrow) {
    log::Capture capture;
    int selfRemoving = 0, after = 0;
    // Declared before the handler and captured by reference, because the id is known only after
    // addInitializedHandler returns. The handler first runs inside start(), when the id has been
    // assigned.
    int id = 0;
    id = system.addInitializedHandler([&] {
        ++selfRemoving;
        system.removeInitializedHandler(id);
    });
    system.addInitializedHandler([] { throw std::runtime_error("boom"); });
    system.addInitializedHandler([&] { ++after; });
    start({"en"});
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(capture.contains("Localization initialization handler failed: boom"));
}

// Preferences are tried in order, each by exact code and then by parent. The choice is made
// straight from a loaded database, so neither the system nor the queue is involved.
TEST_F(LocalizationSystemTest, StartupChoiceFollowsTheDevice) {
    const struct {
        std::vector<std::string> preferred;
        const char* chosen;
    } cases[] = {
        {{"de-AT"}, "de"},              // by parent
        {{"de-CH"}, "de-CH"},           // exact
        {{"C", "xx-?\?", "de"}, "de"},  // not languages are skipped
        {{"fr", "pt-BR"}, "en"},        // none offered: English
        {{"pl"}, "en"},                 // offered but broken
        {{}, "en"},
    };
    const StringDatabase db = StringDatabase::loadFolder(folder.path());
    for (const auto& c : cases)
        EXPECT_EQ(LocalizationSystem::chooseStartupLocale(db, c.preferred).code(), c.chosen)
            << (c.preferred.empty() ? "" : c.preferred.front());
}

// Passing no list at all makes the system ask the device, unlike an empty list, which leads to
// English. The other variables are cleared because they outrank LANG.
TEST_F(LocalizationSystemTest, StartupChoiceUsesTheDeviceLanguageWhenNotTold) {
    ::setenv("LANG", "de_AT.UTF-8", 1);
    ::unsetenv("LANGUAGE");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    // Fatal, since front() on an empty vector is undefined.
    ASSERT_FALSE(deviceLanguages().empty());
    EXPECT_EQ(deviceLanguages().front(), "de-AT");
    ASSERT_TRUE(system.initialize({folder.path(), std::nullopt}));
    drainUntil(queue, [&] { return system.isInitialized(); });
    // The device reports de-AT, which the folder does not offer, so its parent de is selected.
    EXPECT_EQ(system.selectedLocale().code(), "de");
    EXPECT_EQ(system.selectedLocale().name(), "Deutsch");
}

// The first non-empty value of LC_ALL, LC_MESSAGES and LANG decides, and the entries of LANGUAGE
// go in front of it. Encoding and modifier are dropped: it_IT.UTF-8@euro becomes it-IT. A value of
// C or POSIX yields an empty list instead of passing on to the next variable.
TEST_F(LocalizationSystemTest, DeviceLanguagesFollowThePosixOrder) {
    struct Case {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {nullptr, "fr_FR.UTF-8", "it_IT", "de_AT.UTF-8", {"fr-FR"}},
        {nullptr, "", "it_IT.UTF-8@euro", "de_AT", {"it-IT"}},
        {nullptr, nullptr, nullptr, "de_AT.UTF-8", {"de-AT"}},
        {"pt_BR:es", "fr_FR", nullptr, "de_AT", {"pt-BR", "es", "fr-FR"}},
        {"pt_BR", "C", nullptr, "de_AT", {}},  // LANGUAGE does not outrank the C locale
        {nullptr, "POSIX", nullptr, "de_AT", {}},
        {nullptr, nullptr, nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        // Null unsets the variable while an empty string sets it to nothing; the second case needs
        // that difference to show that an empty LC_ALL is passed over.
        auto set = [](const char* name, const char* value) {
            value ? ::setenv(name, value, 1) : ::unsetenv(name);
        };
        set("LANGUAGE", c.language);
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        EXPECT_EQ(deviceLanguages(), c.codes)
            << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
    }
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "de_AT.UTF-8", 1);
}

TEST_F(LocalizationSystemTest, MissingTranslationsFallBack) {
    start({"de-CH"});
    EXPECT_EQ(lookup("STREET", {}), "Strasse");
    EXPECT_EQ(lookup("SCORE", {1234567}), "Punkte: 1'234'567");  // parent text, Swiss numbers
    EXPECT_EQ(lookup("ONLY_ENGLISH", {}), "Only in English");
    EXPECT_EQ(lookup("EMPTY_IN_GERMAN", {}), "Filled in English");
    EXPECT_EQ(lookup("NO_SUCH_KEY", {}), "<missing>");
    std::string out;
    EXPECT_FALSE(system.getString("NoSuchTable", "SCORE", {}, out));

    // Switching takes effect at once for both texts and number separators, without a drain.
    system.selectLocale(Locale::fromCode("en"));
    EXPECT_EQ(lookup("STREET", {}), "Street");
    EXPECT_EQ(lookup("SCORE", {1234567}), "Score: 1,234,567");
}

// A broken pattern does not stop the locale from loading. With arguments the lookup throws an
// error naming table, key and locale; the overload without arguments returns false instead.
TEST_F(LocalizationSystemTest, MalformedEntriesThrowOnlyWhenFormatted) {
    start({"de"});
    try {
        lookup("BROKEN", {5});
        ADD_FAILURE() << "no error";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("PreloadedUI/BROKEN in de: '{' is not closed"),
                  std::string::npos)
            << e.what();
    }
    std::string out;
    EXPECT_FALSE(system.getString("PreloadedUI", "BROKEN", out));
    EXPECT_FALSE(system.getString("PreloadedUI", "SCORE", out))
        << "a placeholder without its argument";
    EXPECT_TRUE(system.getString("PreloadedUI", "STREET", out));
    EXPECT_EQ(out, "Straße");
}

// Each failure has its own exception type: logic_error before initialization, invalid_argument for
// a locale not in the list, and runtime_error for a listed one whose table cannot be read.
TEST_F(LocalizationSystemTest, SelectionFailuresKeepTheSelection) {
    EXPECT_THROW(system.selectLocale(Locale::fromCode("de")), std::logic_error);
    start({"de"});
    ASSERT_EQ(system.availableLocales().size(), 4u);
    // A locale with a broken file stays in the list; the damage shows only when it is selected.
    EXPECT_EQ(system.availableLocales()[3].name(), "Polski");

    EXPECT_THROW(system.selectLocale(Locale::fromCode("fr")), std::invalid_argument);
    try {
        system.selectLocale(Locale::fromCode("pl"));
        ADD_FAILURE() << "a broken locale was selected";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("PreloadedUI.pl.json"), std::string::npos) << e.what();
    }
    EXPECT_EQ(system.selectedLocale().code(), "de");
    EXPECT_EQ(lookup("STREET", {}), "Straße");
}

TEST_F(LocalizationSystemTest, MissingLocaleListStillCompletes) {
    log::Capture capture;
    // SetUp has already written the catalogue, so it has to be removed before start() reads the
    // folder.
    std::filesystem::remove(folder.path() / "locales.json");
    int calls = 0;
    system.addInitializedHandler([&] { ++calls; });
    start({"de"});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(system.availableLocales().empty());
    EXPECT_FALSE(system.selectedLocale().isValid());
    EXPECT_EQ(lookup("SCORE", {1}), "<missing>");
    EXPECT_TRUE(capture.contains("Localization data failed to load: locales.json"));
}

TEST_F(LocalizationSystemTest, ResetForgetsALoadInFlight) {
    int calls = 0;
    system.addInitializedHandler([&] { ++calls; });
    ASSERT_TRUE(system.initialize({folder.path(), std::vector<std::string>{"de"}}));
    // Nothing has been drained since initialize(), so the completion cannot have been delivered
    // yet. After the reset it must not arrive, even if the load has finished.
    system.reset();
    queue.drain();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(system.isInitialized());
    // The system can be initialized again after a reset, but handlers have to be added anew.
    start({"en"});
    EXPECT_EQ(system.selectedLocale().code(), "en");
    EXPECT_EQ(calls, 0) << "handlers do not survive a reset";
}

}  // namespace
}  // namespace frost
