/*
 * Offers two ways to share a picture of the screen. ShareScreenshotWithText asks the device for a
 * capture under a fixed name, while Screenshot reads the frame itself, encodes it and writes it
 * under a dated name. Both then hand the path to Share_When_Saved, which polls for the file before
 * it shares.
 */
#include "flow/screenshot_share.h"

#include <ctime>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/missing_reference.h"
#include "platform/device/device.h"
#include "platform/device/files.h"
#include "platform/device/png.h"

namespace wingle {

// Two calls within the same second give the same name.
std::string dated_screenshot_name(std::int64_t unix_seconds, const std::string& name) {
    const std::time_t t = static_cast<std::time_t>(unix_seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // A stamp with a four-digit year takes 10 + 1 + 8 = 19 characters and a closing zero, so 20 of
    // the 32 bytes.
    char stamp[32];
    // No ':', which FAT and Windows file systems refuse and addresses must escape.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string(stamp) + "_" + name;
}

std::string Test::data_folder() const {
    const std::string& dir = engine().device().app().data_dir;
    // Without a data folder the paths would point at the root of the file system.
    if (dir.empty()) throw MissingReference("no data folder for screenshots");
    return dir;
}

void Test::ShareScreenshotWithText(const std::string& text) {
    const std::string path = data_folder() + "/" + ScreenshotName;
    // Every capture here uses the same name. A file left from the one before would end the wait at
    // once, and the old picture would be shared.
    if (files::exists(path)) files::remove(path);
    engine().device().capture().capture(ScreenshotName);
    start_routine(Share_When_Saved(path, {.text = text,
                                          .file_path = path,
                                          .url = "",
                                          .subject = "",
                                          .mime_type = "image/png",
                                          .chooser = true,
                                          .chooser_title = ""}));
}

void Test::Screenshot() {
    start_routine(GetScreenshot());
}

Routine Test::GetScreenshot() {
    // Waits until the frame is finished, so the read gets the whole picture.
    co_await end_of_frame();
    Save_Screenshot(engine().device().screen().read());
}

void Test::Save_Screenshot(const ScreenImage& image) {
    const std::string path =
        data_folder() + "/" + dated_screenshot_name(engine().device().wall_clock(), ScreenshotName);
    std::string problem;
    const auto png = encode_png(image, &problem);
    // An empty result means that the encoding failed, and problem then holds the reason.
    if (png.empty()) {
        Log::warning("screenshot " + path + " not written: " + problem);
    } else if (!files::write_all_bytes(path, png)) {
        Log::warning("screenshot " + path + " could not be written");
    }
    start_routine(Share_When_Saved(path, {.text = "Test text",
                                          .file_path = path,
                                          .url = "",
                                          .subject = "Test subject.",
                                          .mime_type = "image/png",
                                          .chooser = true,
                                          .chooser_title = "Select sharing app"}));
}

void Test::Clear_SavedScreenShots() {
    // Every PNG at the top of the folder, so shots that older builds named with ':' go as well.
    for (const std::string& path : files::list(data_folder(), "*.png")) files::remove(path);
}

// Takes both arguments by value, because the routine outlives the call that starts it and
// references could dangle after the first wait. The check comes before the wait, so a file already
// written is shared without delay.
Routine Test::Share_When_Saved(std::string path, ImageShare share) {
    while (!files::exists(path)) co_await wait_seconds(0.05);
    share_image(engine().device().bridge(), share);
}

}  // namespace wingle
