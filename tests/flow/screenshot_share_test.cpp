// The screenshot share: capture into the data folder, wait for the file, share it once.
#include "flow/screenshot_share.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>

#include "flow/ui_wingle_controller.h"
#include "platform/device/device.h"
#include "platform/device/files.h"
#include "platform/device/png.h"
#include "run/player_script.h"
#include "support/harness.h"
#include "support/scratch_folder.h"

namespace wingle::testing {
namespace {

// A screen whose picture changes with every read: 1x1, one grey level higher each time.
struct counting_screen : ScreenReader {
    // Counts the reads and makes the picture depend on the count, so that the bytes of a saved
    // file tell which capture they came from.
    int reads = 0;
    ScreenImage read() override {
        // The count rises before it is used: the first read gives grey 40, the second 80. The
        // sixth gives 240 and the seventh would wrap round to 24, far beyond what these tests
        // read.
        const auto v = static_cast<std::uint8_t>(++reads * 40);
        return {1, 1, {v, v, v, 255}};
    }
};

// Puts the share component on an object in a bare engine, with the data folder in a scratch folder
// and the counting screen in place of a real one. The tests call the component, let frames pass
// and look at the files and at the intents that the recording bridge collected.
class ScreenshotShare : public ::testing::Test {
  protected:
    ScreenshotShare() {
        device().app().data_dir = dir.path;
        auto s = std::make_unique<counting_screen>();
        // The device takes ownership of the screen on the next line, so the plain pointer for
        // reading the count is taken first.
        screen = s.get();
        device().set_screen_reader(std::move(s));
        test = &h.engine().create("Share").add<wingle::Test>();
    }
    Device& device() { return h.engine().device(); }
    std::vector<Intent>& started() {
        // The cast to a reference throws if the device has another kind of bridge, so a wrong
        // setup stops the test at once.
        return dynamic_cast<RecordingBridge&>(device().bridge()).started_intents;
    }

    Harness h{Harness::bare};
    scratch_folder dir;
    counting_screen* screen = nullptr;
    wingle::Test* test = nullptr;
};

// Follows one share through its order: the old file goes during the call itself, the first frame
// shares nothing yet, and within half a second the new file is there and has been shared. Were the
// old file left in place, waiting for the file to exist would end at once and share the old
// picture.
TEST_F(ScreenshotShare, WithTextReplacesAnOlderFileAndSharesTheNewCapture) {
    dir.write("screenshot.png", "an older picture");
    test->ShareScreenshotWithText("I scored 12");
    EXPECT_FALSE(files::exists(dir.file("screenshot.png"))) << "the old file must go first";
    h.frame();
    EXPECT_TRUE(started().empty()) << "shared before the capture was written";
    h.seconds(0.5);
    ASSERT_EQ(started().size(), 1u);
    EXPECT_EQ(screen->reads, 1);
    // Grey 40 is the first read, so equal bytes prove that the file is this capture and complete.
    const auto capture = encode_png({1, 1, {40, 40, 40, 255}});
    EXPECT_EQ(dir.read("screenshot.png"), std::string(capture.begin(), capture.end()));
    const Intent& intent = started()[0];
    EXPECT_EQ(intent.type, "image/png");
    EXPECT_EQ(intent.text(), "I scored 12");
    EXPECT_EQ(intent.subject(), "");
    EXPECT_EQ(intent.streams(), std::vector<std::string>{"file://" + dir.file("screenshot.png")});
    ASSERT_TRUE(intent.through_chooser());
    EXPECT_EQ(*intent.chooser_title, "");
    EXPECT_EQ(h.engine().routine_count(), 0u) << "the share routine ends after its one share";
}

TEST_F(ScreenshotShare, WithoutACaptureItKeepsPollingUntilTheSceneGoes) {
    auto capture = std::make_unique<RecordingScreenCapture>();
    // Taken before the capture is moved into the device, which then owns it. The list stays
    // readable through this pointer as long as the device keeps that capture.
    auto* requested = &capture->requested;
    device().set_capture(std::move(capture));
    test->ScreenshotName = "mine.png";
    test->ShareScreenshotWithText("text");
    EXPECT_EQ(*requested, std::vector<std::string>{"mine.png"});
    // The recording capture notes the name and writes no file, so the share routine is still
    // waiting after two seconds. Destroying its object is what ends it.
    h.seconds(2);
    EXPECT_TRUE(started().empty());
    EXPECT_EQ(h.engine().routine_count(), 1u);
    h.engine().destroy(test->object());
    h.frame();
    EXPECT_EQ(h.engine().routine_count(), 0u);
}

TEST_F(ScreenshotShare, WithoutADataFolderNothingIsCapturedOrDeleted) {
    auto capture = std::make_unique<RecordingScreenCapture>();
    auto* requested = &capture->requested;
    device().set_capture(std::move(capture));
    // The fixture's constructor has already set the folder, so it is emptied here, before either
    // way of sharing is tried.
    device().app().data_dir.clear();
    // As a button's click runs it: the handler ends at the missing folder.
    EXPECT_FALSE(h.engine().guard("click", [&] { test->ShareScreenshotWithText("text"); }));
    test->Screenshot();
    // Time enough for a share to have gone through in the other tests, so the empty lists are not
    // just a matter of looking too early.
    h.seconds(0.5);
    EXPECT_TRUE(requested->empty());
    EXPECT_TRUE(started().empty());
}

// Local time in a fixed zone, so the dated name is known.
struct utc_zone {
    // Keeps the TZ variable's old value and puts it back at the end of the scope, so that tests
    // run later in the same process see the zone they started with.
    utc_zone() {
        if (const char* tz = std::getenv("TZ")) old = tz;
        setenv("TZ", "UTC", 1);
        // The C library takes up a changed TZ when tzset is called, so both the change and its
        // undoing are followed by one.
        tzset();
    }
    ~utc_zone() {
        if (old.empty()) {
            unsetenv("TZ");
        } else {
            setenv("TZ", old.c_str(), 1);
        }
        tzset();
    }
    std::string old;
};

TEST_F(ScreenshotShare, TwoDatedShotsInOneSecondShareOneName) {
    utc_zone utc;
    // The clock stands still at 2023-11-14 22:13:20 UTC, so both shots get the same dated name
    // however long the waits between them last.
    device().set_wall_clock([] { return std::int64_t{1'700'000'000}; });
    test->Screenshot();
    h.seconds(0.3);
    test->Screenshot();
    h.seconds(0.3);
    const std::string path = dir.file("2023-11-14_22-13-20_screenshot.png");
    ASSERT_EQ(started().size(), 2u);
    for (const Intent& intent : started()) {
        EXPECT_EQ(intent.streams(), std::vector<std::string>{"file://" + path});
        EXPECT_EQ(intent.text(), "Test text");
        EXPECT_EQ(intent.subject(), "Test subject.");
        ASSERT_TRUE(intent.through_chooser());
        EXPECT_EQ(*intent.chooser_title, "Select sharing app");
    }
    EXPECT_EQ(files::list(dir.path, "*.png"), std::vector<std::string>{path});
    // Grey 80 is the second read: the one file left holds the later picture, although both intents
    // point to it.
    const auto second = encode_png({1, 1, {80, 80, 80, 255}});
    EXPECT_EQ(dir.read("2023-11-14_22-13-20_screenshot.png"),
              std::string(second.begin(), second.end()))
        << "the second shot overwrites the first";
}

// Year, month, day, then the time, with no ':' that FAT and Windows file systems refuse.
TEST(DatedScreenshotName, IsAPortableDateAndTime) {
    // Uses the real current time, so just the form of the name is checked. The match must cover
    // the whole name, so anything extra before or after it fails too.
    const std::string name = dated_screenshot_name(std::time(nullptr), "shot.png");
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_shot\.png)")))
        << name;
    EXPECT_EQ(name.find(':'), std::string::npos) << name;
}

TEST_F(ScreenshotShare, ClearDeletesEveryPngAtTheTopOfTheDataFolder) {
    // Dated shots of this build and of older ones, whose names carried ':'.
    for (const char* name :
         {"screenshot.png", "2024-02-01_10-00-00_screenshot.png",
          "01-02-2024_10:00:00_screenshot.png", "other.png", "notes.txt", "prefs.json"})
        dir.write(name, "x");
    // The folder must exist before a file can be written into it. Its picture shows that the
    // clearing does not go down into subfolders.
    std::filesystem::create_directory(dir.file("sub"));
    dir.write("sub/kept.png", "x");
    test->Clear_SavedScreenShots();
    EXPECT_TRUE(files::list(dir.path, "*.png").empty());
    EXPECT_TRUE(files::exists(dir.file("notes.txt")));
    EXPECT_TRUE(files::exists(dir.file("prefs.json")));
    EXPECT_TRUE(files::exists(dir.file("sub/kept.png")));
}

TEST(ResultPanelShare, SharesAScreenshotNamingTheScoreAndTheGame) {
    Harness h;
    scratch_folder dir;
    h.engine().device().app().data_dir = dir.path;
    h.load("0_");
    h.frame();
    h.click("Start Button");
    // Without a tap the ball falls, and the run ends by itself within the limit.
    ASSERT_TRUE(h.run_until([] { return !Player_Script::Instance->_Start_Playing; }, 10));
    SceneObject& over = UI_Wingle_Controller::Instance->Over_Panel.get();
    // The result panel comes up two seconds after the run's end; half a second more lets it settle
    // before the button is pressed.
    h.seconds(2.5);
    ASSERT_TRUE(over.active_self());
    // Counted just before the press, so that the sounds of the run and of the start button do not
    // enter into the comparison at the end.
    const size_t clicks = h.clips_on(1).size();
    h.click(over.child(4));
    h.seconds(0.5);
    auto& started = dynamic_cast<RecordingBridge&>(h.engine().device().bridge()).started_intents;
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].text(), "I scored " +
                                     std::to_string(UI_Wingle_Controller::Instance->score()) +
                                     " in Wingle Vrink! Can you beat it?");
    EXPECT_EQ(started[0].streams(),
              std::vector<std::string>{"file://" + dir.file("screenshot.png")});
    EXPECT_TRUE(files::exists(dir.file("screenshot.png")));
    EXPECT_EQ(h.clips_on(1).size(), clicks + 1);
}

}  // namespace
}  // namespace wingle::testing
