#include <emscripten.h>

#include "platform/app/frame_driver.h"

namespace wingle {
namespace {

struct frames {
    std::function<bool()> frame;
    std::function<void()> done;
};

void one_frame(void* arg) {
    auto* f = static_cast<frames*>(arg);
    if (f->frame()) return;
    emscripten_cancel_main_loop();
    f->done();
    EM_ASM(if (Module.onQuit) Module.onQuit(););
}

}  // namespace

void drive_frames(std::function<bool()> frame, std::function<void()> done) {
    // Once per display refresh (requestAnimationFrame), so the game follows 60, 90 or 120 Hz.
    // What the frames use lives on the heap: this call leaves by an exception that keeps no
    // C++ stack behind it.
    auto* f = new frames{std::move(frame), std::move(done)};
    emscripten_set_main_loop_arg(one_frame, f, 0, 1);
}

}  // namespace wingle
