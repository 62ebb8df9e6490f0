// The home screen's share of the game's store link, as the phone receives it.
#include "flow/game_link_share.h"

#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "platform/device/device.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// Runs the share routine on an owner object and reads back the intents that the device's recording
// bridge collected. The fixture fills in the app's name, package and store address, from which the
// routine builds its message, and this empty component exists only to own the routine. Time has to
// be advanced through the harness before an intent appears.
struct Share_Button : Component {};

class GameLinkShare : public ::testing::Test {
  protected:
    GameLinkShare() {
        AppInfo& app = h.engine().device().app();
        app.product_name = "Wingle Vrink";
        app.package_id = "com.example.wingle";
        app.store_details_url = "https://store.example.com/details?id=";
        owner = &h.engine().create("Share").add<Share_Button>();
    }
    std::vector<Intent>& started() {
        // The reference form of dynamic_cast throws if the bridge is not the recording one, so a
        // wrong setup fails at once.
        return dynamic_cast<RecordingBridge&>(h.engine().device().bridge()).started_intents;
    }

    Harness h{Harness::bare};
    Share_Button* owner = nullptr;
};

TEST_F(GameLinkShare, SendsTheStoreLinkAsPlainTextWithoutAChooser) {
    owner->start_routine(Share_Game_1(h.engine()));
    h.seconds(0.3);
    ASSERT_EQ(started().size(), 1u);
    const Intent& intent = started()[0];
    EXPECT_EQ(intent.action, "android.intent.action.SEND");
    EXPECT_EQ(intent.type, "text/plain");
    EXPECT_EQ(intent.subject(), "Wingle Vrink");
    EXPECT_EQ(intent.text(),
              "Download and Enjoy This Amazing Game \n https://store.example.com/details?id="
              "com.example.wingle");
    // The text after the line break starts with the space that stands before the link.
    const std::string second_line = intent.text().substr(intent.text().find('\n') + 1);
    EXPECT_EQ(second_line.rfind(" https://", 0), 0u) << "one space before the link";
    EXPECT_FALSE(intent.through_chooser());
    EXPECT_TRUE(intent.streams().empty());
}

TEST_F(GameLinkShare, WaitsAQuarterSecond) {
    owner->start_routine(Share_Game_1(h.engine()));
    h.seconds(0.2);
    EXPECT_TRUE(started().empty());
    // Now at about 0.27 s, just past the quarter second that 0.2 s fell short of.
    h.seconds(0.07);
    EXPECT_EQ(started().size(), 1u);
    h.seconds(1);
    EXPECT_EQ(started().size(), 1u) << "one share per start";
}

TEST_F(GameLinkShare, EndsUnsentWhenItsOwnerGoes) {
    owner->start_routine(Share_Game_1(h.engine()));
    h.frame();
    // The routine is still waiting here, so destroying its owner has to cancel it.
    h.engine().destroy(owner->object());
    h.seconds(0.5);
    EXPECT_TRUE(started().empty());
}

}  // namespace
}  // namespace wingle::testing
