// The real game on broken files: each gives one clear log line naming the file and the problem,
// the game falls back (defaults, a placeholder picture, silence, the home screen) and plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "reliability/asset_copy.h"
#include "reliability/game_run.h"
#include "reliability/saved_files.h"
#include "support/process.h"

namespace wingle::testing {
namespace {

namespace fs = std::filesystem;

// Counts lines, not occurrences: a line holding the needle twice counts once. A last line without
// a newline is counted too, because the missing newline's npos is cut down to the text's size;
// empty text gives 0. A needle that itself contains a newline can never match.
int lines_with(const std::string& text, const std::string& needle) {
    int n = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (text.substr(start, end - start).find(needle) != std::string::npos) ++n;
        start = end + 1;
    }
    return n;
}

// A course with every finish taken out.
std::string without_finish(const std::string& course_file) {
    // The file must exist and be valid JSON: the result is dereferenced unchecked, and parse
    // throws on bad text. That is why the course is read before it is overwritten.
    auto map = nlohmann::json::parse(*read_file(course_file));
    for (auto& layer : map["layers"]) {
        if (!layer.contains("objects")) continue;
        auto& objects = layer["objects"];
        for (auto it = objects.begin(); it != objects.end();) {
            // erase() returns the element after the removed one, so the iterator moves on by
            // itself only when an object is kept; advancing in both cases would skip the neighbour
            // of a removed finish. An object without a type reads as "" and stays.
            it = it->value("type", "") == "finish" ? objects.erase(it) : it + 1;
        }
    }
    return map.dump();
}

// A course with its finish moved to the map's left edge, before the ball's start.
std::string finish_first(const std::string& course_file) {
    auto map = nlohmann::json::parse(*read_file(course_file));
    for (auto& layer : map["layers"]) {
        if (!layer.contains("objects")) continue;
        for (auto& o : layer["objects"]) {
            // Only x changes, so the course still has a finish and gets past that check. Map x 0
            // is the -13.375 of the expected log line, left of the start at -3.5.
            if (o.value("type", "") == "finish") o["x"] = 0;
        }
    }
    return map.dump();
}

// A course inside thousands of group layers, as a hostile file might be.
std::string deeply_nested(const std::string& course_file) {
    const auto map = nlohmann::json::parse(*read_file(course_file));
    std::string layers = map["layers"].dump();
    std::string open, close;
    // Each round wraps the layers in one more group. Two rounds would give [{group: [{group:
    // original layers}]}], and 7000 go far beyond the 64 levels named in the expected line.
    for (int i = 0; i < 7000; ++i) {
        open += R"([{"type": "group", "layers": )";
        close += "}]";
    }
    auto head = map;
    // The nesting is spliced in as text, so no JSON value that deep is ever built here. The marker
    // is replaced together with its quotes, three characters in all, and has to be the first "@"
    // string in the map.
    head["layers"] = "@";
    std::string text = head.dump();
    return text.replace(text.find("\"@\""), 3, open + layers + close);
}

// Holds the asset copy by reference, so the copy has to outlive it. The paths are put together on
// request, as both folders are new for each case.
struct where {
    asset_copy& assets;
    std::string data;
    std::string prefs() const { return data + "/prefs.json"; }
    std::string asset(const std::string& f) const { return assets.path() + "/" + f; }
};

// One row of the table. The steps are functions because the table is built before the folders of a
// run exist: break_it runs before the game starts, says and falls_back after it has ended.
struct bad_file {
    const char* name;
    std::function<void(where&)> break_it;
    std::vector<std::string> start;  // scene or challenge, and how it is watched
    // The one line: what it says, with the file's path filled in by `file_of`.
    std::function<std::string(const where&)> says;
    std::function<void(const where&, const process_result&)> falls_back;
};

void write_prefs(where& w, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game is started.
    std::ofstream(w.prefs(), std::ios::binary) << text;
}

// The progress file is kept aside as it was, and a fresh one holds the first launch.
std::function<void(const where&, const process_result&)> progress_kept_aside(std::string text) {
    // The text is captured by value, since the parameter is gone by the time the check runs. A
    // failing ASSERT leaves only this function, and the remaining cases still run.
    return [text](const where& w, const process_result&) {
        const auto aside = set_aside(w.data);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(read_file(w.data + "/" + aside[0]), text) << "kept as it was";
        std::string problem;
        const auto fresh = read_progress(w.data, problem);
        ASSERT_TRUE(fresh) << problem;
        // A missing marker reads as 0 and fails the comparison; at() alone would throw.
        EXPECT_EQ(fresh->count("wingle_f") ? fresh->at("wingle_f") : 0, 1);
    };
}

// The path is added only when the returned function is called, because the data folder differs
// from case to case.
std::function<std::string(const where&)> progress_line(const std::string& problem) {
    return [problem](const where& w) {
        return "cannot read saved progress " + w.prefs() + ": " + problem;
    };
}

// Home was reached: only the home screen writes the first-launch marker.
void went_home(const where& w, const process_result&) {
    std::string problem;
    const auto saved = read_progress(w.data, problem);
    ASSERT_TRUE(saved) << problem;
    EXPECT_EQ(saved->count("wingle_f") ? saved->at("wingle_f") : 0, 1);
}

// Needs a case started with a screenshot argument; other runs leave no shot.png.
void drew_the_screen(const where& w, const process_result&) {
    EXPECT_TRUE(fs::exists(w.data + "/shot.png")) << "the frame with the fallback was not drawn";
}

// For cases where the exit status and the log lines are all there is to check.
void nothing_more(const where&, const process_result&) {}

const std::string truncated = "{\"Music\": 1, \"wingle_Best_Score\": 4";
// Valid JSON, so the type check is what has to refuse it. "Sound" is fine, and the message has to
// name "Music".
const std::string wrong_types = "{\"Music\": \"on\", \"Sound\": 1}";
// 2^32, one more than even an unsigned 32-bit integer can hold.
const std::string too_big = "{\"wingle_Best_Score\": 4294967296}";
// A well-formed file with 5242880 characters in one string, so that its size alone is the reason
// to refuse it.
const std::string huge = "{\"k\": \"" + std::string(5 << 20, 'x') + "\"}";

std::vector<bad_file> bad_files() {
    const std::vector<std::string> home = {"--scene", "WingleVrink"};
    const std::vector<std::string> challenge = {"--challenge", "1"};
    // The course that challenge 1 loads; breaking another one would go unnoticed in these runs.
    const std::string course = "courses/1_pass_all_hoop.tmj";
    // The empty argument after --screenshot stands for a path in the run's own data folder, which
    // the test fills in.
    std::vector<std::string> shot = {"--scene", "WingleVrink", "--screenshot", "", "--at", "0.5"};
    return {
        {"prefs.json empty", [](where& w) { write_prefs(w, ""); }, home,
         progress_line("the file is empty"), progress_kept_aside("")},
        {"prefs.json truncated", [](where& w) { write_prefs(w, truncated); }, home,
         progress_line("the file is not valid JSON"), progress_kept_aside(truncated)},
        {"prefs.json not JSON", [](where& w) { write_prefs(w, "Music=1\n"); }, home,
         progress_line("the file is not valid JSON"), progress_kept_aside("Music=1\n")},
        {"prefs.json of wrong types", [](where& w) { write_prefs(w, wrong_types); }, home,
         progress_line("the value of \"Music\" is not a 32-bit integer"),
         progress_kept_aside(wrong_types)},
        {"prefs.json out of 32-bit range", [](where& w) { write_prefs(w, too_big); }, home,
         progress_line("the value of \"wingle_Best_Score\" is not a 32-bit integer"),
         progress_kept_aside(too_big)},
        {"prefs.json huge", [](where& w) { write_prefs(w, huge); }, home,
         progress_line("the file is larger than any progress file can be"),
         progress_kept_aside(huge)},
        {"settings.json missing", [](where& w) { w.assets.remove("settings.json"); }, home,
         [](const where& w) {
             return "cannot read settings " + w.asset("settings.json") +
                    ": the file is missing; using built-in defaults";
         },
         went_home},
        {"settings.json corrupt", [](where& w) { w.assets.write("settings.json", "{\"product"); },
         home,
         [](const where& w) {
             return "cannot read settings " + w.asset("settings.json") +
                    ": not valid JSON; using built-in defaults";
         },
         went_home},
        {"a course missing", [course](where& w) { w.assets.remove(course); }, challenge,
         [course](const where& w) {
             return "cannot read the course " + w.asset(course) +
                    ": the file is missing or cannot be opened; going back to the home screen";
         },
         went_home},
        {"a course corrupt", [course](where& w) { w.assets.write(course, "{\"layers\": ["); },
         challenge,
         [course](const where& w) {
             // Only the start of the message is compared, as lines_with looks for a part of a
             // line.
             return "cannot read the course " + w.asset(course) + ": not valid JSON";
         },
         went_home},
        {"a course without a finish",
         [course](where& w) { w.assets.write(course, without_finish(w.asset(course))); }, challenge,
         [course](const where& w) {
             return "cannot read the course " + w.asset(course) +
                    ": the course has no finish; going back to the home screen";
         },
         went_home},
        {"a course nested too deep",
         [course](where& w) { w.assets.write(course, deeply_nested(w.asset(course))); }, challenge,
         [course](const where& w) {
             return "cannot read the course " + w.asset(course) +
                    ": the map is nested deeper than 64 levels; going back to the home screen";
         },
         went_home},
        {"a course whose finish lies before its start",
         [course](where& w) { w.assets.write(course, finish_first(w.asset(course))); }, challenge,
         [course](const where& w) {
             // Both positions are part of the expected text, so changing where this course starts
             // or how map units are converted means changing them here.
             return "cannot read the course " + w.asset(course) + ": the finish (x -13.375) lies " +
                    "before the start (x -3.5); the course could never be finished; going back " +
                    "to the home screen";
         },
         went_home},
        {"an art file missing", [](where& w) { w.assets.remove("art/bg_home.svg"); }, shot,
         [](const where& w) {
             return "art file bg_home.svg is missing (" + w.asset("art/bg_home.svg") + ")";
         },
         drew_the_screen},
        {"an art file not SVG",
         [](where& w) { w.assets.write("art/btn_play.svg", "GIF89a not a picture"); }, shot,
         [](const where&) { return std::string("art file btn_play.svg cannot be drawn"); },
         drew_the_screen},
        {"an art file too complex",
         [](where& w) {
             std::string many = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 9 9\">";
             // With the root element this makes 200001, the count the log line has to give. The
             // file is well-formed, so it is refused for its size and not as a broken picture.
             for (int i = 0; i < 200000; ++i) many += "<g/>";
             w.assets.write("art/btn_play.svg", many + "</svg>");
         },
         shot,
         [](const where&) {
             return std::string(
                 "art file btn_play.svg is too complex to draw: it holds 200001 elements");
         },
         drew_the_screen},
        {"the window icon too complex",
         [](where& w) {
             // The same oversized picture as for the button, but used as the window's icon, so
             // this case needs a run with a window.
             std::string many = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 9 9\">";
             for (int i = 0; i < 200000; ++i) many += "<g/>";
             w.assets.write("art/ball_0.svg", many + "</svg>");
         },
         {"--scene", "WingleVrink", "--window"},
         [](const where&) {
             return std::string(
                 "window icon art/ball_0.svg is too complex to draw: it holds "
                 "200001 elements, more than the 10000 a picture may hold; the "
                 "window has none");
         },
         nothing_more},
        {"the font missing", [](where& w) { w.assets.remove("fonts/Comfortaa-Bold.ttf"); }, shot,
         [](const where& w) {
             return "font " + w.asset("fonts/Comfortaa-Bold.ttf") + " cannot be opened";
         },
         drew_the_screen},
        {"a sound missing",
         [](where& w) { w.assets.remove("sounds/bg_music.wav"); },
         {"--scene", "WingleVrink", "--window"},
         [](const where& w) {
             // Checked in a run with a window, because a headless one would not load the sounds.
             return "sound bg_music.wav is missing (" + w.asset("sounds/bg_music.wav") +
                    "); it stays silent";
         },
         nothing_more},
    };
}

// Each case gets its own asset copy and data folder, breaks one thing, runs the real game as a
// separate process and then reads its exit status, its error output, its log file and what it left
// on disk. The cases share nothing, so their order does not matter.
TEST(BadFilesTest, EachBrokenFileIsOneClearLineAndTheGamePlaysOn) {
    for (const bad_file& c : bad_files()) {
        SCOPED_TRACE(c.name);
        asset_copy assets;
        temp_dir data;
        where w{assets, data.path};
        c.break_it(w);
        // The game ends by itself through --quit-after, so a status of 0 means that it kept
        // running to that point despite the broken file.
        std::vector<std::string> args = {"--fast", "--quit-after", "5", "--data-dir", data.path};
        environment env = assets_at(assets.path());
        bool windowed = false;
        // Taken by value because an empty argument is replaced below.
        for (std::string a : c.start) {
            // "--window" is a mark for this test and is not passed on; it selects the dummy
            // drivers in place of --headless.
            if (a == "--window") {
                windowed = true;
                continue;
            }
            if (a.empty()) a = data.path + "/shot.png";
            args.push_back(a);
        }
        if (windowed) {
            // A window and a sound device that exist only in memory, so the sounds are loaded.
            env.push_back({"SDL_VIDEODRIVER", "dummy"});
            env.push_back({"SDL_AUDIODRIVER", "dummy"});
        } else {
            args.push_back("--headless");
        }
        const process_result r = run_game_binary(args, env, 60);
        EXPECT_EQ(r.status, 0) << "the game did not play on\n" << r.err;
        EXPECT_EQ(r.signal, 0) << r.err;
        const std::string line = c.says(w);
        // Exactly one: 0 means the problem went unreported, 2 or more that it was reported again
        // and again.
        EXPECT_EQ(lines_with(r.err, line), 1) << "one line saying \"" << line << "\":\n" << r.err;
        // The log file gets it too, even a line from before the data folder was opened.
        const std::string logged = read_file(data.path + "/log.txt").value_or("");
        // A log file that was never written reads as empty text and fails here with a count of 0.
        EXPECT_EQ(lines_with(logged, line), 1) << "log.txt:\n" << logged;
        // The line may be logged as an error or at another level. If it is an error it has to be
        // the only one in the output; if not, there may be none, so one broken file cannot set off
        // further errors.
        const bool is_error = lines_with(r.err, "error: " + line) == 1;
        EXPECT_EQ(lines_with(r.err, "error: "), is_error ? 1 : 0) << r.err;
        // Runs inside the loop body, while both temporary folders still exist.
        c.falls_back(w, r);
    }
}

}  // namespace
}  // namespace wingle::testing
