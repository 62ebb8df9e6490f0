// The endless course of normal mode: four hoops at random gaps and heights, each moved ahead of
// all the others when the ball has left it behind.
#include "platform/core/random.h"
#include "run/ring_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "run/ring_script.h"
#include "support/harness.h"

namespace wingle::testing {
namespace {

// Keeps the order in which `find_all` gives the hoops. `expect_laid_out` relies on that being the
// order of the course.
std::vector<Vec3> hoop_places(Engine& e) {
    std::vector<Vec3> out;
    for (Ring_Script* r : e.find_all<Ring_Script>()) out.push_back(r->object().world_position());
    return out;
}

// The first hoop stands 2.5 to 8 from x = 0, and each one after it 2.5 to 8 beyond the last.
void expect_laid_out(const std::vector<Vec3>& hoops, float from_x, unsigned seed) {
    // Each gap is measured from the hoop before: from 0, hoops at 4 and 10 give gaps of 4 and 6. A
    // list out of order gives a negative gap and fails.
    float x = from_x;
    for (const Vec3& p : hoops) {
        EXPECT_GE(p.x - x, 2.5f) << "seed " << seed;
        EXPECT_LE(p.x - x, 8.0f) << "seed " << seed;
        EXPECT_GE(p.y, -2.4f) << "seed " << seed;
        EXPECT_LE(p.y, 2.9f) << "seed " << seed;
        EXPECT_EQ(p.z, 0) << "seed " << seed;
        x = p.x;
    }
}

TEST(HoopTrack, LaysOutFourHoopsAheadOfEachOther) {
    for (unsigned seed : {1u, 2u, 7u, 12345u}) {
        Harness h;
        h.load("0_");
        // Seeded after the load and before the first frame, so the numbers drawn from then on
        // follow the seed.
        h.engine().random().seed(seed);
        h.frame();
        const auto hoops = hoop_places(h.engine());
        ASSERT_EQ(hoops.size(), 4u);
        expect_laid_out(hoops, 0, seed);
        EXPECT_FLOAT_EQ(Ring_Controller::Instance->course_end(), hoops.back().x);
    }
}

TEST(HoopTrack, AHoopMovedAheadLandsAfterTheLastOne) {
    Harness h;
    h.load("0_");
    h.frame();
    Ring_Controller& track = *Ring_Controller::Instance;
    const auto& rings = track.ring_list();
    for (int round = 0; round < 12; ++round) {
        // Takes the hoops in turn, so twelve rounds go through the four places of the list three
        // times.
        SceneObject& moved = *rings[static_cast<size_t>(round % 4)];
        // Has to be read before the move, which shifts the end of the course.
        const float end = track.course_end();
        float furthest_other = -1e9f;
        for (const auto& r : rings) {
            // Compared by address, to leave out the hoop about to be moved.
            if (&*r != &moved) furthest_other = std::max(furthest_other, r->world_position().x);
        }
        // Sets a different angle in each round, from 0 to 165 degrees, and keeps it to compare
        // after the move.
        const float rotation = moved.rotation = 15.0f * static_cast<float>(round);
        track.Ring_New_Position(moved);
        const Vec3 p = moved.world_position();
        EXPECT_GE(p.x - end, 2.5f);
        EXPECT_LE(p.x - end, 8.0f);
        EXPECT_GT(p.x, furthest_other) << "never between hoops already on the course";
        EXPECT_FLOAT_EQ(moved.rotation, rotation) << "a moved hoop keeps its rotation";
    }
    EXPECT_EQ(rings.size(), 4u);
    EXPECT_EQ(hoop_places(h.engine()).size(), 4u) << "no hoop is made or removed";
}

TEST(HoopTrack, ResetLaysTheSameHoopsOutAgainFromTheStart) {
    Harness h;
    h.load("0_");
    h.frame();
    Ring_Controller& track = *Ring_Controller::Instance;
    // Each move lands at least 2.5 past the end, so six of them push the course at least 15
    // further out before the reset.
    for (int i = 0; i < 6; ++i) track.Ring_New_Position(*track.ring_list()[0]);
    track.Reset_All_RingPo();
    std::vector<Vec3> places;
    for (const auto& r : track.ring_list()) places.push_back(r->world_position());
    // The 1 only labels failure messages; this test sets no seed of its own.
    expect_laid_out(places, 0, 1);
}

}  // namespace
}  // namespace wingle::testing
