// The progress store against odd files on its own disk: recovery from the synced copy that a kill
// cannot undo, a key that cannot be read, a store that would outgrow what it reads back, and a
// synced copy the disk refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/prefs_limits.h"
#include "platform/prefs/prefs_store.h"
#include "reliability/game_run.h"
#include "reliability/saved_files.h"
#include "reliability/waiting.h"
#include "state/saved_keys.h"
#include "support/process.h"

namespace wingle::testing {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the text is flushed and the file closed before the call returns; a
// store or game started next reads all of it. Binary mode keeps the bytes as given, zeros
// included.
void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The log lines of the test, from whichever thread wrote them.
struct log_lines {
    // The listener holds a pointer to this object, so the destructor has to take it out again.
    // Tests declare this before their store: the lines of the store's constructor are then caught,
    // and the store is gone before the listener is.
    log_lines() {
        Log::set_listener([this](log_level, std::string_view l) {
            std::lock_guard lock(mutex);
            // The view is copied into a string here, since the text behind it need not outlive the
            // call.
            lines.emplace_back(l);
        });
    }
    ~log_lines() { Log::set_listener(nullptr); }
    int with(const std::string& needle) {
        std::lock_guard lock(mutex);
        int n = 0;
        // Counts lines, not occurrences: a line that holds the needle twice still adds one.
        for (auto& l : lines) n += l.find(needle) != std::string::npos;
        return n;
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

// Music is kept at 0 on purpose of the check: lost_progress looks for the key itself, so a saved 0
// that vanished is still reported as gone.
const saved_values synced_progress = {{keys::first_launch, 1},
                                      {keys::best_score, 3440},
                                      {keys::level_complete(3), 1},
                                      {keys::total_level_complete, 1},
                                      {keys::music, 0}};

// Writes the map as a flat JSON object. Only the opening brace is there before the first pair, so
// a size above 1 means a comma is due: a=1 and b=0 give {"a": 1, "b": 0}, and an empty map gives
// {}. Keys go in unescaped, so they must hold no quote or backslash.
std::string text_of(const saved_values& values) {
    std::string t = "{";
    for (const auto& [k, v] : values)
        t += (t.size() > 1 ? ", \"" : "\"") + k + "\": " + std::to_string(v);
    return t + "}";
}

TEST(ProgressRecovery, AKillSoonAfterAStartThatRecoveredFromTheSyncedCopyLosesNothing) {
    // Ten starts, each on a fresh folder and killed 20 ms later than the one before, so that the
    // kills are spread over the start rather than tied to one moment of it.
    for (int kill_ms = 40; kill_ms <= 220; kill_ms += 20) {
        SCOPED_TRACE("killed " + std::to_string(kill_ms) + " ms after the start");
        temp_dir data;
        // A power cut left the file full of zeros; the copy beside it is whole.
        write_file(data.path + "/prefs.json", std::string(585, '\0'));
        write_file(data.path + "/prefs.json.bak", text_of(synced_progress));
        {
            game_process game(autoplay_args(data.path, "WingleVrink", 36000), sound_assets());
            std::this_thread::sleep_for(std::chrono::milliseconds(kill_ms));
            // The process must have ended before the store below opens the same folder; otherwise
            // two writers would be at work and the result would say nothing about the kill.
            game.kill_now();
            game.wait();
        }
        // The next start, as the game makes it.
        PrefsStore next(data.path, keys::only_rises);
        // Every synced key must still be there, but only the best score is compared by value: 3440
        // falling to 90 would be listed, a changed music setting would not.
        const auto lost = lost_progress(synced_progress, next.values(), {best_score_key});
        EXPECT_TRUE(lost.empty()) << joined(lost);
        // The copy is checked apart from the store's values. Had either start replaced it with
        // less, the loss would stay hidden until the main file could not be read again.
        saved_values copy;
        std::string problem;
        ASSERT_TRUE(PrefsStore::parse(*read_file(data.path + "/prefs.json.bak"), copy, problem));
        const auto copy_lost = lost_progress(synced_progress, copy, {best_score_key});
        EXPECT_TRUE(copy_lost.empty()) << "the copy holds less: " << joined(copy_lost);
    }
}

TEST(ProgressRecovery, AKeyThatCannotBeReadIsAbsentForThatKeyAlone) {
    temp_dir data;
    log_lines log;
    // An older copy that lacks the newer progress in the file.
    write_file(data.path + "/prefs.json.bak", R"({"wingle_f": 1, "wingle_Best_Score": 40})");
    write_file(data.path + "/prefs.json",
               R"({"wingle_f": "1", "wingle_Best_Score": 90, "Level_Complete_3": 1, "Ring": 1.5})");
    PrefsStore s(data.path, keys::only_rises);
    // The marker is a string in the file, so its 1 comes from the copy. The best score reads well
    // in the file, so 90 stands and the copy's 40 is ignored. Ring is 1.5 in the file and missing
    // from the copy, so it is absent.
    const saved_values expected = {
        {keys::first_launch, 1}, {keys::best_score, 90}, {keys::level_complete(3), 1}};
    EXPECT_EQ(s.values(), expected) << "what the file held, and the copy for what it could not";
    EXPECT_FALSE(s.has_key(keys::ring_skin));
    EXPECT_EQ(log.with("cannot read saved progress"), 1);
    ASSERT_EQ(set_aside(data.path).size(), 1u) << "the file is kept as it was";
    std::string problem;
    // Nothing is set, flushed or ended as a frame between the constructor and this read, so the
    // repaired file must have been written by the constructor.
    const auto saved = read_progress(data.path, problem);
    ASSERT_TRUE(saved) << problem;
    EXPECT_EQ(*saved, expected) << "written back at once";
}

TEST(ProgressRecovery, AnUnreadableFirstLaunchMarkerResetsNothingElse) {
    temp_dir data;
    // No synced copy: the marker is simply absent, so the home screen runs its first launch.
    write_file(data.path + "/prefs.json", R"({"wingle_f": "x", "Level_Complete_3": 1,
        "Total_Level_Complete_": 1, "Ring_Lock_2": 1, "Ring": 2, "Music": 0, "wingle_Best_Score": 77})");
    const process_result r =
        run_game_binary(autoplay_args(data.path, "WingleVrink", 2), sound_assets());
    ASSERT_EQ(r.status, 0) << r.err;
    std::string problem;
    const auto saved = read_progress(data.path, problem);
    ASSERT_TRUE(saved) << problem;
    const saved_values kept = {{"Level_Complete_3", 1},
                               {"Total_Level_Complete_", 1},
                               {"Ring_Lock_2", 1},
                               {"Ring", 2},
                               {"Music", 0},
                               {"wingle_Best_Score", 77}};
    // Only the listed keys are compared, since the game may save others of its own during the run.
    for (const auto& [key, value] : kept) {
        ASSERT_TRUE(saved->count(key)) << key << " is gone";
        EXPECT_EQ(saved->at(key), value) << key;
    }
    EXPECT_EQ(saved->at("wingle_f"), 1);
}

TEST(ProgressRecovery, TheStoreNeverGrowsPastWhatItReadsBack) {
    temp_dir data;
    log_lines log;
    {
        PrefsStore s(data.path);
        s.set_int(keys::best_score, 7);
        // Each entry takes over 1000 bytes: the padding, the number and an 11-character value. A
        // refusal after index 3000 therefore means that more than 3 million bytes were accepted
        // first.
        const std::string padding(1000, 'k');
        int refused_at = -1;
        // The bound of 6000 ends the loop if nothing is refused; refused_at then stays -1 and the
        // assertion below fails.
        for (int i = 0; i < 6000 && refused_at < 0; ++i) {
            const std::string key = padding + std::to_string(i);
            s.set_int(key, -2147483647);
            if (!s.has_key(key)) refused_at = i;
        }
        ASSERT_GT(refused_at, 3000) << "refused far too early";
        s.set_int(keys::best_score, 8);
        EXPECT_EQ(s.get_int(keys::best_score), 8) << "a key it holds still changes";
        s.flush_and_sync();
        EXPECT_FALSE(s.saving_failed());
    }
    EXPECT_EQ(log.with("cannot keep the new saved key"), 1) << "said once";
    EXPECT_LE(fs::file_size(data.path + "/prefs.json"), max_prefs_file_size);
    // Reopening is the real proof: the log still listens, so a file too large to be read back
    // would show up in the next count.
    PrefsStore again(data.path);
    EXPECT_EQ(log.with("cannot read saved progress"), 0);
    EXPECT_EQ(again.get_int(keys::best_score), 8);
}

TEST(ProgressRecovery, ASyncedCopyTheDiskRefusesIsSaidOnceAndTriedAgain) {
    temp_dir data;
    log_lines log;
    PrefsStore s(data.path);
    const std::string copy = data.path + "/prefs.json.bak";
    // A folder where the copy's temporary file must go makes every write of it fail.
    fs::create_directories(copy + ".tmp");
    s.set_int(keys::best_score, 5);
    s.flush_and_sync();
    s.set_int(keys::best_score, 6);
    s.flush_and_sync();
    EXPECT_EQ(log.with("cannot write the synced copy " + copy), 1) << "said once";
    EXPECT_FALSE(fs::exists(copy));

    fs::remove_all(copy + ".tmp");
    // Nothing changes any more; the store still tries again by itself.
    EXPECT_TRUE(within_seconds(5, [&] {
        s.end_of_frame();
        return fs::exists(copy);
    })) << "the copy was never written";
    saved_values values;
    std::string problem;
    // That the file exists does not say what it holds, so it is read until it parses with the last
    // score. A missing key reads as 0 through operator[] and the wait goes on.
    EXPECT_TRUE(within_seconds(2, [&] {
        const auto text = read_file(copy);
        return text && PrefsStore::parse(*text, values, problem) && values[keys::best_score] == 6;
    })) << problem;
    // Polled as well, because the line may be logged a moment after the file can be seen.
    EXPECT_TRUE(
        within_seconds(2, [&] { return log.with("synced copy " + copy + " written again") == 1; }));
}

}  // namespace
}  // namespace wingle::testing
