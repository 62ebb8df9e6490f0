/*
 * Calls `frame` at least once and returns after `done`.
 */
#include "platform/app/frame_driver.h"

namespace wingle {

void drive_frames(std::function<bool()> frame, std::function<void()> done) {
    while (frame()) {
    }
    done();
}

}  // namespace wingle
