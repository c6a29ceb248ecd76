// Start-up, sign-in and sign-out, the player's picture and other players' profiles.
#include "tests/game/services/ServicesFixture.h"

namespace VELKT::Services::test {
namespace {

using frost::GamesSignInStatus;

// A square picture with four bytes per pixel, each 200: Image(4) holds 64 bytes.
std::shared_ptr<const frost::GamesServiceImage> Image(int size) {
    auto image = std::make_shared<frost::GamesServiceImage>();
    image->width = size;
    image->height = size;
    image->rgba.assign(static_cast<size_t>(size * size * 4), 200);
    return image;
}

class Login : public ServicesFixture {
  protected:
    // Reset() also comes through here, so the handlers are attached to the new service and the
    // records start empty for each case of a table.
    void SetUp() override {
        ServicesFixture::SetUp();
        loginEvents = 0;
        userEvents.clear();
        services->LoginStateChanged.Subscribe(
            [this](ServicesBase&, const EventArgs&) { ++loginEvents; });
        services->UserDataChanged.Subscribe(
            [this](ServicesBase&, const UserDataChangedEventArgs& e) {
                userEvents.push_back(e.UserID);
            });
    }
    // Index 0 is the oldest unanswered sign-in. The drain delivers the result before this returns,
    // so callers can check its effects at once.
    void Answer(GamesSignInStatus status) {
        client->answerAuthentication(0, status);
        Drain();
    }
    int loginEvents = 0;
    std::vector<std::string> userEvents;
};

TEST_F(Login, StartUpInitialisesTheClientAndLogsTheTuner) {
    EXPECT_FALSE(services->ReadyToUse());
    frost::log::Capture log;
    services->Initialize();
    EXPECT_TRUE(services->ReadyToUse());
    EXPECT_EQ(client->initializeCalls, 1);
    EXPECT_TRUE(log.contains("Android Performance Tuner Initialization: Ok"));

    // Without a client the service never becomes ready, but StartupLogin must still count as an
    // attempt, so that code waiting for the first try is not held up. The capture from above is
    // still recording and takes in this second tuner line.
    GooglePlayServices without(nullptr, TestIdentifiers());
    without.Initialize();
    without.StartupLogin();
    EXPECT_FALSE(without.ReadyToUse());
    EXPECT_TRUE(without.AlreadyTriedToLogIn());
    EXPECT_TRUE(log.contains("Android Performance Tuner Initialization: NotAvailable"));
}

TEST_F(Login, StartupPromptsAtMostOnceAndTheButtonAlways) {
    services->Initialize();
    EXPECT_FALSE(services->AlreadyTriedToLogIn());
    services->StartupLogin();
    EXPECT_TRUE(services->AlreadyTriedToLogIn());
    services->LogIn();
    // Neither sign-in has been answered, so both are still listed in call order. The ASSERT guards
    // the two index accesses below.
    ASSERT_EQ(client->authentications.size(), 2u);
    EXPECT_EQ(client->authentications[0].prompt, frost::GamesSignInPrompt::PromptOnce);
    EXPECT_EQ(client->authentications[1].prompt, frost::GamesSignInPrompt::PromptAlways);
}

// AlreadyInProgress is the one status here that raises no login event, as it settles nothing. The
// other three each raise one, and only Success goes on to load the achievements.
TEST_F(Login, ResultsByStatus) {
    struct Case {
        GamesSignInStatus status;
        bool loggedIn;
        int loginEvents;
        size_t achievementLoads;
        const char* logLine;
    };
    const Case cases[] = {
        {GamesSignInStatus::Success, true, 1, 1, "Google Play Games Login: Success"},
        {GamesSignInStatus::AlreadyInProgress, false, 0, 0,
         "Google Play Games Login: AlreadyInProgress"},
        {GamesSignInStatus::Canceled, false, 1, 0, "Google Play Games Login: Canceled"},
        {GamesSignInStatus::NetworkError, false, 1, 0, "Google Play Games Login: NetworkError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        // A new service and client for each case: a login state or an unanswered call left by the
        // previous one would spoil the counts.
        Reset();
        services->Initialize();
        services->StartupLogin();
        client->localProfile = std::make_shared<frost::GamesServiceProfile>(kPlayerId, "Merry Me");
        frost::log::Capture log;
        client->answerAuthentication(0, c.status);
        EXPECT_EQ(loginEvents, 0);  // never inside the call
        Drain();
        EXPECT_EQ(services->IsLoggedIn(), c.loggedIn);
        EXPECT_EQ(loginEvents, c.loginEvents);
        EXPECT_EQ(client->achievementLoads.size(), c.achievementLoads);
        EXPECT_TRUE(log.contains(c.logLine));
        // A failed sign-in leaves no user here only because nobody was signed in before; a user
        // from an earlier success is kept.
        EXPECT_EQ(services->User() != nullptr, c.loggedIn);
    }
}

TEST_F(Login, SuccessSetsTheUserThenEvaluatesOnceTheStatesArrive) {
    // The data is filled in before the sign-in because the evaluation that follows reads it: one
    // level record, on level 1, with a time of 90 s.
    saveData.emplace();
    saveData->SetLevelRecord(1, 300, 90);
    upgradesData.emplace();
    services->Initialize();
    services->StartupLogin();
    client->localProfile =
        std::make_shared<frost::GamesServiceProfile>(kPlayerId, "Merry Me", Image(4));
    Answer(GamesSignInStatus::Success);

    ASSERT_NE(services->User(), nullptr);
    EXPECT_EQ(services->User()->ID, kPlayerId);
    EXPECT_EQ(services->User()->Name, "Merry Me");
    ASSERT_NE(services->User()->Icon, nullptr);
    EXPECT_EQ(services->User()->Icon->Width(), 4);
    EXPECT_EQ(services->User()->Icon->Pivot(), frost::Vec2(0.5f, 0.5f));
    // Nothing may be reported yet, although the user is set: the evaluation waits for the cached
    // achievement states.
    EXPECT_TRUE(Reports().empty());

    client->answerAchievements(0, std::vector<frost::AchievementState>{});
    Drain();
    // One of four levels has a record, which gives 25 percent. 90 s of an hour is 2.5 percent and
    // is reported as the whole number 2.
    EXPECT_EQ(Reports(), (std::vector<std::pair<std::string, double>>{
                             {AchievementId(Achievement::FirstGame), 100},
                             {AchievementId(Achievement::All4Levels), 25},
                             {AchievementId(Achievement::FirstHour), 2},  // 90 of 3600 s
                         }));
    // The answered load was taken out of the list, so the one counted here is new.
    EXPECT_EQ(client->achievementLoads.size(), 1u);  // and the states are loaded again
}

// The client's localProfile is left null, so the Success status has no player to go with it. The
// service must then end up signed out, still raise its login event, and load no achievements.
TEST_F(Login, SuccessWithoutALocalProfileCountsAsSignedOut) {
    services->Initialize();
    services->StartupLogin();
    frost::log::Capture log;
    Answer(GamesSignInStatus::Success);
    EXPECT_FALSE(services->IsLoggedIn());
    EXPECT_EQ(services->User(), nullptr);
    EXPECT_EQ(loginEvents, 1);
    EXPECT_TRUE(log.contains("Google Play Games Login: no local profile, signed out"));
    EXPECT_TRUE(client->achievementLoads.empty());
}

TEST_F(Login, AlreadyInProgressChangesNothingOnceSignedIn) {
    SignIn();
    UserDataPtr user = services->User();
    // The sign-in above has already raised events, so the count is compared with this value and
    // not with zero.
    int before = loginEvents;
    services->LogIn();
    Answer(GamesSignInStatus::AlreadyInProgress);
    EXPECT_TRUE(services->IsLoggedIn());
    // Compares the pointers: the very same user object must remain, not an equal copy.
    EXPECT_EQ(services->User(), user);
    EXPECT_EQ(loginEvents, before);
    EXPECT_TRUE(client->achievementLoads.empty());
}

TEST_F(Login, FailedSignInOrLogOutSignsOutButKeepsTheUser) {
    SignIn();
    loginEvents = 0;
    services->LogIn();
    Answer(GamesSignInStatus::InternalError);
    EXPECT_FALSE(services->IsLoggedIn());
    EXPECT_NE(services->User(), nullptr);
    EXPECT_EQ(loginEvents, 1);

    // Signs in again from the signed-out state, so that LogOut has something to end. SignIn also
    // forgets its calls, which keeps index 0 valid.
    SignIn();
    loginEvents = 0;
    services->LogOut();
    EXPECT_EQ(client->signOutCalls, 1);
    // There is no drain after LogOut: the state changes and the event is raised within the call
    // itself.
    EXPECT_FALSE(services->IsLoggedIn());
    EXPECT_NE(services->User(), nullptr);
    EXPECT_EQ(loginEvents, 1);
}

TEST_F(Login, PlayerPictureArrivingLaterFillsTheUser) {
    services->Initialize();
    services->StartupLogin();
    // The test keeps this profile so that it can deliver the picture later. Both sign-ins below
    // get the same object, which is how a second listener would show up in its count.
    auto profile = std::make_shared<frost::GamesServiceProfile>(kPlayerId, "Merry Me");
    client->localProfile = profile;
    Answer(GamesSignInStatus::Success);
    EXPECT_EQ(services->User()->Icon, nullptr);

    // Signing in again while the picture is still loading must not listen twice.
    services->LogIn();
    Answer(GamesSignInStatus::Success);
    EXPECT_EQ(profile->imageListenerCount(), 1u);
    // Fetched after the second sign-in, because each successful one puts a new user object in
    // place of the old.
    UserDataPtr user = services->User();
    loginEvents = 0;

    // The listener runs inside setImage, so no drain is needed. The player's own picture raises
    // both the login event and the user-data event, and the listener is then removed.
    profile->setImage(Image(8));
    ASSERT_NE(user->Icon, nullptr);
    EXPECT_EQ(user->Icon->Height(), 8);
    EXPECT_EQ(loginEvents, 1);
    EXPECT_EQ(userEvents, std::vector<std::string>{kPlayerId});
    EXPECT_EQ(profile->imageListenerCount(), 0u);
}

// The test still holds the first user when the second sign-in replaces it. Its Icon is cleared all
// the same, so code that keeps an old user pointer must expect the picture to go.
TEST_F(Login, SigningInAgainReleasesThePreviousUsersPicture) {
    services->Initialize();
    services->StartupLogin();
    client->localProfile =
        std::make_shared<frost::GamesServiceProfile>(kPlayerId, "Merry Me", Image(4));
    Answer(GamesSignInStatus::Success);
    UserDataPtr first = services->User();
    ASSERT_NE(first->Icon, nullptr);

    services->LogIn();
    Answer(GamesSignInStatus::Success);
    EXPECT_EQ(first->Icon, nullptr);
    ASSERT_NE(services->User(), first);
    EXPECT_NE(services->User()->Icon, nullptr);
}

TEST_F(Login, ProfilesOfOtherPlayersFillInNamesAndPictures) {
    SignIn();
    // Starts friend loads for both boards of level 0. The score page is answered now and the time
    // page at the end, by which time fred is known.
    services->RefreshLevelFriendRecords(0);
    AnswerPage(LevelBoard(0, false), frost::LeaderboardCollection::Friends,
               Page({{"fred", 900}, {kPlayerId, 500}}));
    // One load per player not met before; the signed-in player is known already.
    ASSERT_EQ(client->userLoads.size(), 1u);
    EXPECT_EQ(client->userLoads[0].userIds, std::vector<std::string>{"fred"});

    auto fred = std::make_shared<frost::GamesServiceProfile>("fred", "Frosty Fred");
    auto stranger = std::make_shared<frost::GamesServiceProfile>("stranger", "Not Asked For");
    // The answer holds a null entry and a player nobody asked for. Both must be skipped without an
    // event, leaving fred's as the only one.
    client->answerUsers(0, {nullptr, stranger, fred});
    Drain();
    EXPECT_EQ(userEvents, std::vector<std::string>{"fred"});
    auto records = services->GetLevelHighScores(0);
    // Fred's 900 beats the player's 500, so he is the friend above.
    ASSERT_TRUE(records && records->BestFriendScores && records->BestFriendScores->Above);
    UserDataPtr shown = records->BestFriendScores->Above->User;
    EXPECT_EQ(shown->Name, "Frosty Fred");
    EXPECT_EQ(shown->Icon, nullptr);

    // The records share fred's user object, so the picture appears in the one fetched earlier. It
    // raises a second event for him, after the one for his name.
    fred->setImage(Image(2));
    EXPECT_NE(shown->Icon, nullptr);
    EXPECT_EQ(userEvents, (std::vector<std::string>{"fred", "fred"}));

    // The same player on the time board is already known: no second load.
    AnswerPage(LevelBoard(0, true), frost::LeaderboardCollection::Friends,
               Page({{"fred", 90000}, {kPlayerId, 50000}}));
    // The first user load was taken out when answered, so an empty list proves that no other was
    // started.
    EXPECT_TRUE(client->userLoads.empty());
}

// The client outlives the service and still holds its callbacks. Answering them afterwards must
// have no effect, and the missing log line shows that the sign-in handler did no work.
TEST_F(Login, AnswersAfterTheServicesAreGoneAreDropped) {
    services->Initialize();
    services->StartupLogin();
    services->RefreshBestLeaderboards();
    client->localProfile = std::make_shared<frost::GamesServiceProfile>(kPlayerId, "Merry Me");
    services.reset();
    frost::log::Capture log;
    client->answerAuthentication(0, GamesSignInStatus::Success);
    client->answerScores(0, Page({{kPlayerId, 1}}));
    Drain();  // must not touch the destroyed services
    EXPECT_FALSE(log.contains("Google Play Games Login"));
}

// Level 9 has no board, so its call leaves no entry between the level 3 board and the
// achievements.
TEST_F(Login, ScreensAndServiceName) {
    services->Initialize();
    services->ShowLeaderboards();
    services->ShowScoreLeaderboards(2);
    services->ShowTimeLeaderboards(3);
    services->ShowTimeLeaderboards(9);  // no such level
    services->ShowAchievements();
    EXPECT_EQ(client->screens,
              (std::vector<std::string>{"leaderboards", "leaderboard:level2-score",
                                        "leaderboard:level3-time", "achievements"}));

    // The fixture's context has no text lookup, so the built-in name is used. SetContext replaces
    // the whole context, and the name is then looked up by table and key.
    EXPECT_EQ(services->LocalizedServiceName(), "Services");
    services->SetContext({{}, {}, [](std::string_view table, std::string_view key) {
                              return table == "PreloadedUI" && key == "GOOGLE_PLAY"
                                         ? std::optional<std::string>("Google Play Games")
                                         : std::nullopt;
                          }});
    EXPECT_EQ(services->LocalizedServiceName(), "Google Play Games");
}

}  // namespace
}  // namespace VELKT::Services::test
