/*
 * Queues capture requests and, on the second poll after each, reads the screen, encodes it as PNG
 * and writes it into the data folder. The folder is asked for at write time. A failure is logged
 * and the request dropped without a retry.
 */
#include "platform/device/screen_capture.h"

#include "platform/core/log.h"
#include "platform/device/files.h"
#include "platform/device/png.h"

namespace wingle {

void FileScreenCapture::capture(const std::string& file_name) {
    if (file_name.empty() || file_name.find('/') != std::string::npos || file_name == "." ||
        file_name == "..") {
        Log::warning("screen capture refused the file name '" + file_name + "'");
        return;
    }
    // The frame of the request may be half drawn already; the next one is whole.
    pending_.push_back({file_name, 1});
}

void FileScreenCapture::poll() {
    std::vector<request> due;
    for (auto& r : pending_) {
        // The count starts at 1: the first poll lowers it to 0, the second finds 0, takes the
        // request and leaves -1, which the erase below looks for.
        if (r.frames_left-- <= 0) due.push_back(r);
    }
    std::erase_if(pending_, [](const request& r) { return r.frames_left < 0; });
    for (auto& r : due) write(r.file_name);
}

void FileScreenCapture::write(const std::string& file_name) {
    const std::string dir = data_dir_();
    if (dir.empty()) {
        Log::warning("screen capture has no data folder to write " + file_name + " in");
        return;
    }
    const std::string path = dir + "/" + file_name;
    std::string problem;
    const auto png = encode_png(read_(), &problem);
    if (png.empty()) {
        Log::warning("screen capture could not encode " + path + ": " + problem);
    } else if (!files::write_all_bytes(path, png)) {
        Log::warning("screen capture could not write " + path);
    }
}

}  // namespace wingle
