#pragma once

#include <functional>

namespace wingle {

// Runs the frames: `frame` once a frame until it returns false, then `done` once. On the desktop
// a plain loop; in a browser the page calls each frame, and this call does not come back.
void drive_frames(std::function<bool()> frame, std::function<void()> done);

}  // namespace wingle
