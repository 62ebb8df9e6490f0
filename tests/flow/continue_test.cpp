// A continue puts the ball back where the run's camera stopped; the hoops ahead must leave it room
// to line up with the first one, over many courses and wherever the run ended.
#include <gtest/gtest.h>

#include "autoplay/autoplay.h"
#include "flow/ui_wingle_controller.h"
#include "platform/core/random.h"
#include "run/player_script.h"
#include "run/ring_controller.h"
#include "run/ring_script.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

enum class ending { missed_hoop, fell_at_start, hit_after_flying };

// Course `seed` played until its first run ends as `how` says, then continued.
struct Continued_Run {
    Harness h;
    Player_Script& ball() { return *Player_Script::Instance; }
    UI_Wingle_Controller& flow() { return *UI_Wingle_Controller::Instance; }
    const std::vector<Ref<SceneObject>>& hoops() { return Ring_Controller::Instance->ring_list(); }

    Continued_Run(std::uint32_t seed, ending how) {
        h.engine().random().seed(seed);
        h.load("0_");
        h.frames(2);
        h.click("Start Button");
        if (how == ending::missed_hoop) {
            // Over one of the first hoops, as a ball that climbed too high.
            const Vec3 at = hoops()[seed % 3]->world_position();
            ball().object().set_world_position({at.x + 0.3f, 3, 0});
            ball().Rb->set_velocity({3.5f, 0});
        } else if (how == ending::hit_after_flying) {
            // The built-in player flies a while; then the ball touches the ground wherever it is.
            Autoplay& player = Autoplay::join(h.engine());
            h.seconds(1 + seed % 9);
            player.object().set_active(false);
            SceneObject& ground = *h.engine().find_with_tag("gameover");
            if (ball()._Start_Playing)
                ball().on_collision_enter({Ref<SceneObject>(ground), "gameover", {}});
        }
        EXPECT_TRUE(h.run_until([&] { return !ball()._Start_Playing; }, 5));
        h.seconds(2.5);
        h.click(flow().Over_Panel->child(0).child(2));
    }
};

TEST(ContinueRoom, TheFirstHoopAheadIsNeverInTheBallsWay) {
    // A hoop that has not scored judges the ball once it is past: nothing waits in that window,
    // and the first hoop ahead leaves the ball room to line up with it.
    constexpr float room = Ring_Controller::room_ahead;
    for (ending how : {ending::missed_hoop, ending::fell_at_start, ending::hit_after_flying}) {
        for (std::uint32_t seed = 1; seed <= 70; ++seed) {
            Continued_Run run(seed, how);
            const float x = run.ball().object().world_position().x;
            for (const auto& hoop : run.hoops()) {
                if (hoop->component<Ring_Script>().got_point()) continue;
                const float d = x - hoop->world_position().x;
                EXPECT_TRUE(d >= Ring_Script::miss_seen_until || d <= -room)
                    << "course " << seed << ", ending " << static_cast<int>(how) << ": a hoop "
                    << -d << " ahead of the ball";
            }
        }
    }
}

}  // namespace
}  // namespace wingle::testing
