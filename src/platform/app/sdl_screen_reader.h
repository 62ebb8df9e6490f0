#pragma once

#include <SDL.h>

#include "platform/device/screen_reader.h"

namespace wingle {

// Reads back what the window's renderer has drawn: called after a frame is drawn and before it
// is shown (captures and end-of-frame routines), it gets that frame.
class SdlScreenReader : public ScreenReader {
  public:
    explicit SdlScreenReader(SDL_Renderer* renderer) : renderer_(renderer) {}
    ScreenImage read() override;

  private:
    SDL_Renderer* renderer_;
};

}  // namespace wingle
