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

// The lists kept per type stay in the order components were made, as the frame's updates go.
TEST(FindAll, KeepsTheOrderComponentsWereMadeInAsTheyComeAndGo) {
    Harness h(Harness::bare);
    Engine& e = h.engine();
    std::vector<Marker*> made;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 4; ++i) {
        objects.push_back(&e.create("m" + std::to_string(i)));
        made.push_back(&objects.back()->add<Marker>());
    }
    ASSERT_EQ(e.find_all<Marker>(), made);  // the list is made here, then kept
    e.destroy(*objects[1]);
    h.frame();
    made.erase(made.begin() + 1);
    made.push_back(&e.create("m4").add<Special>());
    e.create("o").add<Other>();
    EXPECT_EQ(e.find_all<Marker>(), made);
    EXPECT_EQ(e.find_all<Other>().size(), 1u);
}

// What a visit adds is not visited in the same pass, and is there for the next.
TEST(FindAll, EachVisitsWhatWasThereWhenItBegan) {
    Harness h(Harness::bare);
    Engine& e = h.engine();
    for (int i = 0; i < 3; ++i) e.create("m").add<Marker>();
    int visits = 0;
    e.each<Marker>([&](Marker*) {
        ++visits;
        e.create("more").add<Marker>();
    });
    EXPECT_EQ(visits, 3);
    EXPECT_EQ(e.find_all<Marker>().size(), 6u);
}

}  // namespace
}  // namespace wingle::testing
