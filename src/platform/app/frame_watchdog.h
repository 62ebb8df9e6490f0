#pragma once

#include <vector>

namespace wingle {

// Watches the frame times of a page whose picture may be too big for its graphics: when the
// median frame of a few seconds is over budget, it says so, once. The first seconds (the art's
// first rasters, the page settling) are left out. The one step down it leads to is never taken
// back, so a picture never flips between sizes.
class FrameWatchdog {
  public:
    // budget: the longest median frame that is fine; window: seconds of frames per look;
    // settle: seconds of frames left out at the start.
    FrameWatchdog(float budget, float window, float settle);

    // A frame's length in seconds (a stall counts as a tenth of a second); true the first time a
    // window's median is over the budget, and never again.
    bool over_budget(float seconds);

  private:
    float budget_, window_, settle_;
    float settled_ = 0, in_window_ = 0;
    bool fired_ = false;
    std::vector<float> frames_;
};

}  // namespace wingle
