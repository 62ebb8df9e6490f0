// Saved progress survives the power going at any moment.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/prefs/prefs_store.h"
#include "reliability/game_run.h"
#include "reliability/loop_disk.h"
#include "reliability/saved_files.h"
#include "support/process.h"

namespace wingle::testing {
namespace {

saved_values parsed(const std::optional<std::string>& text, std::string& problem) {
    saved_values values;
    if (!text) {
        problem = "no prefs.json on the disk";
    } else if (!PrefsStore::parse(*text, values, problem)) {
        values.clear();
    }
    return values;
}

// The store's durable sync, checked on what reached the disk rather than on what the page cache
// shows: see loop_disk for how a copy of the image stands for a power cut.
TEST(PowerCutTest, WhatTheStoreSyncedIsOnTheDiskAndAWriteIsSyncedWithinASecond) {
    loop_disk disk;
    if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
    std::string problem;
    {
        PrefsStore store(disk.live());
        for (int n = 1; n <= 10; ++n) store.set_int("Level_Complete_" + std::to_string(n), 1);
        store.set_int(best_score_key, 5);
        store.flush_and_sync();
        const std::string first_cut = disk.cut_power();
        const saved_values synced = parsed(disk.read_from(first_cut, "prefs.json"), problem);
        EXPECT_EQ(synced, store.values()) << problem;
        EXPECT_EQ(parsed(disk.read_from(first_cut, "prefs.json.bak"), problem), synced)
            << "the copy that stands in for a file a cut left unwritten: " << problem;

        // Written at the end of the frame but too soon after the last sync to be synced yet: the
        // disk still has the old file, whole. This also shows that the copy sees the disk and not
        // the page cache.
        store.set_int(best_score_key, 6);
        store.end_of_frame();
        const saved_values cut = parsed(disk.read_from(disk.cut_power(), "prefs.json"), problem);
        EXPECT_EQ(cut, synced) << problem;

        // Frames go on with nothing new to write; the sync still comes within about a second.
        saved_values later;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < until && later.count(best_score_key) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            store.end_of_frame();
            const saved_values seen =
                parsed(disk.read_from(disk.cut_power(), "prefs.json"), problem);
            if (seen.count(best_score_key) && seen.at(best_score_key) == 6) later = seen;
        }
        EXPECT_EQ(later, store.values()) << "the last write never reached the disk";
        store.set_int(best_score_key, 7);
    }
    // Quitting syncs.
    const saved_values quit = parsed(disk.read_from(disk.cut_power(), "prefs.json"), problem);
    EXPECT_EQ(quit.count(best_score_key) ? quit.at(best_score_key) : 0, 7) << problem;
}

// Each cut is followed by a start of the store on what the disk kept, as the game's next start
// does. The file itself may have been left renamed into place with its data never written (ext4
// does that to a file it had not synced yet when a journal commit caught its rename); then it is
// set aside and the copy synced beside it stands in.
TEST(PowerCutTest, AfterAPowerCutWhilePlayingTheNextStartHasEverythingThatWasSynced) {
    loop_disk disk;
    if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> after_ms(300, 1500);
    saved_values before;
    int torn = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        game_process game(autoplay_args(disk.live(), scene_for_round(round), 36000, round),
                          sound_assets());
        std::this_thread::sleep_for(std::chrono::milliseconds(after_ms(rng)));
        game.kill_now();
        ASSERT_TRUE(disk.reboot_from(disk.cut_power())) << disk.problem();

        const auto aside_before = set_aside(disk.live()).size();
        saved_values now;
        {
            PrefsStore next_start(disk.live());
            now = next_start.values();
        }
        torn += static_cast<int>(set_aside(disk.live()).size() - aside_before);
        const auto lost = lost_progress(before, now, {best_score_key});
        ASSERT_TRUE(lost.empty()) << joined(lost);
        before = now;
    }
    RecordProperty("files_torn_by_a_cut", torn);
    EXPECT_TRUE(before.count("wingle_f")) << "no round's progress ever reached the disk";
    // The game starts cleanly on what the last start left.
    const auto last = run_game_binary(autoplay_args(disk.live(), "WingleVrink", 1), sound_assets());
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(last.err.find("cannot read saved progress"), std::string::npos) << last.err;
}

}  // namespace
}  // namespace wingle::testing
