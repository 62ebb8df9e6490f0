// Send intents through the object bridge: the image share's message, and what the desktop does
// with a share.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/log.h"
#include "platform/device/desktop_bridge.h"
#include "platform/device/device.h"
#include "platform/device/native_share.h"
#include "support/scratch_folder.h"

namespace wingle::testing {
namespace {

using namespace std::chrono_literals;

TEST(ImageShare, BuildsTheSendIntentWithOneFileStream) {
    struct row {
        bool chooser;
        std::string title;
    };
    // The middle row matters most: an empty title still goes through the chooser, so the title
    // cannot serve as the switch.
    for (const row& r : {row{true, "Select sharing app"}, row{true, ""}, row{false, ""}}) {
        SCOPED_TRACE(r.title);
        RecordingBridge bridge;
        share_image(bridge, {.text = "Test text",
                             .file_path = "/data/shot.png",
                             .subject = "Test subject.",
                             .chooser = r.chooser,
                             .chooser_title = r.title});
        ASSERT_EQ(bridge.started_intents.size(), 1u);
        const Intent& intent = bridge.started_intents[0];
        EXPECT_EQ(intent.action, "android.intent.action.SEND");
        EXPECT_EQ(intent.type, "image/png");
        EXPECT_EQ(intent.subject(), "Test subject.");
        EXPECT_EQ(intent.text(), "Test text");
        EXPECT_EQ(intent.streams(), std::vector<std::string>{"file:///data/shot.png"});
        EXPECT_EQ(intent.through_chooser(), r.chooser);
        if (r.chooser) {
            // chooser_title is read only for the rows that use a chooser, where it must hold a
            // value even when that value is empty.
            EXPECT_EQ(*intent.chooser_title, r.title);
        }
    }
}

TEST(ImageShare, AWebAddressFollowsTheTextOnlyWhenGiven) {
    RecordingBridge bridge;
    share_image(bridge, {.text = "Look", .file_path = "/a.png"});
    share_image(bridge, {.text = "Look", .file_path = "/a.png", .url = "https://example.org/x"});
    ASSERT_EQ(bridge.started_intents.size(), 2u);
    EXPECT_EQ(bridge.started_intents[0].text(), "Look");
    // The address goes on a line of its own after the text; without one, the text above stays free
    // of a trailing line break.
    EXPECT_EQ(bridge.started_intents[1].text(), "Look\nhttps://example.org/x");
}

TEST(SimulatedBridge, RefusesWhatAndroidWouldNotHave) {
    RecordingBridge bridge;
    // A valid object, so that each call below fails for one reason alone: an unknown class,
    // constant or method, a missing argument, one of the wrong type, or a handle that names no
    // object.
    const bridge_object intent = bridge.create(java::intent_class);
    EXPECT_THROW(bridge.create("android.widget.Toast"), bridge_error);
    EXPECT_THROW(bridge.get_static(java::intent_class, "ACTION_VIEW_EVERYTHING"), bridge_error);
    EXPECT_THROW(bridge.call(intent, "setData", {std::string("x")}), bridge_error);
    EXPECT_THROW(bridge.call(intent, "setType", {}), bridge_error);
    EXPECT_THROW(bridge.call(intent, "setType", {intent}), bridge_error);
    EXPECT_THROW(bridge.call(bridge_object{999}, "setType", {std::string("x")}), bridge_error);
    // The activity is real and startActivity exists on it, which leaves the argument as the only
    // thing to refuse.
    const bridge_object activity = bridge.get_static_object(java::player_class, "currentActivity");
    EXPECT_THROW(bridge.call(activity, "startActivity", {activity}), bridge_error)
        << "only an intent can be started";
    EXPECT_TRUE(bridge.started_intents.empty());
}

// A viewer stand-in: writes each argument it got on a line of its own.
std::string fake_viewer(const scratch_folder& dir) {
    // The script derives its output name from its own path, so the result is viewer.sh.args beside
    // it. It writes to a .part file and renames that at the end, so a reader that sees the final
    // name also sees the full contents.
    const std::string script = dir.file("viewer.sh");
    dir.write("viewer.sh",
              "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.part\"\n"
              "mv \"$0.args.part\" \"$0.args\"\n");
    ::chmod(script.c_str(), 0755);
    return script;
}

bool wait_for_file(const std::string& path) {
    // The viewer is a separate process and may finish after share_image() has returned, so its
    // output is waited for, up to 10 s.
    const auto give_up = std::chrono::steady_clock::now() + 10s;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(DesktopBridge, OpensThePictureWithItsPathAsTheOneArgument) {
    scratch_folder dir;
    // A shell would split this name at the spaces and the semicolon, run the $(...) part and drop
    // the quotes. It reaches the viewer unchanged only if it is passed as a plain argument.
    const std::string picture = "odd name; $(touch pwned) 'quoted'.png";
    dir.write(picture, "png");
    Device device;
    DesktopBridge bridge(device, fake_viewer(dir));
    share_image(bridge, {.text = "Test text", .file_path = dir.file(picture)});
    ASSERT_TRUE(wait_for_file(dir.file("viewer.sh.args")));
    // The script prints one line for each argument, so the path plus a single line break proves
    // there was exactly one.
    EXPECT_EQ(dir.read("viewer.sh.args"), dir.file(picture) + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned"))) << "the path went through a shell";
    EXPECT_FALSE(device.toast().text.empty());
}

TEST(DesktopBridge, HandsOverNothingButAnExistingFile) {
    scratch_folder dir;
    Device device;
    DesktopBridge bridge(device, fake_viewer(dir));
    std::vector<std::string> lines;
    // The listener writes into a local vector by reference, so it has to be removed before that
    // vector goes away.
    Log::set_listener([&](log_level, std::string_view l) { lines.emplace_back(l); });
    share_image(bridge, {.file_path = dir.file("missing.png")});
    share_image(bridge, {.file_path = dir.path});  // a folder
    share_image(bridge, {.file_path = "-v"});      // would read as an option
    Log::set_listener(nullptr);
    // Each is refused before a viewer is started: a started one would have said so instead.
    const std::string refused[] = {dir.file("missing.png"), dir.path, "-v"};
    // One line for each share. This has to stop the test on a mismatch, as the loop below indexes
    // three entries.
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(lines[i].find("the picture to share is not a file: file://" + refused[i]),
                  std::string::npos)
            << lines[i];
    }
    // A share that goes through leaves a toast, as the test above checks; a refused one must not.
    EXPECT_TRUE(device.toast().text.empty());
}

TEST(DesktopBridge, TextShareWithoutAWindowGoesToTheLog) {
    // With video up, the share could take the path meant for a window, so the case is skipped when
    // something else in this process has started it.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "a window system is up in this process";
    Device device;
    DesktopBridge bridge(device);
    std::vector<std::string> lines;
    Log::set_listener([&](log_level, std::string_view l) { lines.emplace_back(l); });
    // The intent is put together call by call through the bridge, as share_image() covers only
    // pictures.
    const bridge_object intent = bridge.create(java::intent_class);
    bridge.call(intent, "setAction", {bridge.get_static_string(java::intent_class, "ACTION_SEND")});
    bridge.call(intent, "setType", {std::string("text/plain")});
    bridge.call(intent, "putExtra",
                {bridge.get_static_string(java::intent_class, "EXTRA_TEXT"), std::string("Hi")});
    bridge.call(bridge.get_static_object(java::player_class, "currentActivity"), "startActivity",
                {intent});
    Log::set_listener(nullptr);
    // Exactly one line: the calls that build the intent log nothing, and only startActivity does.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Hi"), std::string::npos);
}

}  // namespace
}  // namespace wingle::testing
