// A second start rings the game running on its data folder: the ring reaches the one listening on
// that folder, under any spelling of its path, and no other.
#include "platform/app/instance_bell.h"

#include <gtest/gtest.h>

#include "support/process.h"

namespace wingle::testing {
namespace {

TEST(InstanceBell, ARingReachesTheGameOnItsFolderOnce) {
    temp_dir dir, other;
    EXPECT_FALSE(InstanceBell::ring(dir.path)) << "nobody listens yet";
    auto bell = InstanceBell::listen(dir.path);
    ASSERT_TRUE(bell);
    EXPECT_FALSE(bell->rung());
    EXPECT_TRUE(InstanceBell::ring(dir.path));
    EXPECT_TRUE(InstanceBell::ring(dir.path + "/./"));
    EXPECT_TRUE(bell->rung());
    EXPECT_FALSE(bell->rung()) << "each ring is heard once";
    EXPECT_FALSE(InstanceBell::ring(other.path));
    EXPECT_FALSE(bell->rung());
}

TEST(InstanceBell, OneFolderHasOneListenerAndItsGoingFreesTheName) {
    temp_dir dir;
    auto bell = InstanceBell::listen(dir.path);
    ASSERT_TRUE(bell);
    EXPECT_FALSE(InstanceBell::listen(dir.path)) << "a second game cannot take the ring";
    bell.reset();
    EXPECT_FALSE(InstanceBell::ring(dir.path));
    auto again = InstanceBell::listen(dir.path);
    ASSERT_TRUE(again);
    EXPECT_TRUE(InstanceBell::ring(dir.path));
    EXPECT_TRUE(again->rung());
}

}  // namespace
}  // namespace wingle::testing
