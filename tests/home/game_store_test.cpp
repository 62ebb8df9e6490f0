// The list of the maker's other games and the two delayed store links.
#include "home/game_store_controller.h"

#include "home/home_fixture.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "state/saved_keys.h"

namespace wingle::testing {
namespace {

// Loads the home scene without running a frame, so a test can still change the store's records,
// its entry template or the list's content before the first frame builds the entries from them.
// Tests then read the built list by child position and tap entries, whose links open with no wait.
// The second half runs one pair of timing tests over two home screen buttons whose links open a
// quarter second after the tap, and shows that a scene change drops an opening still pending.
class OtherGames : public HomeScene {
  protected:
    // Calls the harness's load directly, because HomeScene::load() also runs a frame and the list
    // would be built before the test could alter it. A failed assertion here skips the test body,
    // so no test uses a null store.
    void SetUp() override {
        h.prefs().set_int(keys::first_launch, 1);
        h.load("WingleVrink");
        store = h.engine().find_first<GameStoreController>();
        ASSERT_NE(store, nullptr);
    }
    SceneObject& content() { return *store->Game_Content; }
    GameStoreController* store = nullptr;
};

TEST_F(OtherGames, EntriesFollowTheRecordsAfterWhatTheListAlreadyHolds) {
    // Created under the content before the first frame, so it takes child 0 and the two records
    // land at 1 and 2.
    SceneObject& header = h.engine().create("Header", &content());
    header.add<UiRect>().size = {800, 60};
    store->game_data = {{{"game_skyknot.svg"}, "Sky Knot", "https://store.example/skyknot"},
                        {{"game_tessmoor.svg"}, "Tessmoor", "https://store.example/tessmoor"}};
    h.frame();
    ASSERT_EQ(content().child_count(), 3u);
    EXPECT_EQ(&content().child(0), &header);
    const char* names[] = {"Sky Knot", "Tessmoor"};
    const char* icons[] = {"game_skyknot.svg", "game_tessmoor.svg"};
    for (size_t i = 0; i < 2; ++i) {
        SceneObject& entry = content().child(i + 1);
        EXPECT_EQ(entry.child(1).component<Label>().text, names[i]);
        EXPECT_EQ(entry.child(0).child(0).component<Image>().sprite.file, icons[i]);
        EXPECT_EQ(entry.scale, (Vec3{1, 1, 1}));
        EXPECT_EQ(entry.component<Button>().code_listener_count(), 1u);
    }
}

TEST_F(OtherGames, TheSceneListsTheSettingsGamesAndEachOpensItsOwnLinkAtOnceSilently) {
    h.frame();
    ASSERT_EQ(content().child_count(), 4u);
    EXPECT_EQ(content().child(0).child(1).component<Label>().text, "Tessmoor");
    EXPECT_EQ(content().child(3).child(1).component<Label>().text, "Sky Knot");
    h.click("More Games");
    // Counted after "More Games" has made its own click, so the comparison below sees just the
    // entry's tap.
    const int before = clicks();
    h.click(content().child(1));
    ASSERT_EQ(h.urls().opened.size(), 1u);
    EXPECT_EQ(h.urls().opened[0],
              "https://play.google.com/store/apps/details?id=com.winglegames.coilspin");
    EXPECT_EQ(clicks(), before);
    h.click(content().child(0));
    EXPECT_EQ(h.urls().opened.back(),
              "https://play.google.com/store/apps/details?id=com.winglegames.tessmoor");
}

TEST_F(OtherGames, AnEmptyListStillOpensAndCloses) {
    store->game_data.clear();
    h.frame();
    EXPECT_EQ(content().child_count(), 0u);
    h.click("More Games");
    EXPECT_TRUE(home().GameStore_Panel->active_self());
    h.click("Store Close");
    EXPECT_FALSE(home().GameStore_Panel->active_self());
    EXPECT_TRUE(home().Ball->active_self());
}

TEST_F(OtherGames, AnEntryWithoutItsPartsEndsTheListThere) {
    // A copy, because the replacement below takes the place of Game_Prefab and still builds its
    // good entries from this one.
    const Template good = store->Game_Prefab;
    int made = 0;
    // The second copy comes without its icon and name.
    store->Game_Prefab = {"Odd Entry", [&](Engine& e) -> SceneObject& {
                              // Copy 1 is a good entry and copy 2 the bare one. A list that
                              // carried on would push the count past 2, since the scene holds four
                              // records.
                              if (++made != 2) return good.build(e);
                              SceneObject& bare = e.create("Bare Entry");
                              bare.add<Button>();
                              return bare;
                          }};
    h.frame();
    // A second frame shows that the build is not taken up again after it broke off.
    h.frame();
    EXPECT_EQ(made, 2) << "no entries after the broken one";
    ASSERT_EQ(content().child_count(), 2u) << "the broken copy is attached all the same";
    EXPECT_EQ(content().child(0).child(1).component<Label>().text, "Tessmoor");
    EXPECT_EQ(content().child(1).name, "Bare Entry");
}

// One button with a delayed link, and whether its tap makes the click sound.
struct DelayedLink {
    const char* button;
    bool clicks;
};

class StoreLinks : public HomeScene, public ::testing::WithParamInterface<DelayedLink> {};

TEST_P(StoreLinks, OpenAQuarterSecondAfterTheTap) {
    h.prefs().set_int(keys::first_launch, 1);
    AppInfo& app = h.engine().device().app();
    app.store_details_url = "https://store.example/details?id=";
    app.package_id = "com.example.device";
    load();
    // Converted to std::string so that the text is compared, not the pointers.
    const std::string expected = std::string(GetParam().button) == "Rate"
                                     ? "https://store.example/details?id=com.example.device"
                                     : home().Featured_Game_URL;
    ASSERT_FALSE(expected.empty());
    h.click(GetParam().button);
    EXPECT_EQ(clicks(), GetParam().clicks ? 1 : 0);
    // 0.2 s and then 0.1 s more bracket the 0.25 s delay: nothing at 0.2, the link by 0.3.
    h.seconds(0.2);
    EXPECT_TRUE(h.urls().opened.empty());
    h.seconds(0.1);
    EXPECT_EQ(h.urls().opened, std::vector<std::string>{expected});
}

TEST_P(StoreLinks, TwoQuickTapsOpenTwiceAndALoadCancels) {
    h.prefs().set_int(keys::first_launch, 1);
    load();
    h.click(GetParam().button);
    h.click(GetParam().button);
    h.seconds(0.3);
    EXPECT_EQ(h.urls().opened.size(), 2u);

    h.click(GetParam().button);
    // The third tap's delay is still running here. The wait of 0.5 s is twice the delay, so a
    // surviving opening would raise the count to 3.
    h.engine().load_scene("0_");
    h.seconds(0.5);
    EXPECT_EQ(h.urls().opened.size(), 2u) << "the scene change cancels the opening";
}

INSTANTIATE_TEST_SUITE_P(Buttons, StoreLinks,
                         ::testing::Values(DelayedLink{"Rate", true},
                                           DelayedLink{"Featured Game", false}),
                         [](const auto& test) {
                             // Test names take no spaces, so the button's own label won't do; the
                             // click flag differs between the two cases and picks the name.
                             return std::string(test.param.clicks ? "Rate" : "FeaturedGame");
                         });

}  // namespace
}  // namespace wingle::testing
