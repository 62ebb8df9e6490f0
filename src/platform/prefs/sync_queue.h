#pragma once

namespace wingle {

// One storage sync at a time: a request that comes while one runs is done once more after it,
// so the last change always gets a sync of its own, and requests never pile up.
class sync_queue {
  public:
    // True when the caller is to start a sync now.
    bool request() {
        if (running_) {
            again_ = true;
            return false;
        }
        running_ = true;
        return true;
    }
    // The running sync is over; true when the caller is to start another one now.
    bool finished() {
        running_ = again_;
        again_ = false;
        return running_;
    }
    bool running() const { return running_; }

  private:
    bool running_ = false, again_ = false;
};

}  // namespace wingle
