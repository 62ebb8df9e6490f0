// The home screen: what a first launch writes, the switches, the ball, the panels and the play
// button.
#include "home/wingle_home_manager.h"

#include "autoplay/autoplay.h"
#include "flow/challenge_controller.h"
#include "home/home_fixture.h"
#include "platform/device/device.h"
#include "platform/ui/canvas.h"
#include "state/challenges.h"
#include "state/global_value.h"
#include "state/saved_keys.h"

namespace wingle::testing {
namespace {

// The keys a first launch writes and the values it writes.
std::vector<std::pair<std::string, int>> first_launch_values() {
    // Six single values, ten challenge flags and the total make 17 entries. The best score is not
    // among them, and the first test checks that it stays absent.
    std::vector<std::pair<std::string, int>> v = {{keys::first_launch, 1}, {keys::music, 1},
                                                  {keys::sound, 1},        {keys::ring_skin, 0},
                                                  {keys::ball_skin, 0},    {keys::wing_skin, 0}};
    for (int n = 1; n <= 10; ++n) v.emplace_back(keys::level_complete(n), 0);
    v.emplace_back(keys::total_level_complete, 0);
    return v;
}

using FirstLaunch = HomeScene;

TEST_F(FirstLaunch, WritesEveryValueBeforeTheFirstFrameReadsThem) {
    // The harness's load runs no frame, so the values checked next were written while the scene
    // loaded.
    h.load("WingleVrink");
    for (const auto& [k, v] : first_launch_values()) {
        EXPECT_TRUE(h.prefs().has_key(k)) << k;
        // Reading with -1 as the fallback keeps a missing key from passing for a stored 0.
        EXPECT_EQ(key(k, -1), v) << k;
    }
    EXPECT_FALSE(h.prefs().has_key(keys::best_score));

    h.frame();
    // The best score key is still absent here, and the label shows that as 0.
    EXPECT_EQ(home().Best_Score->text, "0");
    EXPECT_EQ(icon_of(home().Music_btn), home().Music_On);
    EXPECT_EQ(icon_of(home().Sound_btn), home().Sound_On);
    EXPECT_EQ(ball_sprite().file, "ball_0.svg");
    EXPECT_EQ(wing_sprite(1).file, "wing_0.svg");
    EXPECT_EQ(wing_sprite(2).file, "wing_0.svg");
}

// With the marker at 1, every stored value must survive, whatever it is. The values differ from
// the first-launch ones, so a rewrite would show up.
TEST_F(FirstLaunch, LaterLaunchesRewriteNothing) {
    h.prefs().set_int(keys::first_launch, 1);
    h.prefs().set_int(keys::music, 0);
    h.prefs().set_int(keys::sound, 0);
    h.prefs().set_int(keys::ball_skin, 3);
    h.prefs().set_int(keys::wing_skin, 5);
    h.prefs().set_int(keys::ring_skin, 2);
    h.prefs().set_int(keys::level_complete(4), 1);
    h.prefs().set_int(keys::total_level_complete, 1);
    h.prefs().set_int(keys::best_score, 321);
    load();
    EXPECT_EQ(key(keys::music), 0);
    EXPECT_EQ(key(keys::sound), 0);
    EXPECT_EQ(key(keys::ball_skin), 3);
    EXPECT_EQ(key(keys::wing_skin), 5);
    EXPECT_EQ(key(keys::ring_skin), 2);
    EXPECT_EQ(key(keys::level_complete(4)), 1);
    EXPECT_EQ(key(keys::total_level_complete), 1);
    // A gap is not filled either: once the marker is set, even a missing challenge flag stays
    // missing.
    EXPECT_FALSE(h.prefs().has_key(keys::level_complete(1)));

    EXPECT_EQ(home().Best_Score->text, "321");
    EXPECT_EQ(icon_of(home().Music_btn), home().Music_Off);
    EXPECT_EQ(icon_of(home().Sound_btn), home().Sound_Off);
    EXPECT_EQ(ball_sprite().file, "ball_3.svg");
    EXPECT_EQ(wing_sprite(1).file, "wing_5.svg");
    EXPECT_EQ(wing_sprite(2).file, "wing_5.svg");

    // And a second visit of the home scene leaves them as well.
    load();
    EXPECT_EQ(key(keys::music), 0);
    EXPECT_EQ(key(keys::ball_skin), 3);
}

// Without the marker the launch fills gaps key by key. The stored ball skin 4 stays, while the
// absent wing skin becomes 0.
TEST_F(FirstLaunch, AStoreWithoutTheMarkerKeepsWhatItHoldsAndGetsOnlyWhatIsMissing) {
    h.prefs().set_int(keys::music, 0);
    h.prefs().set_int(keys::sound, 2);
    h.prefs().set_int(keys::ball_skin, 4);
    h.prefs().set_int(keys::ring_skin, 3);
    h.prefs().set_int(keys::level_complete(7), 1);
    // Deliberately at odds with the single finished challenge above: the total must be kept as
    // stored, not counted again from the flags.
    h.prefs().set_int(keys::total_level_complete, 6);
    h.prefs().set_int(keys::best_score, 450);
    h.prefs().set_int(keys::player_lock(4), 1);
    h.prefs().set_int(keys::ring_lock(3), 1);
    const std::map<std::string, int> kept = {{keys::music, 0},
                                             {keys::sound, 2},
                                             {keys::ball_skin, 4},
                                             {keys::ring_skin, 3},
                                             {keys::level_complete(7), 1},
                                             {keys::total_level_complete, 6},
                                             {keys::best_score, 450},
                                             {keys::player_lock(4), 1},
                                             {keys::ring_lock(3), 1}};
    load();
    for (const auto& [k, v] : first_launch_values()) {
        const auto held = kept.find(k);
        // A key found in the kept values must hold that value; one that is not must hold the
        // first-launch value.
        EXPECT_EQ(key(k, -1), held == kept.end() ? v : held->second) << k;
    }
    // Covers the kept keys that the first-launch list lacks: the best score and the two locks.
    for (const auto& [k, v] : kept) EXPECT_EQ(key(k, -1), v) << k;
    EXPECT_EQ(home().Best_Score->text, "450");
    EXPECT_EQ(icon_of(home().Music_btn), home().Music_Off);
    EXPECT_EQ(ball_sprite().file, "ball_4.svg");
}

// The marker is judged by its value, not by its presence. At 0 the launch runs, sets it to 1 and
// fills challenge 3, yet leaves the finished challenge 2 alone.
TEST_F(FirstLaunch, AMarkerAtZeroCountsAsAbsent) {
    h.prefs().set_int(keys::first_launch, 0);
    h.prefs().set_int(keys::level_complete(2), 1);
    load();
    EXPECT_EQ(key(keys::first_launch), 1);
    EXPECT_EQ(key(keys::level_complete(2)), 1);
    EXPECT_EQ(key(keys::level_complete(3), -1), 0);
}

// A challenge started straight from the command line finishes before the home screen has ever
// run; the home screen's first launch then must not undo it.
TEST_F(FirstLaunch, AChallengeFinishedBeforeTheHomeScreenEverRanStaysFinished) {
    h.load(challenge(1)->scene, 1);
    Autoplay::join(h.engine());
    ASSERT_TRUE(h.run_until(
        [] {
            // The controller may not exist on the early checks, so a null instance counts as not
            // done yet.
            auto* flow = Challenge_Controller::Instance.get_or_null();
            return flow && flow->Challenge_Done_Panel->active_self();
        },
        170));
    // These two assertions set the scene for the rest: progress is saved while the marker is
    // absent, so the home screen will treat the next load as a first launch.
    ASSERT_EQ(key(keys::level_complete(1)), 1);
    ASSERT_FALSE(h.prefs().has_key(keys::first_launch));
    load();
    EXPECT_EQ(key(keys::level_complete(1)), 1);
    EXPECT_EQ(key(keys::total_level_complete), 1);
    EXPECT_EQ(key(keys::first_launch), 1);
    EXPECT_EQ(key(keys::level_complete(2), -1), 0);
}

class Switches : public HomeScene {
  protected:
    // Just the marker is saved, no music or sound value. The tests that add nothing more still
    // find both switches on at the start.
    void SetUp() override { h.prefs().set_int(keys::first_launch, 1); }
    // Where the click and the music channel's play or stop fall among the recorded sounds.
    long position_of(int channel, bool stop) {
        // Returns the index of the first matching event, or -1 if there is none. A stop is
        // recorded as an event with an empty clip name, so one comparison serves both kinds.
        const auto& events = h.audio().events;
        // Events carry the mixer's channel number, so the game's own channel number is translated
        // first.
        const int mixer = h.channel(channel);
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i].channel == mixer && events[i].clip.empty() == stop) return long(i);
        }
        return -1;
    }
};

TEST_F(Switches, MusicClicksBeforeItTurnsOffAndBeforeItTurnsOn) {
    load();
    // Drops the sounds made while loading; otherwise the search would find those before the ones
    // this press makes.
    h.audio().events.clear();
    h.click(*home().Music_btn);
    EXPECT_EQ(key(keys::music), 0);
    EXPECT_EQ(icon_of(home().Music_btn), home().Music_Off);
    // Also needed for the order check below: a missing click would give position -1, which is less
    // than any real index and would pass.
    ASSERT_EQ(clicks(), 1);
    ASSERT_GE(position_of(0, true), 0) << "the music stops";
    // The click must come first in both directions, for instance click at 0 and stop at 1.
    EXPECT_LT(position_of(1, false), position_of(0, true));

    // Cleared again, since the search returns the first match and would otherwise pick the
    // previous press's click.
    h.audio().events.clear();
    h.click(*home().Music_btn);
    EXPECT_EQ(key(keys::music), 1);
    EXPECT_EQ(icon_of(home().Music_btn), home().Music_On);
    ASSERT_EQ(clicks(), 1);
    ASSERT_GE(position_of(0, false), 0) << "the music starts";
    EXPECT_EQ(h.clips_on(0), std::vector<std::string>{"bg_music.wav"});
    EXPECT_LT(position_of(1, false), position_of(0, false));
}

TEST_F(Switches, MusicStoredOffShowsOffAndAPressTurnsItOn) {
    h.prefs().set_int(keys::music, 0);
    load();
    EXPECT_EQ(icon_of(home().Music_btn), home().Music_Off);
    // Nothing has been cleared, so this covers the load as well: music stored as off never starts.
    EXPECT_TRUE(h.clips_on(0).empty());
    h.click(*home().Music_btn);
    EXPECT_EQ(key(keys::music), 1);
    EXPECT_EQ(h.clips_on(0), std::vector<std::string>{"bg_music.wav"});
}

// The sound switch guards its own click. Turning it off is silent, because the click comes after
// the new value has taken effect; turning it on is heard.
TEST_F(Switches, SoundClicksOnlyWhenTurnedOn) {
    load();
    h.click(*home().Sound_btn);
    EXPECT_EQ(key(keys::sound), 0);
    EXPECT_EQ(icon_of(home().Sound_btn), home().Sound_Off);
    EXPECT_EQ(clicks(), 0);

    h.click(*home().Sound_btn);
    EXPECT_EQ(key(keys::sound), 1);
    EXPECT_EQ(icon_of(home().Sound_btn), home().Sound_On);
    // The recorded events are not cleared in this test, so a single entry means that neither the
    // load nor the first press made a click.
    EXPECT_EQ(h.clips_on(1), std::vector<std::string>{"button_click.wav"});
}

// Just 1 means on. With 2 stored the switch shows off, so a press turns it on and writes 1, with
// the click that goes with turning on.
TEST_F(Switches, AnOddStoredValueCountsAsOffAndAPressWritesOne) {
    h.prefs().set_int(keys::sound, 2);
    load();
    EXPECT_EQ(icon_of(home().Sound_btn), home().Sound_Off);
    h.click(*home().Sound_btn);
    EXPECT_EQ(key(keys::sound), 1);
    EXPECT_EQ(clicks(), 1);
}

using HomeBall = HomeScene;

TEST_F(HomeBall, ABadSkinIndexLeavesWhatCannotBeDressed) {
    h.prefs().set_int(keys::first_launch, 1);
    h.prefs().set_int(keys::ball_skin, 2);
    h.prefs().set_int(keys::wing_skin, 3);
    load();
    // The balls run from 0 to 9, so 10 is one past the end. Wing 1 is valid, which lets the test
    // tell whether the wings were reached at all.
    h.prefs().set_int(keys::ball_skin, 10);
    h.prefs().set_int(keys::wing_skin, 1);
    // As a handler runs it: a missing reference ends it there.
    EXPECT_FALSE(h.engine().guard("Set_Player", [&] { home().Set_Player(); }));
    EXPECT_EQ(ball_sprite().file, "ball_2.svg");
    EXPECT_EQ(wing_sprite(1).file, "wing_3.svg") << "a bad ball index ends the dressing";

    // Now the ball is valid and the wing is not. The ball is dressed first and keeps its new
    // sprite when the wings fail, so a failed call can leave the two halves from different
    // choices.
    h.prefs().set_int(keys::ball_skin, 4);
    h.prefs().set_int(keys::wing_skin, -1);
    EXPECT_FALSE(h.engine().guard("Set_Player", [&] { home().Set_Player(); }));
    EXPECT_EQ(ball_sprite().file, "ball_4.svg");
    EXPECT_EQ(wing_sprite(1).file, "wing_3.svg");
    EXPECT_EQ(wing_sprite(2).file, "wing_3.svg");
}

// Position and rotation are compared with the values after the first frame. Any difference will
// do, so the test does not depend on the speed or shape of the movement.
TEST_F(HomeBall, HoversAndFlaps) {
    load();
    SceneObject& ball = *home().Ball;
    const float y0 = ball.position.y;
    const float wing0 = ball.child(0).child(1).rotation;
    h.seconds(0.6);
    EXPECT_NE(ball.position.y, y0);
    EXPECT_NE(ball.child(0).child(1).rotation, wing0);
}

using Panels = HomeScene;

TEST_F(Panels, TheSkinSelectionFadesInOverTheMenuAndClosesBackToIt) {
    load();
    h.click("Skins");
    SceneObject& panel = *home().Selection_Panel;
    EXPECT_TRUE(panel.active_self());
    EXPECT_FALSE(home().Home_Panel->active_self());
    EXPECT_FALSE(home().Ball->active_self());
    // The panel is active from the start but almost transparent, so being active does not mean it
    // can be seen yet.
    EXPECT_LT(panel.component<CanvasGroup>().alpha, 0.1f);
    h.seconds(0.2);
    const float halfway = panel.component<CanvasGroup>().alpha;
    EXPECT_GT(halfway, 0.4f);
    EXPECT_LT(halfway, 1);
    h.seconds(0.2);
    // The fade runs past 1 instead of stopping at it, so checking for exactly 1 here would fail.
    EXPECT_GT(panel.component<CanvasGroup>().alpha, 1);

    h.click("Selection Close");
    EXPECT_FALSE(panel.active_self());
    EXPECT_TRUE(home().Home_Panel->active_self());
    EXPECT_TRUE(home().Ball->active_self());
    // One click for opening and one for closing; the fade itself is silent.
    EXPECT_EQ(clicks(), 2);
}

// Unlike the skin selection, this panel leaves the menu active beneath it. Closing therefore has
// just the ball to bring back.
TEST_F(Panels, OtherGamesHideTheBallButNotTheMenu) {
    load();
    h.click("More Games");
    EXPECT_TRUE(home().GameStore_Panel->active_self());
    EXPECT_FALSE(home().Ball->active_self());
    EXPECT_TRUE(home().Home_Panel->active_self());
    h.click("Store Close");
    EXPECT_FALSE(home().GameStore_Panel->active_self());
    EXPECT_TRUE(home().Ball->active_self());
    EXPECT_TRUE(home().Home_Panel->active_self());
    EXPECT_EQ(clicks(), 2);
}

TEST_F(Panels, TapOnlyClicks) {
    load();
    const auto before = progress();
    // Called directly on the manager instead of through a button. The saved progress is compared
    // as a whole, so a write to any key but the reminder ids would fail the test.
    home().Btn_Tap();
    h.frame();
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(progress(), before);
    EXPECT_TRUE(home().Home_Panel->active_self());
}

using PlayButton = HomeScene;

TEST_F(PlayButton, StartsTheNormalRunAQuarterSecondLater) {
    load();
    Global_Value::Play_mode = 6;  // as a popup left it
    h.click("Play");
    // The mode is reset on the tap itself, not when the scene changes a quarter second later.
    EXPECT_EQ(Global_Value::Play_mode, 0);
    EXPECT_EQ(clicks(), 1);
    h.seconds(0.2);
    EXPECT_EQ(h.engine().active_scene_name(), "WingleVrink");
    h.seconds(0.1);
    EXPECT_EQ(h.engine().active_scene_name(), "0_");
    // Checked again because the value has to outlast the scene change to reach the run.
    EXPECT_EQ(Global_Value::Play_mode, 0);
}

using ShareButton = HomeScene;

TEST_F(ShareButton, ClicksThenSharesTheStoreLinkAQuarterSecondLater) {
    AppInfo& app = h.engine().device().app();
    app.store_details_url = "https://store.example/details?id=";
    app.package_id = "com.example.device";
    // A cast to a reference throws if the harness's bridge is of another type, so the test can't
    // go on with a wrong one.
    auto& bridge = dynamic_cast<RecordingBridge&>(h.engine().device().bridge());
    load();
    h.click("Share");
    EXPECT_EQ(clicks(), 1);
    h.seconds(0.2);
    EXPECT_TRUE(bridge.started_intents.empty());
    h.seconds(0.1);
    ASSERT_EQ(bridge.started_intents.size(), 1u);
    // Searches instead of comparing the whole text, because the link follows other words. The line
    // break and space before it are part of what is expected.
    EXPECT_NE(bridge.started_intents[0].text().find(
                  "\n https://store.example/details?id=com.example.device"),
              std::string::npos);
}

using DataRequest = HomeScene;

TEST_F(DataRequest, OneRequestAndOneLineWhenItEnds) {
    // Set before the load, because the request goes out during it.
    h.engine().device().app().data_url = "https://news.example.org/folder";
    auto& http = dynamic_cast<RecordingHttpClient&>(h.engine().device().http());
    load();
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0]->url(), "https://news.example.org/folder");
    h.frames(10);
    // Ten frames with the request still open must log nothing; the line belongs to its end, not
    // its start.
    EXPECT_FALSE(h.logged("news.example.org"));

    // The recording client leaves the request open until the test ends it, so the test decides
    // when the answer arrives.
    http.requests[0]->finish(200);
    h.frames(2);
    EXPECT_TRUE(h.logged("GET https://news.example.org/folder: 200"));
    h.seconds(1);
    EXPECT_EQ(http.requests.size(), 1u) << "no retry";
}

TEST_F(DataRequest, AFailureIsOnlyALogLine) {
    h.engine().device().app().data_url = "https://news.example.org/folder";
    auto& http = dynamic_cast<RecordingHttpClient&>(h.engine().device().http());
    // Makes the client answer by itself with status 0, which the log reports as no connection
    // instead of as a status number.
    http.answer_with = 0;
    load();
    h.frames(3);
    EXPECT_TRUE(h.logged("GET https://news.example.org/folder failed: no connection"));
    EXPECT_EQ(http.requests.size(), 1u);
    // The menu does not depend on the request, so a failure leaves it in place.
    EXPECT_TRUE(home().Home_Panel->active_self());
}

}  // namespace
}  // namespace wingle::testing
