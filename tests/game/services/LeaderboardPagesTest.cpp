// Leaderboard pages turned into neighbourhoods and friends' records.
#include "tests/game/services/ServicesFixture.h"

#include <limits>
#include <set>

namespace VELKT::Services::test {
namespace {

using frost::LeaderboardCollection;
constexpr auto Friends = LeaderboardCollection::Friends;
constexpr auto Public = LeaderboardCollection::Public;

// Flattens records to plain numbers. A record without a score must have a time, which is read in
// milliseconds.
std::vector<int64_t> Values(const std::vector<UserHighScore>& records) {
    std::vector<int64_t> values;
    for (const auto& r : records) values.push_back(r.Scores ? *r.Scores : r.Time->count());
    return values;
}

// Turns an absent neighbour into a visible word, so that it can be compared like a user's ID.
std::string UserOf(const std::optional<UserHighScore>& entry) {
    return entry ? entry->User->ID : "(none)";
}

// Signs in and records the events that arriving pages raise, so a case can check both the stored
// data and who was told about it.
class Pages : public ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        SignIn();
        // Cleared here because Reset() comes back through SetUp in the table cases, which count
        // the events of one case only.
        recordEvents.clear();
        highScoreEvents.clear();
        bestEvents = 0;
        lastRecords.reset();
        // Only this token is kept, since this is the one handler that is unsubscribed later on.
        recordsToken = services->LevelRecordsChanged.Subscribe(
            [this](ServicesBase&, const LevelRecordsChangedEventArgs& e) {
                recordEvents.push_back(e.LevelID);
                // Sharing ownership keeps the records readable after the event has returned.
                lastRecords = e.Records;
                lastIsTime = e.IsTime;
            });
        services->LevelHighScoresChanged.Subscribe(
            [this](ServicesBase&, const LevelHighScoresChangedEventArgs& e) {
                highScoreEvents.push_back(e.LevelID);
            });
        services->BestHighScoresChanged.Subscribe(
            [this](ServicesBase&, const EventArgs&) { ++bestEvents; });
    }

    Event<ServicesBase, LevelRecordsChangedEventArgs>::Token recordsToken = 0;
    std::vector<int32_t> recordEvents;
    std::vector<int32_t> highScoreEvents;
    int bestEvents = 0;
    std::shared_ptr<const HighScoreRecords> lastRecords;
    bool lastIsTime = false;
};

TEST_F(Pages, EachRefreshAsksForItsPages) {
    struct Load {
        std::string board;
        LeaderboardCollection collection;
        int rows;
        // Lets whole lists of loads be compared in one check, order included.
        bool operator==(const Load&) const = default;
    };
    struct Case {
        const char* name;
        std::function<void(ServicesBase&)> call;
        std::vector<Load> expected;
    };
    // Scores are requested before times, and friends before the public. Friends' pages are 25 rows
    // long because records are built from them, public pages 10. Friends' records alone skip the
    // public pages, and an unknown level requests nothing.
    const Case cases[] = {
        {"friends' records of level 2",
         [](ServicesBase& s) { s.RefreshLevelFriendRecords(2); },
         {{"level2-score", Friends, 25}, {"level2-time", Friends, 25}}},
        {"level 1",
         [](ServicesBase& s) { s.RefreshLevelLeaderboards(1); },
         {{"level1-score", Friends, 25},
          {"level1-score", Public, 10},
          {"level1-time", Friends, 25},
          {"level1-time", Public, 10}}},
        {"all levels",
         [](ServicesBase& s) { s.RefreshBestLeaderboards(); },
         {{"best-score", Friends, 25},
          {"best-score", Public, 10},
          {"best-time", Friends, 25},
          {"best-time", Public, 10}}},
        {"a level without boards", [](ServicesBase& s) { s.RefreshLevelLeaderboards(9); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the loads of the case before, which would otherwise stand at the front of the
        // list.
        ForgetCalls();
        c.call(*services);
        std::vector<Load> loads;
        for (const auto& load : client->scoreLoads) {
            EXPECT_EQ(load.start, frost::LeaderboardStart::PlayerCentered);
            EXPECT_EQ(load.timeSpan, frost::LeaderboardTimeSpan::AllTime);
            loads.push_back({load.leaderboardId, load.collection, load.rowCount});
        }
        EXPECT_EQ(loads, c.expected);
    }
}

// From the best down, 9000 stays, 8950 is only 50 below it and goes, 8000 stays, 7990 is only 10
// below and goes, and 5000 stays.
TEST_F(Pages, FriendsRecordsKeepOnlyScoresMoreThanTheGapApart) {
    services->RefreshLevelFriendRecords(0);
    AnswerPage("level0-score", Friends,
               Page({{"a", 9000}, {"b", 8950}, {kPlayerId, 8000}, {"c", 7990}, {"d", 5000}}));
    ASSERT_EQ(recordEvents, std::vector<int32_t>{0});
    EXPECT_FALSE(lastIsTime);
    ASSERT_TRUE(lastRecords && lastRecords->Scores);
    // Records run from the lowest to the highest, the reverse of the page.
    EXPECT_EQ(Values(*lastRecords->Scores), (std::vector<int64_t>{5000, 8000, 9000}));
    // The rank stays the one from the page and is not renumbered after entries were dropped.
    EXPECT_EQ((*lastRecords->Scores)[0].Rank, 5);
    // One page fills one kind only; a missing kind is unset and not an empty list.
    EXPECT_FALSE(lastRecords->Times);
}

TEST_F(Pages, TimeRecordsUseAGapOf45Milliseconds) {
    services->RefreshLevelFriendRecords(3);
    // 100046 and 100000 are 46 apart, just over the gap, so both stay. The score gap, which drops
    // entries 50 apart, would have removed one of them.
    AnswerPage("level3-time", Friends, Page({{"x", 160000}, {kPlayerId, 100046}, {"y", 100000}}));
    ASSERT_TRUE(lastRecords && lastRecords->Times);
    EXPECT_TRUE(lastIsTime);
    EXPECT_EQ(Values(*lastRecords->Times), (std::vector<int64_t>{100000, 100046, 160000}));
    EXPECT_EQ((*lastRecords->Times)[0].Time, TimeSpan(100000));
}

TEST_F(Pages, ALongPageIsCutToTwentyKeepingTheLowestAndTheTwoBest) {
    // Which entries are cut depends on the seed, so the guarantees are checked under several fixed
    // seeds, which also makes a failure repeatable.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        services->SetRandomSeed(seed);
        frost::LeaderboardPage page;
        // The values run from 10000 down to 10000 - 200 * 29 = 4200. Being 200 apart, none falls
        // to the gap rule, so all ten removals come from the cut to twenty.
        for (int i = 0; i < 30; ++i)
            page.entries.push_back(
                {i + 1, i == 10 ? kPlayerId : "u" + std::to_string(i), 10000 - 200 * i});
        services->RefreshLevelFriendRecords(1);
        AnswerPage("level1-score", Friends, page);
        ASSERT_TRUE(lastRecords && lastRecords->Scores);
        std::vector<int64_t> values = Values(*lastRecords->Scores);
        ASSERT_EQ(values.size(), 20u);
        EXPECT_EQ(values.front(), 4200);
        EXPECT_EQ(values[18], 9800);
        EXPECT_EQ(values[19], 10000);
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        ForgetCalls();
    }
}

// At most one entry stands on each side of the player, so the random choice of a neighbour has a
// single possible outcome.
TEST_F(Pages, NeighbourhoodAtTheEdgesAndWithoutThePlayer) {
    struct Case {
        const char* name;
        frost::LeaderboardPage page;
        bool stored;
        std::string above, player, below;
    };
    const Case cases[] = {
        {"player first", Page({{kPlayerId, 900}, {"b", 800}}), true, "(none)", kPlayerId, "b"},
        {"player last", Page({{"a", 900}, {kPlayerId, 800}}), true, "a", kPlayerId, "(none)"},
        {"player alone", Page({{kPlayerId, 900}}), true, "(none)", kPlayerId, "(none)"},
        {"player missing", Page({{"a", 900}, {"b", 800}}), false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        services->RefreshLevelFriendRecords(2);
        AnswerPage("level2-score", Friends, c.page);
        auto stored = services->GetLevelHighScores(2);
        // Without the player there is no above or below, so nothing is stored and no high-score
        // event is raised.
        EXPECT_EQ(stored != nullptr, c.stored);
        EXPECT_EQ(highScoreEvents.size(), c.stored ? 1u : 0u);
        EXPECT_EQ(recordEvents.size(), 1u);  // records are built either way
        if (!stored) continue;
        ASSERT_TRUE(stored->BestFriendScores);
        // The friends' page must not fill the public half.
        EXPECT_FALSE(stored->BestGlobalScores);
        EXPECT_EQ(UserOf(stored->BestFriendScores->Above), c.above);
        EXPECT_EQ(UserOf(stored->BestFriendScores->Player), c.player);
        EXPECT_EQ(UserOf(stored->BestFriendScores->Below), c.below);
    }
}

// A neighbour is drawn at random from its whole side and is not simply the nearest entry. Sixty
// fixed seeds are enough for each of the three above and two below to turn up, and the exact sets
// also show that nobody is drawn from the wrong side.
TEST_F(Pages, NeighboursAreDrawnFromEveryEntryOnTheirSide) {
    std::set<std::string> above, below;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        services->SetRandomSeed(seed);
        services->RefreshLevelLeaderboards(1);
        AnswerPage("level1-time", Public,
                   Page({{"a1", 9}, {"a2", 8}, {"a3", 7}, {kPlayerId, 6}, {"b1", 5}, {"b2", 4}}));
        auto stored = services->GetLevelHighScores(1);
        ASSERT_TRUE(stored && stored->BestGlobalTime);
        above.insert(UserOf(stored->BestGlobalTime->Above));
        below.insert(UserOf(stored->BestGlobalTime->Below));
        ForgetCalls();
    }
    EXPECT_EQ(above, (std::set<std::string>{"a1", "a2", "a3"}));
    EXPECT_EQ(below, (std::set<std::string>{"b1", "b2"}));
    EXPECT_TRUE(recordEvents.empty());  // public pages carry no friends' records
}

TEST_F(Pages, EntriesAreTakenInRankOrder) {
    frost::LeaderboardPage page;
    // Listed as ranks 3, 1, 2. Taken in this order the player would be last with nobody below;
    // sorted by rank, a is above and c below.
    page.entries = {{3, "c", 100}, {1, "a", 900}, {2, kPlayerId, 500}};
    services->RefreshLevelFriendRecords(0);
    AnswerPage("level0-score", Friends, page);
    auto stored = services->GetLevelHighScores(0);
    ASSERT_TRUE(stored && stored->BestFriendScores);
    EXPECT_EQ(UserOf(stored->BestFriendScores->Above), "a");
    EXPECT_EQ(UserOf(stored->BestFriendScores->Below), "c");
    EXPECT_EQ(Values(*lastRecords->Scores), (std::vector<int64_t>{100, 500, 900}));
}

TEST_F(Pages, ValuesBeyondTheRecordsRangeAreClampedNotWrapped) {
    const int64_t huge = std::numeric_limits<int64_t>::max();
    services->RefreshLevelFriendRecords(0);
    // The first two values both clamp to the 32-bit maximum, so they are 0 apart and one is
    // dropped; the last clamps to the minimum. The two that remain are 4294967295 apart, more than
    // a 32-bit difference can hold, and must still count as far apart.
    AnswerPage("level0-score", Friends, Page({{"a", huge}, {"b", huge - 50}, {kPlayerId, -huge}}));
    ASSERT_TRUE(lastRecords && lastRecords->Scores);
    EXPECT_EQ(Values(*lastRecords->Scores),
              (std::vector<int64_t>{std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max()}));
}

TEST_F(Pages, FailedEmptyOrAbsentPagesLeaveThePreviousData) {
    auto good = Page({{"a", 900}, {kPlayerId, 500}});
    auto stale = Page({{"z", 990}, {kPlayerId, 600}});
    // Stale data is still a success: the page is used like a fresh one.
    stale.status = frost::GamesRequestStatus::SuccessWithStale;
    // This page has usable rows on purpose, so only its status can be the reason to ignore it.
    auto failed = Page({{"q", 999}, {kPlayerId, 1}});
    failed.status = frost::GamesRequestStatus::NetworkError;
    struct Case {
        const char* name;
        std::optional<frost::LeaderboardPage> page;
        bool taken;
    };
    const Case cases[] = {
        {"absent", std::nullopt, false},
        {"failed", failed, false},
        {"empty", frost::LeaderboardPage{}, false},
        {"stale data", stale, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        services->RefreshLevelFriendRecords(0);
        // A good page comes first, so that there is something to lose. A refused page must leave
        // "a" above the player and add no event of either kind.
        AnswerPage("level0-score", Friends, good);
        services->RefreshLevelFriendRecords(0);
        AnswerPage("level0-score", Friends, c.page);
        auto stored = services->GetLevelHighScores(0);
        EXPECT_EQ(UserOf(stored->BestFriendScores->Above), c.taken ? "z" : "a");
        EXPECT_EQ(recordEvents.size(), c.taken ? 2u : 1u);
        EXPECT_EQ(highScoreEvents.size(), c.taken ? 2u : 1u);
    }
}

TEST_F(Pages, TheLatestPageToArriveWins) {
    services->RefreshLevelFriendRecords(0);
    services->RefreshLevelFriendRecords(0);
    int first = client->findScoreLoad("level0-score", Friends);
    // Each refresh loads the score board and then the time board, so the second request for the
    // scores is two places after the first. It is answered first; the older request's page arrives
    // last and replaces it.
    client->answerScores(static_cast<size_t>(first) + 2, Page({{"second", 900}, {kPlayerId, 1}}));
    client->answerScores(static_cast<size_t>(first), Page({{"first", 900}, {kPlayerId, 1}}));
    Drain();
    EXPECT_EQ(UserOf(services->GetLevelHighScores(0)->BestFriendScores->Above), "first");
}

TEST_F(Pages, AllLevelBoardsFillTheMergedNeighbourhood) {
    services->RefreshBestLeaderboards();
    AnswerPage("best-score", Public, Page({{"g1", 900}, {kPlayerId, 500}, {"g2", 100}}));
    EXPECT_EQ(bestEvents, 1);
    // Fetched once and read again after later pages, so the object has to reflect pages that
    // arrive after it was handed out.
    auto best = services->BestHighScores();
    auto merged = best->BestScores();
    ASSERT_TRUE(merged);  // only the global one: it comes back unchanged
    EXPECT_EQ(UserOf(merged->Above), "g1");
    EXPECT_EQ(UserOf(merged->Below), "g2");

    // The merge works side by side: f1 takes the place of g1 above the player, while the public g2
    // fills the side that the friends leave empty.
    AnswerPage("best-score", Friends, Page({{"f1", 700}, {kPlayerId, 500}}));
    merged = best->BestScores();
    EXPECT_EQ(UserOf(merged->Above), "f1");
    EXPECT_EQ(UserOf(merged->Below), "g2");  // friends have nobody below
    // No page of times has arrived yet, and score pages must not produce a merged time.
    EXPECT_FALSE(best->BestTime());

    AnswerPage("best-time", Friends, Page({{kPlayerId, 500}, {"f2", 400}}));
    ASSERT_TRUE(best->BestTime());
    EXPECT_EQ(best->BestTime()->Player->Time, TimeSpan(500));
    // One event for each of the three pages, whichever board or collection it came from.
    EXPECT_EQ(bestEvents, 3);
    EXPECT_TRUE(recordEvents.empty());  // the all-level boards hold no level's records
}

TEST_F(Pages, NoEventsWithoutSubscribers) {
    // The high-score handler stays subscribed, and its event below shows that the page was
    // processed and not just lost.
    services->LevelRecordsChanged.Unsubscribe(recordsToken);
    services->RefreshLevelFriendRecords(0);
    AnswerPage("level0-score", Friends, Page({{"a", 900}, {kPlayerId, 500}}));
    EXPECT_TRUE(recordEvents.empty());
    EXPECT_EQ(highScoreEvents.size(), 1u);

    // Before Initialize nothing listens to the boards: pages are dropped unread.
    ForgetCalls();
    // A second service on the same client, left without Initialize, so the page it asked for must
    // change nothing in it.
    GooglePlayServices fresh(client, TestIdentifiers());
    fresh.RefreshLevelFriendRecords(0);
    AnswerPage("level0-score", Friends, Page({{"a", 900}, {kPlayerId, 500}}));
    EXPECT_EQ(fresh.GetLevelHighScores(0), nullptr);
    // A dropped page must not even cause its users to be looked up.
    EXPECT_TRUE(client->userLoads.empty());
}

}  // namespace
}  // namespace VELKT::Services::test
