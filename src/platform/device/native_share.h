#pragma once

#include <string>

#include "platform/device/object_bridge.h"

namespace wingle {

// What the image share hands over.
struct ImageShare {
    std::string text;
    std::string file_path;
    std::string url;  // appended to the text on its own line when not empty
    std::string subject;
    std::string mime_type = "image/png";
    bool chooser = true;
    std::string chooser_title;
};

// Builds the send intent for a picture, with a "file://" stream address, and starts it on the
// current activity, through a chooser when asked.
void share_image(ObjectBridge& bridge, const ImageShare& share);

}  // namespace wingle
