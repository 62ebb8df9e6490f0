// Looking components up by type: what is found follows components as they come and go, and
// objects as they are switched off and on, however often the same type was looked for before.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace wingle::testing {
namespace {

struct Marker : Component {};
struct Special : Marker {};
struct Other : Component {};

TEST(FindAll, FollowsComponentsAsTheyComeAndGo) {
    Harness h(Harness::bare);
    Engine& e = h.engine();
    SceneObject& a = e.create("a");
    a.add<Marker>();
    EXPECT_EQ(e.find_all<Marker>().size(), 1u);
    EXPECT_EQ(e.find_first<Special>(), nullptr);
    SceneObject& b = e.create("b");
    auto& special = b.add<Special>();
    e.create("c").add<Other>();
    ASSERT_EQ(e.find_all<Marker>().size(), 2u);  // a derived type counts as its base
    EXPECT_EQ(e.find_first<Special>(), &special);
    EXPECT_EQ(e.find_all<Other>().size(), 1u);
    b.set_active(false);
    EXPECT_EQ(e.find_all<Marker>().size(), 1u);
    EXPECT_EQ(e.find_first<Special>(), nullptr);
    b.set_active(true);
    e.destroy(a);
    EXPECT_EQ(e.find_all<Marker>().size(), 1u);  // marked: no longer found, though still there
    h.frame();
    ASSERT_EQ(e.find_all<Marker>().size(), 1u);
    EXPECT_EQ(e.find_all<Marker>().front(), &special);
}

}  // namespace
}  // namespace wingle::testing
