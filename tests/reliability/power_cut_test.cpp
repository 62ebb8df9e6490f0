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
        const saved_values synced = parsed(disk.read_from(disk.cut_power(), "prefs.json"), problem);
        EXPECT_EQ(synced, store.values()) << problem;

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

TEST(PowerCutTest, AfterAPowerCutWhilePlayingTheGameStartsFromWhatWasSynced) {
    loop_disk disk;
    if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> after_ms(300, 1500);
    saved_values before;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        game_process game(autoplay_args(disk.live(), scene_for_round(round), 36000, round),
                          sound_assets());
        std::this_thread::sleep_for(std::chrono::milliseconds(after_ms(rng)));
        game.kill_now();
        ASSERT_TRUE(disk.reboot_from(disk.cut_power())) << disk.problem();

        ASSERT_TRUE(set_aside(disk.live()).empty());
        std::string problem;
        const auto now = read_progress(disk.live(), problem);
        if (!now) {
            // Nothing had been synced yet: only a first start may lose everything.
            ASSERT_TRUE(before.empty()) << problem;
            continue;
        }
        const auto lost = lost_progress(before, *now, {best_score_key});
        ASSERT_TRUE(lost.empty()) << joined(lost);
        before = *now;
    }
    EXPECT_TRUE(before.count("wingle_f")) << "no round's progress ever reached the disk";
    // The game starts cleanly on what the last cut left.
    auto args = autoplay_args(disk.live(), "WingleVrink", 1);
    const auto last = run_game_binary(args, sound_assets());
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(last.err.find("cannot read saved progress"), std::string::npos) << last.err;
}

}  // namespace
}  // namespace wingle::testing
