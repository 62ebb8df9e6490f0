#pragma once

#include <string>

#include "platform/core/engine.h"

namespace wingle {

// How the game meets the machine: a window with sound, or nothing at all (headless).
class Backend : public FrameRenderer {
  public:
    // Takes the window's events into the engine's pointer; false when the player closed the game.
    virtual bool begin_frame(Engine& engine) = 0;
    // Shows the frame and waits for the next one (vsync or a frame cap).
    virtual void end_frame(Engine& engine) = 0;
    // True while the window is minimised or unfocused; game time stands still.
    virtual bool paused() const { return false; }
    // Blocks until something happens while paused, so a hidden game uses no CPU.
    virtual void wait_while_paused() {}
    // Brings the window in front of the others (and out of the taskbar): a second start asked.
    virtual void come_forward() {}
    virtual bool save_screenshot(Engine& engine, const std::string& path) = 0;
    // Seconds of real time since the last frame; the headless backend runs at 60 frames a second.
    virtual float frame_seconds() = 0;
    // What the last frame's drawing did, for the log line of a slow frame.
    virtual std::string frame_report() const { return {}; }
};

}  // namespace wingle
