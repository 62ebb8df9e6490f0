#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/device/native_share.h"
#include "platform/device/screen_reader.h"

namespace wingle {

// Captures the screen into a PNG in the data folder and shares it with a text. A scene that
// attaches it binds its operations to buttons.
class Test : public Component {
  public:
    std::string ScreenshotName = "screenshot.png";

    void ShareScreenshotWithText(const std::string& text);
    void Screenshot();
    Routine GetScreenshot();
    void Save_Screenshot(const ScreenImage& image);
    void Clear_SavedScreenShots();

  private:
    std::string data_folder() const;
    // Waits for the file to appear, then shares it once.
    Routine Share_When_Saved(std::string path, ImageShare share);
};

// "yyyy-MM-dd_HH-mm-ss_" and the name, in local time.
std::string dated_screenshot_name(std::int64_t unix_seconds, const std::string& name);

}  // namespace wingle
