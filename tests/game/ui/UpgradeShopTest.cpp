// The upgrade shop over level 0: what can be bought with how many cookies,
// the rows of a kind, when the upgrades file is written, the cancel input and
// the in-game warning.
#include "engine/platform/AtomicFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/persistence/SaveFileStore.h"
#include "game/persistence/SaveFiles.h"
#include "game/ui/menu/UpgradePanelScript.h"
#include "game/ui/menu/UpgradesMenuScript.h"
#include "tests/game/ui/MenuFixture.h"

#include <string>
#include <vector>

namespace menu_test {
namespace {

using VELKT::UI::Menu::UISFXType;
using VELKT::UI::Menu::UpgradePanelScript;
using VELKT::UI::Menu::UpgradesMenuScript;

// Positions in the catalogue's order. They serve both as indices into KindButtons and as arguments
// of SelectUpgradeType.
constexpr int SANTA = 0, PISTOL = 3, FIRE = 9;

// Opens the menu with an empty set of upgrades and listens in two places: on the file layer, to
// count saves, and on the menu's sound hook, to record what was played.
class UpgradeShop : public MenuFixture {
  protected:
    void SetUp() override {
        // Counts the saves of the upgrades file: each is one atomic rename onto it.
        auto io = AtomicFile::Io::system();
        // Copied before io.rename is replaced, so the lambda forwards to the real rename and not
        // to itself.
        auto rename = io.rename;
        // Counts and then still renames, so the file really arrives and can be read back. Other
        // save files pass through uncounted.
        io.rename = [this, rename](const char* from, const char* to) {
            if (std::filesystem::path(to).filename() == "upgrades") ++upgradeSaves;
            return rename(from, to);
        };
        Open(true);
        // Installed after Open, so renames made while the menu opens are not counted.
        SaveFileStore::SetIo(io);
        // Puts fresh data in place of whatever opening the level left there; each test then sets
        // the cookies it needs.
        LevelManagementScript::upgradesData.emplace();
        MenuScript::uiSoundHook = [this](UISFXType t) { sounds.push_back(t); };
        Frames(5);
    }
    // Both hooks hold a pointer to this fixture, so they are removed before the fixture goes away.
    void TearDown() override {
        MenuScript::uiSoundHook = nullptr;
        SaveFileStore::SetIo(AtomicFile::Io::system());
        MenuFixture::TearDown();
    }
    UpgradesMenuScript& OpenShop() {
        Menu().Upgrades();
        // Gives the panel change time to finish before Shown is asked.
        Frames(20);
        EXPECT_TRUE(Shown(MenuPanel::Upgrades));
        return *PanelObject(MenuPanel::Upgrades)->getComponent<UpgradesMenuScript>();
    }
    UpgradesData& Data() { return *LevelManagementScript::upgradesData; }
    // A missing row throws through at(). Rows are rebuilt after a purchase, so ask again after
    // each Click instead of keeping the reference.
    static Button& Buy(const UpgradesMenuScript& shop, size_t row) {
        return *shop.Rows().at(row)->upgradeButton;
    }
    // Runs the connected handler directly, without regard to interactable, so tests check that
    // flag themselves. The ASSERT leaves only this helper, not the test. The button may be gone
    // once its handler has rebuilt the rows, so it is not touched afterwards.
    void Click(Button& button) {
        ASSERT_TRUE(button.clicked) << "not connected";
        button.clicked(button);
        Frames(2);
    }

    int upgradeSaves = 0;
    std::vector<UISFXType> sounds;
};

TEST_F(UpgradeShop, BuildsAButtonPerKindAndShowsTheBalance) {
    Data().Cookies = 1;
    UpgradesMenuScript& shop = OpenShop();
    ASSERT_EQ(shop.KindButtons().size(), 11u);
    EXPECT_EQ(shop.cookiesText->text, "You have 1 cookie");
    EXPECT_TRUE(shop.upgradeTypesPanel->activeInHierarchy());
    EXPECT_FALSE(shop.upgradesPanel->activeSelf());
    EXPECT_FALSE(shop.inGameWarningText->activeSelf()) << "no game is going";
    EXPECT_EQ(shop.backButton->selectOnUp.get(), shop.KindButtons().back().get());
    EXPECT_EQ(Focused(), shop.KindButtons().front().get()) << "keys start on the first kind";

    // Goes through the button instead of SelectUpgradeType, so the link from a button's position
    // to its kind is tested as well.
    Click(*shop.KindButtons()[PISTOL]);
    EXPECT_EQ(shop.SelectedType(), PISTOL);
    EXPECT_EQ(shop.upgradeTypeNameText->text, "Pistol");
    ASSERT_EQ(shop.Rows().size(), 5u);
    EXPECT_EQ(shop.Rows()[0]->nameText->text, "Level 1");
    EXPECT_EQ(shop.Rows()[0]->descriptionText->text, "The pistol reaches 10% further.");
    EXPECT_EQ(shop.Rows()[0]->costText->text, "Price: 10 cookies");
    EXPECT_FALSE(shop.upgradeTypesPanel->activeSelf());
}

TEST_F(UpgradeShop, TooFewCookiesAreRefusedAndTheExactPriceBuys) {
    Data().Cookies = 9;  // Santa's first level costs 10
    UpgradesMenuScript& shop = OpenShop();
    shop.SelectUpgradeType(SANTA);
    Button& first = Buy(shop, 0);
    EXPECT_TRUE(first.object().activeSelf());
    EXPECT_FALSE(first.interactable);
    EXPECT_FALSE(first.clicked);
    // With no row for sale, up from Back has no purchase button to go to and takes the fallback.
    EXPECT_EQ(shop.backButton->selectOnUp.get(), shop.backButtonUpFallback.get());
    shop.ApplyUpgrade();  // called anyway: refused
    EXPECT_EQ(Data().Santa(), 0);
    EXPECT_EQ(Data().Cookies, 9);
    EXPECT_FALSE(shop.ShouldSaveUpgrades());
    EXPECT_TRUE(sounds.empty());

    Data().Cookies = 10;
    // Selected again so that the rows are built from the new balance.
    shop.SelectUpgradeType(SANTA);
    EXPECT_TRUE(Buy(shop, 0).interactable);
    EXPECT_EQ(shop.backButton->selectOnUp.get(), &Buy(shop, 0));
    EXPECT_FALSE(Buy(shop, 1).interactable) << "only the next level is for sale";
    Click(Buy(shop, 0));
    EXPECT_EQ(Data().Santa(), 1);
    EXPECT_EQ(Data().Cookies, 0);
    EXPECT_EQ(sounds, std::vector<UISFXType>{UISFXType::Upgrade});
    EXPECT_EQ(shop.cookiesText->text, "You have 0 cookies");
    // A purchase rebuilds the list, and references to the earlier rows must not be used from here
    // on.
    ASSERT_EQ(shop.Rows().size(), 5u) << "rebuilt, the old rows gone";
    EXPECT_FALSE(Buy(shop, 0).object().activeSelf()) << "bought";
    EXPECT_FALSE(Buy(shop, 1).interactable) << "no cookies left";
    EXPECT_EQ(shop.upgradesList->childCount(), 6u) << "five rows and the template";
}

TEST_F(UpgradeShop, PurchasesAreSavedOnceWhenTheShopIsLeft) {
    Data().Cookies = 100;
    UpgradesMenuScript& shop = OpenShop();
    shop.SelectUpgradeType(PISTOL);
    Click(Buy(shop, 0));
    Click(Buy(shop, 1));
    EXPECT_EQ(Data().Pistol(), 2);
    EXPECT_EQ(Data().Cookies, 100 - 10 - 25);
    // Two purchases, yet no rename so far: a purchase changes the data in memory, and leaving the
    // shop writes it.
    EXPECT_EQ(upgradeSaves, 0) << "purchases stay in memory";

    // The first step back only returns to the list of kinds, where -1 means that none is selected,
    // and does not save.
    shop.BackFromUpgrades();  // to the kinds
    EXPECT_EQ(shop.SelectedType(), -1);
    EXPECT_EQ(upgradeSaves, 0);
    shop.BackFromUpgrades();  // out of the shop
    Frames(20);
    EXPECT_EQ(upgradeSaves, 1);
    EXPECT_TRUE(Shown(MenuPanel::Main));
    // Read back from disk, so the content is checked and not only that a rename took place: 100 -
    // 10 - 25 = 65.
    const UpgradesData saved = SaveFiles::LoadUpgradesFile();
    EXPECT_EQ(saved.Pistol(), 2);
    EXPECT_EQ(saved.Cookies, 65);

    // Leaving is not enough to cause a save; without a purchase since the last one the count stays
    // at 1.
    OpenShop().BackFromUpgrades();  // in and out without buying
    EXPECT_EQ(upgradeSaves, 1);
}

TEST_F(UpgradeShop, CancelLeavesTheLevelsThenTheShop) {
    Data().Cookies = 50;
    UpgradesMenuScript& shop = OpenShop();
    shop.SelectUpgradeType(FIRE);
    Click(Buy(shop, 0));
    // The open shop gets the cancel first. While a kind is selected it uses it to return to the
    // kinds, so the menu stays on this panel; the second cancel leaves the shop and saves.
    Menu().HandleCancel();
    Frames(2);
    EXPECT_EQ(Menu().CurrentPanel(), MenuPanel::Upgrades) << "the shop took the cancel";
    EXPECT_EQ(shop.SelectedType(), -1);
    EXPECT_TRUE(shop.upgradeTypesPanel->activeSelf());
    EXPECT_EQ(upgradeSaves, 0);
    Menu().HandleCancel();
    Frames(20);
    EXPECT_TRUE(Shown(MenuPanel::Main));
    EXPECT_EQ(upgradeSaves, 1);
    EXPECT_EQ(SaveFiles::LoadUpgradesFile().Fire(), 1);
    // The whole list is compared, so order matters and an extra sound would fail: one for the
    // purchase and one for each cancel.
    EXPECT_EQ(sounds, (std::vector<UISFXType>{UISFXType::Upgrade, UISFXType::Backward,
                                              UISFXType::Backward}));
}

TEST_F(UpgradeShop, AKindAtItsHighestLevelOffersNothing) {
    // Raised directly in the data, up to the last of Fire's five levels, without paying.
    for (int i = 0; i < 5; ++i) Data().IncreaseUpgrade(FIRE);
    // Plenty of cookies, so the refusal below can only come from the level and not from the price.
    Data().Cookies = 1000;
    UpgradesMenuScript& shop = OpenShop();
    shop.SelectUpgradeType(FIRE);
    ASSERT_EQ(shop.Rows().size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(Buy(shop, i).object().activeSelf()) << i;
    EXPECT_EQ(shop.backButton->selectOnUp.get(), shop.backButtonUpFallback.get());
    shop.ApplyUpgrade();
    EXPECT_EQ(Data().Fire(), 5);
    EXPECT_EQ(Data().Cookies, 1000);

    // With eleven kinds the valid indices are 0 to 10, so 11 is the first one past the end.
    shop.SelectUpgradeType(11);  // no such kind: the view stays
    EXPECT_EQ(shop.SelectedType(), FIRE);
}

TEST_F(UpgradeShop, AGameGoingShowsTheWarningAndStillSells) {
    // The game has to be running before the purchase, since the test is about values fixed when it
    // started.
    StartGameThroughMenu();
    Menu().Pause();
    Frames(5);
    Data().Cookies = 10;
    UpgradesMenuScript& shop = OpenShop();
    EXPECT_TRUE(shop.inGameWarningText->activeSelf());
    EXPECT_EQ(shop.inGameWarningText->getComponent<Text>()->text,
              "New upgrades take effect in the next game.");
    shop.SelectUpgradeType(SANTA);
    Click(Buy(shop, 0));
    EXPECT_EQ(Data().Santa(), 1);
    // The saved data is already at level 1, but the running game keeps the values it began with,
    // here the base speed of 1.0.
    EXPECT_FLOAT_EQ(LevelContext::ModificationUpgrades->SantaDaySpeed(), 1.0f)
        << "not in the game under way";
}

}  // namespace
}  // namespace menu_test
