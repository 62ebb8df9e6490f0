#pragma once

#include <SDL.h>

#include <vector>

namespace wingle {

class Controls;

// Turns SDL's keys and game controllers into the engine's controls: Enter and a gamepad's south
// button confirm, Escape, the phone's back key and the east button go back, the start button
// pauses, the arrows and the d-pad move. Controllers are opened as they are plugged in, from
// start() on; keys need no start.
class ControlsFeed {
  public:
    ControlsFeed() = default;
    ~ControlsFeed();
    ControlsFeed(const ControlsFeed&) = delete;
    ControlsFeed& operator=(const ControlsFeed&) = delete;

    // Starts SDL's game controllers, once; those plugged in already come as added.
    void start();
    // True when the event was a key or controller event this feed took.
    bool handle(const SDL_Event& e, Controls& controls);

  private:
    bool tried_ = false;
    bool started_ = false;
    std::vector<SDL_GameController*> open_;
};

}  // namespace wingle
