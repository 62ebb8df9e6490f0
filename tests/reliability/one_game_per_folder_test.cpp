// One game owns a data folder at a time; and should two ever write one progress file, neither
// takes back what the other saved of the keys that only rise.
#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"
#include "reliability/game_run.h"
#include "reliability/saved_files.h"
#include "reliability/waiting.h"
#include "state/saved_keys.h"
#include "support/process.h"

namespace wingle::testing {
namespace {

int count_of(const std::string& text, const std::string& needle) {
    int n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

TEST(OneGamePerFolder, ASecondStartOnTheSameFolderSaysSoAndLeavesTheRunningGameAlone) {
    temp_dir data;
    game_process first(autoplay_args(data.path, "0_", 36000), sound_assets());
    std::string why;
    ASSERT_TRUE(within_seconds(30,
                               [&] {
                                   const auto saved = read_progress(data.path, why);
                                   return saved && saved->count(best_score_key) &&
                                          saved->at(best_score_key) > 0;
                               }))
        << "the first game never scored: " << why;

    // A double click on the launcher: the second start ends at once, having written nothing.
    const auto before = read_file(data.path + "/prefs.json");
    const process_result second =
        run_game_binary(autoplay_args(data.path, "WingleVrink", 30), sound_assets(), 30);
    const std::string line = "is already running on the data folder " + data.path;
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(count_of(second.err, line), 1) << second.err;
    EXPECT_EQ(count_of(second.err, "error: "), 0) << second.err;
    EXPECT_TRUE(first.running()) << "the first game must play on";

    first.kill_now();
    first.wait();
    EXPECT_EQ(count_of(*read_file(data.path + "/log.txt"), line), 1) << "said in the log too";
    std::string problem;
    const auto after = read_progress(data.path, problem);
    ASSERT_TRUE(after) << problem;
    saved_values was;
    ASSERT_TRUE(PrefsStore::parse(*before, was, problem)) << problem;
    const auto lost = lost_progress(was, *after, {best_score_key});
    EXPECT_TRUE(lost.empty()) << joined(lost);

    // With the first one gone, a start owns the folder again.
    const process_result third =
        run_game_binary(autoplay_args(data.path, "WingleVrink", 1), sound_assets());
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(count_of(third.err, line), 0) << third.err;
}

TEST(OneGamePerFolder, TwoStoresWritingOneFileNeverTakeBackWhatOnlyRises) {
    temp_dir data;
    // Both read the folder while it was empty, as two games started at once would.
    PrefsStore one(data.path, keys::only_rises);
    PrefsStore two(data.path, keys::only_rises);
    one.set_int(keys::best_score, 3440);
    one.set_int(keys::level_complete(4), 1);
    one.set_int(keys::music, 0);
    one.end_of_frame();

    two.set_int(keys::best_score, 90);
    two.set_int(keys::level_complete(4), 0);
    two.set_int(keys::sound, 0);
    two.end_of_frame();
    EXPECT_EQ(two.get_int(keys::best_score), 3440) << "the higher best score is taken in";
    EXPECT_EQ(two.get_int(keys::level_complete(4)), 1);

    one.set_int(keys::ring_skin, 2);
    one.end_of_frame();
    std::string problem;
    const auto saved = read_progress(data.path, problem);
    ASSERT_TRUE(saved) << problem;
    const saved_values expected = {{keys::best_score, 3440},
                                   {keys::level_complete(4), 1},
                                   {keys::music, 0},
                                   {keys::sound, 0},
                                   {keys::ring_skin, 2}};
    EXPECT_EQ(*saved, expected) << "every key of both, the rising ones at their highest";
}

}  // namespace
}  // namespace wingle::testing
