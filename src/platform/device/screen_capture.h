#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/device/screen_reader.h"

namespace wingle {

// Captures the screen into a PNG file of the data folder. Asynchronous: the file appears at the
// end of a later frame, so callers poll for it.
class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;
    // `file_name` is a plain name inside the data folder; names with a folder part are refused.
    virtual void capture(const std::string& file_name) = 0;
    // Once a frame, after the frame is drawn.
    virtual void poll() {}
};

// The real one: reads the drawn frame one frame after the request.
class FileScreenCapture : public ScreenCapture {
  public:
    FileScreenCapture(std::function<std::string()> data_dir, std::function<ScreenImage()> read)
        : data_dir_(std::move(data_dir)), read_(std::move(read)) {}
    void capture(const std::string& file_name) override;
    void poll() override;

  private:
    struct request {
        std::string file_name;
        int frames_left;
    };
    void write(const std::string& file_name);

    std::function<std::string()> data_dir_;
    std::function<ScreenImage()> read_;
    std::vector<request> pending_;
};

// Keeps the names it was asked for and writes nothing.
class RecordingScreenCapture : public ScreenCapture {
  public:
    void capture(const std::string& file_name) override { requested.push_back(file_name); }
    std::vector<std::string> requested;
};

}  // namespace wingle
