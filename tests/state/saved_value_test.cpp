// Saved values read their default while the store lacks them, and a switch is on only at 1.
#include "state/saved_value.h"

#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"
#include "state/saved_keys.h"

namespace wingle::testing {
namespace {

// The default comes from the Saved_Int itself, not from the store, until something is written.
TEST(SavedInt, ReadsItsDefaultUntilWrittenAndFillInKeepsWhatIsThere) {
    PrefsStore prefs;
    const Saved_Int lives{"Lives", 3};
    EXPECT_EQ(lives.read(prefs), 3);
    // Checked after the read above, so it also shows that reading a default does not store it.
    EXPECT_FALSE(lives.present(prefs));
    lives.fill_in(prefs);
    EXPECT_EQ(prefs.values().at("Lives"), 3) << "filled in with its default";
    lives.write(prefs, 7);
    // The second fill_in meets a stored 7 and must not put the default 3 back, or a player's
    // progress would be reset.
    lives.fill_in(prefs);
    EXPECT_EQ(lives.read(prefs), 7) << "a value already there stays";
}

// The stored number decides whenever there is one; `absent` counts only when the key is missing.
TEST(SavedSwitch, IsOnOnlyAtExactlyOne) {
    struct row {
        // nullopt leaves the key unwritten, which is a different case from a stored 0.
        std::optional<int> stored;
        int absent;
        bool on;
    };
    // The row {2, 1, false} rules out a plain non-zero test: 2 is stored, so the default of 1 is
    // ignored, and 2 is not 1, so the switch is off.
    const row rows[] = {{std::nullopt, 1, true},
                        {std::nullopt, 0, false},
                        {1, 0, true},
                        {0, 1, false},
                        {2, 1, false},
                        {-1, 1, false}};
    for (const row& r : rows) {
        // A new store for each row, so no value carries over to a row that expects nothing stored.
        PrefsStore prefs;
        const Saved_Switch music{"Music", r.absent};
        if (r.stored) prefs.set_int("Music", *r.stored);
        EXPECT_EQ(music.on(prefs), r.on)
            << "stored " << (r.stored ? std::to_string(*r.stored) : "nothing") << ", absent "
            << r.absent;
    }
    PrefsStore prefs;
    const Saved_Switch sound{"Sound", 1};
    sound.set(prefs, false);
    // The fallback 9 is neither 0 nor 1, so a set that wrote nothing would show up here.
    EXPECT_EQ(prefs.get_int("Sound", 9), 0);
    sound.set(prefs, true);
    EXPECT_EQ(prefs.get_int("Sound", 9), 1);
}

// Players' files name these entries: their texts and defaults are what old saves rely on.
TEST(SavedKeys, KeepTheNamesAndDefaultsOfSavedFiles) {
    // Each key is paired with the default it must report; the numbered keys take one sample index
    // each.
    const std::pair<Saved_Int, int> keys[] = {{keys::first_launch, 0},
                                              {keys::music, 1},
                                              {keys::sound, 1},
                                              {keys::best_score, 0},
                                              {keys::ball_skin, 0},
                                              {keys::wing_skin, 0},
                                              {keys::ring_skin, 0},
                                              {keys::total_level_complete, 0},
                                              {keys::level_complete(10), 0},
                                              {keys::ring_lock(0), 0},
                                              {keys::player_lock(3), 0},
                                              {keys::notification(1), 0}};
    // Same order as `keys`, entry by entry. The underscore that ends "Total_Level_Complete_" is
    // part of the saved name.
    const char* names[] = {"wingle_f",
                           "Music",
                           "Sound",
                           "wingle_Best_Score",
                           "Player",
                           "Wing",
                           "Ring",
                           "Total_Level_Complete_",
                           "Level_Complete_10",
                           "Ring_Lock_0",
                           "Player_Lock_3",
                           "Notification_1"};
    // The index ties the two lists together, so a key added to one needs its name at the same
    // place in the other.
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(keys[i].first.key(), names[i]);
        EXPECT_EQ(keys[i].first.absent(), keys[i].second) << names[i];
    }
}

}  // namespace
}  // namespace wingle::testing
