// A data folder that refuses writes: the game plays on, keeps progress in memory, says so once,
// and writes it when the disk takes it again.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "reliability/game_run.h"
#include "reliability/saved_files.h"
#include "reliability/small_disk.h"
#include "support/process.h"

namespace wingle::testing {
namespace {

// The search resumes one character past each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int count_of(const std::string& text, const std::string& needle) {
    int n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// Asks `done` before it looks at the clock, so the condition is tried at least once even with s =
// 0. A true answer returns early, while a false one takes the whole time, which lets a caller that
// expects false watch that something does not happen.
template <typename F>
bool within_seconds(double s, F done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(s);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// One way to make the disk refuse writes, and the step that undoes it. Both give true on success;
// the string carries the reason that the ASSERTs below print.
struct refusal {
    const char* name;
    std::function<bool(small_disk&, std::string&)> refuse, accept;
};

TEST(UnwritableDiskTest, TheGamePlaysOnAndSavesWhenTheDiskTakesWritesAgain) {
    const refusal cases[] = {
        {"read-only", [](small_disk& d, std::string& p) { return d.make_read_only(p); },
         [](small_disk& d, std::string& p) { return d.make_writable(p); }},
        {"full", [](small_disk& d, std::string& p) { return d.fill(p); },
         [](small_disk& d, std::string&) {
             d.unfill();
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        small_disk disk;
        // ADD_FAILURE marks the test as failed but lets the loop go on, so a machine without a
        // small disk is reported and not passed over in silence.
        if (std::string(c.name) == "full" && !disk.can_fill()) {
            ADD_FAILURE() << "no small disk to fill here: " << disk.why_not_mounted();
            continue;
        }
        std::string problem;
        ASSERT_TRUE(c.refuse(disk, problem)) << problem;
        // A first launch: the home screen writes its first-launch keys at once.
        game_process game(autoplay_args(disk.dir(), "WingleVrink", 36000), sound_assets());
        std::string why;
        // Waits for the process to end and expects that it does not, so a good run spends the full
        // 1.5 s here with the disk refusing writes.
        EXPECT_FALSE(within_seconds(1.5, [&] { return !game.running(); })) << "the game stopped";
        EXPECT_FALSE(read_progress(disk.dir(), why)) << "nothing can have been written yet";

        ASSERT_TRUE(c.accept(disk, problem)) << problem;
        // The same process has to make this save, with no restart between. `count` is asked before
        // `at`, so a file that lacks the key leads to another poll.
        EXPECT_TRUE(within_seconds(5,
                                   [&] {
                                       const auto saved = read_progress(disk.dir(), why);
                                       return saved && saved->count("wingle_f") &&
                                              saved->at("wingle_f") == 1;
                                   }))
            << "progress kept in memory never reached the disk: " << why;
        EXPECT_TRUE(game.running());
        game.kill_now();
        const process_result r = game.wait();
        const std::string file = disk.dir() + "/prefs.json";
        // The disk refused for 1.5 s or more, yet one message is all that may appear, however
        // often the game tried.
        EXPECT_EQ(count_of(r.err, "cannot save progress to " + file), 1) << r.err;
        EXPECT_EQ(count_of(r.err, "progress saved to " + file + " again"), 1) << r.err;
        EXPECT_EQ(count_of(r.err, "error: "), 0) << r.err;
    }
}

TEST(UnwritableDiskTest, AnUnreadableFileOnAReadOnlyDiskIsKeptAsideOnceTheDiskTakesWrites) {
    small_disk disk;
    // Cut off inside a key, so it is not valid JSON and cannot be read as progress.
    const std::string torn = "{\"wingle_Best_Score\": 41, \"Mus";
    { std::ofstream(disk.dir() + "/prefs.json", std::ios::binary) << torn; }
    std::string problem;
    ASSERT_TRUE(disk.make_read_only(problem)) << problem;
    game_process game(autoplay_args(disk.dir(), "WingleVrink", 36000), sound_assets());
    EXPECT_FALSE(within_seconds(1.5, [&] { return !game.running(); })) << "the game stopped";
    EXPECT_EQ(read_file(disk.dir() + "/prefs.json"), torn);

    ASSERT_TRUE(disk.make_writable(problem)) << problem;
    std::string why;
    EXPECT_TRUE(within_seconds(5, [&] { return read_progress(disk.dir(), why).has_value(); }))
        << why;
    game.kill_now();
    // Listed after the kill, so the game cannot change the folder meanwhile.
    const auto aside = set_aside(disk.dir());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read_file(disk.dir() + "/" + aside[0]), torn) << "kept as it was";
    const process_result r = game.wait();
    EXPECT_EQ(count_of(r.err, "cannot read saved progress"), 1) << r.err;
    EXPECT_EQ(count_of(r.err, "error: "), 0) << r.err;
}

}  // namespace
}  // namespace wingle::testing
