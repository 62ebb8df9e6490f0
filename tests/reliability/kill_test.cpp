// Saved progress survives the game being killed at any moment.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "reliability/game_run.h"
#include "reliability/saved_files.h"
#include "support/process.h"

namespace wingle::testing {
namespace {

// How long the game takes to start, and how much wall time a second of game time takes: the kill
// moments are drawn in game time, so that a slower build (the sanitizer one) is killed at the same
// points of play.
struct pace {
    double start_s = 0, per_game_second = 0;
};

double seconds_to_run(const std::vector<std::string>& args) {
    const auto t0 = std::chrono::steady_clock::now();
    run_game_binary(args, sound_assets());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

pace measure_pace(const std::string& data_dir) {
    auto args = autoplay_args(data_dir, "0_", 1);
    args.pop_back();
    args.pop_back();
    args.push_back("--quit-after-first-frame");
    pace p;
    p.start_s = seconds_to_run(args);
    p.per_game_second = (seconds_to_run(autoplay_args(data_dir, "0_", 4)) - p.start_s) / 4;
    return p;
}

TEST(KillTest, AKillAtAnyMomentLeavesEveryKeyAndNeverLowersTheBestScore) {
    temp_dir data;
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    const pace p = [] {
        temp_dir scratch;
        return measure_pace(scratch.path);
    }();
    // Mostly start-up and the first second of play (the start press, the first frames' writes);
    // one round in ten plays on to the first hoops, where the best score is written.
    std::uniform_real_distribution<double> unit(0, 1);
    auto kill_after = [&] {
        const double r = unit(rng);
        if (r < 0.15) return p.start_s * unit(rng);
        const double game_s = r < 0.9 ? unit(rng) : 2 + 4 * unit(rng);
        return p.start_s + game_s * p.per_game_second;
    };
    saved_values before;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed) +
                     ", start-up " + std::to_string(p.start_s) + " s, a game second " +
                     std::to_string(p.per_game_second) + " s");
        game_process game(autoplay_args(data.path, scene_for_round(round), 36000, round),
                          sound_assets());
        std::this_thread::sleep_for(std::chrono::duration<double>(kill_after()));
        const bool ran_until_killed = game.running();
        game.kill_now();
        const process_result r = game.wait();
        ASSERT_TRUE(ran_until_killed) << "the game ended by itself:\n" << r.err;

        EXPECT_EQ(r.err.find("cannot read saved progress"), std::string::npos) << r.err;
        ASSERT_TRUE(set_aside(data.path).empty()) << "a start found a torn file";
        std::string problem;
        const auto now = read_progress(data.path, problem);
        if (!now) {
            ASSERT_TRUE(before.empty()) << "prefs.json after a kill: " << problem;
            continue;
        }
        const auto lost = lost_progress(before, *now, {best_score_key});
        ASSERT_TRUE(lost.empty()) << joined(lost);
        before = *now;
    }
    EXPECT_TRUE(before.count("wingle_f")) << "the home scene never saved its first launch";
    EXPECT_GT(before[best_score_key], 0)
        << "the built-in player never scored, so no kill hit a write";

    // And the next start is clean.
    auto args = autoplay_args(data.path, "WingleVrink", 1);
    const auto last = run_game_binary(args, sound_assets());
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(last.err.find("cannot read saved progress"), std::string::npos) << last.err;
    EXPECT_TRUE(set_aside(data.path).empty());
}

}  // namespace
}  // namespace wingle::testing
