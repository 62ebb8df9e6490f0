// What can stand in the data folder, and what the folder itself can be: things that are not files
// where the game keeps its files, links planted by someone else, a folder others may write, and no
// folder at all. The game never hangs, never writes through a link, and plays on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "reliability/game_run.h"
#include "reliability/saved_files.h"
#include "support/process.h"

namespace wingle::testing {
namespace {

namespace fs = std::filesystem;

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int count_of(const std::string& text, const std::string& needle) {
    int n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

std::vector<std::string> home_for(const std::string& dir, double seconds) {
    return {"--headless", "--fast",       "--autoplay",
            "--scene",    "WingleVrink",  "--data-dir",
            dir,          "--quit-after", std::to_string(seconds)};
}

// make() puts the thing at the path the game will open; is holds the words the game's message must
// use for it.
struct odd_thing {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* is;
};

TEST(DataFolderFaults, AFifoADeviceOrAFolderInPlaceOfASavedFileIsUnreadableNeverAHang) {
    // Opening a FIFO to read waits until someone opens it for writing, and /dev/zero never reaches
    // an end, so a game that simply read either would not come back. The device is reached through
    // a link, which spares the test from making a device node. The folder has something inside, so
    // a plain remove() of it would fail.
    const odd_thing things[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a FIFO"},
        {"a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "a device"},
        {"a folder", [](const std::string& p) { fs::create_directories(p + "/inside"); },
         "a folder"},
    };
    for (const auto& t : things) {
        for (const std::string file : {"prefs.json", "reminders.json"}) {
            SCOPED_TRACE(std::string(t.name) + " as " + file);
            temp_dir data;
            const std::string path = data.path + "/" + file;
            t.make(path);
            const process_result r = run_game_binary(home_for(data.path, 2), sound_assets(), 60);
            ASSERT_EQ(r.status, 0) << "the game hung or failed:\n" << r.err;
            // The two files are reported in different words, but both lines end the same way, as
            // in "it is a FIFO, not a file". The count of exactly 1 also fails a game that repeats
            // the message at each save.
            const std::string says = file == "prefs.json"
                                         ? "cannot read saved progress " + path + ": it is "
                                         : "cannot read " + path + " (it is ";
            EXPECT_EQ(count_of(r.err, says + t.is + ", not a file"), 1) << r.err;
            EXPECT_EQ(count_of(r.err, "error: "), 0) << r.err;
            // Moved aside, never deleted nor read; the game saved into a fresh file.
            std::error_code ec;
            size_t kept = 0;
            for (auto& e : fs::directory_iterator(data.path)) {
                const std::string name = e.path().filename().string();
                // The rfind at position 0 is a starts-with test: it takes names such as
                // prefs.json.something. Regular files are passed over, so a backup the game makes
                // itself is not mistaken for the thing moved aside.
                if (name != file && name.rfind(file + ".", 0) == 0 &&
                    e.symlink_status().type() != fs::file_type::regular)
                    ++kept;
            }
            EXPECT_EQ(kept, 1u) << "what stood there is kept beside it";
            // symlink_status looks at the entry itself, so a link left in place fails here even if
            // it leads to a regular file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path, ec)))
                << "the game wrote a fresh " << file;
        }
    }
}

TEST(DataFolderFaults, ALinkPlantedUnderATemporaryNameNeverGetsWrittenThrough) {
    temp_dir data, elsewhere;
    const std::string victim = elsewhere.path + "/precious";
    const std::string untouched = "the player's own file\n";
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the game starts.
    std::ofstream(victim) << untouched;
    // Every name links to the same victim, so one comparison after the run covers all five. Merely
    // opening one of them for truncation would empty it.
    for (const char* name : {"prefs.json.tmp", "prefs.json.bak.tmp", "reminders.json.tmp",
                             "log.txt", "instance.lock"}) {
        fs::create_symlink(victim, data.path + "/" + name);
    }
    const process_result r = run_game_binary(home_for(data.path, 3), sound_assets(), 60);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(victim), untouched);
    std::string problem;
    // An untouched victim is not enough, since a game that gave up saving would leave it alone
    // too. The progress must also have been saved despite the links.
    const auto saved = read_progress(data.path, problem);
    ASSERT_TRUE(saved) << problem;
    EXPECT_EQ(saved->at("wingle_f"), 1);
}

struct shared_folder {
    const char* name;
    std::function<void(const std::string& dir)> make;
    const char* problem;
};

TEST(DataFolderFaults, AFolderAnotherUserCanWriteIsRefusedAndProgressStaysInMemory) {
    // fs::permissions sets the mode outright, whatever the umask. Giving a folder to another user
    // needs root; without it the ASSERT fails, but it leaves only the lambda, and the game is
    // still run.
    const shared_folder cases[] = {
        {"writable by everyone", [](const std::string& d) { fs::permissions(d, fs::perms::all); },
         "every user may write in it"},
        {"another user's",
         [](const std::string& d) { ASSERT_EQ(::chown(d.c_str(), 65534, 65534), 0); },
         "it belongs to another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_dir root;
        const std::string dir = root.path + "/data";
        fs::create_directories(dir);
        c.make(dir);
        const process_result r = run_game_binary(home_for(dir, 2), sound_assets(), 60);
        EXPECT_EQ(r.status, 0) << r.err;
        // The whole line is matched, so the folder, the reason and the consequence must appear
        // together, once.
        EXPECT_EQ(count_of(r.err, "cannot use the data folder " + dir + ": " + c.problem +
                                      "; progress is kept in memory only"),
                  1)
            << r.err;
        EXPECT_FALSE(fs::exists(dir + "/prefs.json")) << "nothing written in it";
    }
    // The sticky bit keeps others off the game's files: such a folder is used.
    temp_dir root;
    const std::string dir = root.path + "/data";
    fs::create_directories(dir);
    // Mode 1777, as /tmp commonly has. It differs from the refused 0777 case only in the sticky
    // bit, which lets a file be renamed or removed only by its owner, the folder's owner or root.
    fs::permissions(dir, fs::perms::all | fs::perms::sticky_bit);
    const process_result r = run_game_binary(home_for(dir, 2), sound_assets(), 60);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir + "/prefs.json")) << r.err;
}

// make() prepares the root and returns the environment, folder() tells where the data should then
// go, and saves says whether the game can write there.
struct no_home {
    const char* name;
    std::function<environment(const std::string& root)> make;
    std::string (*folder)(const std::string& root);
    bool saves;
};

TEST(DataFolderFaults, TheDataFolderFollowsTheXdgRulesAndNoFolderMeansProgressInMemory) {
    const no_home cases[] = {
        {"an empty XDG_DATA_HOME means the default",
         [](const std::string& root) {
             return environment{{"HOME", root}, {"XDG_DATA_HOME", ""}};
         },
         [](const std::string& root) { return root + "/.local/share/wingle/wingle-vrink"; }, true},
        {"a relative XDG_DATA_HOME is ignored",
         [](const std::string& root) {
             return environment{{"HOME", root}, {"XDG_DATA_HOME", "relative/data"}};
         },
         [](const std::string& root) { return root + "/.local/share/wingle/wingle-vrink"; }, true},
        {"XDG_DATA_HOME",
         [](const std::string& root) {
             // HOME names a folder that was not made, so the save has to be found under
             // XDG_DATA_HOME.
             return environment{{"HOME", root + "/nowhere"}, {"XDG_DATA_HOME", root + "/xdg"}};
         },
         [](const std::string& root) { return root + "/xdg/wingle/wingle-vrink"; }, true},
        {"a read-only home",
         [](const std::string& root) {
             // The folder is made before the flag is set, because nothing can be created in an
             // immutable folder. Setting the flag needs root and a file system that supports it.
             fs::create_directories(root + "/home");
             std::string out;
             // Root ignores mode bits; the immutable flag stops root too.
             EXPECT_EQ(std::system(("chattr +i '" + root + "/home'").c_str()), 0);
             return environment{{"HOME", root + "/home"}, {"XDG_DATA_HOME", ""}};
         },
         [](const std::string& root) { return root + "/home/.local/share/wingle/wingle-vrink"; },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_dir root;
        // make() runs before the game because it may also create folders; the asset path is then
        // added to the environment it returns.
        environment env = c.make(root.path);
        for (auto& v : sound_assets()) env.push_back(v);
        // No --data-dir here, unlike home_for(): the game must work out the folder from the
        // environment.
        const process_result r = run_game_binary(
            {"--headless", "--fast", "--autoplay", "--scene", "WingleVrink", "--quit-after", "2"},
            env, 60);
        // The flag is cleared before any check, since an immutable folder could not be removed
        // with the rest of root. The other cases have no home folder, so the complaint of chattr
        // is thrown away.
        std::system(("chattr -i '" + root.path + "/home' 2>/dev/null").c_str());
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string folder = c.folder(root.path);
        EXPECT_EQ(fs::exists(folder + "/prefs.json"), c.saves) << r.err;
        // Both directions are checked: a run that saves must not claim to keep progress in memory,
        // and one that cannot must say so once.
        EXPECT_EQ(count_of(r.err, "progress is kept in memory only"), c.saves ? 0 : 1) << r.err;
        if (!c.saves) {
            EXPECT_EQ(count_of(r.err, "cannot use the data folder " + folder), 1) << r.err;
        }
    }
}

}  // namespace
}  // namespace wingle::testing
