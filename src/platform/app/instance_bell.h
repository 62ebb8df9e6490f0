#pragma once

#include <memory>
#include <string>

namespace wingle {

// How a second start of the game on a data folder asks the game already running on it to come
// forward, instead of leaving the player a message about it. Only the same user's processes can
// ring; in a browser there is nothing to ring.
class InstanceBell {
  public:
    // Listens for rings on the folder `dir`, for as long as it lives; null when it cannot.
    static std::unique_ptr<InstanceBell> listen(const std::string& dir);
    // Rings the game that listens on `dir`; true when one took the ring.
    static bool ring(const std::string& dir);

    ~InstanceBell();
    InstanceBell(const InstanceBell&) = delete;
    InstanceBell& operator=(const InstanceBell&) = delete;

    // Whether it was rung since the last call; never waits.
    bool rung();

  private:
    explicit InstanceBell(int fd) : fd_(fd) {}
    [[maybe_unused]] int fd_ = -1;  // unused where there is nothing to listen on
};

}  // namespace wingle
