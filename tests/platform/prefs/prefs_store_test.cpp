/*
 * Checks how PrefsStore keeps whole numbers under text keys in memory and saves them as one JSON
 * object in a folder. The end of a frame writes what changed, and a sync also leaves a copy beside
 * the file, which a later start uses when the file itself cannot be read. The file tests each get
 * an empty folder and collect the log lines; several drop one store and open another on the same
 * folder, as a restart would. Whether a file was really rewritten is judged by the store's own
 * count and by the file's inode and time.
 */
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"

namespace wingle::testing {
namespace {

namespace fs = std::filesystem;

struct PrefsFiles : ::testing::Test {
    fs::path dir;
    std::vector<std::string> lines;
    void SetUp() override {
        // The process number and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() /
              ("wingle-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The listener holds a pointer to this fixture, so TearDown() takes it away before the
        // fixture is gone.
        Log::set_listener([this](log_level, std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override {
        Log::set_listener(nullptr);
        fs::remove_all(dir);
    }
    std::string file() const { return (dir / "prefs.json").string(); }
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before a store opens it. Binary mode keeps the bytes as given.
    void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    nlohmann::json on_disk() const {
        // A missing or broken file makes parse() throw, which fails the test that asked.
        std::ifstream in(file());
        return nlohmann::json::parse(in);
    }
    std::vector<fs::path> aside() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir)) {
            if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0)
                out.push_back(e.path());
        }
        return out;
    }
};

TEST(PrefsStoreMemory, FourOperations) {
    PrefsStore s;
    EXPECT_FALSE(s.has_key("Music"));
    EXPECT_EQ(s.get_int("Music", 1), 1);
    EXPECT_EQ(s.get_int("Music"), 0);
    s.set_int("Music", 0);
    EXPECT_TRUE(s.has_key("Music"));
    // A stored 0 is a value like any other and wins over the default of 1.
    EXPECT_EQ(s.get_int("Music", 1), 0);
    // The lowest 32-bit number is written as a subtraction because 2147483648 does not fit an int
    // before the minus sign is applied.
    s.set_int("wingle_Best_Score", -2147483647 - 1);
    EXPECT_EQ(s.get_int("wingle_Best_Score"), -2147483647 - 1);
}

TEST_F(PrefsFiles, EveryValueSetIsOnDiskByTheEndOfTheFrame) {
    {
        PrefsStore s(dir.string());
        s.set_int("Level_Complete_10", 1);
        s.set_int("Ring_Lock_0", 1);
        s.end_of_frame();
        EXPECT_EQ(on_disk()["Level_Complete_10"], 1);
        EXPECT_FALSE(fs::exists(file() + ".tmp"));
        s.set_int("Ring_Lock_0", 1);  // unchanged: no write
        s.end_of_frame();
        // Two keys set in one frame cost one write, and the second frame added none.
        EXPECT_EQ(s.writes(), 1);
    }
    PrefsStore again(dir.string());
    EXPECT_EQ(again.get_int("Level_Complete_10"), 1);
    EXPECT_EQ(again.get_int("Ring_Lock_0"), 1);
    EXPECT_TRUE(aside().empty());
}

struct bad_file {
    const char* name;
    std::string text;
    std::map<std::string, int> readable;  // what survives of it
};

TEST_F(PrefsFiles, AnUnreadableFileIsKeptAsideAndTheGameStartsFromWhatCouldBeRead) {
    // Values survive only if the whole text parses: the truncated case loses even its complete
    // Music entry, while the one with wrong types keeps Sound and drops the text, the fraction and
    // the null. 4294967296 is 2 to the 32nd, which cut to 32 bits would become 0, so it is dropped
    // and not wrapped. The huge text is valid JSON of just over 5 MiB and is still turned away.
    const std::vector<bad_file> cases = {
        {"empty", "", {}},
        {"truncated", "{\"Music\": 1, \"wingle_Best_Score\": 4", {}},
        {"not json", "Music=1\n", {}},
        {"not an object", "[1, 2, 3]", {}},
        {"wrong types",
         "{\"Music\": \"on\", \"Sound\": 1, \"Ring\": 1.5, \"Wing\": null}",
         {{"Sound", 1}}},
        {"out of 32-bit range",
         "{\"wingle_Best_Score\": 4294967296, \"Player\": 2}",
         {{"Player", 2}}},
        {"huge", "{\"k\": \"" + std::string(5 << 20, 'x') + "\"}", {}},
    };
    for (const auto& c : cases) {
        // Leftovers of the case before would upset the count of exactly one file kept aside.
        for (auto& p : aside()) fs::remove(p);
        fs::remove(file() + ".bak");  // the case before synced a copy; this one has none
        lines.clear();
        write(c.text);
        PrefsStore s(dir.string());
        EXPECT_EQ(s.values(),
                  (std::map<std::string, std::int32_t>(c.readable.begin(), c.readable.end())))
            << c.name;
        ASSERT_EQ(aside().size(), 1u) << c.name;
        std::ifstream kept(aside()[0], std::ios::binary);
        std::stringstream buf;
        buf << kept.rdbuf();
        EXPECT_EQ(buf.str(), c.text) << c.name << ": the original is kept as it was";
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(file()), std::string::npos) << lines[0];
        s.set_int("Music", 1);
        s.end_of_frame();
        EXPECT_EQ(on_disk()["Music"], 1) << c.name << ": a fresh file replaces it";
    }
}

TEST_F(PrefsFiles, AFileThatAPowerCutLeftUnwrittenGivesWayToTheCopyLastSynced) {
    std::map<std::string, std::int32_t> synced;
    {
        PrefsStore s(dir.string());
        s.set_int("wingle_Best_Score", 57);
        s.set_int("Level_Complete_3", 1);
        s.flush_and_sync();
        synced = s.values();
    }
    // The file renamed into place, its size on the disk, its data never written.
    const std::string zeros(585, '\0');
    // Replaces only the main file; the copy made by the sync stays as it was.
    write(zeros);
    PrefsStore again(dir.string());
    EXPECT_EQ(again.values(), synced);
    ASSERT_EQ(aside().size(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the copy last synced to the disk"), std::string::npos) << lines[0];
    // No key was set on this store, so having fallen back on the copy is itself reason enough to
    // write.
    again.end_of_frame();
    EXPECT_EQ(on_disk()["wingle_Best_Score"], 57) << "the file is whole again";
}

TEST_F(PrefsFiles, AFailingDiskKeepsProgressInMemoryAndWritesItLater) {
    PrefsStore s(dir.string());
    // A folder where the temporary file must go makes every write fail, even for root.
    fs::create_directories(file() + ".tmp");
    s.set_int("wingle_Best_Score", 31);
    s.end_of_frame();
    s.set_int("wingle_Best_Score", 32);
    s.end_of_frame();
    EXPECT_TRUE(s.saving_failed());
    EXPECT_EQ(s.get_int("wingle_Best_Score"), 32);
    EXPECT_FALSE(fs::exists(file()));
    const auto warnings = std::count_if(lines.begin(), lines.end(), [](auto& l) {
        return l.find("cannot save progress") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1) << "said once, not every frame";
    fs::remove_all(file() + ".tmp");
    // Nothing has changed since the last failed attempt, yet the value is still owed to the disk
    // and is written now.
    s.flush_and_sync();
    EXPECT_FALSE(s.saving_failed());
    EXPECT_EQ(on_disk()["wingle_Best_Score"], 32);
}

TEST_F(PrefsFiles, SyncReachesTheDiskWithEveryKey) {
    PrefsStore s(dir.string());
    // Odd levels get 1 and even ones 0, so the count of 10 below also shows that zeros are saved
    // and not left out.
    for (int i = 1; i <= 10; ++i) s.set_int("Level_Complete_" + std::to_string(i), i % 2);
    s.flush_and_sync();
    const auto doc = on_disk();
    EXPECT_EQ(doc.size(), 10u);
    EXPECT_EQ(doc["Level_Complete_9"], 1);
}

// A file rewritten by rename gets a new inode; one left alone keeps its inode and time.
struct file_stamp {
    ino_t ino = 0;
    // In nanoseconds, since the writes compared here can fall within the same second.
    std::int64_t mtime_ns = 0;
    bool operator==(const file_stamp&) const = default;
};
// A file that cannot be examined gives the default stamp of zeros, which the tests use to mean
// that it is not there.
file_stamp stamp_of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {st.st_ino,
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

TEST_F(PrefsFiles, QuittingRewritesOnlyWhatChangedSinceTheLastSync) {
    const std::string copy = file() + ".bak";
    {
        PrefsStore s(dir.string());
        s.set_int("Music", 0);
        s.end_of_frame();
        s.flush_and_sync();
        // The frame's end already wrote the file, so the sync adds the copy but no second write.
        ASSERT_EQ(s.writes(), 1);
        const file_stamp written = stamp_of(file()), synced = stamp_of(copy);
        ASSERT_NE(synced, file_stamp{}) << "the sync wrote the copy";

        // The loop's end, the app and the store each ask on the way out.
        s.flush_and_sync();
        s.flush_and_sync();
        EXPECT_EQ(stamp_of(file()), written);
        EXPECT_EQ(stamp_of(copy), synced);

        // Changed and changed back within a frame: the file holds it already.
        s.set_int("Music", 1);
        s.set_int("Music", 0);
        s.end_of_frame();
        s.flush_and_sync();
        EXPECT_EQ(s.writes(), 1);
        EXPECT_EQ(stamp_of(file()), written);
        EXPECT_EQ(stamp_of(copy), synced);

        // A change is always written and synced.
        s.set_int("wingle_Best_Score", 7);
        s.end_of_frame();
        s.flush_and_sync();
        EXPECT_EQ(s.writes(), 2);
        EXPECT_NE(stamp_of(file()), written);
        EXPECT_NE(stamp_of(copy), synced);
        EXPECT_EQ(on_disk()["wingle_Best_Score"], 7);
    }
    // Taken after the first store is gone, so anything its destructor wrote is included and cannot
    // be blamed on the next store.
    const file_stamp written = stamp_of(file()), synced = stamp_of(copy);
    {
        // A start that changes nothing writes nothing.
        PrefsStore again(dir.string());
        EXPECT_EQ(again.get_int("wingle_Best_Score"), 7);
        again.end_of_frame();
        again.flush_and_sync();
        // The count belongs to one store object and starts at 0 with each.
        EXPECT_EQ(again.writes(), 0);
    }
    EXPECT_EQ(stamp_of(file()), written);
    EXPECT_EQ(stamp_of(copy), synced);

    // A copy that does not hold what the file holds is synced again on the way out.
    fs::remove(copy);
    {
        PrefsStore again(dir.string());
        again.flush_and_sync();
        // Restoring the copy does not count as a write, since the main file was left alone.
        EXPECT_EQ(again.writes(), 0);
    }
    std::ifstream in(copy);
    ASSERT_TRUE(in) << "the copy was not written again";
    EXPECT_EQ(nlohmann::json::parse(in)["wingle_Best_Score"], 7);
}

// Another writer's file, even with the same text, is taken in and written over as before.
TEST_F(PrefsFiles, AFileReplacedBehindTheStoreIsWrittenAgain) {
    PrefsStore s(dir.string());
    s.set_int("Music", 0);
    s.end_of_frame();
    const std::string text = [&] {
        std::ifstream in(file());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }();
    // Removed first so that a new file is created, as another program's replacement would be,
    // instead of the old one being refilled.
    fs::remove(file());
    write(text);
    const file_stamp theirs = stamp_of(file());
    // Changing a value and changing it back writes nothing while the file is the store's own; here
    // it is not, so the same two calls lead to a second write.
    s.set_int("Music", 1);
    s.set_int("Music", 0);
    s.end_of_frame();
    EXPECT_EQ(s.writes(), 2);
    EXPECT_NE(stamp_of(file()), theirs);
    EXPECT_EQ(on_disk()["Music"], 0);
}

}  // namespace
}  // namespace wingle::testing
