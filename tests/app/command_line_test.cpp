// The game's command line, run as a player or a script would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/process.h"

namespace wingle::testing {
namespace {

namespace fs = std::filesystem;

// Runs the real binary and looks for the constants in its error output. Challenge 7 differs from
// the normal scene only in gravity, 3.8 against 2, and challenge 10 only in speed, 5.8 against
// 3.5, so a mode that did not reach the ball would show.
TEST(CommandLine, ARunPrintsTheBallsFlightConstants) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--scene", "0_"}, "Jump == 7, Speed == 3.5, gravity == 2"},
        {{"--challenge", "7"}, "Jump == 7, Speed == 3.5, gravity == 3.8"},
        {{"--challenge", "10"}, "Jump == 7, Speed == 5.8, gravity == 2"},
        // A challenge's scene by name is that challenge.
        {{"--scene", "7_heavy_gravity"}, "Jump == 7, Speed == 3.5, gravity == 3.8"},
    };
    for (const auto& [scene, line] : cases) {
        // A new folder for each case, so the log found below was written by this very run.
        temp_dir data;
        std::vector<std::string> args = {"--headless", "--fast",     "--quit-after",
                                         "3",          "--data-dir", data.path};
        args.insert(args.end(), scene.begin(), scene.end());
        const auto r = run_game_binary(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
        EXPECT_TRUE(fs::exists(data.path + "/log.txt"));
    }
}

// Starting by scene name must also set the challenge number. A saved key ending in 0 would mean
// the number had stayed at the 0 of normal mode, which the last check rules out.
TEST(CommandLine, AChallengeSceneStartedByNameSavesThatChallengeFinished) {
    temp_dir data;
    const auto r =
        run_game_binary({"--headless", "--fast", "--autoplay", "--scene", "3_keep_patience",
                         "--data-dir", data.path, "--quit-after", "40"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(data.path + "/prefs.json");
    // The empty braces make the end-of-stream iterator, so the whole file is read. A file that is
    // not there gives an empty text, and the search for the finished key then fails.
    const std::string saved{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(saved.find("\"Level_Complete_3\": 1"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Level_Complete_0"), std::string::npos) << saved;
}

// Each case pairs arguments with a part of the message they must produce. "nan", "inf" and "1e999"
// are texts a number parser may take or overflow on, so refusing them needs a check for a finite
// value, and "-1" needs one on the range.
TEST(CommandLine, BadInputIsOneClearErrorWithStatusTwoAndWritesNothing) {
    temp_dir root;
    const std::string file = root.path + "/a-file";
    // No folder can be made below a regular file, so the case that uses this path fails whatever
    // rights the user has. The unnamed stream closes at the end of the statement, which puts the
    // file in place before the binary runs.
    std::ofstream(file) << "not a folder";
    struct bad {
        std::vector<std::string> args;
        std::string says;
    };
    // Only named here, not created, so if it exists after a run, the binary made it.
    const std::string fresh = root.path + "/fresh";
    const bad cases[] = {
        {{"--scene", "nowhere", "--data-dir", fresh},
         "there is no scene 'nowhere'; the scenes are: \"WingleVrink\" \"0_\""},
        {{"--challenge", "11", "--data-dir", fresh}, "there is no challenge 11"},
        {{"--challenge", "x", "--data-dir", fresh}, "--challenge needs a number"},
        {{"--data-dir", file + "/sub"}, "cannot use data folder"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--quit-after"}, "--quit-after needs a value"},
        {{"--quit-after", "nan"}, "--quit-after needs a number of seconds, not 'nan'"},
        {{"--quit-after", "inf"}, "--quit-after needs a number of seconds, not 'inf'"},
        {{"--quit-after", "1e999"}, "--quit-after needs a number of seconds, not '1e999'"},
        {{"--quit-after", "-1"}, "--quit-after needs a number of seconds, not '-1'"},
        {{"--at", "-nan"}, "--at needs a number of seconds, not '-nan'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--fast"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = run_game_binary(args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(fresh)) << c.says << ": nothing may be written";
    }
}

// Help is a success and is looked for on standard output, whereas the errors above are looked for
// on the error output.
TEST(CommandLine, HelpListsTheOptions) {
    const auto r = run_game_binary({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* option :
         {"--data-dir", "--scene", "--challenge", "--headless", "--fast", "--autoplay",
          "--quit-after", "--seed", "--screenshot", "--deliver-reminders"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

// Compares the whole output, line end included, so one extra word or line fails it.
TEST(CommandLine, VersionIsTheProjects) {
    const auto r = run_game_binary({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("wingle ") + WINGLE_PROJECT_VERSION + "\n");
}

}  // namespace
}  // namespace wingle::testing
